// A library with thread-local data that is loaded with dlopen, as the OpenGL
// driver loads its compiler library: glibc then allocates each thread's block
// of it with malloc on the thread's first access.

namespace {

thread_local char block[24];

}  // namespace

// The thread's block; the first call on a thread allocates it.
extern "C" char* dynamicTlsBlock() {
    block[0] = 1;
    return block;
}
