#pragma once

namespace pal {

// Heap sort of n pointers, so that no item is greater than a later one; the
// order of equal items follows from the heap steps. n below 1 does nothing.
void sort(void** items, int n, bool (*greater)(void* l, void* r));

// Heap sort of keys ascending, carrying the parallel arrays a and b along.
void sort(double* keys, int* a, int* b, int n);

// Copies the first n entries of three parallel arrays.
void tabcpy(int n, int const* a, int const* b, double const* c, int* toA, int* toB, double* toC);

}  // namespace pal
