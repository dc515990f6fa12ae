/*
 * Checks how views turn political territories into labels, how displayed names scale, how custom
 * labels are numbered and chained, and how the bookmark store assigns ids, hit-tests, moves,
 * removes and notifies. The fixture builds territories by hand, with their names kept in a shared
 * text table, and feeds them to a GenericView one visit at a time. It then inspects view.labels
 * and the warning lines collected by its sink. The last test runs a worker thread that reads a
 * bookmark's labelled point while the main thread keeps moving the bookmark.
 */
#include <gtest/gtest.h>

#include <memory>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <geos/geom/Coordinate.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/Point.h>

#include "core/Texts.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/LongName.h"
#include "data/Observer.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/PoliticalTerritoryLabel.h"
#include "views/Site.h"

namespace {

// Colours are compared channel by channel, because the tests only need red, green and blue to
// match.
bool sameColour(OrvantisRGBColor const& a, OrvantisRGBColor const& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A label text as drawn: split on two lines when the name is long enough.
std::string drawnForm(std::string const& text) {
    // A null result means the text was not split, so the text is kept as it is; otherwise the
    // unique_ptr deletes the returned split copy.
    std::unique_ptr<std::string> split(Name::createWellSizedMultineText(text));
    return split ? *split : text;
}

// The point comes from the shared default factory and is returned as a raw pointer, which callers
// pass straight to setLabelingGeometry.
geos::geom::Geometry* pointAt(double x, double y) {
    return geos::geom::GeometryFactory::getDefaultInstance()->createPoint(geos::geom::Coordinate(x, y));
}

// Territories built by hand with names of the year 1300 (language 2), and a
// view of that year that is visited territory by territory.
class HandBuiltTerritories : public ::testing::Test {
protected:
    void SetUp() override {
        initTexts();
        // Each name() call appends two entries, so the 63 free slots after slot 0 hold 31 name
        // pairs before the vector would have to move its entries.
        texts.reserve(64);  // names point into the table
        // Slot 0 stays empty, so the first pair built lands at indexes 1 and 2.
        texts.resize(1);
        // Matches the default year of entity() and of the provinces built in the tests.
        view.year = 1300;
    }
    // The names table points into texts, which dies with the fixture, so the table is cleared
    // before the next test.
    void TearDown() override { Name::setNames(nullptr, 0); }

    // Appends a short text and a long text, registers the whole table again, and returns a
    // LongName whose short form is the ShortName just made; the fixture keeps both objects.
    // Example: on the first call texts grows from 1 to 3 entries, so the short name uses index 1
    // and the long name uses index 2.
    LongName* name(std::string const& shortText, std::string const& longText) {
        texts.push_back(NameText());
        texts.back().setText(shortText, 2, shortText, shortText);
        texts.push_back(NameText());
        texts.back().setText(longText, 2, longText, longText);
        // Registered again after every append, with the current size, so the new indexes are in
        // range.
        Name::setNames(texts.data(), int(texts.size()));
        int shortIndex = int(texts.size()) - 2;
        shorts.emplace_back(new ShortName(shortIndex, 2));
        longs.emplace_back(new LongName(shortIndex + 1, 2, shorts.back().get()));
        return longs.back().get();
    }

    // An entity territory of the year with a labelling geometry, named unless the name is empty.
    DefinedEntityTerritory* entity(PoliticalEntity& owner, std::string const& shortText, int year = 1300) {
        auto* territory = new DefinedEntityTerritory(year, owner, -2);
        // Both the territory and its held territory get a point at the origin, so each of them can
        // be labelled.
        territory->setLabelingGeometry(pointAt(0, 0));
        territory->getHoldedTerritory()->setLabelingGeometry(pointAt(0, 0));
        // An empty text leaves the territory unnamed, which is the case where the view warns and
        // skips it.
        if (!shortText.empty()) {
            territory->addName(2, name(shortText, "Reich " + shortText));
        }
        return territory;
    }

    std::vector<std::string> labelIds() const {
        std::vector<std::string> ids;
        for (Label const* label : view.labels) {
            ids.push_back(label->getId());
        }
        return ids;
    }

    // texts is the storage that Name::setNames points at; shorts and longs own the name objects
    // handed to territories.
    std::vector<NameText> texts;
    std::vector<std::unique_ptr<ShortName>> shorts;
    std::vector<std::unique_ptr<LongName>> longs;
    GenericView view;
    // Collects the diagnostic lines written while the fixture lives; tests count the lines that
    // match a given text, which can be just the opening part of a line.
    CollectingDiagnosticSink sink;
};

TEST_F(HandBuiltTerritories, TerritoryLabelsTakeTheirKindsLayerFaceColourAndTexts) {
    PoliticalEntity owner(1);
    DefinedEntityTerritory* territory = entity(owner, "Ostmark");
    // One visit of a named entity territory yields exactly one label, and that label carries the
    // territory's id.
    view.visitEntityTerritory(*territory);
    ASSERT_EQ(1u, view.labels.size());
    Label const& label = *view.labels[0];
    EXPECT_EQ(territory->getId(), label.getId());
    EXPECT_EQ(LABELS_SCOUNTRIES, label.getLayer());
    EXPECT_EQ(FT_ARIAL_BOLD, label.getFont());
    EXPECT_TRUE(sameColour(BLACK_COLOR, label.getColor()));
    // The short name is returned whatever the argument to getText is, here anywhere from 200 to
    // 9000.
    EXPECT_EQ("Ostmark", label.getText(200));
    EXPECT_EQ("Ostmark", label.getText(9000));
    EXPECT_EQ(drawnForm("Reich Ostmark"), label.getLongText());
    EXPECT_EQ(SOVEREIGN_STATE_TEXT, label.getLabelTypeDescription());
    EXPECT_EQ(LAYER_SOVEREIGN_BORDERS, label.labelizedLayer());
    EXPECT_EQ(-1, label.getFeatureDistance(1000, FONT_SIZE_MEDIUM));

    // The held sovereign part: "(to <name>)", split on two lines when long enough.
    PoliticalTerritoryLabel held(*territory->getHoldedSovereignEntityTerritory());
    // The held part goes to its own layer and is described as dependent; both its short and long
    // texts are wrapped in parentheses after TO_TEXT.
    EXPECT_EQ(LABELS_HSCOUNTRIES, held.getLayer());
    EXPECT_EQ(DEPENDENT_STATE_TEXT, held.getLabelTypeDescription());
    EXPECT_EQ(drawnForm("(" + TO_TEXT + " Ostmark)"), held.getText(1.0));
    EXPECT_EQ(drawnForm("(" + TO_TEXT + " Reich Ostmark)"), held.getLongText());

    // A long name is split once, at construction; a short one keeps no override.
    PoliticalEntity other(2);
    DefinedEntityTerritory* longNamed = entity(other, "Grosses Reich am Meer");
    // This label is built directly rather than through a visit, so the split happens in this
    // constructor.
    PoliticalTerritoryLabel longLabel(longNamed, FT_ARIAL_BOLD, BLACK_COLOR, LABELS_SCOUNTRIES);
    std::unique_ptr<std::string> twoLines(Name::createWellSizedMultineText("Grosses Reich am Meer"));
    ASSERT_TRUE(twoLines);
    EXPECT_EQ(*twoLines, longLabel.getText(1.0));
    // The newline confirms that the name really was split rather than copied.
    EXPECT_NE(std::string::npos, longLabel.getText(1.0).find('\n'));
    // The label from the visit is cast back to its concrete type; its short name needed no split,
    // so no override was stored.
    EXPECT_EQ(nullptr, static_cast<PoliticalTerritoryLabel const&>(label).getTextOverride());
}

TEST_F(HandBuiltTerritories, UnnamedTerritoryAndHolderWithoutTerritoryMakeNoLabelAndWarn) {
    PoliticalEntity unnamed(1), owner(2), holder(3);
    // An unnamed territory yields no label and exactly one warning.
    view.visitEntityTerritory(*entity(unnamed, ""));
    EXPECT_TRUE(view.labels.empty());
    EXPECT_EQ(1, sink.count("WARNING: territory without a default name"));

    // The holder's territory lies in another century: it has none in 1300.
    DefinedEntityTerritory* ownerTerritory = entity(owner, "Ostmark");
    DefinedEntityTerritory* elsewhere = entity(holder, "Westmark", 1200);
    // The holder territory passed here is one dated 1200.
    auto* held = new ProvinceTerritory(1300, owner, 1, *ownerTerritory, nullptr, elsewhere, nullptr, nullptr);
    view.visitProvinceTerritory(*held);
    EXPECT_TRUE(view.labels.empty());
    // The warning names the province by its id, and nothing is labelled.
    EXPECT_EQ(1, sink.count("WARNING: holder of province " + held->getId()));
}

TEST_F(HandBuiltTerritories, ProvincesGetOwnLabelsNoneOrStandInForTheirHolder) {
    PoliticalEntity owner(1), holder(2);
    DefinedEntityTerritory* ownerTerritory = entity(owner, "Ostmark");
    DefinedEntityTerritory* holderTerritory = entity(holder, "Westmark");
    view.visitEntityTerritory(*ownerTerritory);
    view.visitEntityTerritory(*holderTerritory);
    // With this flag set, a third visit of the same holder territory gives a label in the holder
    // layer; the two earlier visits gave ordinary labels.
    view.registerHolderTerritory = true;
    view.visitEntityTerritory(*holderTerritory);
    ASSERT_EQ(3u, view.labels.size());
    Label* holderLabel = view.labels[2];
    EXPECT_EQ(LABELS_HCOUNTRIES, holderLabel->getLayer());

    // ownName has a name of its own and ownersName has none, while heldFirst and heldSecond share
    // holderTerritory as their holder.
    auto* ownName = new ProvinceTerritory(1300, owner, 0, *ownerTerritory, nullptr, nullptr, nullptr, nullptr);
    ownName->addName(2, name("Suedgau", "Gau Suedgau"));
    ownName->setLabelingGeometry(pointAt(1, 1));
    auto* ownersName = new ProvinceTerritory(1300, owner, 1, *ownerTerritory, nullptr, nullptr, nullptr, nullptr);
    auto* heldFirst = new ProvinceTerritory(1300, owner, 2, *ownerTerritory, nullptr, holderTerritory, nullptr, nullptr);
    auto* heldSecond = new ProvinceTerritory(1300, owner, 3, *ownerTerritory, nullptr, holderTerritory, nullptr, nullptr);
    for (ProvinceTerritory* p : {ownName, ownersName, heldFirst, heldSecond}) {
        view.visitProvinceTerritory(*p);
    }
    // Only ownName adds a label. ownersName adds none, and the two held provinces become
    // replacements on the holder label instead of entries in view.labels.
    ASSERT_EQ(4u, view.labels.size());
    EXPECT_EQ(ownName->getId(), view.labels[3]->getId());
    EXPECT_EQ(LABELS_PROVINCES, view.labels[3]->getLayer());
    ASSERT_NE(nullptr, holderLabel->getReplacementLabel());
    // The later held province wins: heldSecond replaces heldFirst, and the clash is logged once.
    EXPECT_EQ(heldSecond->getId(), holderLabel->getReplacementLabel()->getId());
    EXPECT_EQ(1, sink.count("Label requiring replacement label already have one: "));
    EXPECT_EQ(nullptr, view.getObjectLabel(heldSecond->getId()));  // replacements are not searched
}

TEST(DisplayedNameTest, DrawnSizeScalesTheBaseSizeByMode) {
    struct Case {
        int base;
        int small, medium, big;
    } const cases[] = {{10, 8, 13, 18}, {11, 8, 14, 19}, {12, 9, 15, 21}, {14, 11, 18, 25}};
    // Each row pins a base size and its drawn sizes in the three modes, for example base 11 giving
    // 8, 14 and 19; any change to the scaling or its rounding must keep all four rows.
    for (Case const& c : cases) {
        EXPECT_EQ(c.small, DisplayedName::scaledFontSize(c.base, FONT_SIZE_SMALL)) << c.base;
        EXPECT_EQ(c.medium, DisplayedName::scaledFontSize(c.base, FONT_SIZE_MEDIUM)) << c.base;
        EXPECT_EQ(c.big, DisplayedName::scaledFontSize(c.base, FONT_SIZE_BIG)) << c.base;
    }
}

TEST(CustomLabelTest, IdsAreUniqueInARunAndChainsAreDeletedFromTheirHead) {
    // Ids are "custom_" followed by a number that grows by one per call, so the number starts at
    // offset 7.
    std::string first = CustomLabel::getNextCustomLabelId();
    std::string second = CustomLabel::getNextCustomLabelId();
    EXPECT_EQ(0u, first.find("custom_"));
    EXPECT_EQ(std::stoi(first.substr(7)) + 1, std::stoi(second.substr(7)));

    // Three labels chained by replacement go with the head (checked by the sanitizer run).
    auto* head = new CustomLabel("a", FT_ARIAL, BLACK_COLOR, LABELS_CUSTOM, nullptr, "a", 10);
    auto* middle = new CustomLabel("b", FT_ARIAL, BLACK_COLOR, LABELS_CUSTOM, nullptr, "b", 10);
    // head holds middle, and middle holds the third label, so deleting head alone has to release
    // the whole chain.
    middle->setReplacementLabel(new CustomLabel("c", FT_ARIAL, BLACK_COLOR, LABELS_CUSTOM, nullptr, "c", 10));
    head->setReplacementLabel(middle);
    EXPECT_EQ("c", std::string(head->getReplacementLabel()->getReplacementLabel()->getId()));
    delete head;
}

// Records the aspects a bookmark store sends.
struct AspectLog : Observer {
    // Only the aspect id is kept, in arrival order; the sender is ignored.
    void update(Observable*, ChangedAspect const* aspect) override { aspects.push_back(aspect->id); }
    std::vector<int> aspects;
};

TEST(CustomSitesTest, IdsHitTestRemovalMovesAndNotifications) {
    CustomSites sites;
    AspectLog log;
    log.observe(sites);
    CollectingDiagnosticSink sink;
    // Site ids come from a global counter, so the expected ids are computed from its value before
    // the adds rather than written as fixed strings.
    int next = Site::SitesCounter;
    Site* a = sites.addSite(1300, nullptr, "A", UnitVector(0, 0), SYMBOL_SQUARE, true, 10, BLACK_COLOR);
    Site* b = sites.addSite(1300, nullptr, "B", UnitVector(0, 0), SYMBOL_CROSS, true, 10, BLACK_COLOR);
    // With notifyAdded off, C is still added and takes the next id but sends nothing, so the log
    // holds only the two entries for A and B.
    sites.notifyAdded = false;
    Site* c = sites.addSite(1350, nullptr, "C", UnitVector(100, 0), SYMBOL_CIRCLE, true, 10, BLACK_COLOR);
    sites.notifyAdded = true;
    EXPECT_EQ("s" + std::to_string(next), a->id);
    EXPECT_EQ("s" + std::to_string(next + 2), c->id);
    EXPECT_EQ((std::vector<int>{40, 40}), log.aspects);
    // A year with no century slice returns null and writes one error line.
    EXPECT_EQ(nullptr, sites.addSite(2100, nullptr, "", UnitVector(), SYMBOL_CROSS, true, 4, BLACK_COLOR));
    EXPECT_EQ(1, sink.count("ERROR: no century for a bookmark of year 2100"));
    // Cleared so that the later ERROR count only sees the index errors.
    sink.clear();

    // Hit test at upp 10: radius 100 map units, the first added wins, the edge is outside.
    struct Case {
        UnitVector point;
        int index;
    } const cases[] = {{UnitVector(0, 0), 0}, {UnitVector(99.9, 0), 0}, {UnitVector(0, 100), -1},
                       {UnitVector(150, 0), 2}};
    // (150, 0) is 50 units from C, which sits in the same slice at index 2 even though it is dated
    // 1350.
    for (Case const& hit : cases) {
        EXPECT_EQ(hit.index, sites.findYearSiteIndex(1300, hit.point, 10.0)) << hit.point.x << "," << hit.point.y;
    }

    // Every index is checked: outside the slice nothing happens but an error line.
    sites.removeSite(1300, 3);
    sites.removeSite(1300, -1);
    sites.moveYearSite(1300, 7, UnitVector(1, 1), true);
    EXPECT_EQ(3, sink.count("ERROR: "));
    // Slice 13 is where the year-1300 and year-1350 bookmarks are kept, and it still holds all
    // three.
    EXPECT_EQ(3u, sites.yearSites[13].size());

    // With false the point is set, so b goes to (5, 5); with true the offset is added, which takes
    // b to (10, 10).
    sites.moveYearSite(1300, 1, UnitVector(5, 5), false);
    EXPECT_DOUBLE_EQ(5.0, b->location.x);
    sites.moveYearSite(1300, 1, UnitVector(5, 5), true);
    EXPECT_DOUBLE_EQ(10.0, b->location.y);
    EXPECT_EQ(sites.getSiteFromId(1300, b->id), b);
    // Removing index 0 moves b to the front and keeps a in the removed list, where a lookup by id
    // no longer finds it.
    sites.removeSite(1300, 0);
    EXPECT_EQ(b, sites.yearSites[13][0]);
    EXPECT_EQ(a, sites.removedYearSites[13].back());
    EXPECT_EQ(nullptr, sites.getSiteFromId(1300, a->id));
    sites.notifyRemoved = false;
    sites.removeSite(*b);
    // Between them, the six calls after the adds put just two more aspects into the log.
    EXPECT_EQ((std::vector<int>{40, 40, 42, 41}), log.aspects);
}

// The labelling worker reads a bookmark's point through its label while a drag
// on the GUI thread replaces it: every point read is whole and is one the
// bookmark was at (a ThreadSanitizer build also checks the pointer itself).
TEST(CustomSitesTest, PointReadByTheWorkerWhileADragMovesTheBookmark) {
    CustomSites sites;
    Site* site = sites.addSite(1300, nullptr, "A", UnitVector(0, 0), SYMBOL_SQUARE, true, 4, BLACK_COLOR);
    CustomSiteLabel label(site, FT_ARIAL, BLACK_COLOR, LABELS_CUSTOM_SITES);
    const int moves = 2000;
    std::atomic<bool> dragging(true);
    std::atomic<int> wrongPoints(0);
    // The worker loops until the drag ends and counts reads that are null, lie outside 0 to moves,
    // or have x different from y. Every point written has equal coordinates, so a mismatch would
    // mean a point that was never written.
    std::thread worker([&] {
        while (dragging.load()) {
            auto const* point = dynamic_cast<geos::geom::Point const*>(label.getLabelizedGeometry());
            double x = point ? point->getX() : -1.0;
            wrongPoints += !(point && x >= 0 && x <= moves && x == point->getY());
        }
    });
    for (int i = 1; i <= moves; ++i) {
        // Odd steps set the point to (1, 1) through moveYearSite and even steps set it to (i, i)
        // through updateSite, so both write paths race the reader.
        if (i % 2) {
            sites.moveYearSite(1300, 0, UnitVector(1, 1), false);
        } else {
            UnitVector at(i, i);
            sites.updateSite(1300, 0, nullptr, &at);
        }
    }
    dragging = false;
    worker.join();
    // Replaced points are released only after the join, when the worker can no longer be holding
    // one.
    sites.releaseReplacedPoints();
    EXPECT_EQ(0, wrongPoints.load());
    auto const* last = dynamic_cast<geos::geom::Point const*>(label.getLabelizedGeometry());
    ASSERT_NE(nullptr, last);
    // The last step, i = 2000, is even, so the final point is (2000, 2000).
    EXPECT_DOUBLE_EQ(moves, last->getX());
}

}  // namespace
