#pragma once

#include <pthread.h>

namespace pal {

// One non-recursive POSIX mutex, created unlocked.
class SimpleMutex {
public:
    SimpleMutex();
    ~SimpleMutex();
    SimpleMutex(SimpleMutex const&) = delete;
    SimpleMutex& operator=(SimpleMutex const&) = delete;

    void lock();
    void unlock();

private:
    pthread_mutex_t mutex;
};

}  // namespace pal
