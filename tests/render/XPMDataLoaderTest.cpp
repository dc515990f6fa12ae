/*
 * Drives the XPM loader on arrays built in memory and on damaged files. It checks colour parsing
 * into RGBA with the rows turned bottom-first, and key lookup with one to three characters per
 * pixel. It also checks that unsupported formats and unusable sizes are refused with the matching
 * error codes and messages. The damaged files come from the directory named by
 * TAMBERIN_DAMAGED_DIR, which the test main sets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "render/XPMDataLoader.h"

namespace {

// Header: 2 wide, 3 high, 4 colours, 1 character per pixel; the last three strings are the rows
// from the top.
char const* const TWO_BY_THREE[] = {
    "2 3 4 1", ". c #D0B899", "> c None", "w c white", "b c BLUE", ".>", "w.", "bb",
};

unsigned pixelAt(XPMDataLoader const& loader, int x, int rowFromBottom) {
    // Pixels are 4 bytes, stored bottom row first: for width 2, x 1 and row 1 the offset is (1 * 2
    // + 1) * 4 = 12; the bytes are packed red to alpha, high to low.
    std::uint8_t const* p = loader.getPixels() + (rowFromBottom * loader.getWidth() + x) * 4;
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

}  // namespace

TEST(XPMDataLoader, ParsesColoursAndFlipsRows) {
    // Starts from a code other than success, so the assertion proves the constructor wrote its
    // result.
    XPMErrorCode code = XPM_OUT_OF_MEMORY;
    XPMDataLoader loader(const_cast<char const**>(TWO_BY_THREE), &code);
    ASSERT_EQ(XPM_LOADED, code);
    EXPECT_EQ(2, loader.getWidth());
    EXPECT_EQ(3, loader.getHeight());
    EXPECT_EQ(0x0000FFFFu, pixelAt(loader, 0, 0));  // the bottom row comes first
    EXPECT_EQ(0xFFFFFFFFu, pixelAt(loader, 0, 1));  // the middle row stays
    EXPECT_EQ(0xD0B899FFu, pixelAt(loader, 1, 1));
    EXPECT_EQ(0xD0B899FFu, pixelAt(loader, 0, 2));
    EXPECT_EQ(0x00000000u, pixelAt(loader, 1, 2));  // None is transparent

    char const* twoChars[] = {"2 1 2 2", "aa c #010203", "ab c black", "abaa"};
    // Reloading on the same loader replaces the image; with two characters per pixel, "ab" is
    // black and "aa" is #010203.
    EXPECT_EQ(XPM_LOADED, loader.LoadData(twoChars));
    EXPECT_EQ(1, loader.getHeight());
    EXPECT_EQ(0x000000FFu, pixelAt(loader, 0, 0));
    EXPECT_EQ(0x010203FFu, pixelAt(loader, 1, 0));
    loader.Free();
    EXPECT_FALSE(loader.isLoaded());
    EXPECT_EQ(0, loader.getWidth());
}

// Pixel keys of one, two and three characters: of colours sharing a key the
// first listed wins (even when it is None), keys differing in any character
// or only in a high bit stay apart, and a pixel of no listed key is transparent.
TEST(XPMDataLoader, LooksUpEachPixelKey) {
    const struct {
        std::vector<char const*> xpm;
        std::vector<unsigned> expected;  // the row's pixels, left to right
    } cases[] = {
        {{"4 1 3 1", "a c red", "b c blue", "a c white", "abza"},
         {0xFF0000FFu, 0x0000FFFFu, 0x00000000u, 0xFF0000FFu}},
        {{"4 1 3 2", "a\xE9 c red", "b\xE9 c blue", "ai c white", "b\xE9" "a\xE9" "ai" "bi"},
         {0x0000FFFFu, 0xFF0000FFu, 0xFFFFFFFFu, 0x00000000u}},
        {{"5 1 4 2", "ab c None", "ba c #102030", "ab c red", "a. c blue", "abbaa.aaba"},
         {0x00000000u, 0x102030FFu, 0x0000FFFFu, 0x00000000u, 0x102030FFu}},
        {{"4 1 4 3", "abc c blue", "abd c #0A0B0C", "abc c white", "xbc c red", "abdabcabexbc"},
         {0x0A0B0CFFu, 0x0000FFFFu, 0x00000000u, 0xFF0000FFu}},
    };
    // In the first case "a" is listed red and then white and reads red, and the unlisted "z" reads
    // 0; in the third "ab" is None before red, so it reads transparent.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.xpm.front());
        XPMDataLoader loader;
        ASSERT_EQ(XPM_LOADED, loader.LoadData(const_cast<char const**>(c.xpm.data())));
        // Checked first so the pixel loop never reads past the row.
        ASSERT_EQ(int(c.expected.size()), loader.getWidth());
        for (std::size_t x = 0; x < c.expected.size(); ++x) {
            EXPECT_EQ(c.expected[x], pixelAt(loader, int(x), 0)) << "pixel " << x;
        }
    }
}

TEST(XPMDataLoader, RefusesWhatItDoesNotRead) {
    XPMDataLoader loader;
    char const* fourChars[] = {"1 1 1 4", "abcd c black", "abcd"};
    // Four characters per pixel is refused, as is a colour line without the c key.
    EXPECT_EQ(XPM_INVALID_FORMAT, loader.LoadData(fourChars));
    EXPECT_STREQ("Format invalide ou non supporte", XPMDataLoader::GetErrorString(XPM_INVALID_FORMAT));
    char const* noC[] = {"1 1 1 1", "a x black", "a"};
    EXPECT_EQ(XPM_INVALID_FORMAT, loader.LoadData(noC));
    EXPECT_FALSE(loader.isLoaded());
    char const* huge[] = {"100000000 100000000 1 1", "a c black"};
    // No pixel rows follow this header, so the size must be refused before any row is read.
    EXPECT_EQ(XPM_OUT_OF_MEMORY, loader.LoadData(huge));
    EXPECT_STREQ("Chargement OK", XPMDataLoader::GetErrorString(XPM_LOADED));
    EXPECT_STREQ("Memoire insuffisante", XPMDataLoader::GetErrorString(XPM_OUT_OF_MEMORY));
    EXPECT_STREQ("XPMDataLoader::GetErrorString() : code d'erreur inconnu",
                 XPMDataLoader::GetErrorString(XPMErrorCode(7)));
    GLuint texture = 42;
    // A refused load leaves the caller's texture name untouched, and sending with nothing loaded
    // gives texture 0.
    EXPECT_EQ(XPM_INVALID_FORMAT, loader.LoadOpenGLTexture(noC, &texture, 0));
    EXPECT_EQ(42u, texture);
    EXPECT_EQ(0u, loader.SendToOpenGL(0));
}

namespace {

// The strings of an XPM array, one a line, as a file holds them.
std::vector<std::string> xpmLines(std::string const& name) {
    // The directory comes from the environment that the test main sets before any test runs.
    std::ifstream in(std::string(std::getenv("TAMBERIN_DAMAGED_DIR")) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// A side of 0 or a side that alone passes the pixel limit is refused before
// anything is allocated or copied.
TEST(XPMDataLoader, RefusesZeroAndOversizedSides) {
    const struct {
        char const* file;
        XPMErrorCode expected;
    } damaged[] = {
        {"xpm-height-0-width-3e9.txt", XPM_INVALID_FORMAT},
        {"xpm-height-0-huge-width.txt", XPM_INVALID_FORMAT},
        {"xpm-width-0.txt", XPM_INVALID_FORMAT},
    };
    for (auto const& d : damaged) {
        std::vector<std::string> lines = xpmLines(d.file);
        ASSERT_FALSE(lines.empty()) << d.file;
        std::vector<char const*> xpm;
        for (std::string const& line : lines) {
            // The pointers stay valid while lines lives unchanged.
            xpm.push_back(line.c_str());
        }
        XPMDataLoader loader;
        EXPECT_EQ(d.expected, loader.LoadData(xpm.data())) << d.file;
        EXPECT_FALSE(loader.isLoaded()) << d.file;
        // A refused load leaves no pixel buffer behind.
        EXPECT_EQ(nullptr, loader.getPixels()) << d.file;
    }
    const struct {
        char const* header;
        XPMErrorCode expected;
    } headers[] = {
        {"0 0 1 1", XPM_INVALID_FORMAT},
        {"1 0 1 1", XPM_INVALID_FORMAT},
        {"3000000000 1 1 1", XPM_OUT_OF_MEMORY},
        {"1 9223372036854775807 1 1", XPM_OUT_OF_MEMORY},
        {"9223372036854775807 9223372036854775807 1 1", XPM_OUT_OF_MEMORY},
        {"67108865 1 1 1", XPM_OUT_OF_MEMORY},
    };
    for (auto const& h : headers) {
        // Only the header and one colour line are given, so each case is decided from the sides
        // alone: a side of 0 is an invalid format, sides too large to allocate are out of memory.
        char const* xpm[] = {h.header, "a c black", nullptr};
        XPMDataLoader loader;
        EXPECT_EQ(h.expected, loader.LoadData(xpm)) << h.header;
    }
}
