/*
 * Answers blade, enclosure and rack questions from the simulated machine's "/enclosure" section.
 * The factory reads the section to decide whether there is an adapter at all; getEnclosureData
 * reads it afresh and copies it into the caller's data object, whose getters then answer without
 * the adapter.
 */
#include "BladeMRA.h"

#include "hwsim/Machine.h"

namespace {

using json = nlohmann::json;

json enclosureSection() {
    json s = hwsim::get("/enclosure", json::object());
    return s.is_object() ? s : json::object();
}

// An absent or non-boolean value counts as false, so "blade": 1 does not make a blade.
bool flag(const json& s, const char* pointer) {
    json::json_pointer p(pointer);
    return s.contains(p) && s.at(p).is_boolean() && s.at(p).get<bool>();
}

// An empty string still counts as present; an absent key also clears text left from an earlier
// read.
void text(const json& s, const char* key, std::string& value, bool& has) {
    has = s.contains(key) && s[key].is_string();
    value = has ? s[key].get<std::string>() : std::string();
}

}  // namespace

BladeMRADataObject::BladeMRADataObject(Logger& logger) : _log(logger) {}

BladeMRA::BladeMRA(Logger& logger) : _log(logger) {}
BladeMRA::~BladeMRA() = default;

int BladeMRA::getEnclosureData(BladeMRADataObject* data) {
    if (!data) return 1;
    const json s = enclosureSection();
    if (flag(s, "/adapter/readFails")) return 1;
    data->_blade = flag(s, "/blade");
    data->_kestro = flag(s, "/kestro");
    text(s, "enclosureName", data->_enclosureName, data->_hasEnclosureName);
    text(s, "rackName", data->_rackName, data->_hasRackName);
    text(s, "rackUUID", data->_rackUUID, data->_hasRackUUID);
    return 0;
}

BladeMRA* BladeMRAFactory(Logger& logger) {
    if (flag(enclosureSection(), "/adapter/missing")) return nullptr;
    return new BladeMRA(logger);
}
