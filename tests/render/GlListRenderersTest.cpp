/*
 * Tests two display-list renderers against a small opened atlas. GlListOrvantisLayerRenderer
 * compiles layer lists per century slice and keeps only a few recent centuries.
 * GlListCreatorThread builds lists on a worker thread and notifies observers on the GUI thread.
 * Every test in the fixture first skips without a display or an opened atlas, then copies the
 * atlas model and sets a whole-map view. Tests judge drawing by rendering into an offscreen
 * framebuffer and counting the pixels that are not white.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/glcanvas.h>

#include "data/Observer.h"
#include "render/GlFramebuffer.h"
#include "render/GlListCreatorThread.h"
#include "render/GlListOrvantisLayerRenderer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

class ListRenderers : public SmallAtlasTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        REQUIRE_OPENED_ATLAS(*atlas);
        // A separate MapModel per test, so view and zoom changes made by one test do not leak into
        // the shared atlas model.
        model.reset(new MapModel(*atlas->model));
        // drawnPixels sizes its framebuffer and viewport from this context's deviceWidth and
        // deviceHeight.
        model->ctx.setWholeMapView(400);
    }
    // Counts the year-dependent layers that hold a compiled list (index 0 or above) in the given
    // century slice; -1 marks a layer with no list.
    static int yearDependentLists(GlListOrvantisLayerRenderer const& r, int slice) {
        int count = 0;
        for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
            count += IS_YEAR_DEPENDENT[layer] && r.glLists[layer][slice] >= 0;
        }
        return count;
    }
    // Number of pixels that are not white after drawing.
    template <class Draw>
    int drawnPixels(Draw draw) {
        // An offscreen target, so the count does not depend on any window; it is cleared to white
        // so that any drawn colour shows up as a non-white pixel.
        GlFramebuffer buffer(model->ctx.deviceWidth, model->ctx.deviceHeight);
        buffer.bind();
        glViewport(0, 0, model->ctx.deviceWidth, model->ctx.deviceHeight);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        unitProjection(model->ctx);
        glLoadIdentity();
        draw();
        // Three bytes per pixel; the size_t cast keeps width times height from being multiplied in
        // int.
        std::vector<unsigned char> pixels(std::size_t(model->ctx.deviceWidth) * model->ctx.deviceHeight * 3);
        buffer.readRGB(pixels.data());
        // Unbinding happens before counting, so later GL calls in the test go to the default
        // framebuffer again.
        GlFramebuffer::unbind();
        int drawn = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 3) {
            // A pixel counts once if any of its three channels is below 255.
            drawn += pixels[i] != 255 || pixels[i + 1] != 255 || pixels[i + 2] != 255;
        }
        return drawn;
    }

    std::unique_ptr<MapModel> model;
};


class Counter : public Observer {
public:
    void update(Observable*, ChangedAspect const* aspect) override {
        // Aspects are compared by address, so only the list-created notification is counted and
        // every other aspect adds 0.
        count += aspect == &GlListCreatorThread::GL_LAYER_LIST_CREATED;
    }
    int count = 0;
};

}  // namespace

TEST_F(ListRenderers, CenturiesAreCompiledOnceAndTheThreeLastKept) {
    GlListOrvantisLayerRenderer renderer;
    // The first fill request for year 1300 compiles all of slice 13 and the year-independent lists
    // together.
    EXPECT_GT(drawnPixels([&] { renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1300); }), 1000);
    EXPECT_EQ(36, yearDependentLists(renderer, 13));
    EXPECT_TRUE(renderer.centuryListsBuilt[13]);
    EXPECT_TRUE(renderer.yearIndependentListsBuilt);
    // Year-independent layers keep their lists in slice 0.
    for (int layer : {16, 18, 19, 23, 24, 28}) {
        EXPECT_GE(renderer.glLists[layer][0], 0) << layer;
    }
    // Big cities never get a list, so their entry stays -1.
    EXPECT_EQ(-1, renderer.glLists[LAYER_BIG_CITIES][13]);
    int entityList = renderer.glLists[0][13];
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1300);
    // A second request for the same century reuses the compiled list instead of compiling again.
    EXPECT_EQ(entityList, renderer.glLists[0][13]);

    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1400);
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1500);
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1300);  // 13 is the most recent again
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1600);
    // Trace of recentCenturies, newest first: 13 → 14,13 → 15,14,13 → 13,15,14 → 16,13,15. Only
    // three are kept, so 14 is dropped and its lists deleted.
    EXPECT_EQ(0, yearDependentLists(renderer, 14));
    EXPECT_FALSE(renderer.centuryListsBuilt[14]);
    EXPECT_EQ(36, yearDependentLists(renderer, 13));
    EXPECT_EQ(std::list<int>({16, 13, 15}), renderer.recentCenturies);

    // A year-independent request serves slice 0, whose dropping keeps those lists.
    renderer.renderFillLayer(LAYER_MOUNTAINS_FILL_200, -1);
    // A year of -1 is served from slice 0, which goes to the front like any century.
    EXPECT_EQ(0, renderer.recentCenturies.front());
    int mountains = renderer.glLists[LAYER_MOUNTAINS_FILL_200][0];
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1700);
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1800);
    renderer.renderFillLayer(LAYER_ENTITY_COLORS, 1900);
    // After 17, 18 and 19 push slice 0 out, it is marked unbuilt, but the year-independent lists
    // in it stay alive and valid.
    EXPECT_FALSE(renderer.centuryListsBuilt[0]);
    EXPECT_EQ(mountains, renderer.glLists[LAYER_MOUNTAINS_FILL_200][0]);
    EXPECT_EQ(GLboolean(GL_TRUE), glIsList(GLuint(mountains)));

    int list = -1;
    // The call returns whether a list number exists for the layer and slice and writes that number
    // to the out parameter. Big cities get false and their stored value.
    EXPECT_TRUE(renderer.checkOrCreateLayerGlListNum(0, 19, &list));
    EXPECT_EQ(renderer.glLists[0][19], list);
    EXPECT_FALSE(renderer.checkOrCreateLayerGlListNum(LAYER_BIG_CITIES, 3, &list));
    EXPECT_EQ(list, renderer.glLists[LAYER_BIG_CITIES][3]);
}

TEST_F(ListRenderers, StrokeStyleOfTheStyleLayer) {
    GlListOrvantisLayerRenderer renderer;
    model->ctx.setZoomLevel(0, model->ctx.getCenter());
    // With a style layer given, the line width comes from that layer's width, three times over at
    // zoom level 0. The stipple is left disabled, though its pattern stays set.
    renderer.renderStrokeLayer(*model, LAYER_PROVINCE_BORDERS, 1300, LAYER_DEPENDENCY_BORDERS, true);
    float width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(3.0f * LAYER_BORDER_LINE_WIDTH[LAYER_DEPENDENCY_BORDERS], width);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLint pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    EXPECT_EQ(0x0F0F, pattern);

    // Without a style layer the sovereign border width is halved.
    renderer.renderStrokeLayer(*model, LAYER_SOVEREIGN_BORDERS, 1300, false);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(0.5f * LAYER_BORDER_LINE_WIDTH[LAYER_SOVEREIGN_BORDERS], width);
    EXPECT_TRUE(glGetError() == GL_NO_ERROR);
}

TEST_F(ListRenderers, WorkerThreadBuildsListsAndTellsTheGuiThread) {
    bool loaded[GlListCreatorThread::CENTURY_COUNT] = {};
    loaded[5] = loaded[10] = loaded[18] = true;
    // Cases around century 15. With 5, 10 and 18 loaded, 5 is chosen, the farthest away. With 14
    // and 18 loaded, 18 is chosen. With only the neighbours 14 and 16 loaded, -1 means nothing is
    // evicted.
    EXPECT_EQ(5, GlListCreatorThread::centuryToEvict(loaded, 15));
    loaded[5] = loaded[10] = false;
    loaded[14] = true;
    EXPECT_EQ(18, GlListCreatorThread::centuryToEvict(loaded, 15));
    loaded[18] = false;
    loaded[16] = true;
    EXPECT_EQ(-1, GlListCreatorThread::centuryToEvict(loaded, 15));

    GlTestSupport::makeCurrent();
    Counter counter;
    {
        GlListCreatorThread builder(*atlas->physical, *atlas->political, GlTestSupport::canvas(),
                                    GlTestSupport::mainContext());
        ASSERT_TRUE(builder.isRunning());
        counter.observe(builder);
        // Lists are not ready right after the request, so nothing is drawn. Asking twice for the
        // same century must still lead to a single build.
        EXPECT_EQ(0, drawnPixels([&] {
            builder.renderFillLayer(LAYER_ENTITY_COLORS, 1300);
            builder.renderFillLayer(LAYER_ENTITY_COLORS, 1300);
        }));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The notification reaches the observer only through the GUI event loop, so the test
        // yields and polls for up to ten seconds.
        while (counter.count == 0 && std::chrono::steady_clock::now() < deadline) {
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(1, counter.count);
        // One build and one notification show the duplicate request was merged.
        EXPECT_EQ(1, builder.getBuiltListCount());
        GlTestSupport::makeCurrent();
        EXPECT_GT(drawnPixels([&] { builder.renderFillLayer(LAYER_ENTITY_COLORS, 1300); }), 1000);
        GlTestSupport::makeCurrent();
    }
    // Yielding after the builder's scope has ended delivers anything still queued, and the count
    // must stay at one.
    wxTheApp->Yield(true);  // a notification queued after the builder went does nothing
    EXPECT_EQ(1, counter.count);
}
