#include "IncludedFilter.h"

#include <CmpiCpp/CmpiName.h>
#include <CmpiCpp/CmpiStatus.h>

#include <sstream>

namespace ORN {

namespace {

// The stored text of a flag: "1" or "0" as storeBool writes them, or what fetchBool reads
// whole; anything else is no boolean.
std::optional<bool> parseFlag(const std::string& text) {
    std::istringstream in(text);
    bool value;
    if (!(in >> value)) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    return value;
}

}  // namespace

void IncludedFilter::openStore(const std::string& name) {
    _store.reset(makeDataStore(name));
}

void IncludedFilter::readBits(Logger& log) {
    log.info("Getting EV");
    const int rc = _area.get(&_bits);
    if (rc != 0) {
        log.info("Getting EV for filter failed with %d", rc);
        return;
    }
    log.info("Getting EV for filter worked size = %d", static_cast<int>(_bits.size()));
    for (size_t i = 0; i < _bits.size(); ++i) log.info("EV filter value [%d] = %d", static_cast<int>(i), _bits[i] ? 1 : 0);
}

bool IncludedFilter::bitUsable(int index) const {
    return _bits.size() == _area.bits && index >= 0 && static_cast<size_t>(index) < _area.bits;
}

std::optional<bool> IncludedFilter::stored(Logger& log, const std::string& key) {
    if (!_store || !_store->exists(key)) return std::nullopt;
    const std::string text = _store->fetchString(key);
    if (std::optional<bool> value = parseFlag(text)) return value;
    log.warn("stored Included of %s is not a boolean (\"%s\"): taken as included", key.c_str(), text.c_str());
    return true;
}

void IncludedFilter::reconcile(Logger& log, const std::string& key, int index) {
    if (!_store) return;
    const bool usable = bitUsable(index);
    if (std::optional<bool> value = stored(log, key)) {
        if (!usable) return;
        const auto bit = _bits[static_cast<size_t>(index)];
        if (bit == *value) return;
        log.info("EV index %d value %d is different than file key %s value %d", index, bit ? 1 : 0, key.c_str(),
                 *value ? 1 : 0);
        _bits[static_cast<size_t>(index)] = *value;
        log.info("Setting initial EV for filter");
        const int rc = _area.set(_bits);
        if (rc != 0) log.info("Initial set EV for filter failed with %d", rc);
        return;
    }
    log.info("store key for %s...", key.c_str());
    const bool value = usable ? static_cast<bool>(_bits[static_cast<size_t>(index)]) : true;
    if (_store->storeBool(key, value) != DataStore::kStored)
        log.error("could not store Included for %s; it stays unstored until it is changed", key.c_str());
    if (usable) {
        log.info("store value for index %d from EVs", index);
    } else {
        log.info("index too large, assume included");
    }
}

bool IncludedFilter::write(Logger& log, const std::string& key, int index, bool current, bool requested) {
    bool written = false;
    if (!_store) {
        if (current == requested) return false;
        log.warn("datastore not open, modify not persistent");
    } else if (_store->storeBoolUnlessEqual(key, requested, written) != DataStore::kStored) {
        log.error("could not store Included for %s", key.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "could not store Included for " + key);
    }
    if (!written && current == requested) return false;
    if (bitUsable(index)) {
        log.info("Saving modified value to %d in EV for index %d", requested ? 1 : 0, index);
        _bits[static_cast<size_t>(index)] = requested;
        const int rc = _area.set(_bits);
        if (rc != 0) log.info("%s failed with %d", _area.setName, rc);
    }
    return true;
}

std::optional<bool> IncludedFilter::modify(Logger& log, const CmpiCpp::CmpiInstance& client, const char** properties,
                                           EmptyList empty, const Member* member) {
    log.info("::modifyInstance() start");
    if (properties) {
        log.info("property list is NOT NULL");
        // Only the first name counts; an empty list has none to read.
        if (!properties[0] && empty == EmptyList::changesNothing) return std::nullopt;
        if (!properties[0] || !(CmpiCpp::CmpiName(properties[0]) == CmpiCpp::CmpiName("Included")))
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only Included can be modified");
    } else {
        log.info("property list is NULL");
    }
    if (!member) return std::nullopt;
    const CmpiCpp::CmpiData value = client.getProperty("Included");
    if (value.isNull() || value.getType() != CMPI_boolean) {
        log.info("data type is not boolean.  throw CmpiStatus error!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Included must be a boolean");
    }
    const bool requested = value.getBoolean();
    if (!write(log, member->key, member->index, member->included, requested)) return std::nullopt;
    log.info("Change in property _included detected...");
    return requested;
}

}  // namespace ORN
