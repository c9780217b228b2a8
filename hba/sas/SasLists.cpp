// The inventory's lists: insertion in key order, removal, look-ups, freeing, the per-pass flag
// resets, the number lists of the logical drives, the text helpers and the process-wide box array.
#include "SasInternal.h"

#include <strings.h>

#include <cstdio>

namespace {

// Records hang on singly linked lists whose heads sit in the HBA list, the HBAs or a caller's
// variable, and these functions insert, detach, look up and free them. Boxes are also entered in
// one process-wide array, sorted by HBA index and then box number, in which each box's arraySlot
// equals its index. InsertBox fills both places and FreeBoxList empties both, while RemoveBox
// touches the list alone. An update pass first runs the Clear functions and SetTapeDrivesOffline,
// so that what it does not find again can be told from what it does.
constexpr int kBoxArraySize = 128;
SasBox* g_boxes[kBoxArraySize];
// Entries 0 to g_boxCount - 1 are in use, without gaps.
int g_boxCount = 0;

// The walk holds the address of the link to change, so an insertion before the first record needs
// no special case. It stops at the first key that is not smaller: with keys 2, 5 and 9 a new 5
// goes in front of the old 5. The returned head must replace the caller's, because it may be the
// new record.
template <class T, class Key>
T* insertOrdered(T* head, T* record, Key key) {
    if (!record) return head;
    T** link = &head;
    while (*link && key(*link) < key(record)) link = &(*link)->next;
    record->next = *link;
    *link = record;
    return head;
}

// Finds the record by its pointer, not its key, and detaches it without freeing it, so the caller
// then owns it. Null means that it was not on the list.
template <class T>
T* unlink(T** head, T* record) {
    if (!head || !record) return nullptr;
    for (T** link = head; *link; link = &(*link)->next)
        if (*link == record) {
            *link = record->next;
            record->next = nullptr;
            return record;
        }
    return nullptr;
}

template <class T>
void freeAll(T* head) {
    while (head) {
        T* next = head->next;  // kept before the record goes
        SasFreeMemory(head);
        head = next;
    }
}

// A position of 0,0 counts as none. The look-ups by position refuse it, as otherwise they would
// return the first record that has no position.
bool zeroPosition(const SasPosition* p) { return !p || (p->first == 0 && p->second == 0); }

bool samePosition(const SasPosition& a, const SasPosition* b) { return a.first == b->first && a.second == b->second; }

// Strictly after: a box with the same pair does not sort after the new one, so BoxInsertInstance
// puts the new box behind it.
bool sortsAfter(const SasBox* entry, const SasBox* box) {
    return entry->hbaIndex > box->hbaIndex || (entry->hbaIndex == box->hbaIndex && entry->boxNumber > box->boxNumber);
}

}  // namespace

extern "C" {

SasHba* InsertHba(SasHba* head, SasHba* hba) {
    return insertOrdered(head, hba, [](const SasHba* r) { return r->hbaIndex; });
}
SasLogicalDrive* InsertLogDrv(SasLogicalDrive* head, SasLogicalDrive* drive) {
    return insertOrdered(head, drive, [](const SasLogicalDrive* r) { return r->number; });
}
SasPhysicalDrive* InsertPhyDrv(SasPhysicalDrive* head, SasPhysicalDrive* drive) {
    return insertOrdered(head, drive, [](const SasPhysicalDrive* r) { return r->deviceNumber; });
}
SasTapeDrive* InsertTapeDrv(SasTapeDrive* head, SasTapeDrive* tape) {
    return insertOrdered(head, tape, [](const SasTapeDrive* r) { return r->tapeNumber; });
}
// The box's hbaIndex and boxNumber must be set before the call, since they decide its place in the
// list and in the array. When the array is full the box still joins the list.
SasBox* InsertBox(SasBox* head, SasBox* box) {
    if (!box) return head;
    head = insertOrdered(head, box, [](const SasBox* r) { return r->boxNumber; });
    BoxInsertInstance(box);
    return head;
}

// Appends at the tail, so the list keeps the order of discovery. The call takes over the expander:
// one whose address is already listed is freed here, and the caller must not use its pointer
// afterwards.
SasExpander* InsertExpander(SasExpander** head, SasExpander* expander) {
    if (!head) return nullptr;
    if (!expander) return *head;
    SasExpander** link = head;
    for (; *link; link = &(*link)->next)
        if (std::memcmp((*link)->sasAddress, expander->sasAddress, 8) == 0) {
            SasFreeMemory(expander);
            return *head;
        }
    expander->next = nullptr;
    *link = expander;
    return *head;
}

// The HBA comes back detached with its drives, boxes and handle intact. CreateSasHbaList relies on
// this to carry known records over to the new list.
SasHba* RemoveHbaByIndex(SasHbaList* root, uint32_t hbaIndex) {
    if (!root) return nullptr;
    // unlink clears h->next, which is harmless only because the loop returns at once.
    for (SasHba* h = root->hbaList; h; h = h->next)
        if (h->hbaIndex == hbaIndex) return unlink(&root->hbaList, h);
    return nullptr;
}

SasHba* RemoveHbaBySlot(SasHba** head, uint8_t slot) {
    if (!head) return nullptr;
    for (SasHba* h = *head; h; h = h->next)
        if (h->pciSlot == slot) return unlink(head, h);
    return nullptr;
}

SasLogicalDrive* RemoveLogDrv(SasLogicalDrive** head, SasLogicalDrive* drive) { return unlink(head, drive); }
SasPhysicalDrive* RemovePhyDrv(SasPhysicalDrive** head, SasPhysicalDrive* drive) { return unlink(head, drive); }
SasBox* RemoveBox(SasBox** head, SasBox* box) { return unlink(head, box); }
// Returns the expander whether or not it was on the list, unlike the other Remove functions, so
// the result does not tell if anything was detached.
SasExpander* RemoveExpander(SasExpander** head, SasExpander* expander) {
    unlink(head, expander);
    return expander;
}

// Only the low byte of the number counts: 0x105 finds drive 5.
SasLogicalDrive* FindLogDrv(SasLogicalDrive* list, uint32_t number) {
    for (; list; list = list->next)
        if (list->number == (number & 0xFF)) return list;
    return nullptr;
}

SasPhysicalDrive* FindPhyDrv(SasPhysicalDrive* list, uint32_t deviceNumber) {
    for (; list; list = list->next)
        if (list->deviceNumber == deviceNumber) return list;
    return nullptr;
}

SasPhysicalDrive* FindPhyDrvByPosition(SasPhysicalDrive* list, const SasPosition* position) {
    if (zeroPosition(position)) return nullptr;
    for (; list; list = list->next)
        if (samePosition(list->position, position)) return list;
    return nullptr;
}

SasPhysicalDrive* FindPhyDrvBySasAddress(SasPhysicalDrive* list, const uint8_t* sasAddress) {
    if (!sasAddress) return nullptr;
    for (; list; list = list->next)
        if (std::memcmp(list->sasAddress, sasAddress, 8) == 0) return list;
    return nullptr;
}

// Compares SAS addresses when the caller and the listed drive both have a usable one, and serial
// numbers otherwise. The choice is made anew for each drive, so one search can mix both ways.
SasPhysicalDrive* FindPhyDrvByName(SasPhysicalDrive* list, const uint8_t* sasAddress, const char* serial,
                                   size_t serialLength) {
    const bool given = sasAddress && sas::nonZero(sasAddress);
    char squeezed[41];
    // Takes out every blank, not just the leading ones, and ends the text, which a reply's serial
    // field need not do.
    RemoveLeadingBlanks(squeezed, sizeof squeezed, serial ? serial : "", serial ? serialLength : 0);
    for (; list; list = list->next) {
        // A drive of interface type 3 is matched by its serial number even if it has an address.
        const bool own = list->interfaceType != 3 && sas::nonZero(list->sasAddress);
        // Once both addresses are usable they decide alone: if they differ, an equal serial number
        // does not make a match.
        if (given && own) {
            if (std::memcmp(list->sasAddress, sasAddress, 8) == 0) return list;
        } else if (strncasecmp(list->serialNumber, squeezed, 16) == 0) {
            return list;
        }
    }
    return nullptr;
}

SasPhysicalDrive* FindPhyDrvByConfig(SasPhysicalDrive* list, const CSMI_SAS_RAID_DRIVES* entry) {
    if (!entry) return nullptr;
    return FindPhyDrvByName(list, entry->bSASAddress, reinterpret_cast<const char*>(entry->bSerialNumber),
                            sizeof entry->bSerialNumber);
}

SasBox* FindBoxBySasAddress(SasBox* list, const uint8_t* sasAddress) {
    if (!sasAddress) return nullptr;
    for (; list; list = list->next)
        if (std::memcmp(list->sesSasAddress, sasAddress, 8) == 0) return list;
    return nullptr;
}

SasBox* FindBoxByIndex(SasBox* list, uint32_t boxNumber) {
    for (; list; list = list->next)
        if (list->boxNumber == (boxNumber & 0xFF)) return list;
    return nullptr;
}

// One above the highest box number on the port, ignoring case in the port name. Gaps are not
// filled: boxes 1 and 3 give 4, and a port without boxes gives 1.
int FindNextBoxNumber(SasBox* list, const char* portId) {
    int highest = 0;
    for (; list; list = list->next)
        if (strncasecmp(list->portId, portId ? portId : "", sizeof list->portId) == 0 && list->boxOnPort > highest)
            highest = list->boxOnPort;
    return highest + 1;
}

SasExpander* FindExpanderByPosition(SasExpander* list, const SasPosition* position) {
    if (zeroPosition(position)) return nullptr;
    for (; list; list = list->next)
        if (samePosition(list->position, position)) return list;
    return nullptr;
}

SasExpander* FindExpanderBySasAddress(SasExpander* list, const uint8_t* sasAddress) {
    if (!sasAddress) return nullptr;
    for (; list; list = list->next)
        if (std::memcmp(list->sasAddress, sasAddress, 8) == 0) return list;
    return nullptr;
}

SasTapeDrive* FindTapeDrvByIndex(SasTapeDrive* list, uint32_t tapeNumber) {
    for (; list; list = list->next)
        if (list->tapeNumber == tapeNumber) return list;
    return nullptr;
}

// Among the logical drives with no OS device yet, picks the one whose first data drive number is
// lowest; on a tie the earlier one stays. Giving the result an osDevice takes it out of the next
// search.
SasLogicalDrive* FindLowestPhy(SasHba* hba) {
    SasLogicalDrive* best = nullptr;
    for (SasLogicalDrive* l = hba ? hba->logDrvList : nullptr; l; l = l->next)
        if (l->osDevice[0] == '\0' && (!best || l->dataDrives.numbers[0] < best->dataDrives.numbers[0])) best = l;
    return best;
}

int FreeLogDrvList(SasLogicalDrive* head) {
    freeAll(head);
    return 0;
}
int FreePhysDrvList(SasPhysicalDrive* head) {
    freeAll(head);
    return 0;
}
int FreeExpanderList(SasExpander* head) {
    freeAll(head);
    return 0;
}
int FreeBoxList(SasBox* head) {
    while (head) {
        SasBox* next = head->next;
        // This must come before the free: it reads the box's numbers, and the array would
        // otherwise keep a pointer to freed memory.
        BoxRemoveInstance(head);
        SasFreeMemory(head);
        head = next;
    }
    return 0;
}

void ClearPhyDrvStatus(SasHba* hba) {
    for (SasPhysicalDrive* d = hba ? hba->phyDrvList : nullptr; d; d = d->next) {
        d->seen = 0;
        d->bayNumber = 0;
    }
}
// Role 4 makes UpdateSasHbaData count the drive's condition unchanged, whereas for role 3 it
// lowers a condition of 4 to 3.
void ClearPhyDriveMapping(SasHba* hba) {
    for (SasPhysicalDrive* d = hba ? hba->phyDrvList : nullptr; d; d = d->next) d->role = 4;
}
void ClearLogicalDriveMapping(SasHba* hba) {
    for (SasLogicalDrive* l = hba ? hba->logDrvList : nullptr; l; l = l->next)
        std::memset(l->osDevice, 0, sizeof l->osDevice);
}
void ClearBoxExplored(SasHba* hba) {
    for (SasBox* b = hba ? hba->boxList : nullptr; b; b = b->next) {
        b->spare = 0;
        b->explored = 0;
    }
}
void ClearExpanderStatus(SasHba* hba) {
    for (SasExpander* e = hba ? hba->expanderList : nullptr; e; e = e->next) e->explored = 0;
}
// Presumes every tape drive lost at the start of a pass. One that is not refreshed keeps condition
// 4, which UpdateSasHbaData rolls up into the HBA's condition.
void SetTapeDrivesOffline(SasHba* hba) {
    for (SasTapeDrive* t = hba ? hba->tapeDrvList : nullptr; t; t = t->next) {
        t->present = 0;
        t->status = 3;
        t->condition = 4;
    }
}

// Keeps the numbers ascending and lets duplicates in. A full list is left unchanged and gives -1.
int InsertItemInList(SasDriveNumberList* list, uint32_t capacity, uint32_t value) {
    if (!list) return -1;
    if (capacity > 16) capacity = 16;
    if (list->count >= capacity) return -1;
    // The number in hand is swapped with each larger entry, and the last one held is appended.
    // Adding 4 to 2, 5, 9 swaps out 5, then 9, and gives 2, 4, 5, 9.
    uint32_t carried = value;
    for (uint32_t i = 0; i < list->count; ++i)
        if (carried < list->numbers[i]) {
            uint32_t t = list->numbers[i];
            list->numbers[i] = carried;
            carried = t;
        }
    list->numbers[list->count++] = carried;
    return 0;
}

char* RemoveTrailingBlanks(char* text) {
    if (!text) return text;
    for (size_t n = strlen(text); n > 0 && text[n - 1] == ' '; --n) text[n - 1] = '\0';
    return text;
}

// Drops blanks anywhere in the text: " AB 12" becomes "AB12". Copying ends at sourceLength, at a
// terminator or when only the room for the final zero is left.
char* RemoveLeadingBlanks(char* destination, size_t size, const char* source, size_t sourceLength) {
    if (!destination || size == 0) return destination;
    size_t n = 0;
    for (size_t i = 0; source && i < sourceLength && source[i] && n + 1 < size; ++i)
        if (source[i] != ' ') destination[n++] = source[i];
    destination[n] = '\0';
    return destination;
}

// The destination needs 2 * count + 1 bytes, which the caller must provide; nothing here checks
// it.
char* HexArrayToString(char* destination, const uint8_t* bytes, int count) {
    static const char digits[] = "0123456789ABCDEF";
    int n = 0;
    for (int i = 0; i < count; ++i) {
        destination[n++] = digits[bytes[i] >> 4];
        destination[n++] = digits[bytes[i] & 0x0F];
    }
    destination[n] = '\0';
    return destination;
}

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t ReorderDword(uint32_t value) {
    return (value & 0xFF) << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
}

// The first word becomes the upper half, so the result has all eight bytes reversed within their
// words only: 0x11223344 and 0x55667788 give 0x4433221188776655.
uint64_t ReorderUlongLong(uint32_t first, uint32_t second) {
    return static_cast<uint64_t>(ReorderDword(first)) << 32 | ReorderDword(second);
}

int BoxInsertInstance(SasBox* box) {
    if (!box) return -1;
    int place = 0;
    while (place < g_boxCount && !sortsAfter(g_boxes[place], box)) ++place;
    if (g_boxCount >= kBoxArraySize || place >= kBoxArraySize) {
        fputs("boxmond: Storage Box Array Full\n", stderr);
        return -1;
    }
    // Shifts from the top down so that no entry is overwritten before it is moved, and renumbers
    // each moved box to keep arraySlot equal to its index.
    for (int i = g_boxCount; i > place; --i) {
        g_boxes[i] = g_boxes[i - 1];
        g_boxes[i]->arraySlot = static_cast<uint8_t>(i);
    }
    g_boxes[place] = box;
    box->arraySlot = static_cast<uint8_t>(place);
    ++g_boxCount;
    return 0;
}

// Looks for the HBA index and box number, not the pointer, so neither may change while the box is
// in the array. A null box is reported like one that is not found.
int BoxRemoveInstance(SasBox* box) {
    if (box)
        for (int i = 0; i < g_boxCount; ++i) {
            if (g_boxes[i]->hbaIndex != box->hbaIndex || g_boxes[i]->boxNumber != box->boxNumber) continue;
            // Closes the gap and lowers the arraySlot of each later box by one, so a slot number
            // read earlier may now belong to another box.
            for (int k = i; k + 1 < g_boxCount; ++k) {
                g_boxes[k] = g_boxes[k + 1];
                g_boxes[k]->arraySlot = static_cast<uint8_t>(k);
            }
            g_boxes[--g_boxCount] = nullptr;
            box->announced = 0;
            return 0;
        }
    fputs("boxmond:Error Deleting storbox entry\n", stderr);
    return -1;
}

}  // extern "C"
