// The simulated command library: discovery, the commands and the test seam.
#include "ctlrcmd.h"

#include "CtlrcmdControl.h"
#include "Encode.h"
#include "Model.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

using ctlrcmd::model::Controller;
using ctlrcmd::model::Model;

namespace {

// Upper bound of the call log. Once it holds 65536 entries, each new call pushes out the oldest,
// so a long run keeps the latest calls instead of growing without limit.
constexpr size_t kCallLogSize = 65536;

// Process-wide state behind the C functions and the test seam. The mutex guards every other field,
// and each function here takes it only for its own short access. The whitelist filled by
// tavk_whitelist_add_board decides what tavk_discover_controllers lists.
struct State {
    std::mutex mutex;
    std::deque<ctlrcmd::Call> calls;
    // Number given to the latest logged call. It is neither lowered when old entries drop out nor
    // reset by clearCalls, so numbers keep rising for the life of the process and a gap shows that
    // entries are gone.
    uint64_t sent = 0;
    std::vector<ctlrcmd::WhitelistEntry> whitelist;
    long whitelistFrees = 0;
};
// Created on first use and never deleted, so the mutex and the log still exist for calls made
// while static objects are being destroyed at exit.
State& state() {
    static State* s = new State;
    return *s;
}

// Appends one call to the log. A null controller is logged with an empty node, which is how calls
// without a controller and calls on an unknown descriptor appear. Takes the state mutex, so the
// caller must not hold it.
void record(const char* command, const Controller* c, int item) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.calls.size() >= kCallLogSize) s.calls.pop_front();
    s.calls.push_back({command, c ? c->hostNode : std::string(), item, ++s.sent});
}

// The controller whose device node `fd` has open.
struct Target {
    // Keeps the model alive for as long as the target exists. The controller pointer points into
    // it, and a changed description can make current() hand out another model in the middle of a
    // command.
    std::shared_ptr<const Model> model;
    const Controller* controller = nullptr;
};
// Finds the controller by comparing device and inode numbers of the open descriptor with those of
// each controller's node, so the path by which the caller opened the node does not matter. The
// controller stays null for a negative or closed descriptor, and also when the node has been
// removed from disk, even if the descriptor is still open.
Target byFd(int fd) {
    Target t;
    t.model = ctlrcmd::model::current();
    struct stat open;
    if (fd < 0 || ::fstat(fd, &open) != 0) return t;
    for (const Controller& c : t.model->controllers) {
        struct stat node;
        if (::stat(c.hostNode.c_str(), &node) == 0 && node.st_dev == open.st_dev && node.st_ino == open.st_ino) {
            t.controller = &c;
            break;
        }
    }
    return t;
}

// Overwrites the whole error record; a null one is accepted and ignored. Clearing first and
// copying at most one byte less than the field leaves the last byte zero, so a text that is too
// long is cut but still terminated.
void setStatus(quorra_error_info_t* err, uint32_t status, const char* text = "") {
    if (!err) return;
    std::memset(err, 0, sizeof(*err));
    err->status = status;
    std::strncpy(err->text, text, sizeof(err->text) - 1);
}

// Runs one command: finds the controller, records the call, applies the machine's fault for it.
// Returns true with `result` set when the call ends there; else the caller encodes the answer
// and the fault's status (when it sets one) stays in `err`.
bool begin(const char* command, int fd, int item, Target& t, quorra_error_info_t* err, int& result) {
    t = byFd(fd);
    // Logged before any check, so calls that fail for want of a controller or through a fault
    // appear in the log as well.
    record(command, t.controller, item);
    setStatus(err, QUORRA_STATUS_GOOD);
    if (!t.controller) {
        setStatus(err, 4, "no such controller");
        result = -1;
        return true;
    }
    // A fault can act in two ways. With result -1 and status 2 the command ends here and returns
    // -1. With result 0 and status 2 begin returns false, the caller still encodes its answer and
    // returns 0, and only the status in the error record tells of the fault.
    if (const ctlrcmd::model::CommandFault* f = t.controller->fault(command, item)) {
        setStatus(err, f->status, f->status ? "command failed" : "");
        if (f->result != 0) {
            result = f->result;
            return true;
        }
    }
    result = 0;
    return false;
}

// Brings the node on disk in line with the model: removes it when the machine says it is missing,
// otherwise makes sure it exists. byFd can only match nodes that exist, so this has to run before
// a caller opens one.
void syncNode(const Controller& c) {
    if (c.nodeMissing) {
        ::unlink(c.hostNode.c_str());
        return;
    }
    // The error code overload keeps a failed directory creation from throwing through the C
    // interface.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(c.hostNode).parent_path(), ec);
    struct stat st;
    // Creates an empty file only if there is none. An existing node is left alone, so its inode
    // stays the same and descriptors already open on it still match in byFd.
    if (::stat(c.hostNode.c_str(), &st) != 0) std::ofstream(c.hostNode).flush();
}

// Compares board ids only; the product id and length stored with an entry play no part. It locks
// the state mutex itself, and that mutex is not recursive, so it must not be called with the lock
// held.
bool whitelisted(uint32_t boardId) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& w : s.whitelist)
        if (w.boardId == boardId) return true;
    return false;
}

// Rejects a null answer buffer with status 4 and result -1. Callers chain it after begin with ||,
// so it runs only when the command was not ended by begin, and a fault that ends the command takes
// precedence over a missing buffer.
template <class Buffer>
bool checkOut(Buffer* out, quorra_error_info_t* err, int& result) {
    if (out) return true;
    setStatus(err, 4, "no buffer");
    result = -1;
    return false;
}

}  // namespace

extern "C" {

// Adds one entry, duplicates included. The id is read up to the first NUL or `length` bytes,
// whichever comes first, so it need not be terminated: "ABCD" with length 2 is stored as "AB". The
// entry keeps the length as passed, not that of the stored id. A negative length adds nothing.
int tavk_whitelist_add_board(uint32_t boardId, const char* productId, int length) {
    if (length < 0) return -1;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string id = productId && length > 0 ? std::string(productId, strnlen(productId, static_cast<size_t>(length)))
                                             : std::string();
    s.whitelist.push_back({boardId, id, length});
    return 0;
}

// Empties the whitelist, after which discovery lists no controller until boards are added again.
// The counter goes up even when the list was already empty.
void tavk_free_whitelist(void) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.whitelist.clear();
    ++s.whitelistFrees;
}

// Builds a list of the whitelisted controllers in model order, which the caller releases with
// tavk_free_controller_list. An empty list with result 0 means that no board matched. A set
// discoverResult is returned as it is, with the head already null.
int tavk_discover_controllers(tavk_controller_node_t** head) {
    if (!head) return -1;
    *head = nullptr;
    auto m = ctlrcmd::model::current();
    record("tavk_discover_controllers", nullptr, -1);
    if (m->discoverResult != 0) return m->discoverResult;
    // Points at the link to fill next, first the caller's head and then the last node's `next`, so
    // appending needs no special case for the first node.
    tavk_controller_node_t** tail = head;
    for (const Controller& c : m->controllers) {
        if (!whitelisted(c.boardId)) continue;
        // Done before the node's path is handed out, so the caller can open it. Only whitelisted
        // controllers get this far; for the others discovery neither creates nor removes a node.
        syncNode(c);
        auto* node = static_cast<tavk_controller_node_t*>(std::calloc(1, sizeof(tavk_controller_node_t)));
        if (!node) {
            // Releases the nodes linked so far and sets the head back to null, so the caller never
            // receives a partial list.
            tavk_free_controller_list(head);
            return ENOMEM;
        }
        // The length is limited to the field. For shorter paths the terminator comes from the
        // zeros calloc left behind.
        std::memcpy(node->device_node, c.hostNode.data(), std::min(c.hostNode.size(), sizeof(node->device_node)));
        std::memcpy(node->lun, c.lun, 8);
        *tail = node;
        tail = &node->next;
    }
    return 0;
}

// Reads each `next` before freeing its node and moves the head along, so the head ends up null and
// a second call finds nothing to free.
void tavk_free_controller_list(tavk_controller_node_t** head) {
    if (!head) return;
    while (*head) {
        tavk_controller_node_t* next = (*head)->next;
        std::free(*head);
        *head = next;
    }
}

int tavk_get_pci_info(int fd, tavk_pci_info_t* info) {
    Target t;
    int result;
    quorra_error_info_t err;
    // This call has no error parameter, so the status goes into a local record and is dropped. The
    // caller sees only the result, and a fault that sets just a status goes unnoticed.
    if (begin("tavk_get_pci_info", fd, -1, t, &err, result)) return result;
    if (!info) return -1;
    std::memset(info, 0, sizeof(*info));
    info->driverKey = t.controller->driverKey;
    info->segment = t.controller->segment;
    info->bus = t.controller->bus;
    info->device = t.controller->device;
    info->function = t.controller->function;
    return 0;
}

int tavk_identify_controller(int fd, const uint8_t*, tavk_identify_controller_t* out, quorra_error_info_t* err) {
    Target t;
    int result;
    // The pattern shared by the commands with an answer buffer: whichever check stops the command
    // has set `result`, and the encoder runs only when neither did.
    if (begin("tavk_identify_controller", fd, -1, t, err, result) || !checkOut(out, err, result)) return result;
    ctlrcmd::encode::identifyController(*t.controller, out->bytes);
    return 0;
}

int tavk_posted_write_status(int fd, const uint8_t*, tavk_posted_write_status_t* out, quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_posted_write_status", fd, -1, t, err, result) || !checkOut(out, err, result)) return result;
    ctlrcmd::encode::postedWriteStatus(*t.controller, out->bytes);
    return 0;
}

int tavk_inquiry(int fd, const uint8_t*, int page, void* out, int length, quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_inquiry", fd, -1, t, err, result) || !checkOut(out, err, result)) return result;
    // Only page 0 is answered. Any length from 0 to TAVK_INQUIRY_SIZE is accepted, and a short one
    // yields the first bytes of the answer.
    if (page != 0 || length < 0 || length > TAVK_INQUIRY_SIZE) {
        setStatus(err, 5, "bad inquiry request");
        return -1;
    }
    // The encoder gets a full-sized local buffer, because the caller's may be as small as
    // `length`; only the requested bytes are copied out.
    uint8_t answer[TAVK_INQUIRY_SIZE];
    ctlrcmd::encode::inquiry(*t.controller, answer);
    std::memcpy(out, answer, static_cast<size_t>(length));
    return 0;
}

int tavk_sense_subsystem_info(int fd, const uint8_t*, tavk_sense_subsystem_info_t* out, quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_sense_subsystem_info", fd, -1, t, err, result) || !checkOut(out, err, result)) return result;
    ctlrcmd::encode::subsystemInfo(*t.controller, out->bytes);
    return 0;
}

int tavk_sense_controller_parameters(int fd, const uint8_t*, tavk_controller_parameters_t* out,
                                     quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_sense_controller_parameters", fd, -1, t, err, result) || !checkOut(out, err, result))
        return result;
    ctlrcmd::encode::controllerParameters(*t.controller, out->bytes);
    return 0;
}

// The buffer for tavk_sense_erase_progress is untyped, so callers learn its size here or get one
// from the allocate function below. Both use the same constant and must stay in step with what the
// encoder writes.
size_t tavk_sense_erase_progress_size(void) { return TAVK_ERASE_PROGRESS_SIZE; }

// Zeroed memory from calloc, or null when there is none; the caller releases it with free.
void* tavk_sense_erase_progress_allocate(void) { return std::calloc(1, TAVK_ERASE_PROGRESS_SIZE); }

int tavk_sense_erase_progress(int fd, const uint8_t*, void* out, quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_sense_erase_progress", fd, -1, t, err, result) || !checkOut(out, err, result)) return result;
    // A controller without this feature answers with the positive result 1 and status 5, unlike
    // the -1 of an unknown controller or a missing buffer.
    if (!t.controller->eraseProgress) {
        setStatus(err, 5, "not supported");
        return 1;
    }
    ctlrcmd::encode::eraseProgress(*t.controller, static_cast<uint8_t*>(out));
    return 0;
}

int tavk_read_license_key(int fd, const uint8_t*, tavk_license_area_t* out, quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_read_license_key", fd, -1, t, err, result) || !checkOut(out, err, result)) return result;
    ctlrcmd::encode::licence(*t.controller, out->bytes);
    return 0;
}

// Looks the driver up by key instead of by descriptor, so it does not go through begin: configured
// faults have no effect, and the log entry has an empty node with the key as its item. The first
// controller with the key answers, and either output may be null. Without a match the result is -1
// and the outputs are left untouched.
int tavk_identify_driver_info(uint32_t driverKey, char name[TAVK_DRIVER_NAME_SIZE],
                              char version[TAVK_DRIVER_VERSION_SIZE]) {
    auto m = ctlrcmd::model::current();
    record("tavk_identify_driver_info", nullptr, static_cast<int>(driverKey));
    for (const Controller& c : m->controllers) {
        if (c.driverKey != driverKey) continue;
        if (name) {
            std::memset(name, 0, TAVK_DRIVER_NAME_SIZE);
            // Normally one byte is held back, so the zeros from memset terminate the name. With
            // `unterminated` set, a name that is long enough fills the whole field and has no NUL,
            // and callers must limit their reads to the field size.
            std::memcpy(name, c.driverName.data(), std::min<size_t>(c.driverName.size(), TAVK_DRIVER_NAME_SIZE - (c.unterminated ? 0 : 1)));
        }
        if (version) {
            std::memset(version, 0, TAVK_DRIVER_VERSION_SIZE);
            std::memcpy(version, c.driverVersion.data(),
                        std::min<size_t>(c.driverVersion.size(), TAVK_DRIVER_VERSION_SIZE - (c.unterminated ? 0 : 1)));
        }
        return 0;
    }
    return -1;
}

// Returns a status record of variable length in malloc memory that the caller frees. Both outputs
// are reset to null and 0 once the pointers are checked, but a command that ends in begin leaves
// them as they were.
int tavk_identify_logical_drive_status_alloc(int fd, const uint8_t*, int volume, void** out, uint32_t* size,
                                             quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_identify_logical_drive_status_alloc", fd, volume, t, err, result)) return result;
    if (!out || !size) {
        setStatus(err, 4, "no buffer");
        return -1;
    }
    *out = nullptr;
    *size = 0;
    std::vector<uint8_t> record;
    if (const ctlrcmd::model::Volume* v = t.controller->volume(volume)) {
        record = ctlrcmd::encode::volumeStatus(*t.controller, *v);
    } else {
        // An unknown volume is an ordinary answer here, not an error status as in the other volume
        // commands: TAVK_LDS_PAIRS bytes, all zero but the first.
        record.assign(TAVK_LDS_PAIRS, 0);
        record[0] = 2;  // not configured
    }
    // Asks for at least one byte, since malloc(0) may return null, which would look like a failed
    // allocation.
    void* copy = std::malloc(record.empty() ? 1 : record.size());
    if (!copy) return -1;
    if (!record.empty()) std::memcpy(copy, record.data(), record.size());
    *out = copy;
    *size = static_cast<uint32_t>(record.size());
    return 0;
}

int tavk_sense_configuration(int fd, const uint8_t*, int volume, tavk_logical_drive_config_t* out,
                             quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_sense_configuration", fd, volume, t, err, result) || !checkOut(out, err, result)) return result;
    const ctlrcmd::model::Volume* v = t.controller->volume(volume);
    // The result is 0 although nothing was written to `out`. The command itself went through and
    // the device refused it, so callers must look at the status in `err` as well as the result.
    // Volume and drive lookups below follow the same rule.
    if (!v) {
        setStatus(err, 1, "no such logical drive");
        return 0;
    }
    ctlrcmd::encode::volumeConfig(*t.controller, *v, out->bytes);
    return 0;
}

int tavk_identify_logical_drive(int fd, const uint8_t*, int volume, tavk_identify_logical_drive_t* out,
                                quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_identify_logical_drive", fd, volume, t, err, result) || !checkOut(out, err, result))
        return result;
    const ctlrcmd::model::Volume* v = t.controller->volume(volume);
    if (!v) {
        setStatus(err, 1, "no such logical drive");
        return 0;
    }
    ctlrcmd::encode::identifyVolume(*t.controller, *v, out->bytes);
    return 0;
}

int tavk_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const uint8_t*, int volume,
                                                                      void** data, uint16_t* length,
                                                                      quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups", fd, volume, t, err, result))
        return result;
    if (!data || !length) return -1;
    *data = nullptr;
    *length = 0;
    const ctlrcmd::model::Volume* v = t.controller->volume(volume);
    if (!v) {
        setStatus(err, 1, "no such logical drive");
        return 0;
    }
    // The byte length is returned in 16 bits, so the list is cut to the whole tuples that fit. If
    // a tuple took 4 bytes, 65535 / 4 would allow 16383 of them, or 65532 bytes, and the cast
    // below would not wrap.
    const size_t n = std::min<size_t>(v->parityGroups.size(), 0xFFFF / sizeof(TAVK_drive_to_parity_group_tuple));
    void* copy = std::malloc(n ? n * sizeof(TAVK_drive_to_parity_group_tuple) : 1);
    if (!copy) return -1;
    if (n) std::memcpy(copy, v->parityGroups.data(), n * sizeof(TAVK_drive_to_parity_group_tuple));
    *data = copy;
    *length = static_cast<uint16_t>(n * sizeof(TAVK_drive_to_parity_group_tuple));
    return 0;
}

int tavk_logical_drive_os_name(int fd, const char*, const uint8_t*, int volume, char* out) {
    Target t;
    int result;
    quorra_error_info_t err;
    if (begin("tavk_logical_drive_os_name", fd, volume, t, &err, result)) return result;
    const ctlrcmd::model::Volume* v = t.controller->volume(volume);
    // With no error record to carry a status, an unknown volume is reported through the result,
    // together with a missing buffer.
    if (!v || !out) return -1;
    const std::string name = ctlrcmd::encode::osName(*t.controller, *v);
    // One byte is kept for the terminator unless the controller is set to `unterminated`. In that
    // case a name of TAVK_OS_NAME_SIZE bytes or more fills the buffer, and the line that writes
    // the NUL is skipped.
    const size_t n = std::min(name.size(), static_cast<size_t>(TAVK_OS_NAME_SIZE) - (t.controller->unterminated ? 0 : 1));
    std::memcpy(out, name.data(), n);
    if (n < TAVK_OS_NAME_SIZE) out[n] = '\0';
    return 0;
}

int tavk_identify_physical_device(int fd, const uint8_t*, uint16_t drive, tavk_identify_physical_device_t* out,
                                  quorra_error_info_t* err) {
    // Resolved ahead of begin because the controller's driveOffset is needed to work out the
    // number that is logged and matched against faults. begin then resolves the descriptor again.
    Target t = byFd(fd);
    const uint8_t offset = t.controller ? t.controller->driveOffset : 0;
    // Removes the offset bits when all of them are set. With an offset of 0x80, drive 0x85 becomes
    // number 5, while 0x05 stays 5 but is turned down below for lacking the offset. With offset 0
    // the number is used as given.
    const int number = offset && (drive & offset) == offset ? (drive & ~offset) : drive;
    int result;
    if (begin("tavk_identify_physical_device", fd, number, t, err, result) || !checkOut(out, err, result))
        return result;
    const ctlrcmd::model::Drive* d = t.controller->drive(number);
    // A pulled drive is treated like one that was never there: status 1 with result 0, and the
    // buffer is not written.
    if ((offset && (drive & offset) != offset) || !d || !d->present()) {
        setStatus(err, 1, "no such device");
        return 0;
    }
    const uint32_t faultStatus = err ? err->status : 0;
    ctlrcmd::encode::identifyDrive(*t.controller, *d, out->bytes);
    if (err) err->status = faultStatus;
    return 0;
}

int tavk_sense_monitor_and_performance_statistics(int fd, const uint8_t*, uint16_t drive, int page,
                                                  tavk_mnp_statistics_t* out, quorra_error_info_t* err) {
    Target t;
    int result;
    if (begin("tavk_sense_monitor_and_performance_statistics", fd, drive, t, err, result) ||
        !checkOut(out, err, result))
        return result;
    const ctlrcmd::model::Drive* d = t.controller->drive(drive);
    // A page other than 0, an absent or pulled drive and a drive without statistics all give the
    // same status 1 with result 0.
    if (page != 0 || !d || !d->present() || !d->hasStats) {
        setStatus(err, 1, "no statistics");
        return 0;
    }
    ctlrcmd::encode::statistics(*t.controller, *d, out->bytes);
    return 0;
}

// Prepares the index for tavk_sense_bus_parameters, which refuses one whose flags differ from the
// value set here.
void tavk_sense_bus_parameters_init_sas_box_index(tavk_sas_box_index_t* index, uint8_t box) {
    if (!index) return;
    index->box = box;
    index->flags = 0x01;  // SAS box addressing
}

int tavk_sense_bus_parameters(int fd, const uint8_t*, const tavk_sas_box_index_t* index, tavk_bus_parameters_t* out,
                              quorra_error_info_t* err) {
    Target t;
    int result;
    // Taken before the index is checked, so the log and the fault lookup have an item even for a
    // null index, which counts as -1, controller-wide.
    const int box = index ? index->box : -1;
    if (begin("tavk_sense_bus_parameters", fd, box, t, err, result) || !checkOut(out, err, result)) return result;
    if (!index || index->flags != 0x01) {
        setStatus(err, 5, "bad box index");
        return -1;
    }
    ctlrcmd::encode::busParameters(*t.controller, t.controller->enclosure(box), out->bytes);
    return 0;
}

// Writes a "stop" line to the blink journal. A fault with a nonzero result returns before that, so
// the journal holds only the commands that reached the controller.
int tavk_stop_blinking_drives(int fd, const uint8_t*) {
    Target t;
    int result;
    quorra_error_info_t err;
    if (begin("tavk_stop_blinking_drives", fd, -1, t, &err, result)) return result;
    nlohmann::json line = {{"time", static_cast<long long>(ORN::hostTime())},
                           {"controller", t.controller->hostNode},
                           {"command", "stop"}};
    hwsim::appendJournalLine(ctlrcmd::blinkJournalPath(), line.dump());
    return 0;
}

int tavk_blink_physical_drive_set(int fd, const uint8_t*, const uint8_t* flags, int count, uint32_t duration) {
    Target t;
    int result;
    quorra_error_info_t err;
    if (begin("tavk_blink_physical_drive_set", fd, -1, t, &err, result)) return result;
    // The flags are one byte per drive position, and the count must be exactly TAVK_BLINK_FLAGS. A
    // refused request is not journalled.
    if (!flags || count != TAVK_BLINK_FLAGS) return -1;
    nlohmann::json drives = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        if (flags[i]) drives.push_back(i);
    // The machine's blinkResult is journalled and returned alike, so a blink that fails this way
    // still leaves a line, while one ended by a fault in begin leaves none.
    result = t.controller->blinkResult;
    nlohmann::json line = {{"time", static_cast<long long>(ORN::hostTime())},
                           {"controller", t.controller->hostNode},
                           {"command", "blink"},
                           {"drives", drives},
                           {"duration", duration},
                           {"result", result}};
    hwsim::appendJournalLine(ctlrcmd::blinkJournalPath(), line.dump());
    return result;
}

}  // extern "C"

namespace ctlrcmd {

// Returns a copy made under the lock, oldest call first, so later calls do not change what the
// caller holds.
std::vector<Call> calls() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.calls.begin(), s.calls.end()};
}

// Empties the log but lets the call numbers run on, so the next call does not start again at 1.
void clearCalls() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

std::vector<WhitelistEntry> whitelist() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.whitelist;
}

long whitelistFrees() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.whitelistFrees;
}

std::string blinkJournalPath() { return ORN::hostPath("/var/log/orn/ctlrcmd-blink.jsonl"); }

// Describes the controllers of the given description, whitelisted or not. It logs no call and
// leaves the nodes on disk alone, so it can be used without disturbing what calls() reports.
std::vector<ControllerView> controllerViews(const std::shared_ptr<const nlohmann::json>& machine) {
    std::vector<ControllerView> out;
    auto m = model::of(machine);
    for (const Controller& c : m->controllers) {
        ControllerView v;
        v.node = c.hostNode;
        std::memcpy(v.lun, c.lun, 8);
        // Uses the computed state, in which a volume's status follows its drives unless the
        // machine sets it, rather than the optional `status` field. Should two volumes share a
        // number, the later one wins.
        for (const model::Volume& vol : c.volumes) v.volumeStates[vol.number] = model::volumeState(c, vol).code;
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace ctlrcmd
