#pragma once

// A colour without transparency; copied by value into labels, bookmarks and colour maps.
class OrvantisRGBColor {
public:
    OrvantisRGBColor() = default;
    OrvantisRGBColor(float red, float green, float blue) : red(red), green(green), blue(blue) {}
    OrvantisRGBColor(OrvantisRGBColor const&) = default;
    OrvantisRGBColor& operator=(OrvantisRGBColor const&) = default;
    virtual ~OrvantisRGBColor() = default;

    // -1: the colour carries no alpha and is drawn opaque.
    virtual float alphaValue() const { return -1.0f; }

    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};
