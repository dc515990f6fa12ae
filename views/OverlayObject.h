#pragma once

#include <utility>

// Anything drawn over the map as text.
class OverlayObject {
public:
    virtual ~OverlayObject() = default;
    // Width and height in pixels at that many map units per pixel.
    virtual std::pair<double, double> getSize(double upp) const = 0;
    virtual bool mayBeCovered() const = 0;
};
