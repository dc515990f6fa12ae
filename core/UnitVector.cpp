/*
 * Euclidean distance through std::hypot, which avoids overflow in squaring.
 */
#include "core/UnitVector.h"

#include <cmath>

double UnitVector::distance(UnitVector const& other) const {
    return std::hypot(other.x - x, other.y - y);
}
