/*
 * Opens the small atlas at year 1300 with a whole-map view, lets the overlay manager build a
 * labelled view for a counting observer, and checks the names it placed. placedBoxes turns each
 * placed copy of a name into a box in map units, and overlap compares two such boxes; the test
 * checks every pair. The map is then rendered twice through the fixture's render helper, bare and
 * with the labelled view, and the boxes that show changed pixels are counted. Last, the labelled
 * image is compared with a stored reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/image.h>

#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/MapModel.h"
#include "render/OffscreenImage.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/views/WorkerTestSupport.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/Label.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"

namespace {

// One placed copy of a name as corners in map units; id is the name's key in the view's displayed
// names, kept for failure messages.
struct Box {
    std::string id;
    double x0, y0, x1, y1;
};

// Every placed copy of every name, as its box in map units.
std::vector<Box> placedBoxes(LabelizedView const& view) {
    std::vector<Box> boxes;
    for (auto const& entry : view.getDisplayedNames()) {
        DisplayedName const& name = *entry.second;
        for (UnitVector const& p : name.labelizedPositions) {
            // Width and height come from the name's dimension scaled by getZoomUpp; e.g. a
            // dimension of 40 by 10 at a zoom of 1000 spans 40000 by 10000 map units from the
            // position.
            boxes.push_back(Box{entry.first, p.x, p.y, p.x + name.dimension.first * view.getZoomUpp(),
                                p.y + name.dimension.second * view.getZoomUpp()});
        }
    }
    return boxes;
}

bool overlap(Box const& a, Box const& b) {
    // Boxes that only touch do not overlap; a tenth of a unit absorbs rounding.
    double const slack = 0.1;
    // Strict comparisons with slack on each side: boxes that share an edge, or meet by at most
    // 0.1, count as apart. E.g. a.x1 = 100 and b.x0 = 99.95 give 99.95 + 0.1 < 100, which is
    // false, so there is no overlap.
    return a.x0 + slack < b.x1 && b.x0 + slack < a.x1 && a.y0 + slack < b.y1 && b.y0 + slack < a.y1;
}

class PlacedLabelsTest : public SmallAtlasTest {
protected:
    // The model is copied from the atlas so the year and view set here stay local to the test; the
    // ctx origin and scale set here are what later turn boxes into pixels.
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        model->ctx.setWholeMapView(1000);
        manager.reset(new OverlayViewManager(*atlas->physical, *atlas->political, sites, &events));
    }
    // The manager goes first, while the members it was built over still exist.
    void TearDown() override { manager.reset(); }
    // A null view draws the map without labels. An image that did not come back is not converted;
    // a default RgbImage is returned instead.
    RgbImage render(LabelizedView const* view) {
        DirectOrvantisLayerRenderer layers;
        GeneralDataRenderer renderer(&layers, &atlas->colours, new GLGeometryDrawer());
        wxImage image;
        GetImage(GlTestSupport::canvas(), image, *model, sites, view, renderer, nullptr);
        return image.IsOk() ? toRgbImage(image) : RgbImage();
    }

    CollectingDiagnosticSink diagnostics;
    CustomSites sites;
    EventRecorder events;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<OverlayViewManager> manager;
};

}  // namespace

TEST_F(PlacedLabelsTest, CenturyLabelsArePlacedWithoutOverlapAndDrawn) {
    CountingObserver observer;
    manager->registerObserver(&observer, *model, nullptr);
    // Blocks until the recorder has seen one event, so the labelled view exists before it is asked
    // for.
    ASSERT_TRUE(events.waitFor(1));
    LabelizedView* view = manager->getBestLabelizedView(&observer);
    ASSERT_NE(nullptr, view);

    std::vector<Box> boxes = placedBoxes(*view);
    // At least five names, or the overlap loop would pass with almost nothing to check.
    EXPECT_GE(boxes.size(), 5u) << "too few names placed";
    // Each unordered pair once: j starts after i.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].id << " overlaps " << boxes[j].id;
        }
    }
    // Placement must not have sent any error to the diagnostics sink.
    EXPECT_TRUE(diagnostics.lines(DiagnosticLevel::Error).empty());

    RgbImage bare = render(nullptr);
    RgbImage labelled = render(view);
    // The pixel comparison below needs both images to have the same size.
    ASSERT_EQ(bare.width, labelled.width);
    ASSERT_EQ(bare.height, labelled.height);
    // Text shows inside the boxes of the placed names.
    int boxesWithText = 0;
    for (Box const& box : boxes) {
        // Map units to pixels: subtract the view origin and divide by the scale; e.g. x0 = 250000
        // with ctx.x = 0 and upp = 1000 gives column 250.
        int x0 = int((box.x0 - model->ctx.x) / model->ctx.upp);
        int y0 = int((box.y0 - model->ctx.y) / model->ctx.upp);
        int x1 = int((box.x1 - model->ctx.x) / model->ctx.upp);
        int y1 = int((box.y1 - model->ctx.y) / model->ctx.upp);
        int changed = 0;
        // The loop bounds clip the box to the image, so a box partly off the canvas counts only
        // its visible pixels.
        for (int y = std::max(0, y0); y < std::min(labelled.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(labelled.width, x1); ++x) {
                // A pixel counts as changed when its colour distance from the bare image exceeds
                // 60.
                changed += colourDistance(bare.pixel(x, y), labelled.pixel(x, y)) > 60;
            }
        }
        // More than three changed pixels mark a box as showing text.
        boxesWithText += changed > 3;
    }
    // More than 80% of the boxes, with integer division: for 12 boxes, 12 * 8 / 10 = 9, so at
    // least 10 must show text.
    EXPECT_GT(boxesWithText, int(boxes.size()) * 8 / 10);
    expectMatchesReference(labelled, "TAMBERIN_VIEWS_REFERENCE_DIR", "small-1300-labels.png");
}
