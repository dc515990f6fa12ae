#pragma once

// The century images of the minimap, one per century slice in year order
// (slice i shows year 100 i): XPM data of 100 x 81 pixels, two characters per
// pixel, drawn from the sample atlas by the build.
extern char const** const minimaps[21];
