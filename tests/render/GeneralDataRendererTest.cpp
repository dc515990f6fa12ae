/*
 * Checks the order and style in which GeneralDataRenderer issues fill and stroke layer calls,
 * using a layer renderer that records each call instead of drawing it. LayerOrder gives each test
 * its own copy of the shared small atlas's model, with a fixed device size and zoom. Each render()
 * clears the record and runs renderData, so a test can change layer flags, display layers or zoom
 * and compare the new call sequence. A last test checks the filled isoline colour table.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/MapModel.h"
#include "render/OrvantisLayerRenderer.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

// One recorded call; style stays -1 for fills, which take no style.
struct LayerCall {
    char kind;  // 'f' fill, 's' stroke
    int layer;
    int year;
    int style;
};

class RecordingLayerRenderer : public OrvantisLayerRenderer {
public:
    void renderFillLayer(OrvantisLayer layer, int year) override { calls.push_back({'f', layer, year, -1}); }
    // Forwards with the layer as its own style, so a plain stroke is found by
    // strokedInStyle(layer).
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, bool scaleByZoom) override {
        renderStrokeLayer(model, layer, year, layer, scaleByZoom);
    }
    void renderStrokeLayer(MapModel const&, OrvantisLayer layer, int year, OrvantisLayer style, bool) override {
        calls.push_back({'s', layer, year, style});
    }
    // Keeps call order, so comparing the result with a vector checks both which layers were
    // stroked and in what order.
    std::vector<int> strokedInStyle(int style) const {
        std::vector<int> layers;
        for (LayerCall const& c : calls) {
            if (c.kind == 's' && c.style == style) {
                layers.push_back(c.layer);
            }
        }
        return layers;
    }
    std::vector<int> filled() const {
        std::vector<int> layers;
        for (LayerCall const& c : calls) {
            if (c.kind == 'f') {
                layers.push_back(c.layer);
            }
        }
        return layers;
    }
    // True for a stroke of the layer in any style.
    bool stroked(int layer) const {
        for (LayerCall const& c : calls) {
            if (c.kind == 's' && c.layer == layer) {
                return true;
            }
        }
        return false;
    }
    std::vector<LayerCall> calls;
};

class LayerOrder : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        // A private copy, so the flags and zoom a test changes do not leak into the model the
        // suite shares.
        model.reset(new MapModel(*atlas->model));
        model->ctx.setDeviceSize(1000, 800);
        model->ctx.setZoomUpp(1000, true);
        renderer.reset(new GeneralDataRenderer(&layers, &atlas->colours, new GLGeometryDrawer()));
    }
    void render() {
        // Only the calls of this render are kept, so each expectation concerns a single pass.
        layers.calls.clear();
        renderer->renderData(*atlas->physical, *atlas->political, *model, true, true);
    }

    std::unique_ptr<MapModel> model;
    RecordingLayerRenderer layers;
    std::unique_ptr<GeneralDataRenderer> renderer;
};


}  // namespace

TEST_F(LayerOrder, HiddenCoarserBordersAreDrawnByTheProvinceBlock) {
    // Hides layers 2, 3, 36 and 44; they are then expected among the strokes in layer 4's style.
    for (int hidden : {2, 3, 36, 44}) {
        model->layerFlags[hidden] = false;
    }
    render();
    // The order is part of the expectation: 4 first, then the hidden layers mixed with the others
    // of the group.
    std::vector<int> expected = {4, 3, 44, 2, 34, 46, 39, 36, 37, 48, 38, 50};
    EXPECT_EQ(expected, layers.strokedInStyle(4));
    EXPECT_TRUE(layers.strokedInStyle(2).empty());
}

TEST_F(LayerOrder, HiddenSupranationalBordersTakeTheStyleOfTheirSovereignLayer) {
    // With only 36 hidden, it is stroked right after 2 in layer 2's style, and the pairs 34/37,
    // 3/38 and 46/48 each share a style.
    model->layerFlags[36] = false;
    render();
    EXPECT_EQ(std::vector<int>({2, 36}), layers.strokedInStyle(2));
    EXPECT_EQ(std::vector<int>({34, 37}), layers.strokedInStyle(34));
    EXPECT_EQ(std::vector<int>({3, 38}), layers.strokedInStyle(3));
    EXPECT_EQ(std::vector<int>({46, 48}), layers.strokedInStyle(46));
    EXPECT_TRUE(layers.strokedInStyle(44).empty());  // 44 needs the dependencies mode
    // Layers 44 and 50 appear in style 44 only while dependenciesMode is on.
    model->dependenciesMode = true;
    render();
    EXPECT_EQ(std::vector<int>({44, 50}), layers.strokedInStyle(44));

    // Once 2 is hidden too, the strokes of style 34 fold into style 3, in the order 3, 34, 38, 37.
    model->layerFlags[2] = false;
    model->dependenciesMode = false;
    render();
    EXPECT_EQ(std::vector<int>({3, 34, 38, 37}), layers.strokedInStyle(3));
}

TEST_F(LayerOrder, UncertainBordersSwitchBetweenZonesAndFuzzyParts) {
    render();
    // By default layers 0, 12, 11, 10 and 13 are filled in this order, none of the listed layers
    // is stroked, and the last call strokes layer 14.
    EXPECT_EQ(std::vector<int>({0, 12, 11, 10, 13}), layers.filled());
    for (int fuzzy : {30, 31, 32, 33, 35, 40, 41, 42, 43, 45, 47, 49, 51}) {
        EXPECT_FALSE(layers.stroked(fuzzy)) << fuzzy;
    }
    EXPECT_EQ(14, layers.calls.back().layer);

    // Clearing the flag of layer 11 leaves the fills unchanged.
    model->layerFlags[11] = false;
    render();
    EXPECT_EQ(std::vector<int>({0, 12, 11, 10, 13}), layers.filled());

    // With the uncertain-borders display layer off, fills 12, 11 and 10 go, and the listed layers
    // are stroked instead, 32 first in its own style.
    model->setDisplayLayerVisible(DISPLAY_LAYER_UNCERTAIN_BORDERS, false);
    render();
    EXPECT_EQ(std::vector<int>({0, 13}), layers.filled());
    std::vector<int> fuzzyRow = layers.strokedInStyle(32);
    ASSERT_FALSE(fuzzyRow.empty());
    EXPECT_EQ(32, fuzzyRow.front());
    EXPECT_TRUE(layers.stroked(32));
    EXPECT_TRUE(layers.stroked(30));
    EXPECT_TRUE(layers.stroked(40));
}

TEST_F(LayerOrder, SeasAlwaysMountainsInOneStyle) {
    // With every display layer hidden, only layer 13 is filled and exactly one stroke uses style
    // 14.
    for (int d = 0; d < DISPLAY_LAYER_COUNT; ++d) {
        model->setDisplayLayerVisible(DisplayLayer(d), false);
    }
    render();
    EXPECT_EQ(std::vector<int>({13}), layers.filled());
    ASSERT_EQ(1u, layers.strokedInStyle(14).size());

    model->setDisplayLayerVisible(DISPLAY_LAYER_MOUNTAINS, true);
    render();
    EXPECT_EQ(std::vector<int>({19, 20, 21, 22, 23, 13}), layers.filled());
    // The first call, a mountain fill, has year -1.
    EXPECT_EQ(-1, layers.calls.front().year);
    // Unshaded mountains fill nothing; layers 24 to 28 are stroked instead.
    model->mountainsShaded = false;
    render();
    EXPECT_EQ(std::vector<int>({13}), layers.filled());
    for (int contour = 24; contour <= 28; ++contour) {
        EXPECT_TRUE(layers.stroked(contour));
    }
    // At 4000 units per pixel instead of 1000, layer 24 is no longer stroked.
    model->ctx.setZoomUpp(4000, true);
    render();
    EXPECT_FALSE(layers.stroked(24));
}

TEST_F(LayerOrder, MiniMapDrawsItsFixedSet) {
    layers.calls.clear();
    // Year 500 is passed in; each call is written as kind, layer, "/", style, "@", year, so the
    // whole sequence is compared in one string.
    renderer->renderMiniMapData(*atlas->physical, *atlas->political, *model, 500, true);
    std::string sequence;
    for (LayerCall const& c : layers.calls) {
        sequence += std::string(1, c.kind) + std::to_string(c.layer) + "/" + std::to_string(c.style) + "@" +
                    std::to_string(c.year) + " ";
    }
    // Layer 18 alone is stroked with year -1; layers 36 and 37 take the styles of 2 and 34.
    EXPECT_EQ("f0/-1@500 f10/-1@500 s17/17@500 s18/18@-1 f13/-1@500 s6/6@500 s2/2@500 s36/2@500 s34/34@500 "
              "s37/34@500 s14/14@500 ",
              sequence);
}

TEST(FilledIsolines, ColoursByHeight) {
    EXPECT_FLOAT_EQ(215 / 255.0f, GET_FILLED_ISOLINE_COLOR(0)->red);
    EXPECT_FLOAT_EQ(0.4f, GET_FILLED_ISOLINE_COLOR(4)->alpha);
    // Two lookups of the same index give the same pointer, not a fresh object.
    EXPECT_EQ(GET_FILLED_ISOLINE_COLOR(2), GET_FILLED_ISOLINE_COLOR(2));
    EXPECT_EQ(0.3f, GET_FILLED_ISOLINE_COLOR(5)->alphaValue());
}
