// What the Fibre Channel HBA classes share: the namespace, a logger of their own, the class name
// and paths on the local host; the adapter and function index of the per-adapter classes with the
// texts their keys are made of; and the port of the per-port classes, found by its HBA API port
// number on every use.
#pragma once

#include "fibre/FcHbaAdapter.h"
#include "framework/ClassElement.h"
#include "framework/OperationalStatus.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <string>

namespace ORN {

// OperationalStatus of an HBA API port state, with its text: 2 "OK Online"; 10 "Stopped ..." for
// offline, bypassed, diagnostics, link down and loopback; 6 "Error"; else 0 "Unknown".
operationalStatus fcPortStatus(uint32_t portState, std::string& text);

class FCHBAElement : public ClassElement {
protected:
    using ClassElement::ClassElement;
};

// A class of one adapter: it reads the provider's adapter object, which other classes refresh.
class FCHBAAdapterElement : public FCHBAElement {
protected:
    FCHBAAdapterElement(const Logger& logger, const std::string& nameSpace, const char* className, int functionIndex,
                        FcHbaAdapter* adapter)
        : FCHBAElement(logger, nameSpace, className), _functionIndex(functionIndex), _adapter(adapter) {}

    // node WWN ":" function index.
    std::string wwnIndexText() const;
    // node WWN ":" serial ":" function index.
    std::string wwnSerialIndexText() const;
    // "PCI " and the readable location of `location`.
    static std::string pciLocationText(const physloc_t& location);
    // The identity classes' path: InstanceID "VTQ:" node WWN ":" function index.
    CmpiCpp::CmpiObjectPath identityPath() const;
    // What the identity classes share: Caption and ElementName (`caption`), Name (the node WWN),
    // ClassificationDescriptions {caption}, Classifications {classification}, Description,
    // InstanceID, Manufacturer, IdentityInfoValue {"VTQ:" model description, category} and
    // IdentityInfoType.
    void addIdentity(CmpiCpp::CmpiInstance& instance, const std::string& caption, const std::string& description,
                     uint16_t classification, const char* category) const;

    const int _functionIndex;
    FcHbaAdapter* const _adapter;
};

// One port of an adapter. It keeps the port's HBA API number and looks its entry up in the
// adapter's list on every use, so a fill that leaves a port out never shows another port's data
// in its place; its last good copy keeps the port's names (and so its keys) meanwhile.
class FCHBAPortData {
public:
    // The port at `portIndex` of the adapter's list as it stands now.
    FCHBAPortData(FcHbaAdapter* adapter, int portIndex);

    FcHbaAdapter* adapter() const { return _adapter; }
    int portNumber() const { return _number; }
    // Refills the adapter once in the round; true when that fill changed a text a path is made of.
    bool refresh();
    // True while the adapter's last fill holds the port.
    bool present() const;
    // The port as the last fill gave it, or as last seen while it is absent.
    FcHbaPort& data();
    // The HBA API port state; 1 (unknown) while the port is absent.
    uint32_t state() const;
    std::string portWWNText();
    // "VTQ:" node WWN "-" port WWN.
    std::string identifier();

private:
    FcHbaAdapter* _adapter;
    int _number;
    FcHbaPort _last;
};

// A class of one port.
class FCHBAPortElement : public FCHBAElement {
protected:
    FCHBAPortElement(const Logger& logger, const std::string& nameSpace, const char* className, FcHbaAdapter* adapter,
                     int functionIndex, int portIndex)
        : FCHBAElement(logger, nameSpace, className), _functionIndex(functionIndex), _port(adapter, portIndex) {}

    // Refills the adapter once in the round; a changed name makes every kept path be built again.
    void refresh() {
        if (_port.refresh()) pathChanged();
    }

    const int _functionIndex;
    FCHBAPortData _port;
};

}  // namespace ORN
