// The built-in server's SAS HBA: what one create and update give on it.
#include "SasTestSupport.h"

using namespace sastest;

namespace {

class DefaultMachineTest : public SasTest {};

TEST_F(DefaultMachineTest, Dump) {
    install(defaultMachine());
    SasHba* hba = createAndUpdate();
    ASSERT_NE(hba, nullptr);
    UpdateSasData(&root);
    printf("hba %u type %u slot %u loc '%s' cond %u ctrl %u fw %s bios %s serial %s driver %s %s\n", hba->hbaIndex,
           hba->hbaType, hba->pciSlot, hba->location, hba->condition, hba->controllerCondition, hba->firmwareVersion,
           hba->biosVersion, hba->serialNumber, hba->driverName, hba->driverVersion);
    for (auto* l : walk(hba->logDrvList))
        printf("ld %u level %u status %u cond %u os '%s' data %u spare %u\n", l->number, l->raidLevel, l->status,
               l->condition, l->osDevice, l->dataDrives.count, l->spareDrives.count);
    for (auto* d : walk(hba->phyDrvList))
        printf("pd %u '%s' st %u cond %u role %u speed %u cap %u smart %u iface %u loc '%s' os '%s' ssd %u wear %u "
               "hrs %u used %u rem %u carrier %u %u/%u bay %u pos %x/%u\n",
               d->deviceNumber, d->serialNumber, d->status, d->condition, d->role, d->speed, d->capacityMiB,
               d->smartStatus, d->interfaceType, d->location, d->osDevice, d->ssdState, d->ssdWear, d->powerOnHours,
               d->enduranceUsed, d->remainingHours, d->carrierAuth, d->carrierValueA, d->carrierValueB, d->bayNumber,
               d->position.first, d->position.second);
    for (auto* b : walk(hba->boxList))
        printf("box %u '%s' cond %u fan %u temp %u psu %u bays %u vendor %s product %s serial %s\n", b->boxNumber,
               b->name, b->condition, b->fanStatus, b->temperatureStatus, b->powerSupplyStatus, b->bayCount,
               b->vendor, b->product, b->serialNumber);
    for (auto* t : walk(hba->tapeDrvList))
        printf("tape %u '%s' model '%s' fw %s serial %s st %u\n", t->tapeNumber, t->location, t->model, t->firmware,
               t->serialNumber, t->status);
    for (auto* e : walk(hba->expanderList)) printf("exp %u phys %u\n", e->deviceNumber, e->phyCount);
    printf("root cond %u\n", root.condition);
}

}  // namespace
