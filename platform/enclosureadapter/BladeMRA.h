// Blade enclosure data adapter: whether the server is a blade, and its enclosure and rack.
// Getters return 0 when they filled their out-parameter.
#pragma once

#include "logcore/Logger.h"

#include <string>

class BladeMRADataObject {
public:
    explicit BladeMRADataObject(Logger& logger);

    bool isBlade() const { return _blade; }
    bool isKestroServer() const { return _kestro; }
    int getEnclosureName(std::string& out) const { return get(_enclosureName, _hasEnclosureName, out); }
    int getRackName(std::string& out) const { return get(_rackName, _hasRackName, out); }
    int getRackUUID(std::string& out) const { return get(_rackUUID, _hasRackUUID, out); }

private:
    friend class BladeMRA;
    static int get(const std::string& value, bool has, std::string& out) {
        if (!has) return 1;
        out = value;
        return 0;
    }

    Logger _log;
    bool _blade = false;
    bool _kestro = false;
    std::string _enclosureName, _rackName, _rackUUID;
    bool _hasEnclosureName = false, _hasRackName = false, _hasRackUUID = false;
};

class BladeMRA {
public:
    explicit BladeMRA(Logger& logger);
    virtual ~BladeMRA();

    virtual int getEnclosureData(BladeMRADataObject* data);

private:
    Logger _log;
};

// Null when the machine's "/enclosure/adapter/missing" is set.
BladeMRA* BladeMRAFactory(Logger& logger);
