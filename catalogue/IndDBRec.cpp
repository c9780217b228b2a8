#include "IndDBRec.h"

namespace ORN {

IndDBRec::IndDBRec()
    : _indicationClass("NONE"), _eventId(0), _perceivedSeverity(0), _eventCategory(0), _subCategory(0),
      _alertType(0), _probableCause(0) {}

IndDBRec::IndDBRec(const std::string& indicationClass, int eventId, const std::string& providerName,
                   const std::string& eventIdText, int perceivedSeverity, const std::string& description,
                   const std::string& summary, unsigned eventCategory, unsigned subCategory,
                   const std::string& otherEventCategory, uint16_t alertType, const std::string& reserved1,
                   const std::string& reserved2, uint16_t probableCause,
                   const std::string& probableCauseDescription, const std::string& recommendedActions)
    : _indicationClass(indicationClass), _eventId(eventId), _providerName(providerName),
      _eventIdText(eventIdText), _perceivedSeverity(perceivedSeverity), _description(description),
      _summary(summary), _eventCategory(eventCategory), _subCategory(subCategory),
      _otherEventCategory(otherEventCategory), _alertType(alertType), _reserved1(reserved1),
      _reserved2(reserved2), _probableCause(probableCause), _probableCauseDescription(probableCauseDescription),
      _recommendedActions(recommendedActions) {}

}  // namespace ORN
