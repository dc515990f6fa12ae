/*
 * Tests of the views layer against the small atlas in 1300. They cover how a century view builds
 * and orders its labels, how bookmark labels follow the site store, and how a labelled view sizes
 * names. They also check that placement with the pal engine avoids overlaps, that the result is
 * drawn offscreen, how models are scored against a labelled view, and how hand-placed labels are
 * grabbed, moved, changed and removed. Placement runs on the test thread: layers and names are
 * registered with a pal::Pal, its labeller is run over the view area, and its result goes to
 * setLabelsPositions. A table of label kinds by id letter, a pixel counter and a measuring label
 * class support the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "data/DefinedEntityTerritory.h"
#include "data/LongName.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ShortName.h"
#include "pal/label.h"
#include "pal/pal.h"
#include "render/GlFramebuffer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/PoliticalTerritoryLabel.h"
#include "views/Site.h"

namespace {

const int YEAR = 1300;
// 1300 / 100 = 13, the index of the year's slice in the bookmark store.
const int SLICE = YEAR / 100;

// The layer a standard label of each object-id letter belongs to (-1: one of
// several), and its rank in the order the view creates labels.
struct Kind {
    char letter;
    int layer;
    int rank;
};
// Ranks may tie: the three letters of rank 1 may come in any order among themselves. Letters with
// layer -1 are checked apart in the test.
const Kind KINDS[] = {{'e', LABELS_SCOUNTRIES, 0},  {'h', LABELS_HCOUNTRIES, 1},    {'n', LABELS_NHSCOUNTRIES, 1},
                      {'o', LABELS_HSCOUNTRIES, 1}, {'d', -1, 2},                    {'a', LABELS_PEOPLES, 3},
                      {'p', LABELS_PROVINCES, 4},   {'u', LABELS_SUPRANATIONALS, 5}, {'c', -1, 6},
                      {'s', LABELS_CUSTOM_SITES, 7}, {'l', LABELS_SEAS, 8}};

// Linear search of the table; null for a letter that is not in it.
Kind const* kindOf(char letter) {
    for (Kind const& kind : KINDS) {
        if (kind.letter == letter) {
            return &kind;
        }
    }
    return nullptr;
}

// Compares red, green and blue only; no other field is looked at.
bool sameColour(OrvantisRGBColor const& a, OrvantisRGBColor const& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The result of createWellSizedMultineText is owned here; when it is null, the text is drawn
// unsplit.
std::string drawnForm(std::string const& text) {
    std::unique_ptr<std::string> split(Name::createWellSizedMultineText(text));
    return split ? *split : text;
}

// Non-white pixels of what a labelled view draws for the model.
int drawnPixels(LabelizedView const& view, MapModel const& model) {
    // An offscreen buffer at the device size, cleared to white, so any drawn pixel differs from
    // 0xFFFFFF.
    GlFramebuffer buffer(model.ctx.deviceWidth, model.ctx.deviceHeight);
    buffer.bind();
    glViewport(0, 0, model.ctx.deviceWidth, model.ctx.deviceHeight);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Saving the enable bits keeps the alpha setup from leaking into later drawing.
    glPushAttrib(GL_ENABLE_BIT);
    glEnableAlpha();
    view.render(model);
    glPopAttrib();
    // glFinish makes the drawing complete before the pixels are read back.
    glFinish();
    RgbImage image(buffer.getWidth(), buffer.getHeight());
    buffer.readRGB(image.pixels.data());
    GlFramebuffer::unbind();
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Each pixel that is not white adds one.
            count += image.pixel(x, y) != 0xFFFFFFu;
        }
    }
    return count;
}

// A bookmark label of a fixed size that counts its measurements, so that a
// test sees which steps measure text. Optionally it follows no map layer.
class CountingLabel : public CustomSiteLabel {
public:
    CountingLabel(Site const* site, int* measured, bool noMapLayer = false)
        : CustomSiteLabel(site, FT_ARIAL_BOLD, CUSTOM_SITE_COLOR, LABELS_CUSTOM_SITES), measured(measured),
          noMapLayer(noMapLayer) {}
    // Every label measures 40 × 12 whatever the argument, and each call adds one to the shared
    // counter.
    std::pair<double, double> getSize(double) const override {
        ++*measured;
        return std::make_pair(40.0, 12.0);
    }
    OrvantisLayer labelizedLayer() const override {
        // With noMapLayer the label reports layer -1, which the view skips when drawing.
        return noMapLayer ? OrvantisLayer(-1) : CustomSiteLabel::labelizedLayer();
    }

private:
    int* measured;
    bool noMapLayer;
};

class ViewsAtlasTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        // Here the atlas check runs before the display check; these tests also set the main GL
        // context, as sizing names measures text.
        REQUIRE_OPENED_ATLAS(*atlas);
        SKIP_WITHOUT_DISPLAY();
        setGlContextId(MAIN_GL_CONTEXT_ID);
        atlas->political->readGeometryDataFromDB(YEAR, true);
        model.reset(new MapModel(*atlas->model));
        model->year = YEAR;
        model->ctx.setDeviceSize(600, 400);
        // The same 600 × 400 device for every test, so placed sizes and pixel counts compare
        // across runs.
        model->ctx.setWholeMapView(600);
    }

    GenericView* centuryView() {
        // A century view over the year's bookmarks with no name or area, so a standard view; the
        // caller owns it.
        return new GenericView(*atlas->physical, *atlas->political, sites.yearSites[SLICE], YEAR, nullptr, nullptr,
                               -1);
    }

    Site* bookmark(std::string const& name, UnitVector const& at, std::string const* view = nullptr) {
        // A null view makes a general bookmark of the year; a view name ties the bookmark to that
        // custom view.
        return sites.addSite(YEAR, view, name, at, SYMBOL_SQUARE, true, 6, CUSTOM_SITE_COLOR);
    }

    CollectingDiagnosticSink sink;
    CustomSites sites;
    std::unique_ptr<MapModel> model;
};

TEST_F(ViewsAtlasTest, CenturyLabelsHaveTheirKindsLayersFacesColoursTextsAndOrder) {
    // A bookmark makes sure the century has at least one site label ('s').
    bookmark("Heim", model->ctx.getCenter());
    std::unique_ptr<GenericView> view(centuryView());
    std::map<char, int> perKind;
    std::set<std::string> ids;
    int lastRank = 0;
    int lastCityLayer = LABELS_SCITIES;
    // Labels are walked in creation order, so ranks must never decrease.
    for (Label const* label : view->labels) {
        std::string id = label->getId();
        Kind const* kind = kindOf(id.at(0));
        ASSERT_NE(nullptr, kind) << id;
        // insert reports false for an id already seen.
        EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
        ++perKind[kind->letter];
        EXPECT_GE(kind->rank, lastRank) << id;
        lastRank = kind->rank;
        int layer = label->getLayer();
        if (kind->layer >= 0) {
            EXPECT_EQ(kind->layer, layer) << id;
        } else if (kind->letter == 'd') {
            EXPECT_TRUE(layer == LABELS_DIOCESES || layer == LABELS_HIOCESES) << id;
        } else {
            // City labels come after one another by layer, from the smallest city layer up to
            // LABELS_BCITIES at most.
            EXPECT_GE(layer, lastCityLayer) << id;  // cities by increasing importance
            EXPECT_LE(layer, LABELS_BCITIES) << id;
            lastCityLayer = layer;
        }
        // Font and colour both follow the label's layer through the style tables.
        EXPECT_EQ(LABEL_FONT_TYPE[layer], label->getFont()) << id;
        EXPECT_TRUE(sameColour(*GET_LABEL_FONT_COLOR(LabelsLayer(layer)), label->getColor())) << id;
        auto territoryLabel = dynamic_cast<PoliticalTerritoryLabel const*>(label);
        // Territory labels, except letter 'o', show their territory's default short name, split as
        // drawing splits it.
        if (territoryLabel && kind->letter != 'o') {
            LongName const* name = territoryLabel->getTerritory()->getDefaultName();
            ASSERT_NE(nullptr, name) << id;
            EXPECT_EQ(drawnForm(name->getShortName()->getName()->text), label->getText(1.0)) << id;
        }
    }
    // Each of these kinds appears at least once in the century.
    for (char letter : {'e', 'p', 'c', 'l', 's'}) {
        EXPECT_GT(perKind[letter], 0) << letter;
    }
    // Every state of the century with a labelling geometry and a name has its label.
    for (PoliticalEntity const* entity : atlas->political->getEntities()) {
        auto territory = dynamic_cast<DefinedEntityTerritory const*>(entity->getMainTerritory(YEAR));
        // Only territories with both a geometry and a default name are required to have a label.
        if (territory && territory->getGeosGeometry() && territory->getDefaultName()) {
            EXPECT_NE(nullptr, view->getObjectLabel(territory->getId())) << territory->getId();
        }
    }
}

TEST_F(ViewsAtlasTest, BookmarkLabelsFollowTheStore) {
    std::string customName = "Anderswo";
    Site* general = bookmark("Eins", model->ctx.getCenter());
    Site* custom = bookmark("Fremd", model->ctx.getCenter(), &customName);
    std::unique_ptr<GenericView> view(centuryView());
    // The general bookmark gets a label in the century view; the one tied to a custom view does
    // not.
    EXPECT_NE(nullptr, view->getObjectLabel(general->id));
    EXPECT_EQ(nullptr, view->getObjectLabel(custom->id));
    int version = view->sitesLabelsVersion;

    Site* second = bookmark("Zwei", model->ctx.getCenter());
    // A new bookmark in the slice adds its label and raises the version by one.
    view->updateSitesLabels(sites.yearSites[SLICE], false);
    EXPECT_NE(nullptr, view->getObjectLabel(second->id));
    EXPECT_EQ(version + 1, view->sitesLabelsVersion);
    // Nothing changed: the version stays.
    view->updateSitesLabels(sites.yearSites[SLICE], false);
    EXPECT_EQ(version + 1, view->sitesLabelsVersion);
    // The forced update raises the version even without a change.
    view->updateSitesLabels(sites.yearSites[SLICE], true);
    EXPECT_EQ(version + 2, view->sitesLabelsVersion);

    // The slice still holds as many bookmarks as the view has labels (the
    // custom view's one counts there): the removed one's label goes all the same.
    Label* removedLabel = view->getObjectLabel(general->id);
    sites.removeSite(*general);
    // Of the slice's two bookmarks, Fremd belongs to the custom view. The removed label is kept
    // aside in removedSiteLabels rather than dropped.
    view->updateSitesLabels(sites.yearSites[SLICE], false);
    EXPECT_EQ(nullptr, view->getObjectLabel(general->id));
    EXPECT_EQ(1, std::count(view->removedSiteLabels.begin(), view->removedSiteLabels.end(), removedLabel));
    EXPECT_EQ(1u, view->sitesLabels.size());
    EXPECT_EQ(version + 3, view->sitesLabelsVersion);
}

TEST_F(ViewsAtlasTest, ACenturyIsSizedOnTheGuiThreadPlacedWithoutOverlapsAndDrawn) {
    std::unique_ptr<GenericView> view(centuryView());
    // Creating the labelled view sizes every name on this thread.
    LabelizedView* labelled = view->createLabelizedView(*model, 0);
    ASSERT_FALSE(labelled->getDisplayedNames().empty());
    for (auto const& entry : labelled->getDisplayedNames()) {
        DisplayedName const& name = *entry.second;
        EXPECT_EQ(entry.first, name.label->getId());
        EXPECT_TRUE(labelled->getLabelizedObjects()[name.label->getLayer()]) << entry.first;
        // The font size comes from the base size scaled for the model's font size mode.
        EXPECT_EQ(DisplayedName::scaledFontSize(name.baseFontSize, model->fontSizeMode), name.fontSize);
        if (!name.label->getText(1.0).empty()) {
            EXPECT_GT(name.dimension.first, 0) << entry.first;
            EXPECT_GT(name.dimension.second, 0) << entry.first;
        }
    }
    EXPECT_FALSE(labelled->getLabelizedObjects()[LABELS_HCOUNTRIES]);  // no dependencies mode

    pal::Pal engine;
    labelled->registerPalLayers(&engine);
    labelled->registerPalNames(&engine);
    UnitRectangle const& area = labelled->getViewArea();
    // The box passed to the labeller is min x, min y, max x, max y of the view area.
    double bbox[4] = {area.x, area.y, area.x + area.width, area.y + area.height};
    labelled->setLabelsPositions(engine.labeller(labelled->getScale(engine.getDpi()), bbox, nullptr, false));
    labelled->setLabelized(true);

    struct Box {
        double x0, y0, x1, y1;
        std::string id;
    };
    std::vector<Box> boxes;
    // Dimensions are in pixels; multiplying by upp turns them into map units for the boxes.
    double upp = labelled->getZoomUpp();
    for (auto const& entry : labelled->getDisplayedNames()) {
        DisplayedName const& name = *entry.second;
        EXPECT_LE(name.labelizedPositions.size(), 1u) << entry.first;
        for (UnitVector const& p : name.labelizedPositions) {
            boxes.push_back({p.x, p.y, p.x + upp * name.dimension.first, p.y + upp * name.dimension.second,
                             entry.first});
        }
    }
    ASSERT_GT(boxes.size(), 3u);
    // One hundredth of a pixel in map units, so boxes that only touch do not count as overlapping.
    double slack = upp * 0.01;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            Box const& a = boxes[i];
            Box const& b = boxes[j];
            // Two boxes overlap only if they overlap on both axes by more than the slack.
            bool overlap = a.x0 + slack < b.x1 && b.x0 + slack < a.x1 && a.y0 + slack < b.y1 && b.y0 + slack < a.y1;
            EXPECT_FALSE(overlap) << a.id << " and " << b.id;
        }
    }
    EXPECT_GT(drawnPixels(*labelled, *model), 100);
    model->setDisplayLayerVisible(DISPLAY_LAYER_LABELS, false);
    // With the labels display layer hidden, nothing is drawn.
    EXPECT_EQ(0, drawnPixels(*labelled, *model));
    EXPECT_TRUE(view->deleteLabelizedView(0));
}

TEST_F(ViewsAtlasTest, OnlySizingMeasuresTextAndALabelWithoutMapLayerIsNotDrawn) {
    GenericView view;
    view.year = YEAR;
    int measured = 0;
    RenderingContext const& ctx = model->ctx;
    for (int i = 0; i < 6; ++i) {
        // Six bookmarks at x = (i + 1)/8 of the width and y = 1/4, 2/4 or 3/4 of the height, so
        // they spread over the view.
        Site* site = bookmark("Ort" + std::to_string(i),
                              UnitVector(ctx.x + ctx.width * (i + 1) / 8, ctx.y + ctx.height * (i % 3 + 1) / 4));
        view.labels.push_back(new CountingLabel(site, &measured));
    }
    LabelizedView labelled(view, *model, view.labels);
    // The labelled view measures each of the six labels once while it is built.
    EXPECT_EQ(6, measured);

    // What the labelling worker does measures nothing.
    measured = 0;
    pal::Pal engine;
    labelled.registerPalLayers(&engine);
    labelled.registerPalNames(&engine);
    UnitRectangle const& area = labelled.getViewArea();
    double bbox[4] = {area.x, area.y, area.x + area.width, area.y + area.height};
    labelled.setLabelsPositions(engine.labeller(labelled.getScale(engine.getDpi()), bbox, nullptr, false));
    // Registering and placing use the stored sizes and measure nothing.
    EXPECT_EQ(0, measured);
    for (auto const& entry : labelled.getDisplayedNames()) {
        EXPECT_EQ(1u, entry.second->labelizedPositions.size()) << entry.first;
        // A width of 40 pixels scaled by 1.3f: 52.
        EXPECT_DOUBLE_EQ(40.0 * double(1.3f), entry.second->dimension.first);  // Medium
    }
    EXPECT_GT(drawnPixels(labelled, *model), 20);

    // A label that follows no map layer (-1) is skipped, not looked up.
    GenericView lost;
    lost.year = YEAR;
    // The first bookmark of the slice, with a label that reports no map layer.
    lost.labels.push_back(new CountingLabel(sites.yearSites[SLICE][0], &measured, true));
    LabelizedView lostView(lost, *model, lost.labels);
    // A position is given by hand so that only the layer decides whether the label is drawn.
    lostView.getDisplayedName(lost.labels[0]->getId())->labelizedPositions.push_back(ctx.getCenter());
    EXPECT_EQ(0, drawnPixels(lostView, *model));
}

TEST_F(ViewsAtlasTest, MatchingScoresOfAModelAgainstALabelledView) {
    // At 2000 units per pixel, so the zoom cases below scale a known upp.
    model->ctx.setZoomUpp(model->ctx.getCenter(), 2000, true);
    std::unique_ptr<GenericView> view(centuryView());
    LabelizedView* labelled = view->createLabelizedView(*model, 0);
    struct Case {
        char const* what;
        double zoom;
        bool otherMode;
        bool matching, exact;
    } const cases[] = {{"same", 1.0, false, true, true},
                       {"zoomed 1.5", 1.5, false, true, false},
                       {"zoomed 1.81", 1.81, false, false, false},
                       {"other font size", 1.0, true, false, false}};
    for (Case const& c : cases) {
        MapModel other(*model);
        other.ctx.setZoomUpp(model->ctx.upp * c.zoom, true);
        if (c.otherMode) {
            other.fontSizeMode = FONT_SIZE_BIG;
        }
        std::pair<double, double> score = labelled->computeMatching(other);
        EXPECT_EQ(c.matching, score.first > 0) << c.what;
        EXPECT_EQ(c.exact, score.second > 0) << c.what;
    }
    // The view's own model scores exactly 1.
    EXPECT_DOUBLE_EQ(1.0, labelled->computeMatching(*model).first);
    EXPECT_EQ(0, view->getOptimalExistingView(*model));
    // The best view must be labelled or being labelled; an unlabelled view only counts as the
    // optimal existing one.
    EXPECT_EQ(-1, view->getBestLabelizedView(*model));  // neither labelled nor being labelled
    labelled->setLabelizing(true);
    EXPECT_EQ(0, view->getBestLabelizedView(*model));
    view->updateSitesLabels(sites.yearSites[SLICE], true);  // bookmarks changed: no longer exact
    // A forced update of the bookmark labels makes the labelled view no longer an exact match.
    EXPECT_EQ(-1, view->getOptimalExistingView(*model));
    view->deleteLabelizedView(0);
}

TEST_F(ViewsAtlasTest, CustomLabelsGrabbedMovedModifiedAndRemoved) {
    std::unique_ptr<GenericView> view(centuryView());
    LabelizedView* labelled = view->createLabelizedView(*model, 0);
    double upp = labelled->getZoomUpp();
    // An automatically placed name, as the engine would store it.
    auto entry = labelled->getDisplayedNames().begin();
    Label const* automatic = entry->second->label;
    // The name is set 100 pixels right and up from the view corner, as if the engine had placed it
    // there.
    UnitVector p(model->ctx.x + 100 * upp, model->ctx.y + 100 * upp);
    entry->second->labelizedPositions.push_back(p);
    double w = entry->second->dimension.first * upp;
    double h = entry->second->dimension.second * upp;

    EXPECT_EQ(automatic, labelled->getDisplayedNameLocations(p.x + w / 2, p.y + h / 2).first);
    // A point on the box's edge is not a hover hit, but grabbing at the same point works.
    EXPECT_EQ(nullptr, labelled->getDisplayedNameLocations(p.x, p.y).first);  // the edge: no hover
    LabelCustomPositionDescriptor grabbed = labelled->useDisplayedNameLocations(p.x, p.y);  // but a grab
    ASSERT_NE(nullptr, grabbed.first);
    ASSERT_NE(automatic, grabbed.first);
    EXPECT_EQ(0, grabbed.second);
    // The grab moves the position from the automatic name to a new custom label with the same
    // text.
    EXPECT_TRUE(entry->second->labelizedPositions.empty());
    DisplayedName* own = const_cast<Label*>(grabbed.first)->getCustomDisplayedName();
    ASSERT_NE(nullptr, own);
    ASSERT_EQ(1u, own->labelizedPositions.size());
    EXPECT_DOUBLE_EQ(p.x, own->labelizedPositions[0].x);
    EXPECT_DOUBLE_EQ(p.y, own->labelizedPositions[0].y);
    EXPECT_EQ(automatic->getText(1.0), grabbed.first->getText(1.0));
    // Grabbing a name that is already hand placed returns it as it is.
    EXPECT_EQ(grabbed, labelled->useDisplayedNameLocations(p.x, p.y));  // a hand-placed name is only taken

    // Bigger text: the hover box is the label's own, not the view's copy.
    view->modifyCustomLabel(grabbed, "Ein viel laengerer Name", FT_TIMES, BLACK_COLOR, 30);
    double bigW = own->dimension.first * upp;
    ASSERT_GT(bigW, w * 1.5);
    // The point lies past the old right edge but inside the new one, so only the label's own
    // dimension can hit it.
    EXPECT_EQ(grabbed, labelled->getDisplayedNameLocations(p.x + (w + bigW) / 2, p.y + h / 2));

    // Moves: only hand-placed names, only existing positions.
    view->moveCustomDisplayedNameLocations(*labelled, grabbed, UnitVector(upp, 2 * upp));
    EXPECT_DOUBLE_EQ(p.y + 2 * upp, own->labelizedPositions[0].y);
    // Index 3 and, below, index 1 name positions that do not exist; each logs one error and
    // changes nothing.
    view->moveCustomDisplayedNameLocations(*labelled, LabelCustomPositionDescriptor(grabbed.first, 3),
                                           UnitVector(upp, upp));
    view->removeDisplayedName(*labelled, LabelCustomPositionDescriptor(grabbed.first, 1));
    EXPECT_EQ(2, sink.count("ERROR: no displayed position"));
    // Only custom labels can be modified; the automatic one is refused with a log line.
    view->modifyCustomLabel(LabelCustomPositionDescriptor(automatic, 0), "x", FT_TIMES, BLACK_COLOR, 9);
    EXPECT_EQ(1, sink.count("Try to modify non-custom label "));
    view->removeDisplayedName(*labelled, grabbed);
    EXPECT_TRUE(own->labelizedPositions.empty());
    view->deleteLabelizedView(0);
}

TEST_F(ViewsAtlasTest, ACustomViewsLaterBookmarkGetsAHandPlacedLabelThatGoesWithIt) {
    std::string name = "Testansicht";
    RenderingContext const& ctx = model->ctx;
    UnitRectangle area(ctx.x, ctx.y, ctx.width, ctx.height);
    GenericView custom(*atlas->physical, *atlas->political, sites.yearSites[SLICE], YEAR, &name, &area, ctx.upp);
    // The labelled view is stored under id 4, which the test deletes at the end.
    LabelizedView* labelled = custom.createLabelizedView(*model, 4);
    // The rename updates the string the view points to, so bookmarks tied to viewName follow it.
    EXPECT_TRUE(custom.rename("Umbenannt"));
    EXPECT_EQ("Umbenannt", *custom.viewName);

    UnitVector at = ctx.getCenter();
    // Added after the labelled view exists, so its hand-placed label is made by the update below.
    Site* site = bookmark("Lager", at, custom.viewName);
    custom.updateSitesLabels(sites.yearSites[SLICE], false);
    Label* siteLabel = custom.getObjectLabel(site->id);
    ASSERT_NE(nullptr, siteLabel);
    CustomLabel const* made = nullptr;
    for (Label const* label : custom.labels) {
        auto customLabel = dynamic_cast<CustomLabel const*>(label);
        // The custom label made for the bookmark is the one whose source is the bookmark's label.
        if (customLabel && customLabel->getSourceLabel() == siteLabel) {
            made = customLabel;
        }
    }
    ASSERT_NE(nullptr, made);
    // Beside the site by the label distance in pixels at the view's zoom.
    double offset = (site->size + 1) * labelled->getZoomUpp();
    DisplayedName* shown = labelled->getDisplayedName(made->getId());
    ASSERT_NE(nullptr, shown);
    ASSERT_EQ(1u, shown->labelizedPositions.size());
    EXPECT_DOUBLE_EQ(at.x + offset, shown->labelizedPositions[0].x);
    EXPECT_DOUBLE_EQ(at.y + offset, shown->labelizedPositions[0].y);
    EXPECT_EQ("Lager", made->getText(1.0));
    EXPECT_EQ(CustomSiteLabel::FONT_SIZE, made->getFontSize(1.0));

    // The bookmark leaves the view: no text of it stays behind.
    sites.removeSite(*site);
    // Removing the bookmark takes out its label, its custom label and both positions, with no
    // error logged.
    custom.updateSitesLabels(sites.yearSites[SLICE], false);
    EXPECT_EQ(nullptr, custom.getObjectLabel(site->id));
    EXPECT_EQ(custom.labels.end(), std::find(custom.labels.begin(), custom.labels.end(), made));
    EXPECT_TRUE(shown->labelizedPositions.empty());
    EXPECT_TRUE(made->getCustomDisplayedName()->labelizedPositions.empty());
    EXPECT_EQ(0, sink.count("ERROR"));
    custom.deleteLabelizedView(4);
}

}  // namespace
