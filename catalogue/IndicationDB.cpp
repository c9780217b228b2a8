#include "IndicationDB.h"

#include <cstring>
#include <sys/utsname.h>

#include "EventTables.h"
#include "hostpath/HostPath.h"

namespace ORN {

namespace {

IndDBRec fromRow(const std::string& indicationClass, const catalogue::EventRow& r) {
    return IndDBRec(indicationClass, r.eventId, r.providerName, r.eventIdText, r.perceivedSeverity, r.description,
                    r.summary, r.eventCategory, r.subCategory, r.otherEventCategory, r.alertType, "", "",
                    r.probableCause, r.probableCauseDescription, r.recommendedActions);
}

}  // namespace

IndDBRec IndicationDB::placeholder() {
    return IndDBRec("NONE", 0, "NONE", "NONE", 2, "", "", 0, 0, "", 5, "", "", 0, "", "");
}

IndicationDB::IndicationDB(const Logger& logger, const std::string& indicationClass) : _log(logger) {
    _log.appendLogSource(":");
    _log.appendLogSource("IndicationDB");
    _log.info("cxtor()");

    struct utsname u;
    if (hostUname(&u) != 0) {
        _log.info("making empty DB for failed uname");
        make(placeholder());
        return;
    }
    const bool ia64 = std::strcmp(u.machine, "ia64") == 0;
    _log.info(ia64 ? "making DB for ferrant" : "making DB for non-ferrant");

    using catalogue::EventSet;
    const catalogue::EventClass* c =
        catalogue::findEventClass(indicationClass, ia64 ? EventSet::Ia64 : EventSet::Standard);
    if (!c) {
        _log.info("making empty DB for unrecognized provider name %s", indicationClass.c_str());
        make(placeholder());
        return;
    }
    if (ia64) {
        for (int id : c->ia64Ids) make(fromRow(indicationClass, *catalogue::ia64Row(*c, id)));
    } else {
        for (const catalogue::EventRow& r : c->standard) make(fromRow(indicationClass, r));
    }
}

IndicationDB::~IndicationDB() { _log.info("dxtor()"); }

void IndicationDB::make(const IndDBRec& record) { _records.push_back(record); }

int IndicationDB::getRecord(int eventId, IndDBRec& out) const {
    _log.info("getRecord for event %d", eventId);
    for (const IndDBRec& r : _records) {
        if (r.getEventNumber() == eventId) {
            _log.info("Found record");
            out = r;
            return 0;
        }
    }
    _log.info("No record found.");
    return 4;
}

}  // namespace ORN
