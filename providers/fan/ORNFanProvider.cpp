/*
 * Builds the fan model from two adapters and checks it on each worker run. buildModel walks the
 * fans first, giving each an index, its elements and their associations; then the redundancy sets,
 * which look for their members in the finished _fans list; and last the collection. work() goes
 * through the same lists: it updates the fans, then the sets, then the roll-up made from both, and
 * ends with the heartbeat and the posted status.
 */
#include "ORNFanProvider.h"

#include "FanAssociations.h"
#include "FanIndication.h"
#include "ORN_Fan.h"
#include "ORN_FanCollection.h"
#include "ORN_FanLocation.h"
#include "ORN_FanModule.h"
#include "ORN_FanRedundancySet.h"
#include "ORN_FanSlot.h"
#include "ORN_FanSpeedSensor.h"
#include "framework/ORNUtil.h"
#include "framework/RecordWalk.h"
#include "framework/UniqueKeys.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>

#include <algorithm>
#include <limits>
#include <set>

namespace ORN {

namespace {

// One check of an element that decides whether it is shown.
template <class Element, class Check>
void manage(Element* element, Check&& check) {
    // The check starts from the present state, so one that leaves the flag alone changes nothing,
    // and setVisible runs only on a real change.
    bool visible = element->visible();
    check(visible);
    if (visible != element->visible()) element->setVisible(visible);
}

}  // namespace

ORNFanProvider::ORNFanProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger), _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()) {
    // Both adapters must exist before buildModel, which walks them.
    _fanMRA.reset(fanMRAFactory(_logger));
    _fanRedundancyMRA.reset(fanRedundancyMRAFactory(_logger));
    buildModel();
}

ORNFanProvider::~ORNFanProvider() = default;

void ORNFanProvider::buildModel() {
    FanMRADataObject fanRecord(_logger);
    FanMRARedundancyDataObject groupRecord(_logger);
    _logger.info("_cmpiManagedInstanceFactory");

    const std::string ns = kNamespace;
    CmpiCpp::CmpiObjectPath chassisPath = ORNUtil::getChassisPath();
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();

    RecordWalk fanWalk(_logger, _fanMRA.get(), fanRecord, "_fanMRA");

    // Has to run before the fan loop: the walk still stands on the first fan here, and the
    // associations made in the loop take chassisPath.
    if (ORNPhysloc::isTorvaZindle()) {
        // The blade of the first fan names the chassis; without a fan or a blade byte the chassis stays plain.
        physloc_t first = BMC_physloc_NULL;
        if (fanWalk && fanRecord.getPhysLoc(first) != 0) first = BMC_physloc_NULL;
        const unsigned int blade = first.byte[4];
        _logger.info("The server is Zindle. Blade number is %d ", static_cast<int>(blade));
        chassisPath = ORNUtil::getBladeChassisPath(blade);
    }

    // Fan indexes: the adapter's fan ids while they can be read and are unique, else the next
    // free index, so no two fans ever share a key.
    bool idFailed = false;
    UniqueKeys indexes;
    for (; fanWalk; fanWalk.next()) {
        // Only a status that was read and says absent hides the fan. A failed read leaves it
        // shown, the same rule ORN_Fan::manageDynamic follows.
        fanStatusEnum status;
        const bool v = !(fanRecord.getFanStatus(status) == 0 && status == FAN_STATUS_ABSENT);

        int id = 0;
        // One failed read switches the rest of the walk to free indexes. If the third fan's id
        // fails, the first two keep theirs, while the third and all later fans take the next free
        // index and their ids are no longer read.
        idFailed = idFailed || fanRecord.getFanID(id) != 0;
        const int index = idFailed ? indexes.takeNext() : indexes.take(id, _logger, "fan id");

        const bool s = v && ORN_FanSpeedSensor::shownFor(fanRecord);
        auto* module = add(std::make_unique<ORN_FanModule>(_logger, ns, index, fanRecord), v);
        auto* location = add(std::make_unique<ORN_FanLocation>(_logger, ns, index, fanRecord), v);
        // The slot gets no visibility flag and is not kept in _fans, so the worker does not hide
        // it when its fan is absent.
        auto* slot = add(std::make_unique<ORN_FanSlot>(_logger, ns, index, fanRecord));
        // The ORN_Fan constructor fills this in through its reference parameter, so _fans must
        // take the value after the fan is made.
        int groupId = -1;
        auto* fan = add(std::make_unique<ORN_Fan>(_logger, ns, index, fanRecord, groupId), v);
        auto* sensor = add(std::make_unique<ORN_FanSpeedSensor>(_logger, ns, index, fanRecord), s);
        _fans.push_back({module, location, fan, sensor, groupId});
        add(std::make_unique<ORN_AssociatedFanSensor>(_logger, ns, sensor, fan));
        add(std::make_unique<ORN_SystemFanSensor>(_logger, ns, systemPath, sensor));
        add(std::make_unique<ORN_RealizesFan>(_logger, ns, fan, module));
        add(std::make_unique<ORN_FanInSlot>(_logger, ns, module, slot));
        add(std::make_unique<ORN_FanElementLocation>(_logger, ns, location, module));
        add(std::make_unique<ORN_SystemFan>(_logger, ns, systemPath, fan));
        add(std::make_unique<ORN_SystemPhysicalFan>(_logger, ns, chassisPath, module));
        add(std::make_unique<ORN_SystemFanSlot>(_logger, ns, chassisPath, slot));
    }

    // Set keys: the group id (the set number when it cannot be read) while unique, else the next
    // free number, as for fans.
    UniqueKeys setKeys;
    int setNumber = 1;
    RecordWalk setWalk(_logger, _fanRedundancyMRA.get(), groupRecord, "_fanRedundancyMRA");
    for (; setWalk; setWalk.next(), ++setNumber) {
        auto* set = add(std::make_unique<ORN_FanRedundancySet>(_logger, ns, setNumber, groupRecord));
        _sets.push_back(set);
        int groupId;
        // If two sets both report group 3, the first keeps key 3 and the second is given a free
        // number through setKeyNumber. A set whose id cannot be read proposes its position in the
        // walk, counted from 1.
        const int given = groupRecord.getFanRedundancyGroupId(groupId) == 0 ? groupId : setNumber;
        const int key = setKeys.take(given, _logger, "fan redundancy set key");
        if (key != given) set->setKeyNumber(key);
        add(std::make_unique<ORN_HostedFanRedundancySet>(_logger, ns, systemPath, set));
        // Members are matched by the adapter's group id, not by the key, which may have been
        // replaced above. A set whose id cannot be read gets no members.
        if (groupRecord.getFanRedundancyGroupId(groupId) == 0) {
            for (const FanParts& f : _fans)
                if (f.groupId == groupId) add(std::make_unique<ORN_MemberOfFanRedundancy>(_logger, ns, f.fan, set));
        }
    }

    // With no fan and no set there is no collection: _rollUp stays null and work() skips the
    // roll-up and the posting.
    if (fanWalk.count() + setWalk.count() > 0) {
        _rollUp = add(std::make_unique<ORN_FanCollection>(_logger, ns));
        add(std::make_unique<ORN_HostedFanCollection>(_logger, ns, systemPath, _rollUp));
        for (const FanParts& f : _fans) add(std::make_unique<ORN_MemberOfFanCollection>(_logger, ns, f.fan, _rollUp));
    }
}

// The indication setting is read once, so all fans and sets of a run, and the heartbeat, follow
// the same answer.
int ORNFanProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    const bool enabled = indicationsEnabled();

    for (const FanParts& f : _fans) {
        // One read of the fan's status for all four of its classes.
        const std::optional<fanStatusEnum> status = f.fan->statusNow();
        manage(f.module, [&](bool& v) { f.module->manageDynamic(v, status); });
        manage(f.location, [&](bool& v) { f.location->manageDynamic(v, status); });
        // Of the four elements only the fan is given the setting and the context, since it sends
        // the events.
        manage(f.fan, [&](bool& v) { f.fan->manageDynamic(v, enabled, ctx, status); });
        manage(f.sensor, [&](bool& v) { f.sensor->manageDynamic(v, status); });
    }
    for (ORN_FanRedundancySet* set : _sets) set->manageDynamic(enabled, ctx);

    if (_rollUp) {
        // Comes after the fan and set checks so that the roll-up works on this run's results. The
        // calls for the elements belong between the reset and the publish.
        _rollUp->resetStatus();
        for (const FanParts& f : _fans) _rollUp->manageDynamic(f.fan);
        for (ORN_FanRedundancySet* set : _sets) _rollUp->manageDynamic(set);
        _rollUp->publishStatus();
    }

    // _heartbeat was read in the constructor, so a later change of that setting does not reach
    // this provider object.
    if (enabled && _heartbeat) {
        _logger.info("Creating FanIndication object");
        FanIndication sender(_logger, kNamespace);
        _logger.info("Done creating FanIndication object");
        // Event 100 has no trap in trapFor, so the type and redundancy arguments have no effect
        // here.
        sender.sendIndication(100, 0, 0, true, "", ctx);
    }

    // Posted whether or not indications are enabled, and after publishStatus.
    if (_rollUp) ORNUtil::postStatus(_logger, ctx, _rollUp->postedInstance());
    return 0;
}

}  // namespace ORN
