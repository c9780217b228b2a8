#include "adapter/QuorraControllerAddress.h"

#include "adapter/QuorraBoardIDs.h"
#include "ctlrcmd/ctlrcmd.h"

#include <cstdio>
#include <cstring>

QuorraControllerAddress::QuorraControllerAddress() {
    std::memset(lunaddress, 0, sizeof(lunaddress));
    std::memset(device_node, 0, sizeof(device_node));
}

QuorraControllerAddress::QuorraControllerAddress(Logger& logger) : _logger(logger) {
    std::memset(lunaddress, 0, sizeof(lunaddress));
    std::memset(device_node, 0, sizeof(device_node));
}

void QuorraControllerAddress::set_lunaddress(const uint8_t* lun) {
    if (lun) std::memcpy(lunaddress, lun, sizeof(lunaddress));
}

void QuorraControllerAddress::set_device_node(const char* node) {
    std::memset(device_node, 0, sizeof(device_node));
    if (node) std::memcpy(device_node, node, strnlen(node, kNodeSize - 1));
}

bool QuorraControllerAddress::operator==(const QuorraControllerAddress& other) const {
    return std::memcmp(lunaddress, other.lunaddress, sizeof(lunaddress)) == 0 &&
           std::memcmp(device_node, other.device_node, sizeof(device_node)) == 0;
}

std::string QuorraControllerAddress::toString() const {
    char text[3 * 8];
    std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x:%02x:%02x", lunaddress[0], lunaddress[1],
                  lunaddress[2], lunaddress[3], lunaddress[4], lunaddress[5], lunaddress[6], lunaddress[7]);
    return text;
}

QuorraDiscoverer::~QuorraDiscoverer() { tavk_free_whitelist(); }

int QuorraDiscoverer::discover() {
    // A discovery whitelists the board table anew and replaces the address list.
    tavk_free_whitelist();
    for (int row = 0; QuorraBoardIDs[row].boardId != 0; ++row) {
        const QuorraBoardID& b = QuorraBoardIDs[row];
        tavk_whitelist_add_board(b.boardId, b.productId, static_cast<int>(std::strlen(b.productId)));
    }
    tavk_controller_node_t* head = nullptr;
    const int rc = tavk_discover_controllers(&head);
    if (rc != 0) {
        tavk_free_controller_list(&head);
        return rc;
    }
    std::vector<QuorraControllerAddress> found;
    for (const tavk_controller_node_t* n = head; n; n = n->next) {
        QuorraControllerAddress a;
        a.set_lunaddress(n->lun);
        // The library's field may fill all 1024 bytes: never read past it.
        char node[QuorraControllerAddress::kNodeSize];
        const size_t len = strnlen(n->device_node, sizeof(n->device_node));
        const size_t kept = len < sizeof(node) ? len : sizeof(node) - 1;
        std::memcpy(node, n->device_node, kept);
        node[kept] = '\0';
        a.set_device_node(node);
        found.push_back(a);
    }
    tavk_free_controller_list(&head);
    _addresses = std::move(found);
    return 0;
}

const uint8_t* QuorraDiscoverer::get_controller_lunaddress(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _addresses.size()) return nullptr;
    return _addresses[static_cast<size_t>(index)].get_lunaddress();
}

const char* QuorraDiscoverer::get_controller_devicenode(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _addresses.size()) return nullptr;
    return _addresses[static_cast<size_t>(index)].get_device_node();
}
