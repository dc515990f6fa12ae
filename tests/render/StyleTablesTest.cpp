/*
 * Checks the renderer's global style tables. It covers the level found for a units-per-pixel
 * value, and label font sizes and city pixel sizes with and without a loaded style. It also covers
 * per-layer border colours, widths and stipple patterns, and the CSV line readers with the
 * thresholds derived from them. The tests write into shared globals such as styleLoaded and the
 * tables, so what a test sees depends on what the previous one left loaded.
 */
#include <gtest/gtest.h>

#include "data/Constants.h"
#include "render/StyleTables.h"

namespace {

// Runs a test body first with the built-in sizes, then with the style installed.
class StyleTables : public testing::Test {
protected:
    // Reloads the style from a path relative to the working directory after every test, so tables
    // a test overwrote or a cleared styleLoaded do not carry into the next one.
    void TearDown() override { readStyleFile("../style.csv"); }
};

}  // namespace

TEST_F(StyleTables, UppLevels) {
    EXPECT_EQ(0, UPP_TO_UPP_LEVEL(0));
    EXPECT_EQ(0, UPP_TO_UPP_LEVEL(999999));
    // A value with a level maps to its index, e.g. 500 to 13 and 3500 to 4; one with no level,
    // such as 600, gives -1.
    EXPECT_EQ(13, UPP_TO_UPP_LEVEL(500));
    EXPECT_EQ(4, UPP_TO_UPP_LEVEL(3500));
    EXPECT_EQ(-1, UPP_TO_UPP_LEVEL(600));
}

TEST_F(StyleTables, LabelFontSizes) {
    // With styleLoaded cleared the built-in sizes apply: 800 still gets the diocese size 16 and
    // 801 the next one, 14, so the bound belongs to the larger size.
    styleLoaded = false;
    EXPECT_EQ(16, LABEL_FONT_SIZE(LABELS_DIOCESES, 800));
    EXPECT_EQ(14, LABEL_FONT_SIZE(LABELS_DIOCESES, 801));
    EXPECT_EQ(14, LABEL_FONT_SIZE(LABELS_CUSTOM_SITES, 5000));
    EXPECT_EQ(7, LABEL_FONT_SIZE(LABELS_BCITIES, 4000));

    readStyleFile("../style.csv");
    // Once the style is loaded, diocese labels have size 9 just below 3500 and 0 at 3500 itself.
    EXPECT_EQ(9, LABEL_FONT_SIZE(LABELS_DIOCESES, 3499));
    EXPECT_EQ(0, LABEL_FONT_SIZE(LABELS_DIOCESES, 3500));
    EXPECT_EQ(19, LABEL_FONT_SIZE(LABELS_SEAS, 400));
    for (int layer = 0; layer < LABELS_LAYER_COUNT; ++layer) {
        EXPECT_EQ(1, LABEL_FONT_SIZE(LabelsLayer(layer), 1000000)) << layer;
    }
    EXPECT_EQ(1, LABEL_FONT_SIZE(LABELS_CUSTOM, 700));
}

TEST_F(StyleTables, CityPixelSizes) {
    readStyleFile("");
    // Each expected size is a table size for the city class and level times the font mode's
    // factor: 1.1 for medium, 1.4 for big, 0.8 for small; class 2 at 400 gives 5.0 * 1.1.
    EXPECT_DOUBLE_EQ(5.0 * 1.1f, GET_CITY_PIXEL_SIZE(2, 400, FONT_SIZE_MEDIUM));
    EXPECT_DOUBLE_EQ(4.0 * 1.1f, GET_CITY_PIXEL_SIZE(2, 600, FONT_SIZE_MEDIUM));
    EXPECT_DOUBLE_EQ(0.0, GET_CITY_PIXEL_SIZE(0, 5000, FONT_SIZE_SMALL));
    EXPECT_DOUBLE_EQ(1.0 * 1.4f, GET_CITY_PIXEL_SIZE(1, 1e7, FONT_SIZE_BIG));
    styleLoaded = false;
    // Built-in sizes again: class 2 at 4000 is 4 * 0.6, times 0.8 for the small font, about 1.92.
    EXPECT_DOUBLE_EQ(4 * 0.6 * 0.8f, GET_CITY_PIXEL_SIZE(2, 4000, FONT_SIZE_SMALL));
    EXPECT_DOUBLE_EQ(2 * 1.1 * 1.1f, GET_CITY_PIXEL_SIZE(0, 800, FONT_SIZE_MEDIUM));
}

TEST_F(StyleTables, LayerStyles) {
    EXPECT_EQ(nullptr, GET_LAYER_BORDER_COLOR(LAYER_DEPENDENCY_BORDERS));
    EXPECT_EQ(nullptr, GET_LAYER_BORDER_COLOR(LAYER_DEPENDENCY_BORDERS_FUZZY));
    EXPECT_EQ(nullptr, GET_LAYER_BORDER_COLOR(LAYER_PEOPLE_OUTLINES));
    // Colours are shared objects, so they are compared by address; the three layers above have
    // none.
    EXPECT_EQ(&SUPRA_BORDER_COLOR, GET_LAYER_BORDER_COLOR(LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY));
    EXPECT_EQ(&SEA_BORDER_COLOR, GET_LAYER_BORDER_COLOR(LAYER_BIG_RIVERS_ALL_YEARS));
    EXPECT_EQ(&BLACK_COLOR, GET_LAYER_BORDER_COLOR(LAYER_SEAS));
    EXPECT_EQ(&DIOCESE_COLOR, GET_LAYER_BORDER_COLOR(LAYER_HELD_DIOCESE_BORDERS));
    EXPECT_EQ(&ISOLINE_CONTOUR_COLOR, GET_LAYER_BORDER_COLOR(LAYER_MOUNTAINS_CONTOUR_3500));

    struct Width {
        OrvantisLayer layer;
        float width;
    } widths[] = {{LAYER_ENTITY_COLORS, 1.0f},         {LAYER_DIOCESE_BORDERS, 0.8f},
                  {LAYER_PROVINCE_BORDERS, 0.5f},      {LAYER_DEPENDENCY_BORDERS_FUZZY, 2.5f},
                  {LAYER_MOUNTAINS_CONTOUR_200, 0.1f}, {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS, 2.0f}};
    for (auto const& w : widths) {
        EXPECT_FLOAT_EQ(w.width, LAYER_BORDER_LINE_WIDTH[w.layer]) << w.layer;
    }
    int stippled = 0;
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        // Counts the layers whose pattern is exactly this value; five of them have it.
        stippled += LAYER_BORDER_STIPPLE_PATTERN[layer] == 0x0F0F;
    }
    EXPECT_EQ(5, stippled);
    EXPECT_FALSE(IS_YEAR_DEPENDENT[16]);
    EXPECT_TRUE(IS_YEAR_DEPENDENT[17]);
    EXPECT_FALSE(IS_YEAR_DEPENDENT[28]);
    EXPECT_TRUE(IS_YEAR_DEPENDENT[29]);
    EXPECT_EQ(&SEA_NAME_COLOR, GET_LABEL_FONT_COLOR(LABELS_SEAS));
    EXPECT_EQ(FT_TIMES_BOLD_ITALIC, LABEL_FONT_TYPE[LABELS_HIOCESES]);
}

TEST_F(StyleTables, LayerUppLinesAndDerivedThresholds) {
    // Each field after the units per pixel marks one layer: layers marked on the 0 line get
    // 999999999, unmarked ones -1.
    EXPECT_FALSE(readLayerUppLine("0,X,,x,,,,,,,"));
    EXPECT_EQ(999999999.0, LAYERS_UPP[0]);
    EXPECT_EQ(-1.0, LAYERS_UPP[1]);
    EXPECT_EQ(999999999.0, LAYERS_UPP[2]);
    EXPECT_EQ(-1.0, LAYERS_UPP[9]);
    EXPECT_FALSE(readLayerUppLine("600,X,X,X,X,X,X,X,X,X,X"));  // no level: ignored
    EXPECT_EQ(-1.0, LAYERS_UPP[1]);
    EXPECT_FALSE(readLayerUppLine("3000,,x,,,,,,,,"));
    // Layer 1, already marked at 3000, keeps 3000 though marked again at 1000, and layer 9 gets
    // 1000; only the 500 line returns true.
    EXPECT_FALSE(readLayerUppLine("1000,,X,,,,,,,,X"));
    EXPECT_TRUE(readLayerUppLine("500,,,,,,,,,,"));
    EXPECT_EQ(3000.0, LAYERS_UPP[1]);
    EXPECT_EQ(1000.0, LAYERS_UPP[9]);
    // Derives the display thresholds from the table just read: 3000 and 1000 come back from layers
    // 1 and 9, 999999999 from a layer marked on the 0 line.
    resetMaxUppValues();
    EXPECT_EQ(3000, DISPLAY_DIOCESE_MAX_UPP);
    EXPECT_EQ(999999999, DISPLAY_PROVINCE_MAX_UPP);
    EXPECT_EQ(1000, DISPLAY_SMALL_RIVERS_MAX_UPP);
    EXPECT_EQ(3000.0, LABELS_LAYER_MAX_UPP[LABELS_HIOCESES]);

    // The installed values are what the derivation gives.
    readStyleFile("");
    resetMaxUppValues();
    EXPECT_EQ(3500, DISPLAY_PROVINCE_MAX_UPP);
    EXPECT_EQ(750, DISPLAY_SMALL_CITY_MAX_UPP);
    double const expected[LABELS_LAYER_COUNT] = {3500, 3500, -1, 3500, 3500, -1, 750, 1750,
                                                 4000, -1,   -1, 3500, 3500, -1, -1, 3500};
    for (int layer = 0; layer < LABELS_LAYER_COUNT; ++layer) {
        EXPECT_EQ(expected[layer], LABELS_LAYER_MAX_UPP[layer]) << layer;
    }
}

TEST_F(StyleTables, SizeAndWidthLines) {
    // A 0 field keeps the size already there: the 6000 line puts 21 and 22 at the ends of row 1
    // while column 1 stays 9.
    EXPECT_FALSE(readLabelSizeLine("6000,21,0,0,0,0,0,0,0,0,0,22"));
    EXPECT_EQ(21.0, LABELS_SIZE[1][0]);
    EXPECT_EQ(9.0, LABELS_SIZE[1][1]);
    EXPECT_EQ(22.0, LABELS_SIZE[1][10]);
    // City sizes are read in reverse class order: 6.5 goes to class 2 and 1.5 to class 0 of level
    // 13, and the 0 leaves class 1 at 4.0.
    EXPECT_TRUE(readCitySizeLine("500,6.5,0,1.5"));
    EXPECT_EQ(6.5, CITIES_SIZE[13][2]);
    EXPECT_EQ(4.0, CITIES_SIZE[13][1]);
    EXPECT_EQ(1.5, CITIES_SIZE[13][0]);
    EXPECT_TRUE(readBaseLineWidthLine("500,widths,3.5,0,0,0.25"));
    EXPECT_EQ(3.5, LINE_WIDTHS[0]);
    EXPECT_EQ(1.0, LINE_WIDTHS[1]);
    EXPECT_EQ(0.25, LINE_WIDTHS[3]);
    // Copies the base widths into the per-layer border widths: LINE_WIDTHS[0] to supranational
    // sovereign borders, LINE_WIDTHS[3] to province borders.
    resetBordersLineWidths();
    EXPECT_FLOAT_EQ(3.5f, LAYER_BORDER_LINE_WIDTH[LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS]);
    EXPECT_FLOAT_EQ(0.25f, LAYER_BORDER_LINE_WIDTH[LAYER_PROVINCE_BORDERS]);
}
