/*
 * Keeps each instance's path and its text until some path or the host name changes. Changes are
 * counted in two process-wide counters, one for paths and one for visibility, so a reader notices
 * them by comparing a remembered number and nobody has to be notified. path() and pathText() lock
 * the instance and share one rebuild step.
 */
#include "CmpiManagedInstance.h"

#include "ORNUtil.h"

#include <CmpiCpp/CmpiStatus.h>

namespace ORN {

namespace {
// Starts at 1 because a new instance remembers 0, which must never pass for current.
std::atomic<uint64_t> g_pathGeneration{1};
std::atomic<uint64_t> g_visibilityGeneration{1};
}  // namespace

uint64_t CmpiManagedInstance::pathGeneration() { return g_pathGeneration.load(std::memory_order_acquire); }

void CmpiManagedInstance::pathChanged() { g_pathGeneration.fetch_add(1, std::memory_order_acq_rel); }

uint64_t CmpiManagedInstance::visibilityGeneration() { return g_visibilityGeneration.load(std::memory_order_acquire); }

void CmpiManagedInstance::visibilityChanged() { g_visibilityGeneration.fetch_add(1, std::memory_order_acq_rel); }

void CmpiManagedInstance::_keepPath() {
    // Read before getPath() runs: a change made during the build leaves an older number here, and
    // the next call builds again.
    const uint64_t generation = pathGeneration();
    std::string host = ORNUtil::getHostName();
    if (_pathGeneration == generation && host == _pathHost) return;
    CmpiCpp::CmpiObjectPath built = getPath();
    _pathText = built.str();
    _path = std::move(built);
    _pathHost = std::move(host);
    // Set last, so that a throw above leaves the path out of date and the next call tries again.
    _pathGeneration = generation;
}

// getPath() runs with this instance's mutex held, and the mutex is not recursive, so getPath()
// must not call path() or pathText() on its own object.
CmpiCpp::CmpiObjectPath CmpiManagedInstance::path() {
    std::lock_guard<std::mutex> lock(_pathMutex);
    _keepPath();
    return _path;
}

std::string CmpiManagedInstance::pathText() {
    std::lock_guard<std::mutex> lock(_pathMutex);
    _keepPath();
    return _pathText;
}

CmpiManagedInstance::~CmpiManagedInstance() = default;

void CmpiManagedInstance::invokeMethod(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace ORN
