/*
 * Wraps one POSIX mutex with default attributes: created when constructed, destroyed when
 * destructed, and locked or unlocked on request.
 */
#include "pal/simplemutex.h"

namespace pal {

SimpleMutex::SimpleMutex()
{
    pthread_mutex_init(&mutex, nullptr);
}

SimpleMutex::~SimpleMutex()
{
    pthread_mutex_destroy(&mutex);
}

void SimpleMutex::lock()
{
    pthread_mutex_lock(&mutex);
}

void SimpleMutex::unlock()
{
    pthread_mutex_unlock(&mutex);
}

}  // namespace pal
