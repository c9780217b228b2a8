/*
 * Builds the texts, keys and shared properties of the Fibre Channel HBA classes from the adapter
 * object they point to. The per-adapter helpers read that adapter directly, while FCHBAPortData
 * finds its port by number each time and falls back on a saved copy for names. Only its refresh()
 * asks the adapter to refill; the other methods work on what the last fill left.
 */
#include "FCHBAElement.h"

#include "framework/CimArrays.h"
#include "framework/CimValues.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

// Sets `text` on every path. States 5 and 8 share one result, and 1, which FCHBAPortData::state()
// gives for an absent port, falls to the default "Unknown".
operationalStatus fcPortStatus(uint32_t portState, std::string& text) {
    switch (portState) {
    case 2: text = "OK Online"; return OPSTATUS_OK;
    case 3: text = "Stopped Offline"; return OPSTATUS_STOPPED;
    case 4: text = "Stopped Bypassed"; return OPSTATUS_STOPPED;
    case 5:
    case 8: text = "Stopped Diagnostics"; return OPSTATUS_STOPPED;
    case 6: text = "Stopped Link Down"; return OPSTATUS_STOPPED;
    case 7: text = "Error"; return OPSTATUS_ERROR;
    default: text = "Unknown"; return OPSTATUS_UNKNOWN;
    }
}

std::string FCHBAAdapterElement::wwnIndexText() const {
    return _adapter->nodeWWNtoString() + ":" + std::to_string(_functionIndex);
}

std::string FCHBAAdapterElement::wwnSerialIndexText() const {
    return _adapter->nodeWWNtoString() + ":" + _adapter->getSerialNumber() + ":" + std::to_string(_functionIndex);
}

std::string FCHBAAdapterElement::pciLocationText(const physloc_t& location) {
    return "PCI " + ORNPhysloc::physlocToHWLocation(location);
}

CmpiCpp::CmpiObjectPath FCHBAAdapterElement::identityPath() const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "VTQ:" + wwnIndexText());
    return path;
}

void FCHBAAdapterElement::addIdentity(CmpiCpp::CmpiInstance& instance, const std::string& caption,
                                      const std::string& description, uint16_t classification,
                                      const char* category) const {
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", description);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("ClassificationDescriptions", stringArray({caption}));
    instance.addProperty("Classifications", uint16Array({classification}));
    // Must stay the same text as the key in identityPath(), or the instance and its path would
    // disagree.
    instance.addProperty("InstanceID", "VTQ:" + wwnIndexText());
    instance.addProperty("Manufacturer", _adapter->getManufacturer());
    instance.addProperty("IdentityInfoValue", stringArray({"VTQ:" + _adapter->getModelDescription(), category}));
    instance.addProperty("IdentityInfoType", stringArray({"CIM:SoftwareFamily", "VTQ:SoftwareCategory"}));
}

// The index is used only here; afterwards the port number identifies the port. An index out of
// range, negative ones included after the cast, makes at() throw.
FCHBAPortData::FCHBAPortData(FcHbaAdapter* adapter, int portIndex)
    : _adapter(adapter), _number(adapter->ports.at(static_cast<size_t>(portIndex)).getPortNumber()),
      _last(adapter->ports.at(static_cast<size_t>(portIndex))) {}

bool FCHBAPortData::refresh() {
    bool changed = false;
    _adapter->refresh(&changed);
    return changed;
}

bool FCHBAPortData::present() const { return _adapter->findPort(_number) != nullptr; }

// Updates the saved copy when the port is found and returns a reference to it, so a later call can
// change what an earlier caller still holds.
FcHbaPort& FCHBAPortData::data() {
    if (const FcHbaPort* p = _adapter->findPort(_number)) _last = *p;
    return _last;
}

// Does not use the saved copy: an absent port keeps its old names but not its old state.
uint32_t FCHBAPortData::state() const {
    const FcHbaPort* p = _adapter->findPort(_number);
    return p ? p->getPortState() : 1;
}

std::string FCHBAPortData::portWWNText() { return data().portWWNtoString(); }

std::string FCHBAPortData::identifier() { return "VTQ:" + _adapter->nodeWWNtoString() + "-" + portWWNText(); }

}  // namespace ORN
