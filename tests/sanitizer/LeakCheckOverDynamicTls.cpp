// Ends with a live thread whose dynamically allocated TLS block starts 16 bytes
// into a page. The leak checker run at exit must get through it: this libasan
// takes the 16 bytes before such a block for the header that glibc 2.19 to
// 2.24 put there, which is now the allocator's own chunk header, and without
// ASAN_OPTIONS intercept_tls_get_addr=0 its tracer scans the made-up range and
// crashes ("Tracer caught signal 11"). In the atlas's tests the OpenGL
// driver's compiler library gets such a block on the main thread, at that
// offset in about one drawing test program of 256.
//
// Exit status 0 when the check passed, 77 (skipped) when the allocator's
// layout could not be steered, anything else when the check failed.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uintptr_t pageSize = 4096;
constexpr std::uintptr_t misreadOffset = 16;
// The size of the block in DynamicTlsBlock.cpp, which glibc asks malloc for:
// the steering chunks must come from the same size class.
constexpr std::size_t blockSize = 24;
constexpr int threadAttempts = 8;
constexpr int allocationsPerAttempt = 1 << 14;

using BlockFunction = char* (*)();

struct Attempt {
    BlockFunction touch = nullptr;
    std::uintptr_t block = 0;
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t placed = PTHREAD_COND_INITIALIZER;
    bool done = false;
};

// A new thread's allocator cache hands out chunks of one size in rising
// order: allocate until the next chunk would start at the misread offset,
// then let glibc take it for the TLS block. The thread stays alive when the
// block landed there, so that the exit-time check scans it.
void* placeBlock(void* argument) {
    auto* attempt = static_cast<Attempt*>(argument);
    std::vector<void*> taken;
    taken.reserve(allocationsPerAttempt);
    std::uintptr_t previous = 0;
    for (int i = 0; i < allocationsPerAttempt; ++i) {
        void* chunk = std::malloc(blockSize);
        taken.push_back(chunk);
        auto at = reinterpret_cast<std::uintptr_t>(chunk);
        std::uintptr_t stride = at - previous;
        previous = at;
        if (stride < pageSize && (at + stride) % pageSize == misreadOffset) {
            break;
        }
    }
    std::uintptr_t block = reinterpret_cast<std::uintptr_t>(attempt->touch());
    for (void* chunk : taken) {
        std::free(chunk);
    }
    pthread_mutex_lock(&attempt->mutex);
    attempt->block = block;
    attempt->done = true;
    pthread_cond_signal(&attempt->placed);
    pthread_mutex_unlock(&attempt->mutex);
    if (block % pageSize == misreadOffset) {
        for (;;) {
            pause();
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <library with the thread-local block>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    auto touch = library ? reinterpret_cast<BlockFunction>(dlsym(library, "dynamicTlsBlock")) : nullptr;
    if (!touch) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 2;
    }
    for (int i = 0; i < threadAttempts; ++i) {
        auto* attempt = new Attempt;
        attempt->touch = touch;
        pthread_t thread;
        if (pthread_create(&thread, nullptr, placeBlock, attempt) != 0) {
            return 2;
        }
        pthread_mutex_lock(&attempt->mutex);
        while (!attempt->done) {
            pthread_cond_wait(&attempt->placed, &attempt->mutex);
        }
        pthread_mutex_unlock(&attempt->mutex);
        bool placed = attempt->block % pageSize == misreadOffset;
        if (placed) {
            // The thread keeps running into the exit-time check; so does its attempt.
            pthread_detach(thread);
            std::printf("TLS block at %#lx\n", static_cast<unsigned long>(attempt->block));
            return 0;
        }
        pthread_join(thread, nullptr);
        delete attempt;
    }
    std::printf("no TLS block at %zu bytes into a page in %d threads\n", std::size_t(misreadOffset), threadAttempts);
    return 77;
}
