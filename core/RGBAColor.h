#pragma once

#include "core/OrvantisRGBColor.h"

// A colour drawn translucent with its alpha (0 transparent, 1 opaque).
class RGBAColor : public OrvantisRGBColor {
public:
    RGBAColor(float red, float green, float blue, float alpha)
        : OrvantisRGBColor(red, green, blue), alpha(alpha) {}

    float alphaValue() const override { return alpha; }

    float alpha;
};
