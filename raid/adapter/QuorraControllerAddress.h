// Controller identity and discovery: QuorraControllerAddress (LUN and device node), the
// discoverer that lists the controllers through the command library, and the per-controller
// driver identity record.
#pragma once

#include "logcore/Logger.h"

#include <cstdint>
#include <string>
#include <vector>

class QuorraControllerAddress {
public:
    static constexpr size_t kNodeSize = 1024;  // the field; a path has at most kNodeSize - 1 characters

    QuorraControllerAddress();
    explicit QuorraControllerAddress(Logger& logger);
    QuorraControllerAddress(const QuorraControllerAddress&) = default;
    QuorraControllerAddress& operator=(const QuorraControllerAddress&) = default;
    virtual ~QuorraControllerAddress() = default;

    void set_lunaddress(const uint8_t* lun);
    const uint8_t* get_lunaddress() const { return lunaddress; }
    // Copies at most 1023 characters and zero-fills the rest of the field.
    void set_device_node(const char* node);
    const char* get_device_node() const { return device_node; }

    // Equal LUN bytes and equal node fields.
    bool operator==(const QuorraControllerAddress& other) const;
    bool operator!=(const QuorraControllerAddress& other) const { return !(*this == other); }

    // The LUN bytes in hexadecimal, "c0:00:00:00:00:00:00:00".
    std::string toString() const;

private:
    Logger _logger;
    uint8_t lunaddress[8];
    char device_node[kNodeSize];
};

// The controllers the command library finds, in discovery order.
class QuorraDiscoverer {
public:
    QuorraDiscoverer() = default;
    explicit QuorraDiscoverer(Logger& logger) : _logger(logger) {}
    QuorraDiscoverer(const QuorraDiscoverer&) = delete;
    QuorraDiscoverer& operator=(const QuorraDiscoverer&) = delete;
    virtual ~QuorraDiscoverer();  // frees the library's whitelist

    // Whitelists the board table and lists the controllers: 0, or the library's error code (the
    // list is then left as it was). A later discovery replaces the list and the whitelist.
    int discover();
    // LUN bytes and node path of the address at `index`; null when there is none.
    const uint8_t* get_controller_lunaddress(int index) const;
    const char* get_controller_devicenode(int index) const;
    size_t size() const { return _addresses.size(); }

private:
    std::vector<QuorraControllerAddress> _addresses;
    Logger _logger;
};

// One controller's driver identity, as the adapter records it for each controller handed out.
struct Driverinfo {
    std::string name;  // the manufacturer's first word, a blank and the model
    std::string driverName;
    std::string driverVersion;
};
