/*
 * Walks the simulated machine's firmware images and copies them, one per call, into the caller's
 * data object. Both walk calls go through handOut, which reads the image list again each time and
 * moves its cursor only after a successful copy. Small readers turn absent or mistyped fields into
 * empty optionals, so one bad field does not fail the image; the matching getter later returns 1
 * instead.
 */
#include "SFWMRA.h"

#include "hwsim/Machine.h"

#include <cstdio>
#include <ctime>
#include <limits>

using json = nlohmann::json;

namespace {

constexpr int kNoMore = 2;
constexpr int kBadCall = 1;

// A field of the image, unless it is absent or its getter is made to fail.
const json* field(const json& image, const char* key, const char* getter) {
    // The control lists getter names, not JSON keys, so "getSFWCaption" hides the caption.
    if (hwsim::listed(image, "failGetters", getter)) return nullptr;
    auto it = image.find(key);
    return it == image.end() ? nullptr : &*it;
}

std::optional<std::string> text(const json& image, const char* key, const char* getter) {
    const json* v = field(image, key, getter);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// "MM/DD/YYYY", the SMBIOS form of a firmware date, as midnight UTC.
std::optional<long> smbiosDate(const std::string& s) {
    unsigned month, day, year;
    char tail;
    // The extra %c catches trailing text: "03/15/2021x" converts four items and is refused. A
    // two-digit year such as "03/15/21" converts three but fails the 1970 limit below.
    if (std::sscanf(s.c_str(), "%2u/%2u/%4u%c", &month, &day, &year, &tail) != 3) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970) return std::nullopt;
    struct tm tm = {};
    tm.tm_year = static_cast<int>(year) - 1900;
    tm.tm_mon = static_cast<int>(month) - 1;
    tm.tm_mday = static_cast<int>(day);
    // timegm normalises impossible days and writes the result back: 02/30/2021 becomes 2 March, so
    // the day no longer matches.
    time_t t = timegm(&tm);
    if (t == static_cast<time_t>(-1) || tm.tm_mday != static_cast<int>(day)) return std::nullopt;  // 02/30
    return static_cast<long>(t);
}

// Takes either an SMBIOS date string or an integer, which is passed on as seconds.
std::optional<long> releaseDate(const json& image) {
    const json* v = field(image, "releaseDate", "getSFWReleaseDate");
    if (!v) return std::nullopt;
    if (v->is_string()) return smbiosDate(v->get<std::string>());
    if (!v->is_number_integer()) return std::nullopt;
    // An unsigned number above the range of long would change value in the conversion, so it
    // counts as not available.
    if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(
                                                                        std::numeric_limits<long>::max()))
        return std::nullopt;
    return v->get<long>();
}

std::optional<int> bootIndicator(const json& image) {
    const json* v = field(image, "bootIndicator", "getSFWBootIndicator");
    if (!v || !v->is_number_integer()) return std::nullopt;
    long long n = v->get<long long>();
    // Must be checked on the unsigned value: 18446744073709551615 would arrive in n as -1 and pass
    // the range check below.
    if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(
                                                                        std::numeric_limits<int>::max()))
        return std::nullopt;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<bool> active(const json& image) {
    const json* v = field(image, "active", "getSFWActive");
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

// Leaves out untouched when there is no value, as the getters promise.
template <class T>
int answer(const std::optional<T>& value, T& out) {
    if (!value) return 1;
    out = *value;
    return 0;
}

}  // namespace

// ---- data object ----------------------------------------------------------------------------

SFWMRADataObject::SFWMRADataObject(Logger& logger) : _log(logger) {}
SFWMRADataObject::~SFWMRADataObject() = default;

// The optionals start empty, so a getter on an object no walk has filled returns 1.
int SFWMRADataObject::getSFWBootIndicator(int& out) const { return answer(_bootIndicator, out); }
int SFWMRADataObject::getSFWCaption(std::string& out) const { return answer(_caption, out); }
int SFWMRADataObject::getSFWElementName(std::string& out) const { return answer(_elementName, out); }
int SFWMRADataObject::getSFWVersion(std::string& out) const { return answer(_version, out); }
int SFWMRADataObject::getSFWMajminVersion(std::string& out) const { return answer(_majmin, out); }
int SFWMRADataObject::getSFWIdentityInfo(std::string& out) const { return answer(_identityInfo, out); }
int SFWMRADataObject::getSFWReleaseDate(long& out) const { return answer(_releaseDate, out); }
int SFWMRADataObject::getSFWActive(bool& out) const { return answer(_active, out); }

// ---- adapter --------------------------------------------------------------------------------

SFWMRA::SFWMRA(Logger& logger) : _log(logger) { _log.appendLogSource(":SFWMRA"); }
SFWMRA::~SFWMRA() = default;

int SFWMRA::getFirstData(SFWMRADataObject* out) { return handOut(out, true); }
int SFWMRA::getNextData(SFWMRADataObject* out) { return handOut(out, false); }

int SFWMRA::handOut(SFWMRADataObject* out, bool first) {
    // Comes before the rewind, so getFirstData with a null pointer does not disturb a walk in
    // progress.
    if (!out) return kBadCall;
    std::lock_guard<std::mutex> lock(_mutex);
    if (first) _next = 0;
    const json images = hwsim::get("/systemFirmware/images", json::array());
    // The cursor stays put at the end, so further calls keep returning 2 while the list does not
    // grow.
    if (!images.is_array() || _next >= images.size()) return kNoMore;
    const json& image = images[_next];
    if (!image.is_object()) {
        _log.error("firmware image %zu is not an object", _next);
        // Error returns do not move the cursor, so the next getNextData meets the same image
        // again.
        return kBadCall;
    }
    // A test control that makes the walk fail at this image with the given code; 0, a non-integer
    // or a number outside int is ignored.
    if (auto err = image.find("enumError"); err != image.end() && err->is_number_integer()) {
        long long code = err->get<long long>();
        if (code != 0 && code >= std::numeric_limits<int>::min() && code <= std::numeric_limits<int>::max())
            return static_cast<int>(code);
    }
    // Filled aside and assigned at the end, so *out changes only on success. It is built with the
    // target's own logger because the assignment copies the logger too.
    SFWMRADataObject filled(out->_log);
    filled._bootIndicator = bootIndicator(image);
    filled._caption = text(image, "caption", "getSFWCaption");
    filled._elementName = text(image, "name", "getSFWElementName");
    filled._version = text(image, "version", "getSFWVersion");
    filled._majmin = text(image, "majorMinor", "getSFWMajminVersion");
    filled._identityInfo = text(image, "identityInfo", "getSFWIdentityInfo");
    filled._releaseDate = releaseDate(image);
    filled._active = active(image);
    *out = filled;
    ++_next;
    return 0;
}

SFWMRA* sfwMRAFactory(Logger& logger) {
    // Only a boolean true matches; a number or string under this key still gives an adapter.
    if (hwsim::get("/systemFirmware/adapter/missing", false) == true) return nullptr;
    return new SFWMRA(logger);
}
