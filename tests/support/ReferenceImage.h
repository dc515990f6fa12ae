#pragma once

// Screenshot comparison of the drawing tests: an image is compared with a PNG
// reference in a directory named by an environment variable, or written there
// when references are being regenerated (TAMBERIN_UPDATE_REFERENCES=1).

#include <string>

#include "tests/support/GlTestSupport.h"

class wxImage;

// Two pixels differ when a component differs by more than this; rasterisers
// of the same drawing disagree by less at the edges of smoothed lines and text.
const int REFERENCE_PIXEL_TOLERANCE = 40;
// An image matches when at most this share of its pixels differ.
const double REFERENCE_DIFFERING_SHARE = 0.003;

// The pixels of an RGB image, bottom row first as read back from OpenGL.
RgbImage toRgbImage(wxImage const& image);

// Adds a test failure (and writes the image to /tmp/actual-<name>) when the
// image does not match <$directoryVariable>/<name>; a missing reference or
// another size fails at once.
void expectMatchesReference(RgbImage const& image, char const* directoryVariable, std::string const& name);
