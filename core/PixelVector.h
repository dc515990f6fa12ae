#pragma once

// A point or vector in device pixels; whether y grows up or down is fixed by
// the operation that takes it.
class PixelVector {
public:
    PixelVector() = default;
    PixelVector(int x, int y) : x(x), y(y) {}

    int x = 0;
    int y = 0;
};
