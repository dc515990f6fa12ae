/*
 * Heap sorts in place, either pointers under the caller's greater function or double keys with two
 * int arrays moved in step, and copies three parallel arrays. Each sort first builds a max-heap by
 * sifting down every parent from n/2-1 to 0. It then moves the root to the end of the shrinking
 * heap and sifts the displaced item down from the root, so the result ascends.
 */
#include "pal/sort.h"

#include <cstring>

namespace pal {

namespace {

// Puts the taken item t at p or below, within the first size positions.
void siftDown(void** items, int p, int size, void* t, bool (*greater)(void*, void*))
{
    // The taken item is held aside; larger children move up into the gap instead of being swapped,
    // and t is written once where it stops. c starts at the left child and moves to the right
    // child when that one is greater.
    int c = 2 * p + 1;
    while (c < size) {
        if (c + 1 < size && greater(items[c + 1], items[c]))
            ++c;
        if (!greater(items[c], t))
            break;
        items[p] = items[c];
        p = c;
        c = 2 * p + 1;
    }
    items[p] = t;
}

void siftDown(double* keys, int* a, int* b, int p, int size, double tKey, int tA, int tB)
{
    int c = 2 * p + 1;
    while (c < size) {
        if (c + 1 < size && keys[c + 1] > keys[c])
            ++c;
        if (!(keys[c] > tKey))
            break;
        keys[p] = keys[c];
        a[p] = a[c];
        b[p] = b[c];
        p = c;
        c = 2 * p + 1;
    }
    keys[p] = tKey;
    a[p] = tA;
    b[p] = tB;
}

}  // namespace

void sort(void** items, int n, bool (*greater)(void*, void*))
{
    if (n < 1)
        return;
    // Example: with n=5, parents 1 and then 0 are sifted; positions 2 to 4 are leaves and already
    // heaps.
    for (int i = n / 2 - 1; i >= 0; --i)
        siftDown(items, i, n, items[i], greater);
    for (int end = n - 1; end > 0; --end) {
        void* taken = items[end];
        // The maximum at the root goes to position end, which is then outside the heap of size
        // end.
        items[end] = items[0];
        siftDown(items, 0, end, taken, greater);
    }
}

void sort(double* keys, int* a, int* b, int n)
{
    if (n < 1)
        return;
    for (int i = n / 2 - 1; i >= 0; --i)
        siftDown(keys, a, b, i, n, keys[i], a[i], b[i]);
    for (int end = n - 1; end > 0; --end) {
        double takenKey = keys[end];
        int takenA = a[end];
        int takenB = b[end];
        keys[end] = keys[0];
        a[end] = a[0];
        b[end] = b[0];
        siftDown(keys, a, b, 0, end, takenKey, takenA, takenB);
    }
}

void tabcpy(int n, int const* a, int const* b, double const* c, int* toA, int* toB, double* toC)
{
    if (n < 1)
        return;
    std::memcpy(toA, a, sizeof(int) * n);
    std::memcpy(toB, b, sizeof(int) * n);
    std::memcpy(toC, c, sizeof(double) * n);
}

}  // namespace pal
