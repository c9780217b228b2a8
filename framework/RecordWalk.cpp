/*
 * Logs a walk step that failed or found no first record, and returns the code that decides whether
 * the walk goes on.
 */
#include "RecordWalk.h"

namespace ORN::recordwalk {

int first(Logger& logger, const char* name, bool haveAdapter, int code) {
    // Tested before the code, since the walk passes 2 without an adapter, which would otherwise
    // log only as information.
    if (!haveAdapter) {
        logger.error("%s: no adapter from its factory; no records", name);
        return 2;
    }
    if (code == 2)
        logger.info("failed to %s::getFirstData()", name);
    else if (code != 0)
        logger.error("failed to %s::getFirstData()", name);
    return code;
}

int next(Logger& logger, const char* name, int code) {
    if (code != 0 && code != 2) logger.error("failed to %s::getNextData()", name);
    return code;
}

}  // namespace ORN::recordwalk
