#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Keeps up to 256 MB of freed memory at the top of the heap instead of giving
// it back to the system at every free, and takes blocks up to 32 MB from the
// heap instead of mapping each one afresh. A software OpenGL driver frees its
// scene memory after each frame: with the C library's default, every redraw of
// a large scene then returned it and faulted it back in, page by page, with a
// flush of every processor's address cache on each return (an edge drag step
// on the editor's canvases took 25-55 ms instead of 5). Process-wide: call it
// once at start-up, before the first window. Does nothing outside glibc.
inline void limitHeapTrimming() {
#if defined(__GLIBC__)
    // Setting one threshold stops the library from raising the other by
    // itself: blocks up to 32 MB (the largest allowed) come from the heap too.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}
