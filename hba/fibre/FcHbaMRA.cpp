/*
 * Loads the HBA library and counts the adapters once, at construction, then makes one adapter
 * object per call. No cursor is kept: getNextData takes the position from the adapter handed back
 * to it, so that adapter must still be alive. A failed load leaves the count at 0, which makes
 * both steps return null.
 */
#include "FcHbaMRA.h"

#include "hbabridge/HbaApi.h"

#include <new>

FcHbaMRA::FcHbaMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":FcHbaMRA");
    _logger.info("ctor()");
    _logger.info("HBA API Library version is %d", static_cast<int>(HBA_GetVersion()));
    _logger.info("Calling HBA_LoadLibrary()...");
    if (HBA_LoadLibrary() != HBA_STATUS_OK) {
        _logger.warn("Could not load HBA library");
        return;
    }
    _count = HBA_GetNumberOfAdapters();
    _loaded = true;
    _logger.info("Found %d Adapters", static_cast<int>(_count));
}

FcHbaMRA::~FcHbaMRA() { _logger.info("dxtor()"); }

FcHbaAdapter* FcHbaMRA::_make(int index, FcHbaAdapterStatusEnum& status) {
    FcHbaAdapter* adapter = nullptr;
    try {
        adapter = new FcHbaAdapter(_logger);
    } catch (const std::bad_alloc& e) {
        _logger.error("unable to new FcHbaAdapter object, bad_alloc:%s", e.what());
        status = FCHBA_ADAPTER_ALLOC_FAILED;
        return nullptr;
    }
    adapter->setAdapterIndex(index);
    // A failed fill still returns the adapter, with updateAll's result as the status; a null
    // return with status 2 means no object was made.
    status = static_cast<FcHbaAdapterStatusEnum>(getAdapterData(adapter));
    return adapter;
}

FcHbaAdapter* FcHbaMRA::getFirstData(FcHbaAdapterStatusEnum& status) {
    status = FCHBA_ADAPTER_OK;
    if (_count == 0) return nullptr;
    return _make(0, status);
}

FcHbaAdapter* FcHbaMRA::getNextData(FcHbaAdapter* previous, FcHbaAdapterStatusEnum& status) {
    if (!previous || previous->getAdapterIndex() < 0) return nullptr;
    const uint32_t next = static_cast<uint32_t>(previous->getAdapterIndex()) + 1;
    // With a count of 2, a previous index of 1 gives next 2 and ends the walk.
    if (_count <= next) return nullptr;
    return _make(static_cast<int>(next), status);
}

int FcHbaMRA::getAdapterData(FcHbaAdapter* adapter) { return adapter ? adapter->updateAll() : 1; }
