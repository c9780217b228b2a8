// End-to-end checks of a collection membership with a writable "Included" (power, management
// processor, Ethernet, Fibre Channel): what a client is told and what a fresh process then sees
// when the data store cannot be written, when another process changed the value meanwhile, and
// when a stored value is no boolean.
//
//   class PowerIncludedTest : public e2e::IncludedTest {
//   protected:
//       PowerIncludedTest() : IncludedTest({"powerprovider"}, {"ORN_MemberOfPowerCollection", "ORNPowerSupply"}) {}
//   };
//   TEST_F(PowerIncludedTest, AFullStoreFailsTheChange) { checkStoreThatCannotBeWritten(defaultMachine()); }
#pragma once

#include "support/PluginE2E.h"

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct IncludedMember {
    std::string memberClass;  // "ORN_MemberOfPowerCollection"
    std::string storeName;    // "ORNPowerSupply"
};

class IncludedTest : public PluginTest {
protected:
    IncludedTest(std::vector<std::string> plugins, IncludedMember member)
        : PluginTest(std::move(plugins)), member_(std::move(member)) {}
    void SetUp() override;

    std::string storeFile() const { return root_ + "/etc/cim/" + member_.storeName + ".txt"; }

    // The store on a full disk: a change fails with CIM_ERR_FAILED and leaves the member, its
    // filter bit and the store as they were, in that process and the next; a start on the full
    // disk logs what it cannot store and serves every member included.
    void checkStoreThatCannotBeWritten(const json& machine);
    // Process 1 has the provider loaded; process 2 excludes the first member; process 1 includes
    // it again and is told OK: a fresh process sees it included.
    void checkChangeAfterAnotherProcess(const json& machine);
    // A property list whose first name is "Included" is accepted whatever follows, and what the
    // client was told is what a fresh process sees; one that names another property first is
    // refused with CIM_ERR_INVALID_PARAMETER and changes nothing.
    void checkListThatStartsWithIncluded(const json& machine);
    // Every stored value made "yes": each member reads included, with a warning naming its key,
    // and a change of the first to included replaces its value. `probe`, run in that process
    // after the members were read, gives what the provider's own checks need (its collection's
    // status, say) as "probe" of the result.
    json checkValueThatIsNoBoolean(const json& machine, const std::function<json(Cli&)>& probe = {});

    // The first member changed through each of its pathForms in turn (excluded, included, ...), as
    // an object manager that keeps references local and one that keeps their host hand it over:
    // each change is told OK and gi in the same form reads it.
    void checkEveryFormOfTheMemberPath(const json& machine);

    // The members' paths, in enumeration order.
    std::vector<std::string> members(Cli& cli);

    IncludedMember member_;
};

}  // namespace e2e
