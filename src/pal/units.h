#pragma once

namespace pal {

// Units of label sizes, label distances and map coordinates.
enum _Units {
    PIXEL = 0,
    METER = 1,
    FOOT = 2,
    DEGREE = 3
};

}  // namespace pal
