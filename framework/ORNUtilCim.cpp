// The ORNUtil operations that work through the object binding: the broker, the standard paths,
// method arguments and keys, the provider casts and the status posting.
#include "ORNUtil.h"

#include "CmpiCpp.h"
#include "logcore/Logger.h"

#include <atomic>
#include <cstdio>

using namespace CmpiCpp;

namespace ORN {

namespace {

// Written by every provider and decorator constructor, read from every thread.
std::atomic<const CMPIBroker*> gBroker{nullptr};

CmpiObjectPath standardPath(const char* className) {
    CmpiObjectPath path = makeCmpiObjectPath(CmpiBroker(ORNUtil::getBroker()), kNamespace, className);
    path.setHost(ORNUtil::getHostName());
    path.addKey("CreationClassName", className);
    return path;
}

template <class To>
To* castProvider(CmpiProvider* provider, const char* message) {
    To* to = dynamic_cast<To*>(provider);
    if (!to) throw CmpiStatus(100, message);
    return to;
}

}  // namespace

CmpiInstanceProvider* asInstanceProvider(CmpiProvider* p) {
    return castProvider<CmpiInstanceProvider>(p, "Not an instance provider");
}
CmpiAssociationProvider* asAssociationProvider(CmpiProvider* p) {
    return castProvider<CmpiAssociationProvider>(p, "Not an association provider");
}
CmpiMethodProvider* asMethodProvider(CmpiProvider* p) { return castProvider<CmpiMethodProvider>(p, "Not a method provider"); }
CmpiIndicationProvider* asIndicationProvider(CmpiProvider* p) {
    return castProvider<CmpiIndicationProvider>(p, "Not an indication provider");
}

void ORNUtil::setBroker(const CmpiBroker& broker) { gBroker.store(broker.toCMPI()); }

const _CMPIBroker* ORNUtil::getBroker() { return gBroker.load(); }

CmpiObjectPath ORNUtil::localPath(const CmpiObjectPath& path) {
    CmpiObjectPath local = path.clone();
    local.setHost(ORNUtil::getHostName());
    return local;
}

CmpiObjectPath ORNUtil::getComputerSystemPath() {
    CmpiObjectPath path = standardPath(kComputerSystemClass);
    path.addKey("Name", getHostName());
    return path;
}

CmpiObjectPath ORNUtil::getChassisPath() {
    CmpiObjectPath path = standardPath(kComputerSystemChassisClass);
    path.addKey("Tag", "1");
    return path;
}

CmpiObjectPath ORNUtil::getChassisPath(unsigned int number) {
    CmpiObjectPath path = standardPath(kComputerSystemChassisClass);
    path.addKey("Tag", std::to_string(number).substr(0, 3));
    return path;
}

CmpiObjectPath ORNUtil::getPCIDevicePath(int, int bus, int device, int function) {
    CmpiObjectPath path = standardPath(kPCIDeviceClass);
    path.addKey("SystemCreationClassName", kComputerSystemClass);
    path.addKey("SystemName", getHostName());
    // The segment field always reads 0000 and the device is decimal: other components build
    // the same key.
    char address[64];
    std::snprintf(address, sizeof address, "%04x:%02x:%02d.%d", 0, bus, device, function);
    path.addKey("DeviceID", std::string("VTQ:") + kPCIDeviceClass + ":" + address);
    return path;
}

CmpiArray ORNUtil::stringToUint8Array(const std::string& text) {
    CmpiArray array = makeCmpiArray(CmpiBroker(getBroker()), static_cast<unsigned int>(text.size()), CMPI_uint8);
    for (size_t i = 0; i < text.size(); ++i) {
        array.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint8>(text[i]));
    }
    return array;
}

CmpiData ORNUtil::getArg(const CmpiArgs& args, const CmpiName& name, unsigned short type) {
    CmpiData value;
    try {
        value = args.getArg(name);
    } catch (const CmpiStatus&) {
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Argument '" + name.str() + "' not present");
    }
    if (value.getType() == type) return value;
    throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Argument '" + name.str() + "' has bad type " +
                                                        CmpiData::typeToString(value.getType()) + ", expecting " +
                                                        CmpiData::typeToString(type));
}

bool ORNUtil::getInstanceID(const CmpiObjectPath& path, std::string& out) {
    if (path.getKeyCount() != 1) return false;
    CmpiData value;
    try {
        value = path.getKey("InstanceID");
    } catch (const CmpiStatus& status) {
        if (status.rc() == CMPI_RC_ERR_NO_SUCH_PROPERTY) return false;
        throw;
    }
    if (value.isNull() || value.isArray() || value.getType() != CMPI_string) return false;
    out = value.getString();
    return true;
}

void ORNUtil::postStatus(Logger& logger, const CmpiContext& context, const CmpiInstance& collection) {
    operationalStatus status;
    try {
        CmpiData group = collection.getProperty("GroupOperationalStatus");
        if (!group.isArray()) {
            logger.error("Bad type for GroupOperationalStatus in ORNUtil::postStatus()");
            return;
        }
        CmpiArray members = group.getArray();
        if (members.getSize() == 0) {
            logger.error("No elements in GroupOperationalStatus in ORNUtil::postStatus()");
            return;
        }
        status = opstatusFromUint16(members.getElementAt(0).getUint16());
    } catch (const CmpiStatus& s) {
        // The binding reports a missing property as "no such property"; "not found" means the same.
        if (s.rc() != CMPI_RC_ERR_NOT_FOUND && s.rc() != CMPI_RC_ERR_NO_SUCH_PROPERTY) throw;
        logger.error("GroupOperationalStatus not found in collection in ORNUtil::postStatus()");
        return;
    }

    const CMPIBroker* broker = getBroker();
    if (!broker) {
        logger.info("ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus(): %s",
                    CmpiStatus(CMPI_RC_ERR_FAILED, "no broker").str().c_str());
        return;
    }
    CmpiObjectPath target = makeCmpiObjectPath(CmpiBroker(broker), kNamespace, kComputerSystemClass);
    CMPIArgs* rawIn = broker->eft->newArgs(broker, nullptr);
    CMPIArgs* rawOut = broker->eft->newArgs(broker, nullptr);
    if (!rawIn || !rawOut) {
        logger.info("ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus(): %s",
                    CmpiStatus(CMPI_RC_ERR_FAILED, "no argument list").str().c_str());
        return;
    }
    // The lists are the raw broker's own: values go in through their function tables, text as a
    // broker-made CMPIString, which every object manager reads alike.
    const std::string className = collection.getClassName().str();
    CMPIString* name = broker->eft->newString(broker, className.c_str(), nullptr);
    if (!name) {
        logger.info("ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus(): %s",
                    CmpiStatus(CMPI_RC_ERR_FAILED, "no string").str().c_str());
        return;
    }
    CMPIValue value;
    value.string = name;
    // The string stays the broker's, freed with the call: the standard promises a copy of CMPI_chars
    // text alone, so an object manager may keep the pointer in the list.
    CmpiStatus::check(rawIn->ft->addArg(rawIn, "ClassName", &value, CMPI_string));
    value.uint16 = static_cast<CMPIUint16>(status);
    CmpiStatus::check(rawIn->ft->addArg(rawIn, "Status", &value, CMPI_uint16));

    CMPIStatus rc{CMPI_RC_OK, nullptr};
    broker->bft->invokeMethod(broker, context.toCMPI(), target.toCMPI(), "PostStatus", rawIn, rawOut, &rc);
    if (rc.rc != CMPI_RC_OK) {
        logger.info("ignoring exception thrown in invokeMethod() upcall in ORNUtil::postStatus(): %s",
                    CmpiStatus(rc).str().c_str());
    }
}

}  // namespace ORN
