/* An outside consumer of the SAS library, in C: it sees only the public header, links only the
 * library, and reads the records in place. One create, two updates, the walk, the free. */
#include "sas/SasAdapter.h"

#include <stdio.h>
#include <string.h>

static void walk(const SasHbaList* root) {
    const SasHba* h;
    printf("root condition %u\n", root->condition);
    for (h = root->hbaList; h; h = h->next) {
        const SasLogicalDrive* l;
        const SasPhysicalDrive* d;
        const SasBox* b;
        const SasTapeDrive* t;
        printf("hba %u type %u \"%s\" condition %u firmware %s\n", h->hbaIndex, h->hbaType, h->location, h->condition,
               h->firmwareVersion);
        for (l = h->logDrvList; l; l = l->next)
            printf("logical %u level %u condition %u %s members %u spares %u\n", l->number, l->raidLevel, l->condition,
                   l->osDevice, l->dataDrives.count, l->spareDrives.count);
        for (d = h->phyDrvList; d; d = d->next)
            printf("drive %u \"%s\" serial %s status %u role %u wear %u\n", d->deviceNumber, d->location,
                   d->serialNumber, d->status, d->role, d->ssdWear);
        for (b = h->boxList; b; b = b->next) printf("box %u \"%s\" condition %u\n", b->boxNumber, b->name, b->condition);
        for (t = h->tapeDrvList; t; t = t->next) printf("tape %u \"%s\" %s\n", t->tapeNumber, t->location, t->model);
    }
}

int main(void) {
    SasHbaList root;
    memset(&root, 0, sizeof root);
    root.pollInterval = 30;
    root.useLocationService = 1;
    if (CreateSasLists(&root) != 0) return 1;
    if (UpdateSasData(&root) != 0 || UpdateSasData(&root) != 0) return 2;
    walk(&root);
    if (FreeSasList(&root) != 0 || root.hbaList) return 3;
    printf("freed\n");
    return 0;
}
