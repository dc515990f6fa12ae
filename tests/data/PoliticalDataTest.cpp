/*
 * Checks the store that loads political data for each year from a sample SpatiaLite atlas. It
 * covers per-year geometry loading and unloading, visits by level, lookups by object id and by map
 * point, dependencies, borders and the physical layers. StoreTest builds a fresh atlas file, a
 * CountingReader over it, the global name table read from it, and a PoliticalData whose base data
 * is read in SetUp. Geometry then loads on demand for each year. CountingReader wraps two reader
 * calls to count how often the store really goes to the database, which is how the tests see the
 * caching.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleAtlasFixture.h"
#include "core/Texts.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/LabelizedSea.h"
#include "data/Name.h"
#include "data/NameNormalizer.h"
#include "data/SupranationalTerritory.h"
#include "data/PeopleTerritory.h"
#include "data/PhysicalData.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/SpatialiteReader.h"
#include "data/YearCity.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// Counts the loads that the stores ask of the reader.
class CountingReader : public SpatialiteReader {
public:
    using SpatialiteReader::SpatialiteReader;
    // Only calls with update set are counted, so the number tells how many times the store
    // reloaded the territories of a year.
    void readPoliticalTerritories(int year, bool withGeometry, std::map<int, PoliticalEntity*> const& entities,
                                  bool update, bool labellingOnly) override {
        if (update) ++territoryLoads;
        SpatialiteReader::readPoliticalTerritories(year, withGeometry, entities, update, labellingOnly);
    }
    // Every sea read is counted, whatever the year.
    void readSeas(int year, std::vector<Sea*>& seas) override {
        ++seaLoads;
        SpatialiteReader::readSeas(year, seas);
    }
    int territoryLoads = 0;
    int seaLoads = 0;
};

// Collects the object ids of territories, and of the cities behind year records, in visit order;
// entities and cities themselves add nothing.
struct Ids : PoliticalDataVisitor {
    void visitProvinceTerritory(ProvinceTerritory const& t) override { ids.push_back(t.getId()); }
    void visitDioceseTerritory(DioceseTerritory const& t) override { ids.push_back(t.getId()); }
    void visitEntityTerritory(DefinedEntityTerritory const& t) override { ids.push_back(t.getId()); }
    void visitPeopleTerritory(PeopleTerritory const& t) override { ids.push_back(t.getId()); }
    void visitSupranationalTerritory(SupranationalTerritory const& t) override { ids.push_back(t.getId()); }
    void visitYearCity(YearCity const& c) override { ids.push_back(c.getCity()->getId()); }
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    std::vector<std::string> ids;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        initTexts();
        reader.reset(new CountingReader(atlas.path(), false));
        // texts owns the array the reader returns. The global table points into it and is
        // registered before the store is built and reads its base data.
        texts.reset(reader->readNamesTexts());
        Name::setNames(texts.get(), reader->getNamesTextsCount());
        political.reset(new PoliticalData(*reader));
        // The sink exists before the base read, so it collects that read's messages. The expected
        // one comes from the province row whose parent diocese number is 7, which no diocese row
        // has.
        CollectingDiagnosticSink sink;
        political->readBaseDataFromDB();
        // the hand-made atlas holds broken rows on purpose
        EXPECT_TRUE(sink.contains("Problem with year 1300: diocese territory not found for id=1 num:7"));
    }
    void TearDown() override {
        // The store is released first, while its names are still registered. The global pointer is
        // then cleared before texts, a member, is freed.
        political.reset();
        Name::setNames(nullptr, 0);
    }

    SampleAtlasFixture atlas;
    std::unique_ptr<CountingReader> reader;
    std::unique_ptr<NameText[]> texts;
    std::unique_ptr<PoliticalData> political;
};

TEST_F(StoreTest, SliceGeometryLoadsOnceAndUnloads) {
    // With the second argument true, two calls for 1300 reach the database once, and entity 1
    // still has no full geometry afterwards.
    political->readGeometryDataFromDB(1300, true);
    political->readGeometryDataFromDB(1300, true);
    EXPECT_EQ(1, reader->territoryLoads);
    EXPECT_EQ(nullptr, political->getEntity(1300, 1)->getGeometry());
    // With it false the territories are read again and entity 1 gets its full geometry.
    political->readGeometryDataFromDB(1300, false);
    EXPECT_EQ(2, reader->territoryLoads);
    EXPECT_NE(nullptr, political->getEntity(1300, 1)->getGeometry());
    // The atlas has two fuzzy border rows for 1300, one with NULL geometry; one border is
    // expected.
    ASSERT_NE(nullptr, political->getFuzzyBorders(1300));
    EXPECT_EQ(1u, political->getFuzzyBorders(1300)->size());
    // Both modes are loaded now, so neither call goes to the database.
    political->readGeometryDataFromDB(1300, true);
    political->readGeometryDataFromDB(1300, false);
    EXPECT_EQ(2, reader->territoryLoads);

    political->unloadGeometryData(1400);  // never loaded: nothing
    // Unloading 1300 drops full geometries and fuzzy borders and forgets the loaded state, so the
    // next load goes to the database again.
    political->unloadGeometryData(1300);
    EXPECT_EQ(nullptr, political->getEntity(1300, 1)->getGeometry());
    EXPECT_EQ(nullptr, political->getProvince(1300, 1, 1)->getGeometry());
    EXPECT_NE(nullptr, political->getEntity(1300, 1)->getLabelingGeometry());  // labelling geometries stay
    EXPECT_EQ(nullptr, political->getFuzzyBorders(1300));
    political->readGeometryDataFromDB(1300, true);
    EXPECT_EQ(3, reader->territoryLoads);
}

TEST_F(StoreTest, VisitsInEntityAndProvinceOrder) {
    Ids provinces;
    // At level 2 only provinces 0 and 1 of entity 1 are visited; the broken rows 2 and 3 do not
    // appear.
    political->visitPoliticalTerritories(1300, provinces, 2);
    EXPECT_EQ((std::vector<std::string>{"p0000000001_0000000000", "p0000000001_0000000001"}), provinces.ids);
    Ids all;
    // Level -1 visits the main territories: entities 1, 2 and 5 as "e" ids and people territory 3
    // as "a". The supranational row of entity 4 is not visited.
    political->visitPoliticalTerritories(1300, all, -1);
    EXPECT_EQ((std::vector<std::string>{"e0000000001", "e0000000002", "a0000000003", "e0000000005"}), all.ids);
    struct Case {
        int importance;
        std::vector<std::string> ids;
    } cases[] = {{3, {"c0000000010"}}, {0, {}}, {5, {"c        11"}}, {7, {"c        11"}}, {-1, {"c        11"}}};
    // Each case pairs an importance argument with the expected city ids. In 1300 the atlas gives
    // city 10 importance 3 and city 11 importance 7, and year city 12 has no city row.
    for (Case const& c : cases) {
        Ids cities;
        political->visitCities(1300, c.importance, cities);
        EXPECT_EQ(c.ids, cities.ids) << c.importance;
    }
}

TEST_F(StoreTest, PossibleDependenciesOfTheReadProvinces) {
    std::vector<std::pair<int, int>> selected;
    // The reader's direct query and the store's derivation from its loaded provinces are expected
    // to agree.
    reader->getAllPossibleDependencies(selected);
    std::vector<std::pair<int, int>> derived;
    political->getAllPossibleDependencies(derived);
    // The broken province rows claim nothing: their NULL claims give no pair.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}}), derived);
    EXPECT_EQ(selected, derived);
}

TEST_F(StoreTest, TerritoriesFromObjectIds) {
    PoliticalTerritory* owner = political->getEntity(1300, 1);
    PeopleTerritory* people = dynamic_cast<PeopleTerritory*>(political->getEntity(1300, 3));
    DefinedEntityTerritory* defined = dynamic_cast<DefinedEntityTerritory*>(owner);
    ASSERT_NE(nullptr, defined);
    struct Case {
        const char* id;
        PoliticalTerritory* expected;
    } cases[] = {
        {"e0000000001", owner},
        {"e0000000003", people},
        {"a3", people},
        {"h0000000001", defined->getHoldedTerritory()},
        {"n0000000001", defined->getNonHoldedSovereignEntityTerritory()},
        {"o0000000001", defined->getHoldedSovereignEntityTerritory()},
        {"h0000000003", nullptr},
        {"p0000000001_0000000001", defined->getProvince(1)},
        {"p0000000001", defined->getProvince(0)},
        {"d0000000001_0000000000", defined->getDiocese(0)},
        {"p0000000003_0000000000", nullptr},
        {"e0000000042", nullptr},
        {"e99999999999999999999", nullptr},
        {"x0000000001", nullptr},
        {"", nullptr},
    };
    // Prefix letters: e is a main territory, a a people territory, and h, n and o the parts of a
    // defined entity. p is a province and d a diocese, with an optional _num suffix; "p0000000001"
    // without a suffix gives province 0. A short number like "a3" resolves too. An unknown prefix,
    // an empty id, an overflowing or unknown number, or an entity without that part gives null.
    for (Case const& c : cases) {
        EXPECT_EQ(c.expected, political->getTerritoryFromId(1300, c.id)) << c.id;
    }
    EXPECT_EQ(6u, political->getEntitiesById().size());  // looking up added no entity
    // The expected record is city 10's 1300 data, taken straight from the city map.
    YearCity* city = political->getCitiesById().at(10)->getYearData(1300, false);
    // For cities the leading letter is not checked, and the number may be padded with zeros or
    // spaces. Year 1400 gives null although city 10 has a 1400 row.
    for (const char* id : {"c0000000010", "c        10", "x0000000010"}) {
        EXPECT_EQ(city, political->getCityFromId(1300, id)) << id;
    }
    EXPECT_EQ(nullptr, political->getCityFromId(1300, ""));
    EXPECT_EQ(nullptr, political->getCityFromId(1400, "c0000000010"));
}

// parseIdNumber skips leading spaces, reads an optional sign and digits, and stops at the first
// other character. It gives 0 when no digit comes first and clamps to INT_MAX or INT_MIN instead
// of overflowing.
TEST(IdNumbers, ReadLikeAtoiWithoutOverflow) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"0000000042", 42}, {"  17x", 17}, {"", 0}, {"p12", 0}, {"-5", -5},
                 {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}, {"       123", 123}};
    for (Case const& c : cases) EXPECT_EQ(c.value, parseIdNumber(c.text)) << c.text;
}

TEST_F(StoreTest, SelectionLookupsAndDrawingCommandsOfDependentStates) {
    // Point (30, 30) falls in the south box of province 1 of entity 1, and (150, 150) lies outside
    // every 1300 row.
    PoliticalTerritory* province = political->findPoliticalTerritory(1300, 30, 30);
    EXPECT_EQ(political->getProvince(1300, 1, 1), province);
    EXPECT_EQ(nullptr, political->findPoliticalTerritory(1300, 150, 150));
    // City 10 sits at (25, 75); the lookup at (25, 74) finds it in 1300 but not in 1400.
    EXPECT_NE(nullptr, political->findYearCity(1300, 25, 74, 3, 1));
    EXPECT_EQ(nullptr, political->findYearCity(1400, 25, 74, 3, 1));

    political->readGeometryDataFromDB(province);
    // The south box is 100 wide and 50 high, so the planar area is 50 * 100 = 5000.
    EXPECT_DOUBLE_EQ(50 * 100, province->getArea());
    EXPECT_GT(province->computeRealArea(), 0);
    political->unloadGeometryData(province);
    EXPECT_EQ(nullptr, province->getGeometry());

    // a dependent state draws with its holder part's commands
    {
        // The writer lives in its own block, so it is destroyed before the store reads the
        // commands back. Entity 2 has geometry only in its holder part (row -3), and its commands
        // are expected to come from that part.
        SpatialiteReader writer(atlas.path(), true);
        DefinedEntityTerritory* dependent = dynamic_cast<DefinedEntityTerritory*>(political->getEntity(1300, 2));
        std::stringbuf holder(std::string("HOLDER"));
        writer.insertTerritoryGlCommands(*dependent->getHoldedTerritory(), &holder);
        std::stringbuf own(std::string("OWN"));
        writer.insertTerritoryGlCommands(*political->getEntity(1300, 1), &own);
    }
    std::stringbuf dependentCommands, sovereignCommands;
    political->readGlCommandsDataFromDB(political->getEntity(1300, 2), &dependentCommands);
    political->readGlCommandsDataFromDB(political->getEntity(1300, 1), &sovereignCommands);
    EXPECT_EQ("HOLDER", dependentCommands.str());
    EXPECT_EQ("OWN", sovereignCommands.str());
}

TEST_F(StoreTest, BordersOfALayerBelongToTheCaller) {
    CollectingDiagnosticSink sink;
    // The two id-1 rows have geometry and come back, while the id-2 row with NULL geometry is
    // skipped with a warning. The caller deletes every border returned.
    std::vector<PoliticalBorder*> borders = political->getPoliticalBorderGeometryDataFromDB(1300, LAYER_SOVEREIGN_BORDERS);
    EXPECT_TRUE(sink.contains("WARNING: NULL political border(spatialite) for id 2 in year 1300 lyer: 2, skip it!"));
    EXPECT_EQ(2u, borders.size());
    for (auto* border : borders) delete border;
}

TEST_F(StoreTest, PhysicalSlicesAndLabelledSeas) {
    PhysicalData physical(*reader, political->getNames());
    // Labelled seas are found only after readLabelizedSeasFromDB. The text after the underscore
    // names the sea and the year in the id is ignored, while the year argument selects the slice.
    EXPECT_EQ(nullptr, physical.getLabelizedSeaFromId(1300, "l      1300_a"));  // not read yet
    physical.readLabelizedSeasFromDB();
    LabelizedSea* sea = physical.getLabelizedSeaFromId(1300, "l      1300_a");
    ASSERT_NE(nullptr, sea);
    EXPECT_EQ(sea, physical.getLabelizedSeaFromId(1300, "l      1200_a"));  // the year part is not used
    EXPECT_EQ(nullptr, physical.getLabelizedSeaFromId(1300, "l      1300_"));
    EXPECT_EQ(nullptr, physical.getLabelizedSeaFromId(1300, "l      1300a"));
    EXPECT_EQ(nullptr, physical.getLabelizedSeaFromId(1400, "l      1400_a"));

    // Reading 1300 twice loads seas once. Both sea rows come back, including the one with NULL
    // geometry.
    physical.readFromDB(1300);
    physical.readFromDB(1300);
    EXPECT_EQ(1, reader->seaLoads);
    ASSERT_NE(nullptr, physical.getSeas(1300));
    EXPECT_EQ(2u, physical.getSeas(1300)->size());
    physical.unloadData(1300);
    EXPECT_EQ(nullptr, physical.getSeas(1300));
    // Unloading 1200, never loaded, does nothing; the read after unloading 1300 goes to the
    // database again.
    physical.unloadData(1200);
    physical.readFromDB(1300);
    EXPECT_EQ(2, reader->seaLoads);
    // After the read without a year, one mountain and one year-independent river are expected. The
    // atlas has two mountain rows, one with NULL geometry, and two river rows, one with year -1.
    physical.readFromDB();
    EXPECT_EQ(1u, physical.getMountains(0).size());
    EXPECT_EQ(1u, physical.getYearIndependentRivers(1).size());
}

}  // namespace
