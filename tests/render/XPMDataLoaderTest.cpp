#include <gtest/gtest.h>

#include <cstring>

#include "render/XPMDataLoader.h"

namespace {

char const* const TWO_BY_THREE[] = {
    "2 3 4 1", ". c #D0B899", "> c None", "w c white", "b c BLUE", ".>", "w.", "bb",
};

unsigned pixelAt(XPMDataLoader const& loader, int x, int rowFromBottom) {
    std::uint8_t const* p = loader.getPixels() + (rowFromBottom * loader.getWidth() + x) * 4;
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

}  // namespace

TEST(XPMDataLoader, ParsesColoursAndFlipsRows) {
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
    EXPECT_EQ(XPM_LOADED, loader.LoadData(twoChars));
    EXPECT_EQ(1, loader.getHeight());
    EXPECT_EQ(0x000000FFu, pixelAt(loader, 0, 0));
    EXPECT_EQ(0x010203FFu, pixelAt(loader, 1, 0));
    loader.Free();
    EXPECT_FALSE(loader.isLoaded());
    EXPECT_EQ(0, loader.getWidth());
}

TEST(XPMDataLoader, RefusesWhatItDoesNotRead) {
    XPMDataLoader loader;
    char const* fourChars[] = {"1 1 1 4", "abcd c black", "abcd"};
    EXPECT_EQ(XPM_INVALID_FORMAT, loader.LoadData(fourChars));
    EXPECT_STREQ("Format invalide ou non supporte", XPMDataLoader::GetErrorString(XPM_INVALID_FORMAT));
    char const* noC[] = {"1 1 1 1", "a x black", "a"};
    EXPECT_EQ(XPM_INVALID_FORMAT, loader.LoadData(noC));
    EXPECT_FALSE(loader.isLoaded());
    char const* huge[] = {"100000000 100000000 1 1", "a c black"};
    EXPECT_EQ(XPM_OUT_OF_MEMORY, loader.LoadData(huge));
    EXPECT_STREQ("Chargement OK", XPMDataLoader::GetErrorString(XPM_LOADED));
    EXPECT_STREQ("Memoire insuffisante", XPMDataLoader::GetErrorString(XPM_OUT_OF_MEMORY));
    EXPECT_STREQ("XPMDataLoader::GetErrorString() : code d'erreur inconnu",
                 XPMDataLoader::GetErrorString(XPMErrorCode(7)));
    GLuint texture = 42;
    EXPECT_EQ(XPM_INVALID_FORMAT, loader.LoadOpenGLTexture(noC, &texture, 0));
    EXPECT_EQ(42u, texture);
    EXPECT_EQ(0u, loader.SendToOpenGL(0));
}
