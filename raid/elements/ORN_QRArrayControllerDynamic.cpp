// The controller's change detector.
#include "ORN_QRArrayController.h"

namespace ORN {

void ORN_QRArrayController::manageDynamic(bool, QuorraChangeLists&, QuorraAlertQueue&) {
    _log.info("manageDynamic()");
}

}  // namespace ORN
