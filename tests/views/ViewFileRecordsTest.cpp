// Custom-view files and bookmark records read back against the small atlas:
// a round trip with a custom label, a bookmark and a moved name; damaged and
// hostile inputs, which add only complete, sound records.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/Diagnostics.h"
#include "data/Constants.h"
#include "render/MapModel.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "views/BinaryOrvantisReader.h"
#include "views/BinaryOrvantisWriter.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/Label.h"
#include "views/LabelizedView.h"
#include "views/OrvantisIO.h"
#include "views/OverlayViewManager.h"
#include "views/Site.h"
#include "views/TextOrvantisReader.h"
#include "views/TextOrvantisWriter.h"

namespace {

// Four characters long, so the name's length line is s4; DamagedCustomViewsAddNothing rewrites
// that line to rename a copy.
const char* const VIEW_NAME = "Trip";

// Ids are new on every read: lines of bookmark ids and custom-label ids are
// compared by their form only (a string's length line has the same form).
std::string withoutIds(std::string const& text) {
    // e.g. s4 and s123 both become s#; a lone line custom_105 becomes custom_#.
    std::string out = std::regex_replace(text, std::regex("^s[0-9]+$", std::regex::multiline), "s#");
    return std::regex_replace(out, std::regex("^custom_[0-9]+$", std::regex::multiline), "custom_#");
}

// Counts bookmarks across every century slice of the store.
int sitesIn(CustomSites const& sites) {
    int n = 0;
    for (auto const& slice : sites.yearSites) n += static_cast<int>(slice.size());
    return n;
}

// A writer of the given file version: 2 and later in text, 1 in binary.
std::unique_ptr<OrvantisWriter> writerOf(int version, std::ostream& out) {
    if (version >= 2) return std::make_unique<TextOrvantisWriter>(out);
    return std::make_unique<BinaryOrvantisWriter>(out);
}

// Each line of text, with its newline.
std::vector<std::string> linesOf(std::string const& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line + "\n");
    return lines;
}

std::string joined(std::vector<std::string> const& lines) {
    std::string out;
    for (auto const& l : lines) out += l;
    return out;
}

// A manager over the small atlas, without a worker, and the store its custom
// views' bookmarks go to. Reading measures names again, so the main OpenGL
// context is current.
class ViewFileRecordsTest : public SmallAtlasTest {
protected:
    // Fixed year 1300 and a whole-map view; the manager's bookmarks go into sites.
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        model->ctx.setWholeMapView(1000);
        manager = newManager(sites);
    }
    // Both managers go before the stores they write bookmarks into.
    void TearDown() override {
        manager.reset();
        readManager.reset();
    }

    std::unique_ptr<OverlayViewManager> newManager(CustomSites& store) {
        return std::make_unique<OverlayViewManager>(*atlas->physical, *atlas->political, store, nullptr, false);
    }

    // A custom view of the whole map with a bookmark, a labelled view in
    // which some names are placed, a custom label, a territory name moved by
    // hand and one the user turned into a custom label and moved; returned
    // as the text file the manager saves.
    std::string savedCustomView() {
        // Custom label ids follow this counter; the load test sets 500 and then expects ids
        // beginning custom_5.
        CustomLabel::CustomLabelCounter = 100;
        UnitRectangle area(model->ctx.x, model->ctx.y, model->ctx.width, model->ctx.height);
        // The returned address of the stored name serves as the view's key for addSite and
        // getOrBuildCustomView.
        std::string const* name = manager->createCustomView(1300, VIEW_NAME, area, model->ctx.upp);
        EXPECT_NE(nullptr, name);
        GenericView* view = manager->getOrBuildCustomView(1300, name, area, model->ctx.upp);
        sites.addSite(1300, name, "Home", UnitVector(1234567.891, 4000000.0), SYMBOL_SQUARE, true, 6,
                      OrvantisRGBColor(1.0f, 0.0f, 0.0f));
        // yearSites[13] holds year 1300: slices go by century, as the bookmark tests show with
        // 1500 in slice 15 and 2000 in slice 20.
        view->updateSitesLabels(sites.yearSites[13], false);
        // Handed to the manager as the view-file reader hands over a stored
        // view: the manager deletes it with the others.
        LabelizedView* labelized = new LabelizedView(*view, *model, view->labels);
        labelized->setLabelized(true);
        // registerAlreadyLabelizedView gives the key under which the view keeps the labelled view.
        view->views[manager->registerAlreadyLabelizedView(*view, labelized)] = labelized;
        // Names placed in a row across the middle, far enough apart that
        // their boxes do not meet; the custom label lies below them.
        int placed = 0;
        for (auto const& entry : labelized->getDisplayedNames()) {
            // Ten per row, from 2% to 92% of the width, with rows 5% of the height apart starting
            // 30% down; e.g. placed = 11 sits 12% across and 35% down.
            UnitVector at(area.x + area.width * (0.02 + 0.1 * (placed % 10)), area.y + area.height * (0.3 + 0.05 * (placed / 10)));
            entry.second->labelizedPositions.push_back(at);
            // The third name gets a second copy one unit lower, so a name with two positions is
            // saved too.
            if (++placed == 3) entry.second->labelizedPositions.push_back(UnitVector(at.x, at.y + 1.0));
        }
        EXPECT_GE(placed, 4) << "the small atlas gives the view a few names";
        view->addCustomLabel(nullptr, *labelized, UnitVector(area.x + 5.5, area.y + 7.25), "Here we are", FT_ARIAL,
                             OrvantisRGBColor(0.2f, 0.4f, 0.6f), 17);
        // A territory label placed by hand keeps its own displayed name.
        for (Label* label : view->labels) {
            // The first 't' label that has a displayed name in this view gets a copy of it with
            // one hand-set position.
            if (label->getClassCharIdentifier() == 't') {
                DisplayedName* own = labelized->getDisplayedName(label->getId());
                if (own == nullptr) continue;
                DisplayedName moved(*own);
                moved.labelizedPositions.assign(1, UnitVector(area.x + 300000.0, area.y + area.height * 0.9));
                label->setCustomDisplayedName(moved);
                // Kept so the load test can find the same label by id.
                movedTerritoryId = label->getId();
                break;
            }
        }
        // An automatic name grabbed by the user becomes a custom label, then moves.
        DisplayedName const* grabbed = nullptr;
        for (auto const& entry : labelized->getDisplayedNames()) {
            // The first name that must be labelized and already has a placed copy.
            if (entry.second->label->mustBeLabelized() && !entry.second->labelizedPositions.empty()) {
                grabbed = entry.second;
                break;
            }
        }
        EXPECT_NE(nullptr, grabbed);
        UnitVector p = grabbed->labelizedPositions[0];
        // A point half of grabbed->upp inside the corner of the first copy picks that name. The
        // descriptor returned is what the move below acts on.
        LabelCustomPositionDescriptor d =
            labelized->useDisplayedNameLocations(p.x + grabbed->upp * 0.5, p.y + grabbed->upp * 0.5);
        EXPECT_NE(nullptr, d.first);
        view->moveCustomDisplayedNameLocations(*labelized, d, UnitVector(-2000.0, 3000.0));
        EXPECT_FALSE(movedTerritoryId.empty());

        std::ostringstream out;
        TextOrvantisWriter writer(out);
        // Only the Trip view is saved; savedView keeps the original view for comparisons after
        // loading.
        manager->saveCustomView(VIEW_NAME, writer);
        savedView = view;
        return out.str();
    }

    // Reads text into a fresh manager and store; the reader's result.
    GenericView* load(std::string const& text, bool* failed = nullptr) {
        // The read manager and its store are made once and kept, so repeated loads in one test
        // meet what earlier loads added.
        if (!readManager) readManager = newManager(readSites);
        std::istringstream in(text);
        TextOrvantisReader reader(in);
        // As the tests use it: null when the view was added or the read failed, the view already
        // held when the name is in use.
        GenericView* existing =
            OrvantisIO(2).readGenericView(*readManager, *atlas->physical, *atlas->political, readSites, reader);
        if (failed != nullptr) *failed = reader.hasFailed();
        return existing;
    }
    GenericView* loadedView(std::string const& name = VIEW_NAME) {
        // Null when the read manager holds no view of that name.
        std::string const* address = readManager->getCustomView(name);
        if (address == nullptr) return nullptr;
        return readManager->getOrBuildCustomView(1300, address, UnitRectangle(), 1.0);
    }

    CollectingDiagnosticSink diagnostics;
    CustomSites sites;
    CustomSites readSites;
    std::unique_ptr<MapModel> model;
    std::unique_ptr<OverlayViewManager> manager;
    std::unique_ptr<OverlayViewManager> readManager;
    GenericView* savedView = nullptr;
    std::string movedTerritoryId;
};

TEST_F(ViewFileRecordsTest, CustomViewLoadsBackWithNewIdsAndTheSameContent) {
    std::string saved = savedCustomView();
    // A counter different from the one at save time, so reloaded ids differ from the saved ones
    // and begin with custom_5.
    CustomLabel::CustomLabelCounter = 500;
    bool failed = true;
    // Null here means the view was added, not that a view of that name already existed.
    EXPECT_EQ(nullptr, load(saved, &failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(diagnostics.lines(DiagnosticLevel::Error).empty()) << diagnostics.lines()[0];

    GenericView* view = loadedView();
    ASSERT_NE(nullptr, view);
    ASSERT_EQ(1u, view->views.size());
    ASSERT_EQ(savedView->labels.size(), view->labels.size());
    EXPECT_EQ(1300, view->year);
    EXPECT_TRUE(view->isCustom);

    // The bookmark is new, belongs to the loaded view, and its label refers to it.
    ASSERT_EQ(1u, readSites.yearSites[13].size());
    // The reloaded bookmark sits in the 1300 slice, belongs to the loaded view's name and has a
    // fresh id.
    Site const* site = readSites.yearSites[13][0];
    EXPECT_EQ(view->viewName, site->customView);
    EXPECT_NE(sites.yearSites[13][0]->id, site->id);
    EXPECT_EQ("Home", site->name);
    EXPECT_EQ(SYMBOL_SQUARE, site->symbol);
    EXPECT_EQ(6, site->size);
    ASSERT_EQ(1u, view->sitesLabels.size());
    // The site label map is keyed by the new site, and its label points at that same site.
    EXPECT_EQ(site, view->sitesLabels.begin()->first);
    EXPECT_EQ(site, static_cast<CustomSiteLabel const*>(view->sitesLabels.begin()->second)->getSite());

    // Custom labels get new ids; the labelled view files their names under them.
    LabelizedView* labelized = view->views.begin()->second;
    int customs = 0;
    for (Label* label : view->labels) {
        if (label->getClassCharIdentifier() != 'm') continue;
        ++customs;
        // rfind at position 0 works as a starts-with test.
        EXPECT_EQ(0, std::string(label->getId()).rfind("custom_5", 0)) << label->getId();
        ASSERT_NE(nullptr, label->getCustomDisplayedName());
        EXPECT_NE(nullptr, labelized->getDisplayedName(label->getId()));
        if (label->getText(1.0) == "Here we are") {
            EXPECT_EQ(17, label->getFontSize(1.0));
            EXPECT_EQ(FT_ARIAL, label->getFont());
            EXPECT_EQ(0.4f, label->getColor().green);
        }
    }
    // Two custom labels: the one added and the grabbed name that became custom.
    EXPECT_EQ(2, customs);
    Label* moved = view->getObjectLabel(movedTerritoryId);
    ASSERT_NE(nullptr, moved);
    ASSERT_NE(nullptr, moved->getCustomDisplayedName());
    // The moved territory keeps its hand-set x, 300000 from the area's left edge.
    EXPECT_DOUBLE_EQ(savedView->customViewArea->x + 300000.0,
                     moved->getCustomDisplayedName()->labelizedPositions.at(0).x);

    // Written again, the loaded view gives the same file but for the new ids.
    std::ostringstream again;
    TextOrvantisWriter writer(again);
    readManager->saveCustomView(VIEW_NAME, writer);
    EXPECT_EQ(withoutIds(saved), withoutIds(again.str()));
}

TEST_F(ViewFileRecordsTest, NameInUseAddsNothingAndGivesTheExistingView) {
    std::string saved = savedCustomView();
    ASSERT_EQ(nullptr, load(saved));
    GenericView* first = loadedView();
    int before = sitesIn(readSites);
    bool failed = true;
    // A second load under the same name returns the first view, reports no failure, and leaves no
    // bookmark of its own.
    EXPECT_EQ(first, load(saved, &failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(before, sitesIn(readSites)) << "no bookmark of the refused view stays";
}

TEST_F(ViewFileRecordsTest, CustomViewCutAtEveryByteAddsNothing) {
    std::string saved = savedCustomView();
    // Every prefix, from empty to one byte short, must fail and leave no view and no bookmark.
    // Since readManager is kept, the counts stay zero across all cuts. The full file loads at the
    // end, which shows that the cuts removed real content.
    for (std::size_t cut = 0; cut < saved.size(); ++cut) {
        bool failed = false;
        EXPECT_EQ(nullptr, load(saved.substr(0, cut), &failed));
        ASSERT_TRUE(failed) << "cut at " << cut;
        ASSERT_EQ(nullptr, readManager->getCustomView(VIEW_NAME)) << "cut at " << cut;
        ASSERT_EQ(0, sitesIn(readSites)) << "cut at " << cut;
    }
    EXPECT_EQ(nullptr, load(saved));
    EXPECT_NE(nullptr, loadedView());
}

// A hostile custom view: one line of the saved file replaced. Refused values
// leave the reader in place, so a second view after it in the same stream
// still loads; structural faults stop the stream.
TEST_F(ViewFileRecordsTest, DamagedCustomViewsAddNothing) {
    std::string const saved = savedCustomView();
    std::vector<std::string> const lines = linesOf(saved);
    // The record's head: year, name (2 lines), two switches, zoom, area.
    ASSERT_EQ("i1300\n", lines[0]);
    ASSERT_EQ("o1\n", lines[6]);
    std::size_t firstClass = 0;
    while (firstClass < lines.size() && !std::regex_match(lines[firstClass], std::regex("c[a-z]\n"))) ++firstClass;
    ASSERT_LT(firstClass, lines.size());
    std::size_t labelsList = 0;
    while (!std::regex_match(lines[labelsList], std::regex("l[0-9]+\n")) || labelsList <= 11) ++labelsList;

    struct Damage {
        char const* name;
        std::size_t line;
        std::string replacement;
        bool nextViewLoads;
    };
    // nextViewLoads: a refused value leaves the reader at the next view; a bad length, count or
    // class stops the stream, so the Other view after it is never read.
    std::vector<Damage> const damages = {
        {"year between centuries", 0, "i1250\n", true},
        {"negative year", 0, "i-100\n", true},
        {"year after 2000", 0, "i2100\n", true},
        {"zoom NaN", 5, "dnan\n", true},
        {"zoom beyond the map", 5, "d1e+09\n", true},
        {"area of no width", 9, "d0\n", true},
        {"area off the map", 7, "d-9e+07\n", true},
        {"negative name length", 1, "s-4\n", false},
        {"huge name length", 1, "s2147483647\n", false},
        {"negative list count", labelsList, "l-1\n", false},
        {"huge list count", labelsList, "l16777216\n", false},
        {"label class unknown", firstClass, "cx\n", false},
        {"label face out of range", firstClass + 1, "i6\n", true},
        {"label layer out of range", firstClass + 7, "i16\n", true},
    };
    for (Damage const& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A fresh manager for each case. readSites is kept, hence the count taken before each
        // read.
        readManager.reset();
        std::vector<std::string> changed = lines;
        ASSERT_LT(damage.line, changed.size());
        changed[damage.line] = damage.replacement;
        diagnostics.clear();
        // The damaged view, then a sound one of another name.
        std::string other = std::regex_replace(saved, std::regex("\ns4\nTrip\n"), "\ns5\nOther\n");
        std::istringstream in(joined(changed) + other);
        if (!readManager) readManager = newManager(readSites);
        int sitesBefore = sitesIn(readSites);
        TextOrvantisReader reader(in);
        OrvantisIO io(2);
        EXPECT_EQ(nullptr, io.readGenericView(*readManager, *atlas->physical, *atlas->political, readSites, reader));
        EXPECT_TRUE(reader.hasFailed());
        EXPECT_EQ(nullptr, readManager->getCustomView(VIEW_NAME));
        EXPECT_EQ(sitesBefore, sitesIn(readSites));
        // Exactly one error line per damaged view.
        EXPECT_EQ(1, diagnostics.count("ERROR: "));
        // The second read covers the Other view. Whether it was added is checked by name, since
        // the read returns null in both cases.
        EXPECT_EQ(nullptr, io.readGenericView(*readManager, *atlas->physical, *atlas->political, readSites, reader));
        EXPECT_EQ(damage.nextViewLoads, readManager->getCustomView("Other") != nullptr);
    }
}

// One label whose replacementLabel optional holds another label, nested 100000 deep, followed by
// the text and size of every level. The read must fail and add no view. End calls are left out; in
// text they write nothing, as the encoding table shows.
TEST_F(ViewFileRecordsTest, DeepReplacementChainIsRefused) {
    std::ostringstream out;
    TextOrvantisWriter writer(out);
    writer.writeInt("year", 1300);
    writer.writeString("viewName", VIEW_NAME);
    writer.writeBoolean("registerHolderTerritory", true);
    writer.writeBoolean("isCustom", true);
    writer.writeDouble("customZoomLevel", 1000.0);
    writer.beginWriteOptional("customViewArea", false);
    writer.beginWriteList("sitesLabels", 0);
    writer.beginWriteList("labels", 1);
    int const depth = 100000;
    for (int i = 0; i < depth; ++i) {
        writer.writeString("id", "custom_1");
        writer.writeChar("ClassCharIdentifier", 'm');
        writer.writeFtFontType("font", FT_ARIAL);
        writer.writeOrvantisColor("color", BLACK_COLOR);
        writer.writeLabelsLayer("layer", LABELS_CUSTOM);
        writer.beginWriteOptional("customDisplayedName", false);
        writer.beginWriteOptional("replacementLabel", i + 1 < depth);
    }
    for (int i = 0; i < depth; ++i) {
        writer.writeString("text", "x");
        writer.writeInt("fontSize", 10);
    }
    writer.beginWriteList("views", 0);
    bool failed = false;
    EXPECT_EQ(nullptr, load(out.str(), &failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(nullptr, readManager->getCustomView(VIEW_NAME));
}

// A custom label's colour outside 0..1 is clamped in either encoding: the
// view and the label load, with one warning.
TEST_F(ViewFileRecordsTest, LabelColourOutsideZeroToOneIsClampedInBothEncodings) {
    // Version 2 in text, then 1 in binary, with the same writes.
    for (int version : {2, 1}) {
        SCOPED_TRACE("version " + std::to_string(version));
        std::ostringstream out;
        std::unique_ptr<OrvantisWriter> writer = writerOf(version, out);
        writer->writeInt("year", 1300);
        writer->writeString("viewName", VIEW_NAME);
        writer->writeBoolean("registerHolderTerritory", true);
        writer->writeBoolean("isCustom", true);
        writer->writeDouble("customZoomLevel", 1000.0);
        writer->beginWriteOptional("customViewArea", false);
        writer->endWriteOptional();
        writer->beginWriteList("sitesLabels", 0);
        writer->endWriteList();
        writer->beginWriteList("labels", 1);
        writer->writeString("id", "custom_1");
        writer->writeChar("ClassCharIdentifier", 'm');
        writer->writeFtFontType("font", FT_ARIAL);
        // Components far outside 0..1. Each is clamped to the nearer bound: 1e30 to 1, -1e30 to 0
        // and 3e38 to 1.
        writer->writeOrvantisColor("color", OrvantisRGBColor(1e30f, -1e30f, 3e38f));
        writer->writeLabelsLayer("layer", LABELS_CUSTOM);
        writer->beginWriteOptional("customDisplayedName", false);
        writer->endWriteOptional();
        writer->beginWriteOptional("replacementLabel", false);
        writer->endWriteOptional();
        writer->writeString("text", "x");
        writer->writeInt("fontSize", 10);
        writer->endWriteList();
        writer->beginWriteList("views", 0);
        writer->endWriteList();

        // A new manager each round, so the second round's view of the same name is not in use.
        readManager = newManager(readSites);
        diagnostics.clear();
        std::istringstream in(out.str());
        std::unique_ptr<OrvantisReader> reader;
        if (version >= 2) {
            reader = std::make_unique<TextOrvantisReader>(in);
        } else {
            reader = std::make_unique<BinaryOrvantisReader>(in);
        }
        EXPECT_EQ(nullptr, OrvantisIO(version).readGenericView(*readManager, *atlas->physical, *atlas->political,
                                                                readSites, *reader));
        EXPECT_FALSE(reader->hasFailed());
        GenericView* view = loadedView();
        ASSERT_NE(nullptr, view);
        Label const* custom = nullptr;
        for (Label const* label : view->labels) {
            if (label->getClassCharIdentifier() == 'm') custom = label;
        }
        ASSERT_NE(nullptr, custom);
        EXPECT_EQ(1.0f, custom->getColor().red);
        EXPECT_EQ(0.0f, custom->getColor().green);
        EXPECT_EQ(1.0f, custom->getColor().blue);
        // One warning for the label, although all three components were out of range.
        EXPECT_EQ(1, diagnostics.count("WARNING: Label colour outside 0..1"));
    }
}

// ---------------------------------------------------------------- bookmarks

std::vector<Site*> threeBookmarks(CustomSites& store, std::string const* view) {
    // Four sites: three general ones in years 1500, 0 and 2000, which fall into century slices 15,
    // 0 and 20, and one tied to view. They cover an empty name, a name with a newline, a false
    // arrow switch and an RGBA colour.
    return {store.addSite(1500, nullptr, "Home", UnitVector(1234567.891, 1234567.891), SYMBOL_SQUARE, true, 4,
                          OrvantisRGBColor(1, 0, 0)),
            store.addSite(0, nullptr, "", UnitVector(-5.5, 3e6), SYMBOL_CROSS, false, 9, RGBAColor(0, 1, 0, 0.5f)),
            store.addSite(0, view, "in a view", UnitVector(1, 2), SYMBOL_CIRCLE, true, 4, BLACK_COLOR),
            store.addSite(2000, nullptr, "line\nbreak", UnitVector(2, 3), SYMBOL_TRIANGLE, true, 5, BLACK_COLOR)};
}

// The bookmarks file of three general bookmarks, in one encoding, with the
// offset at which each record ends.
struct BookmarksBytes {
    // The whole file in one encoding.
    std::string bytes;
    // Stream size after each record, in write order.
    std::vector<std::size_t> recordEnds;
};

// Writes each general site with writeSite and notes the stream size after each one, so the tests
// know where every record ends.
BookmarksBytes bookmarksBytes(int version) {
    CustomSites store;
    std::string view = "a view";
    std::vector<Site*> made = threeBookmarks(store, &view);
    BookmarksBytes result;
    std::ostringstream out;
    std::unique_ptr<OrvantisWriter> writer = writerOf(version, out);
    // Century order, as the file is written.
    for (Site* site : {made[1], made[0], made[3]}) {
        OrvantisIO(version).writeSite(*writer, *site);
        result.recordEnds.push_back(out.str().size());
    }
    result.bytes = out.str();
    return result;
}

std::unique_ptr<OrvantisReader> readerFor(int version, std::istream& in) {
    if (version >= 2) return std::make_unique<TextOrvantisReader>(in);
    return std::make_unique<BinaryOrvantisReader>(in);
}

TEST(BookmarkRecordsTest, GeneralBookmarksAreWrittenByCenturyAndReadWithNewIds) {
    CollectingDiagnosticSink diagnostics;
    CustomSites store;
    std::string view = "a view";
    threeBookmarks(store, &view);
    std::ostringstream out;
    TextOrvantisWriter writer(out);
    OrvantisIO(2).writeGeneralCustomSites(writer, store);
    // writeGeneralCustomSites gives the same records as writeSite in century order, ids aside.
    EXPECT_EQ(withoutIds(bookmarksBytes(2).bytes), withoutIds(out.str()));
    // The record of the example: 16 lines.
    EXPECT_NE(std::string::npos, out.str().find("\ns4\nHome\ni1500\no0\nd1.23457e+06\nd1.23457e+06\ni2\nb1\ni4\n"
                                                 "w3\n1\n0\n0\nf-1\n"));

    CustomSites loaded;
    std::istringstream in(out.str());
    TextOrvantisReader reader(in);
    OrvantisIO(2).readGeneralCustomSites(reader, loaded);
    EXPECT_FALSE(reader.hasFailed());
    ASSERT_EQ(1u, loaded.yearSites[0].size());
    ASSERT_EQ(1u, loaded.yearSites[15].size());
    ASSERT_EQ(1u, loaded.yearSites[20].size());
    EXPECT_EQ("line\nbreak", loaded.yearSites[20][0]->name);
    EXPECT_EQ("", loaded.yearSites[0][0]->name);
    EXPECT_EQ(nullptr, loaded.yearSites[0][0]->customView);
    EXPECT_EQ(SYMBOL_CROSS, loaded.yearSites[0][0]->symbol);
    EXPECT_FALSE(loaded.yearSites[0][0]->drawArrow);
    // The text file rounds 1234567.891 to 1234570.
    EXPECT_EQ(1234570.0, loaded.yearSites[15][0]->location.x);
    EXPECT_NE(store.yearSites[15][0]->id, loaded.yearSites[15][0]->id);
    EXPECT_TRUE(diagnostics.lines().empty());
}

// Binary version 1 keeps the exact location. The symbol read back is SYMBOL_BORDERED_CIRCLE, not
// the square it was written with, and the colour is CUSTOM_SITE_COLOR's.
TEST(BookmarkRecordsTest, VersionOneRecordsTakeTheDefaultLook) {
    BookmarksBytes file = bookmarksBytes(1);
    CustomSites loaded;
    std::istringstream in(file.bytes);
    BinaryOrvantisReader reader(in);
    OrvantisIO(1).readGeneralCustomSites(reader, loaded);
    EXPECT_FALSE(reader.hasFailed());
    ASSERT_EQ(1u, loaded.yearSites[15].size());
    Site const* home = loaded.yearSites[15][0];
    EXPECT_EQ(1234567.891, home->location.x);
    EXPECT_EQ(SYMBOL_BORDERED_CIRCLE, home->symbol);
    EXPECT_EQ(4, home->size);
    EXPECT_EQ(CUSTOM_SITE_COLOR.red, home->color.red);
}

TEST(BookmarkRecordsTest, FileCutAtEveryByteAddsOnlyCompleteRecords) {
    CollectingDiagnosticSink diagnostics;
    for (int version : {2, 1}) {
        BookmarksBytes file = bookmarksBytes(version);
        for (std::size_t cut = 0; cut <= file.bytes.size(); ++cut) {
            SCOPED_TRACE("version " + std::to_string(version) + ", cut at " + std::to_string(cut));
            std::size_t complete = 0;
            while (complete < file.recordEnds.size() && file.recordEnds[complete] <= cut) ++complete;
            // The read fails unless the cut falls at 0 or on a record end, where the reader simply
            // finds no further record.
            bool atBoundary = cut == 0 || (complete > 0 && file.recordEnds[complete - 1] == cut);
            CustomSites loaded;
            std::istringstream in(file.bytes.substr(0, cut));
            auto reader = readerFor(version, in);
            OrvantisIO(version).readGeneralCustomSites(*reader, loaded);
            ASSERT_EQ(complete, static_cast<std::size_t>(sitesIn(loaded)));
            ASSERT_EQ(!atBoundary, reader->hasFailed());
        }
    }
}

// The middle one of three records damaged: a refused value drops it alone,
// a structural fault drops it and everything after it.
TEST(BookmarkRecordsTest, DamagedRecordIsDroppedWhole) {
    CollectingDiagnosticSink diagnostics;
    BookmarksBytes text = bookmarksBytes(2);
    std::vector<std::string> lines = linesOf(text.bytes);
    // The second record starts after the 16 lines of the first.
    std::size_t second = 16;
    ASSERT_EQ("i1500\n", lines[second + 4]);
    struct Damage {
        char const* name;
        std::size_t line;
        std::string replacement;
        int kept;
    };
    // kept 2 means the refused middle record alone was dropped; kept 1 means reading stopped after
    // the first record. Sizes 3 and 31 are both refused.
    std::vector<Damage> const damages = {
        {"year between centuries", second + 4, "i1550\n", 2},
        {"year before 0", second + 4, "i-100\n", 2},
        {"location NaN", second + 6, "dnan\n", 2},
        {"location infinite", second + 7, "dinf\n", 2},
        {"symbol out of range", second + 8, "i5\n", 2},
        {"boolean 7", second + 9, "b7\n", 2},
        {"symbol size below the dialog's", second + 10, "i3\n", 2},
        {"symbol size above the dialog's", second + 10, "i31\n", 2},
        {"negative name length", second + 2, "s-4\n", 1},
        {"huge name length", second + 2, "s99999999\n", 1},
        {"name longer than the file", second + 2, "s4000\n", 1},
        {"not a number", second + 10, "ifour\n", 1},
    };
    for (Damage const& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::vector<std::string> changed = lines;
        changed[damage.line] = damage.replacement;
        CustomSites loaded;
        std::istringstream in(joined(changed));
        TextOrvantisReader reader(in);
        diagnostics.clear();
        OrvantisIO(2).readGeneralCustomSites(reader, loaded);
        EXPECT_TRUE(reader.hasFailed());
        EXPECT_EQ(damage.kept, sitesIn(loaded));
        // One error line per damaged record, whichever way it was dropped.
        EXPECT_EQ(1, diagnostics.count("ERROR: Damaged bookmark record"));
        EXPECT_EQ(1u, loaded.yearSites[0].size()) << "the first record stays";
    }
}

}  // namespace
