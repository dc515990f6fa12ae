/*
 * expectMatchesReference finds the reference under the directory in the named variable, or under
 * "." when it is unset. It either writes the image when TAMBERIN_UPDATE_REFERENCES is "1" or
 * compares the image with the reference. The comparison counts pixels whose colourDistance exceeds
 * REFERENCE_PIXEL_TOLERANCE and fails when their share exceeds REFERENCE_DIFFERING_SHARE.
 */
#include "tests/support/ReferenceImage.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/image.h>

RgbImage toRgbImage(wxImage const& image) {
    RgbImage rgb(image.GetWidth(), image.GetHeight());
    // Copies width × height × 3 bytes unchanged, in the row order the wxImage holds them, with no
    // flip.
    std::copy(image.GetData(), image.GetData() + rgb.pixels.size(), rgb.pixels.begin());
    return rgb;
}

namespace {

void compare(RgbImage const& image, std::string const& path, std::string const& name) {
    RgbImage reference;
    // These assertions return from compare only; the caller's test continues.
    ASSERT_TRUE(RgbImage::loadPng(path, &reference)) << "no reference image " << path;
    ASSERT_EQ(reference.width, image.width);
    ASSERT_EQ(reference.height, image.height);
    int differing = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            differing += colourDistance(image.pixel(x, y), reference.pixel(x, y)) > REFERENCE_PIXEL_TOLERANCE;
        }
    }
    // For 300 × 200 = 60000 pixels the limit is 0.003 × 60000 = 180: 180 differing pixels pass,
    // 181 fail.
    if (double(differing) / (double(image.width) * image.height) > REFERENCE_DIFFERING_SHARE) {
        std::string actual = "/tmp/actual-" + name;
        image.savePng(actual);
        ADD_FAILURE() << differing << " pixels differ from " << path << "; this rendering is in " << actual;
    }
}

}  // namespace

void expectMatchesReference(RgbImage const& image, char const* directoryVariable, std::string const& name) {
    char const* dir = std::getenv(directoryVariable);
    std::string path = std::string(dir ? dir : ".") + "/" + name;
    char const* update = std::getenv("TAMBERIN_UPDATE_REFERENCES");
    // Only the exact value "1" regenerates; the image is then written and not compared.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(image.savePng(path)) << path;
        return;
    }
    compare(image, path, name);
}
