// fwadapter: the system firmware data adapter. SFWMRA walks the server's firmware images (the
// active system ROM, the redundant one, ...) into a data object the caller gives; the walk order
// is the images' order, which fixes their numbers. A data object is a value: it keeps what the
// walk put in it, a copy keeps every value, and its getters answer with no adapter alive.
//
// Every getter returns 0 when it filled its out-parameter and a non-zero value when the value is
// not available (then the out-parameter is left as it was).
//
// On this machine the adapter answers from the "systemFirmware" section of the simulated machine
// (hwsim); see README.md in this directory for the keys and test controls.
#pragma once

#include "logcore/Logger.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

class SFWMRADataObject {
public:
    explicit SFWMRADataObject(Logger& logger);
    SFWMRADataObject(const SFWMRADataObject&) = default;
    SFWMRADataObject& operator=(const SFWMRADataObject&) = default;
    ~SFWMRADataObject();

    // 1 legacy system firmware, 2 UEFI; any other number is passed on as read.
    int getSFWBootIndicator(int& out) const;
    int getSFWCaption(std::string& out) const;
    int getSFWElementName(std::string& out) const;
    int getSFWVersion(std::string& out) const;
    // Dotted major-minor text ("2.90").
    int getSFWMajminVersion(std::string& out) const;
    int getSFWIdentityInfo(std::string& out) const;
    // Seconds since the epoch.
    int getSFWReleaseDate(long& out) const;
    // True for the image in use, false for a fallback image.
    int getSFWActive(bool& out) const;

private:
    friend class SFWMRA;
    Logger _log;
    std::optional<int> _bootIndicator;
    std::optional<std::string> _caption, _elementName, _version, _majmin, _identityInfo;
    std::optional<long> _releaseDate;
    std::optional<bool> _active;
};

class SFWMRA {
public:
    explicit SFWMRA(Logger& logger);
    virtual ~SFWMRA();
    SFWMRA(const SFWMRA&) = delete;
    SFWMRA& operator=(const SFWMRA&) = delete;

    // 0 when *out now holds the first (next) image, 2 when there is none, any other value on an
    // error (a null pointer is one). On a non-zero result *out is left as it was. One adapter's
    // walk may be driven from several threads; each call is atomic.
    virtual int getFirstData(SFWMRADataObject* out);
    virtual int getNextData(SFWMRADataObject* out);

private:
    int handOut(SFWMRADataObject* out, bool first);

    Logger _log;
    std::mutex _mutex;
    size_t _next = 0;  // the image the next getNextData hands out
};

// A new adapter the caller owns and deletes, or null when none can be made.
SFWMRA* sfwMRAFactory(Logger& logger);
