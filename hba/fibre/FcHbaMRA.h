// FcHbaMRA: the entry of the Fibre Channel data adapter. It loads the HBA API library once, counts
// the adapters and hands out one new, filled FcHbaAdapter per adapter index, which the caller owns
// (and which stays usable after the FcHbaMRA is gone). It never frees the library: each adapter
// object frees it once when it is destroyed.
#pragma once

#include "FcHbaAdapter.h"
#include "logcore/Logger.h"

#include <cstdint>

enum FcHbaAdapterStatusEnum : int {
    FCHBA_ADAPTER_OK = 0,            // made and filled
    FCHBA_ADAPTER_FILL_FAILED = 1,   // made, but an HBA API call of the fill failed
    FCHBA_ADAPTER_ALLOC_FAILED = 2,  // could not be made
};

class FcHbaMRA {
public:
    // Appends ":FcHbaMRA" to a copy of the logger, loads the library and counts the adapters; a
    // library that does not load leaves no adapter.
    explicit FcHbaMRA(Logger& logger);
    virtual ~FcHbaMRA();
    FcHbaMRA(const FcHbaMRA&) = delete;
    FcHbaMRA& operator=(const FcHbaMRA&) = delete;

    // The adapter of index 0, or null when there is none; status 0, or what the fill gave.
    FcHbaAdapter* getFirstData(FcHbaAdapterStatusEnum& status);
    // The adapter after `previous`, or null (status untouched) past the last or for a null previous.
    FcHbaAdapter* getNextData(FcHbaAdapter* previous, FcHbaAdapterStatusEnum& status);
    // updateAll of the adapter.
    int getAdapterData(FcHbaAdapter* adapter);

    uint32_t adapterCount() const { return _count; }
    bool libraryLoaded() const { return _loaded; }

private:
    FcHbaAdapter* _make(int index, FcHbaAdapterStatusEnum& status);

    Logger _logger;
    bool _loaded = false;
    uint32_t _count = 0;
};
