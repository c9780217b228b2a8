// IndDBRec: one record of the alert catalogue, the texts, severity, categories and cause that
// an alert of one event carries.
#pragma once

#include <cstdint>
#include <string>

namespace ORN {

class IndDBRec {
public:
    // An empty record for IndicationDB::getRecord to fill: class "NONE", event 0.
    IndDBRec();
    IndDBRec(const std::string& indicationClass, int eventId, const std::string& providerName,
             const std::string& eventIdText, int perceivedSeverity, const std::string& description,
             const std::string& summary, unsigned eventCategory, unsigned subCategory,
             const std::string& otherEventCategory, uint16_t alertType, const std::string& reserved1,
             const std::string& reserved2, uint16_t probableCause, const std::string& probableCauseDescription,
             const std::string& recommendedActions);
    IndDBRec(const IndDBRec&) = default;
    IndDBRec& operator=(const IndDBRec&) = default;
    ~IndDBRec() = default;

    bool operator==(const IndDBRec&) const = default;

    std::string getIndicationClass() const { return _indicationClass; }
    // The look-up key; getEventID gives the text the alert carries, which may differ.
    int getEventNumber() const { return _eventId; }
    std::string getProviderName() const { return _providerName; }
    std::string getEventID() const { return _eventIdText; }
    int getPerceivedSeverity() const { return _perceivedSeverity; }
    std::string getDescription() const { return _description; }
    std::string getSummary() const { return _summary; }
    unsigned getEventCategory() const { return _eventCategory; }
    unsigned getSubCategory() const { return _subCategory; }
    std::string getOtherEventCategory() const { return _otherEventCategory; }
    uint16_t getAlertType() const { return _alertType; }
    std::string getReserved1() const { return _reserved1; }
    std::string getReserved2() const { return _reserved2; }
    uint16_t getProbableCause() const { return _probableCause; }
    std::string getProbableCauseDescription() const { return _probableCauseDescription; }
    std::string getRecommendedActions() const { return _recommendedActions; }

private:
    std::string _indicationClass;
    int _eventId;
    std::string _providerName;
    std::string _eventIdText;
    int _perceivedSeverity;
    std::string _description;
    std::string _summary;
    unsigned _eventCategory;
    unsigned _subCategory;
    std::string _otherEventCategory;
    uint16_t _alertType;
    std::string _reserved1;
    std::string _reserved2;
    uint16_t _probableCause;
    std::string _probableCauseDescription;
    std::string _recommendedActions;
};

}  // namespace ORN
