// An outside consumer of the SATA list: it sees only the public header and prints what it reads.
#include "sata/sataMRA.h"

#include <cstdio>

int main() {
    sataMRA mra(gSataMRALog);
    const int rc = mra.Create_sata_list();
    int count = -1;
    mra.getSATAControllerIndex(count);
    printf("result %d count %d\n", rc, count);
    for (int i = 0; i < count; ++i) {
        int id = 0, type = 0;
        std::string model;
        mra.getSATADeviceID(i, id);
        mra.getSATAControllerType(i, type);
        mra.getSATAControllerModel(i, model);
        printf("controller %d device 0x%04x type %d \"%s\"\n", i, id, type, model.c_str());
    }
    std::string untouched = "untouched";
    printf("past the end %d %s\n", mra.getSATAControllerModel(count, untouched), untouched.c_str());
    return 0;
}
