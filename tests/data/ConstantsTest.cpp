/*
 * Checks a few shared constants: the alpha rule of the colour types, the float values of 8-bit
 * colour components, the first and last year labels, the mapping of five city size indices onto
 * general sizes, the null label position descriptor and the language abbreviation.
 */
#include <gtest/gtest.h>

#include "data/Constants.h"

TEST(Colors, AlphaValueTellsOpaqueFromTranslucent) {
    // An opaque colour reports -1 as its alpha, so 0 is left to mean fully transparent.
    EXPECT_EQ(-1.0f, BLACK_COLOR.alphaValue());
    EXPECT_EQ(0.5f, TRANSPARENT_WHITE_COLOR.alphaValue());
    RGBAColor transparent(1, 1, 1, 0);
    EXPECT_EQ(0.0f, transparent.alphaValue());
    // Copying into the base colour type keeps only its fields: the red component survives, but the
    // alpha goes back to -1.
    OrvantisRGBColor sliced = TRANSPARENT_WHITE_COLOR;
    EXPECT_EQ(-1.0f, sliced.alphaValue());
    EXPECT_EQ(1.0f, sliced.red);
}

TEST(Colors, EightBitComponentsAreNearestFloats) {
    EXPECT_FLOAT_EQ(0.988235295f, DIOCESE_COLOR.red);
    // Exact equality: the stored component must be the float nearest to 233 / 255.
    EXPECT_EQ(static_cast<float>(233 / 255.0), SEA_COLOR.red);
    EXPECT_EQ(0.0f, SUPRA_BORDER_COLOR.green);
}

TEST(Constants, YearLabelsAndCitySizes) {
    EXPECT_EQ(wxString("1"), YEARS_TXT[0]);
    EXPECT_EQ(wxString("2000"), YEARS_TXT[20]);
    const int expected[5] = {0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i], CITY_GENERAL_SIZE_FROM_SIZE_INDEX[i]) << i;
    }
    EXPECT_EQ(nullptr, NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR.first);
    EXPECT_EQ(-1, NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR.second);
    EXPECT_EQ("de", LANG_ABREV);
}
