// Scoped lock over a pthread mutex: locks on construction (blocking), unlocks on every way out.
#pragma once

#include <pthread.h>

namespace ORN {

class AutoMutex {
public:
    explicit AutoMutex(pthread_mutex_t* mutex) : _mutex(mutex) { pthread_mutex_lock(_mutex); }
    ~AutoMutex() { pthread_mutex_unlock(_mutex); }

    AutoMutex(const AutoMutex&) = delete;
    AutoMutex& operator=(const AutoMutex&) = delete;

private:
    pthread_mutex_t* _mutex;
};

}  // namespace ORN
