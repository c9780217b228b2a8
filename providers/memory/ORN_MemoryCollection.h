// ORN_MemoryCollection: memory as a whole. Every instance request works the consolidated memory
// status out anew from the collection's own adapters, which the worker posts to the base server.
#pragma once

#include "MemoryElement.h"
#include "framework/CollectionStatus.h"

#include <memory>
#include <mutex>

namespace ORN {

class ORN_MemoryCollection : public MemoryElement {
public:
    ORN_MemoryCollection(Logger& logger, const std::string& nameSpace, int instanceNumber);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    struct Status {
        uint16_t value;
        const char* text;
    };
    // The status from the adapters' data now.
    Status status();
    // What the worker posts: the instance of the status now, kept and made again only when the
    // status changed.
    CmpiCpp::CmpiInstance postedInstance();

    // The fold steps and the result, on board status b and module status m.
    static uint16_t foldBoard(uint16_t b, uint16_t g);
    static uint16_t foldModule(uint16_t m, uint16_t h);
    static Status result(uint16_t b, uint16_t m, bool protectionRuns);

private:
    CmpiCpp::CmpiInstance instanceOf(const Status& s);

    PostedStatus<> _posted;
    // The worker's status post and a request may read at once; the adapters are read one at a time.
    std::mutex _readMutex;
    std::unique_ptr<MemoryRedundancySetMRA> _redundancySets;
    std::unique_ptr<MemoryBoardSlotMRA> _boardSlots;
};

}  // namespace ORN
