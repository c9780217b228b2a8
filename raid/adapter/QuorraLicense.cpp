#include "adapter/QuorraLicense.h"

QuorraLicense::QuorraLicense() {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
}

QuorraLicense::QuorraLicense(Logger& logger) : _logger(logger) {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
    _logger.appendLogSource(":QuorraLicense");
    _logger.info("cxtor()");
}

QuorraLicense::QuorraLicense(const QuorraLicense& o)
    : _name(o._name),
      _version(o._version),
      _status(o._status),
      _validDays(o._validDays),
      _identityType(o._identityType),
      _identityValue(o._identityValue),
      _installDate(o._installDate),
      _type(o._type),
      _support(o._support),
      _logger(o._logger) {
    pthread_mutex_init(&_lock, nullptr);
}

QuorraLicense& QuorraLicense::operator=(const QuorraLicense& o) {
    _name = o._name;
    _version = o._version;
    _status = o._status;
    _validDays = o._validDays;
    _identityType = o._identityType;
    _identityValue = o._identityValue;
    _installDate = o._installDate;
    _type = o._type;
    _support = o._support;
    _logger = o._logger;
    return *this;
}

QuorraLicense::~QuorraLicense() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_lock);
}

void QuorraLicense::_initialize() {
    _name.clear();
    _version = 0;
    _status = VTQRLicenseOperationalStatusEnum{0};
    _validDays = 0;
    _identityType.clear();
    _identityValue.clear();
    _installDate = 0;
    _type = VTQRLicenseTypeEnum{0};
    _support = false;
}

const char* QuorraLicense::LicenseTypeToStr(const VTQRLicenseTypeEnum& type) {
    static const char* const t[] = {"TypeUnKnown", "FlexLicense", "DemoLicense", "DemoSeatsLicense", "FreeFlexLicense",
                                    "SiteLicense"};
    return type >= 0 && type < 6 ? t[type] : "illegal license type value";
}
