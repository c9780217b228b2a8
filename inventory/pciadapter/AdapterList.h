// The process-wide object list of a data adapter, shared by every adapter of its kind alive at a
// time. The first adapter fills it and the last one to go empties it; in between nobody changes
// it, so the element pointers handed out stay valid and walks need no lock.
#pragma once

#include <mutex>
#include <vector>

template <class Object>
class SharedAdapterList {
public:
    explicit SharedAdapterList(std::vector<Object>& list) : list_(list) {}
    SharedAdapterList(const SharedAdapterList&) = delete;
    SharedAdapterList& operator=(const SharedAdapterList&) = delete;

    // Joins as a user; the first user builds the list with fill(list).
    template <class Fill>
    void join(Fill&& fill) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (users_ == 0) {
            list_.clear();
            fill(list_);
        }
        ++users_;
    }

    // Leaves; the last user empties the list.
    void leave() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (users_ > 0 && --users_ == 0) list_.clear();
    }

    // The element at a position, or null past the end.
    Object* at(size_t index) const { return index < list_.size() ? &list_[index] : nullptr; }

private:
    std::vector<Object>& list_;
    std::mutex mutex_;
    int users_ = 0;
};
