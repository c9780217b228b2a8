/*
 * Answers for a product from an identity its derived class read beforehand. Path and instance use
 * the same const values, so keys and properties agree.
 */
#include "ServerProductElement.h"

namespace ORN {

// The identity is taken by value and moved into the member, so the caller's temporary strings need
// not be copied again.
ServerProductElement::ServerProductElement(Logger& logger, const std::string& nameSpace, const char* className,
                                           Identity identity)
    : ServerElement(logger, nameSpace, className), _identity(std::move(identity)) {}

CmpiCpp::CmpiObjectPath ServerProductElement::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    // An unread value drops its key instead of giving an empty one. The SKU is not a key; it
    // appears only as a property in getInstance().
    if (_identity.vendor) path.addKey("Vendor", *_identity.vendor);
    if (_identity.name) path.addKey("Name", *_identity.name);
    if (_identity.identifyingNumber) path.addKey("IdentifyingNumber", *_identity.identifyingNumber);
    if (_identity.version) path.addKey("Version", *_identity.version);
    return path;
}

CmpiCpp::CmpiInstance ServerProductElement::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    addIfRead(instance, "Vendor", _identity.vendor);
    addIfRead(instance, "Name", _identity.name);
    addIfRead(instance, "SKUNumber", _identity.sku);
    addIfRead(instance, "IdentifyingNumber", _identity.identifyingNumber);
    addIfRead(instance, "Version", _identity.version);
    return instance;
}

}  // namespace ORN
