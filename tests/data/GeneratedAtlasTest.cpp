/*
 * Tests the atlases that the build generates under TAMBERIN_TEST_DATA, falling back to "testdata"
 * when that is unset. Each test first asserts that the atlas file is there, with a hint when it is
 * not. It then loads the atlas the way start-up does through StartedAtlas, reads the geometry of
 * one or more years and checks the model. LabellingCheck walks the political territories as a
 * PoliticalDataVisitor and gathers the ids of named territories that have no labelling geometry. A
 * CollectingDiagnosticSink that exists for the whole test holds the messages. The tests compare
 * those messages as text: empty for the small atlas, and specific lines for the faulty one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <geos/geom/Geometry.h>
#include <geos/geom/Point.h>

#include "AtlasSession.h"
#include "core/Texts.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/Name.h"
#include "data/NameNormalizer.h"
#include "data/PhysicalData.h"
#include "data/LabelizedSea.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/SpatialiteReader.h"
#include "data/YearCity.h"
#include "tests/support/CollectingDiagnosticSink.h"

using ::testing::HasSubstr;

namespace {

// With TAMBERIN_TEST_DATA unset, testAtlasDirectory("small") is "testdata/small", which is
// relative to the working directory.
std::string testAtlasDirectory(const char* name) {
    const char* root = std::getenv("TAMBERIN_TEST_DATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

std::string testAtlas(const char* name) {
    // For example "testdata/small/tamberin_de".
    return testAtlasDirectory(name) + "/tamberin_de";
}

// Whether the generated test atlas is there, with what to do when it is not.
::testing::AssertionResult generatedAtlasExists(const char* name) {
    // The check is only that the file opens for reading; its content is not examined.
    if (std::ifstream(testAtlas(name)).good()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "missing test atlas " << testAtlas(name)
           << (std::getenv("TAMBERIN_TEST_DATA") ? "" : " (TAMBERIN_TEST_DATA is not set: run the tests through ctest)")
           << ": build the target test_atlases (cmake --build build --target test_atlases)";
}

// The collected lines as they would read on the standard error stream.
std::string text(CollectingDiagnosticSink const& sink) {
    std::string all;
    // Every line gets a trailing newline, so a sink with no lines gives "", which the tests
    // compare against.
    for (std::string const& line : sink.lines()) all += line + "\n";
    return all;
}

// An atlas read the way the atlas reads it at start-up.
struct StartedAtlas {
    // Follows the start-up order: texts are initialised before the base data is loaded, and the
    // data pointers are taken only after loading.
    explicit StartedAtlas(std::string const& directory) : session(directory) {
        initTexts();
        session.loadBaseData();
        political = &session.getPoliticalData();
        physical = &session.getPhysicalData();
    }
    AtlasSession session;
    PoliticalData* political;
    PhysicalData* physical;
};

// Every named province and entity territory must carry a labelling geometry.
struct LabellingCheck : PoliticalDataVisitor {
    // Counts every territory it checks. A named territory without GEOS geometry adds its id and a
    // space, so an empty string means nothing is missing.
    void check(PoliticalTerritory const& t) {
        ++visited;
        if (t.hasDefaultName() && !t.getGeosGeometry()) missing += t.getId() + " ";
    }
    void visitProvinceTerritory(ProvinceTerritory const& t) override { check(t); }
    void visitDioceseTerritory(DioceseTerritory const& t) override { check(t); }
    void visitEntityTerritory(DefinedEntityTerritory const& t) override {
        // a dependent state is labelled on its holder part
        if (t.getEntityType() == ENTITY_TYPE_DEPENDENT) {
            ++visited;
            // For a dependent state, the geometry checked is that of its held territory, not its
            // own.
            if (t.hasDefaultName() && !t.getHoldedTerritory()->getGeosGeometry()) missing += t.getId() + " ";
        } else {
            check(t);
        }
    }
    // These kinds are neither counted nor checked.
    void visitPeopleTerritory(PeopleTerritory const&) override {}
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    int visited = 0;
    std::string missing;
};

TEST(GeneratedAtlas, SmallAtlasLoadsCleanlyForEveryCentury) {
    ASSERT_TRUE(generatedAtlasExists("small"));
    // The sink is created before the atlas, so its lifetime covers the whole load and every year
    // read below.
    CollectingDiagnosticSink sink;
    StartedAtlas atlas(testAtlasDirectory("small"));
    PoliticalData& political = *atlas.political;
    // 21 centuries: 0, 100, …, 2000.
    for (int year = 0; year <= 2000; year += 100) {
        political.readGeometryDataFromDB(year, true);
        // A fresh check for each year keeps visited and missing per year.
        LabellingCheck check;
        // Each political level is visited in turn, so every territory of the year passes through
        // the check.
        for (int level : {2, 3, 1}) political.visitPoliticalTerritories(year, check, level);
        EXPECT_GT(check.visited, 0) << year;
        EXPECT_EQ("", check.missing) << year;
        // Each year must have a sea list, and each sea in it a default name.
        ASSERT_NE(nullptr, atlas.physical->getLabelizedSeas(year));
        for (LabelizedSea* sea : *atlas.physical->getLabelizedSeas(year)) {
            EXPECT_NE(nullptr, sea->getDefaultName()) << sea->getId();
        }
    }
    // Not a single diagnostic over all 21 years.
    EXPECT_EQ("", text(sink));
}

TEST(GeneratedAtlas, ProvincesAreFoundAtTheirOwnPoints) {
    ASSERT_TRUE(generatedAtlasExists("small"));
    StartedAtlas atlas(testAtlasDirectory("small"));
    PoliticalData& political = *atlas.political;
    political.readGeometryDataFromDB(1300, false);
    int checked = 0;
    for (PoliticalEntity* entity : political.getEntities()) {
        auto* state = dynamic_cast<DefinedEntityTerritory*>(entity->getMainTerritory(1300));
        // Entities whose 1300 main territory is absent or not a defined state are skipped.
        if (!state) continue;
        for (ProvinceTerritory* province : state->getProvinces()) {
            ASSERT_NE(nullptr, province->getGeometry()) << province->getId();
            // The interior point is returned as a new object, which the unique_ptr frees.
            std::unique_ptr<geos::geom::Point> inside(province->getGeometry()->getInteriorPoint());
            PoliticalTerritory* found = political.findPoliticalTerritory(1300, inside->getX(), inside->getY());
            // a point inside may lie on a shared border at 6 significant digits; most must match
            checked += found == province;
        }
    }
    // At least 11 provinces must be found at their own point, not all of them.
    EXPECT_GT(checked, 10);
}

// The start-up takes the possible dependencies from the territories it read;
// they must be the distinct pairs the reader's statement selects from the
// whole table, on the sample atlas, the small one and the faulty one.
TEST(GeneratedAtlas, PossibleDependenciesOfTheModelAreTheTablesPairs) {
    // The sample atlas is given by a build-time path; the other two sit under the test data
    // directory.
    for (std::string const& directory :
         {std::string(TESTS_DATA_SAMPLE_ATLAS_DIR), testAtlasDirectory("small"), testAtlasDirectory("faulty")}) {
        SCOPED_TRACE(directory);
        // Asserted directly, without generatedAtlasExists, so a missing file gives no build hint
        // here.
        ASSERT_TRUE(std::ifstream(directory + "/tamberin_de").good());
        StartedAtlas atlas(directory);
        std::vector<std::pair<int, int>> selected;
        atlas.session.getReader().getAllPossibleDependencies(selected);
        std::set<std::pair<int, int>> distinct(selected.begin(), selected.end());
        // Equal sizes mean the reader's list has no duplicate pair.
        EXPECT_EQ(selected.size(), distinct.size());
        EXPECT_GE(distinct.size(), 4u);
        std::vector<std::pair<int, int>> derived;
        atlas.political->getAllPossibleDependencies(derived);
        // A std::set iterates in ascending pair order, first by the first member and then by the
        // second. For example, {(3,1),(1,2)} gives [(1,2),(3,1)], so the model must give the same
        // pairs in that same order.
        std::vector<std::pair<int, int>> ascending(distinct.begin(), distinct.end());
        EXPECT_EQ(ascending, derived);
    }
}

TEST(GeneratedAtlas, FaultyRowsAreReportedAndSkipped) {
    ASSERT_TRUE(generatedAtlasExists("faulty"));
    CollectingDiagnosticSink sink;
    StartedAtlas atlas(testAtlasDirectory("faulty"));
    // One faulty year is enough; each expected message names year 1000.
    atlas.political->readGeometryDataFromDB(1000, false);
    std::string errors = text(sink);
    EXPECT_THAT(errors, HasSubstr("Problem with year 1000: holder diocese territory not found for id=-1 num:0"));
    EXPECT_THAT(errors, HasSubstr("Problem with year 1000: diocese territory not found for id=9000 num:7"));
    EXPECT_THAT(errors, HasSubstr("not found, id=9999 num:-2 level:1"));
    EXPECT_THAT(errors, HasSubstr("not found, id=9000 num:42 level:2"));
    EXPECT_THAT(errors, HasSubstr("Problem when loading city name: City 900002 is missing!"));
    EXPECT_THAT(errors, HasSubstr("WARNING: NULL fuzzy border in year 1000, skip it!"));

    // The entity with id 9000 must still load as a defined state, even though rows about it were
    // faulty.
    EntityTerritory* faulty = atlas.political->getEntity(1000, 9000);
    auto* state = dynamic_cast<DefinedEntityTerritory*>(faulty);
    ASSERT_NE(nullptr, state);
    ASSERT_EQ(1u, state->getProvinces().size());  // only the sound province 0, without geometries
    EXPECT_EQ(nullptr, state->getProvince(0)->getGeometry());
    EXPECT_EQ(nullptr, state->getProvince(0)->getGeosGeometry());
    // at() throws if city 900001 was not loaded; the city exists but has no data for year 1000.
    EXPECT_EQ(nullptr, atlas.political->getCitiesById().at(900001)->getYearData(1000, false));

    // Clears the load messages so that only those of the border read are checked.
    sink.clear();
    std::vector<PoliticalBorder*> borders = atlas.political->getPoliticalBorderGeometryDataFromDB(1000, LAYER_SOVEREIGN_BORDERS);
    EXPECT_THAT(text(sink),
                HasSubstr("WARNING: NULL political border(spatialite) for id 9000 in year 1000 lyer: 2, skip it!"));
    // The null border row is skipped, not the whole layer.
    EXPECT_FALSE(borders.empty());
    // The returned borders belong to the caller.
    for (auto* border : borders) delete border;
}

}  // namespace
