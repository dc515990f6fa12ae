/*
 * Tests the atlas reader against a small keyed atlas built by SampleAtlasFixture. The fixture test
 * builds year 1300 through the reader in a fixed order: entities, then territories, then names.
 * Tests then inspect the tree of states, provinces, dioceses and holder parts it produced, along
 * with names, cities, geometries, point lookups, colours, physical features and labelled seas.
 * Diagnostics are captured by a CollectingDiagnosticSink created just before the calls being
 * checked and compared as text. The failure tests open missing, wrongly keyed or damaged files and
 * check that the reader stays unconnected and counts each failed statement once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <geos/geom/Coordinate.h>
#include <geos/geom/Geometry.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KeyedAtlasFixture.h"
#include "SampleAtlasFixture.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/FuzzyBorder.h"
#include "data/LabelizedSea.h"
#include "data/LongName.h"
#include "data/MountainIsoline.h"
#include "data/NameNormalizer.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/River.h"
#include "data/Sea.h"
#include "data/SpatialiteReader.h"
#include "data/SupranationalTerritory.h"
#include "data/YearCity.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/TempDirectory.h"

using ::testing::HasSubstr;

namespace {

// The collected lines as they would read on the standard error stream.
std::string text(CollectingDiagnosticSink const& sink) {
    // Each collected line gets a trailing newline, so expectations can match whole lines with
    // their line ends.
    std::string all;
    for (std::string const& line : sink.lines()) all += line + "\n";
    return all;
}

// Reader over the hand-made atlas with the entities, names and territories of 1300.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts must be initialised before the reader is constructed.
        initTexts();
        reader.reset(new SpatialiteReader(atlas.path(), false));
        // The reader hands back an array that `names` now owns, and its size is read back from the
        // reader. Name::setNames only gets the raw pointer, so the table must outlive every Name
        // that uses it.
        names.reset(reader->readNamesTexts());
        Name::setNames(names.get(), reader->getNamesTextsCount());
    }
    void TearDown() override {
        // The test owns every entity and city the reader put into the maps, as well as every Name
        // it appended to nameObjects.
        for (auto& entry : entities) delete entry.second;
        for (auto& entry : cities) delete entry.second;
        for (Name* name : nameObjects) delete name;
        // TearDown runs before the `names` member is destroyed. Clearing the global table here
        // keeps later tests from seeing a pointer to the freed array.
        Name::setNames(nullptr, 0);
    }
    // Builds 1300 without geometries; returns the diagnostic lines it wrote.
    std::string buildYear(int year = 1300) {
        // The sink only collects while it lives, so only the lines of these three reads are
        // returned.
        CollectingDiagnosticSink sink;
        // The order matters: territories are attached to entities already in the map, and names
        // are attached to territories already built. The `2` passed to readPoliticalNames is the
        // same value passed as the language argument in other reads.
        reader->readPoliticalEntities(entities);
        reader->readPoliticalTerritories(year, false, entities, false, false);
        reader->readPoliticalNames(year, 2, entities, nameObjects);
        return text(sink);
    }
    DefinedEntityTerritory* state(int id, int year = 1300) {
        // entities.at throws std::out_of_range for an id the atlas lacks. The dynamic_cast gives
        // nullptr when the main territory of that year is not a DefinedEntityTerritory, for
        // example entity 4's supranational territory.
        return dynamic_cast<DefinedEntityTerritory*>(entities.at(id)->getMainTerritory(year));
    }

    SampleAtlasFixture atlas;
    std::unique_ptr<SpatialiteReader> reader;
    std::unique_ptr<NameText[]> names;
    std::map<int, PoliticalEntity*> entities;
    std::map<int, City*> cities;
    std::vector<Name*> nameObjects;
};

TEST_F(ReaderTest, BuildsTheTerritoryTreeAndReportsBrokenRows) {
    std::string errors = buildYear();
    // The count check makes no assumptions about how entity 0 is built, only that it exists.
    EXPECT_EQ(1u, entities.count(0));  // the NULL claims read as entity 0
    ASSERT_NE(nullptr, state(1));
    DefinedEntityTerritory* owner = state(1);
    // Only provinces 0 and 1 survive. Province 2 (holder diocese without claim) and province 3
    // (missing diocese 7) are skipped and reported below.
    EXPECT_EQ(2u, owner->getProvinces().size());
    ProvinceTerritory* held = owner->getProvince(0);
    ASSERT_NE(nullptr, held);
    // Province 0 links two dioceses: its own parent diocese in entity 1, and its holder's diocese
    // in entity 2. Only the holder's diocese is marked holded.
    EXPECT_EQ(entities.at(2), held->getHolder());
    EXPECT_EQ(owner->getDiocese(0), held->getParentDiocese());
    EXPECT_EQ(state(2)->getDiocese(0), held->getParentHolderDiocese());
    EXPECT_TRUE(state(2)->getDiocese(0)->isHolded());
    EXPECT_FALSE(owner->getDiocese(0)->isHolded());
    EXPECT_EQ(dynamic_cast<SupranationalTerritory*>(entities.at(4)->getMainTerritory(1300)), held->getSupranational());
    ProvinceTerritory* plain = owner->getProvince(1);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->getParentDiocese());
    EXPECT_EQ(nullptr, plain->getHolder());
    EXPECT_EQ(nullptr, plain->getSupranational());
    EXPECT_EQ(nullptr, owner->getProvince(2));
    EXPECT_EQ(nullptr, owner->getProvince(3));
    EXPECT_THAT(errors, HasSubstr("Problem with year 1300: holder diocese territory not found for id=-1 num:0\n"));
    EXPECT_THAT(errors, HasSubstr("Problem with year 1300: diocese territory not found for id=1 num:7\n"));
    // Name rows whose territory was skipped or never existed are reported with their full key and
    // skipped; they do not stop the build.
    EXPECT_THAT(errors, HasSubstr("Problem with year 1300: territory for name 5 not found, id=99 num:0 level:2\n"));
    EXPECT_EQ(nullptr, owner->getGeometry());
    // Without geometries the territory keeps no geometry, and its area stays at -1.
    EXPECT_EQ(-1, owner->getArea());
    EXPECT_EQ(0, reader->failedStatements());  // broken rows are skipped, the statements ran
}

TEST_F(ReaderTest, NamesWithVariants) {
    buildYear();
    LongName* name = state(1)->getName(2);
    ASSERT_NE(nullptr, name);
    // The long name and its short form come from separate name rows. Variants are joined with ",
    // ".
    EXPECT_EQ("Reich Ostmark", name->getName()->text);
    EXPECT_EQ("Ostmark", name->getShortName()->getName()->text);
    EXPECT_EQ("Oriente, Osterland", name->getVariantsText());
    EXPECT_TRUE(name->getShortName()->getVariants().empty());
    // The expected text is the long name "Reich Ostmark" with its short name "Ostmark" removed,
    // including the trailing space.
    EXPECT_EQ("Reich ", state(1)->getDefaultTransformedLongName());
    EXPECT_EQ(name, state(1)->getHoldedTerritory()->getName(2));  // the parts carry the entity's names
    EXPECT_EQ("Nordgau", state(1)->getProvince(0)->getName(2)->getName()->text);
    EXPECT_EQ(4u, nameObjects.size());  // the level-1 row of num -1 is not selected
}

TEST_F(ReaderTest, CitiesYearCitiesAndTheirNames) {
    CollectingDiagnosticSink sink;
    // readCities is called without buildYear, so cities and their year data are read independently
    // of the territory tree.
    reader->readCities(2, true, cities, nameObjects);
    std::string errors = text(sink);
    ASSERT_EQ(2u, cities.size());
    City* city = cities.at(10);
    EXPECT_EQ("c0000000010", city->getId());
    // City 11, which has no point, gets an id padded with spaces; city 10 gets one padded with
    // zeros.
    EXPECT_EQ("c        11", cities.at(11)->getId());
    ASSERT_NE(nullptr, city->getGeosGeometry());
    // A point geometry has area 0, not the -1 given to features without geometry.
    EXPECT_EQ(0.0, city->getArea());
    YearCity* yearCity = city->getYearData(1300, false);
    ASSERT_NE(nullptr, yearCity);
    EXPECT_EQ(3, yearCity->getImportance());
    ASSERT_NE(nullptr, yearCity->getDefaultName());
    EXPECT_EQ("Altstadt", yearCity->getDefaultName()->getName()->text);
    EXPECT_EQ("Vetus", yearCity->getDefaultName()->getVariantsText());
    EXPECT_EQ(nullptr, city->getYearData(1400, false));  // importance 0
    EXPECT_EQ(7, cities.at(11)->getYearData(1300, false)->getImportance());
    // A year row naming a city absent from the city table gives exactly this one line, and the
    // other cities still load.
    EXPECT_EQ("Problem when loading city year informations: City 12 is missing!\n", errors);
}

TEST_F(ReaderTest, GeometriesCreatedUpdatedAndLabellingOnly) {
    buildYear();
    // This first geometry read after building fills only the labelling geometry. The plain
    // geometry stays null while the two sovereign parts get their own shapes: 80 by 30 for the
    // non-holded part, none for the holded part.
    reader->readPoliticalTerritories(1300, true, entities, true, true);
    DefinedEntityTerritory* owner = state(1);
    EXPECT_EQ(nullptr, owner->getGeometry());
    ASSERT_NE(nullptr, owner->getLabelingGeometry());
    EXPECT_DOUBLE_EQ(80 * 80, owner->getLabelingGeometry()->getArea());
    EXPECT_DOUBLE_EQ(80 * 30, owner->getNonHoldedSovereignEntityTerritory()->getGeosGeometry()->getArea());
    EXPECT_EQ(nullptr, owner->getHoldedSovereignEntityTerritory()->getGeosGeometry());

    // The full update loads plain geometries and areas: the state is 100 by 100, province 1 is 50
    // by 100, and entity 2's holder part is 50 by 50. Entity 2's main territory itself has no
    // geometry and keeps area -1.
    reader->readPoliticalTerritories(1300, true, entities, true, false);
    ASSERT_NE(nullptr, owner->getGeometry());
    EXPECT_DOUBLE_EQ(100 * 100, owner->getArea());
    EXPECT_DOUBLE_EQ(50 * 50, state(2)->getHoldedTerritory()->getArea());
    EXPECT_EQ(nullptr, state(2)->getGeometry());
    EXPECT_EQ(-1, state(2)->getArea());
    EXPECT_DOUBLE_EQ(50 * 100, owner->getProvince(1)->getArea());

    // a labelling-only update leaves plain geometries and areas as they are
    const geos::geom::Geometry* before = owner->getGeometry();
    reader->readPoliticalTerritories(1300, true, entities, true, true);
    // Compared by pointer: the geometry object is the very same one, not just an equal one.
    EXPECT_EQ(before, owner->getGeometry());
}

TEST_F(ReaderTest, CreatingWithGeometryAndANullFirstColumn) {
    // Unlike buildYear, the first territory read already asks for geometries. The sink is created
    // after the entity read, so only territory lines are checked.
    reader->readPoliticalEntities(entities);
    CollectingDiagnosticSink sink;
    reader->readPoliticalTerritories(1300, true, entities, false, false);
    EXPECT_TRUE(sink.contains("Problem with year 1300: diocese territory not found for id=1 num:7"));
    EXPECT_NE(nullptr, state(1)->getGeometry());
    EXPECT_NE(nullptr, state(1)->getLabelingGeometry());
    EXPECT_NE(nullptr, state(2));
    EXPECT_EQ(nullptr, state(2)->getHoldedTerritory()->getGeometry());  // built without any geometry
    EXPECT_EQ(nullptr, state(2)->getHoldedTerritory()->getLabelingGeometry());
}

TEST_F(ReaderTest, SingleTerritoryGeometry) {
    buildYear();
    // Loads the geometry of one part at a time, without the rest of the tree, and sets its area as
    // a full read does.
    reader->readPoliticalTerritoryGeometry(state(2)->getHoldedTerritory(), true);
    EXPECT_NE(nullptr, state(2)->getHoldedTerritory()->getGeometry());
    reader->readPoliticalTerritoryGeometry(state(1)->getProvince(0), true);
    EXPECT_DOUBLE_EQ(50 * 50, state(1)->getProvince(0)->getArea());
    EXPECT_NE(nullptr, state(1)->getProvince(0)->getLabelingGeometry());
}

TEST_F(ReaderTest, LookupsByPoint) {
    buildYear();
    struct Case {
        double x, y;
        int entity, num, level;
    } cases[] = {
        {30, 30, 1, 1, 2},      // in province 1/1 and the people: the province wins
        {30, 75, 1, 0, 2},      // in province 1/0 only (the people ends at 60)
        {150, 150, -1, -1, -1}, // nowhere
    };
    for (Case const& c : cases) {
        // The outputs start at 0, so the expected -1 in the last case proves the reader wrote "not
        // found" itself.
        int entity = 0, num = 0, level = 0;
        reader->findPoliticalTerritory(1300, c.x, c.y, entity, num, level);
        EXPECT_EQ(c.entity, entity) << c.x << "," << c.y;
        EXPECT_EQ(c.num, num);
        EXPECT_EQ(c.level, level);
    }
    // (26, 76) lies about 1.4 units from city 10 at (25, 75). The same point gives -1 when the
    // last argument is 4 instead of 1, and (80, 10) is far from any city.
    EXPECT_EQ(10, reader->findYearCity(1300, 26, 76, 5, 1));
    EXPECT_EQ(-1, reader->findYearCity(1300, 26, 76, 5, 4));
    EXPECT_EQ(-1, reader->findYearCity(1300, 80, 10, 5, 1));
}

TEST_F(ReaderTest, ColoursDependenciesCommonWordsAndTexts) {
    std::map<int, OrvantisRGBColor> colors;
    reader->readRGBColors(colors);
    ASSERT_EQ(2u, colors.size());  // entity 77 owns no territory
    // The colour component is a float, so the expected value goes through the same double-to-float
    // conversion to allow exact equality.
    EXPECT_EQ(static_cast<float>(51 / 255.0), colors.at(1).blue);
    std::vector<std::pair<int, int>> pairs;
    reader->getAllPossibleDependencies(pairs);
    // Only one owner/holder pair exists in the atlas: entity 1 and its dependent, entity 2.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}}), pairs);
    NameNormalizer normalizer;
    reader->readCommonWords(normalizer);
    EXPECT_EQ(1u, normalizer.getCommonWords(0).size());
    EXPECT_TRUE(normalizer.isCommonWord(normalizer.normalize("reich"), 2));
    // These checks rely on the table loaded in SetUp, not on a fresh read.
    EXPECT_EQ(9, reader->getNamesTextsCount());
    EXPECT_EQ("", names[0].text);
    EXPECT_EQ("ostmark, reich", names[2].searchKey);
}

TEST_F(ReaderTest, PhysicalFeatures) {
    std::vector<Sea*> seas;
    reader->readSeas(1300, seas);
    ASSERT_EQ(2u, seas.size());
    // Without geometries a sea still carries the area stored in the atlas. The second sea has none
    // and reports -1.
    EXPECT_DOUBLE_EQ(100 * 100, seas[0]->getArea());
    EXPECT_EQ(-1, seas[1]->getArea());
    EXPECT_EQ(nullptr, seas[0]->getGeosGeometry());
    std::vector<River*> rivers;
    reader->readYearIndependentRivers(1, rivers);
    // Both river reads append to the same vector. Year-independent rivers report year -1.
    reader->readYearDependentRivers(1300, 2, rivers);
    ASSERT_EQ(2u, rivers.size());
    EXPECT_EQ(-1, rivers[0]->getYear());
    EXPECT_EQ(2, rivers[1]->getSize());
    std::vector<MountainIsoline*> mountains;
    reader->readMountains(200, mountains);
    EXPECT_EQ(1u, mountains.size());

    std::vector<PoliticalBorder*> borders;
    CollectingDiagnosticSink sink;
    reader->readPoliticalBorders(1300, LAYER_ENTITY_COLORS, borders);
    // Two layers are read into one vector. The NULL border of entity 2 is warned about once and
    // skipped, leaving two borders.
    reader->readPoliticalBorders(1300, LAYER_SOVEREIGN_BORDERS, borders);
    EXPECT_EQ("WARNING: NULL political border(spatialite) for id 2 in year 1300 lyer: 2, skip it!\n", text(sink));
    EXPECT_EQ(2u, borders.size());
    std::vector<FuzzyBorder*> fuzzy;
    // Clearing the sink lets the fuzzy border warning be compared on its own.
    sink.clear();
    reader->readFuzzyBorders(1300, fuzzy);
    EXPECT_EQ("WARNING: NULL fuzzy border in year 1300, skip it!\n", text(sink));
    ASSERT_EQ(1u, fuzzy.size());
    // A fuzzy border's zone has a larger area than the border feature itself.
    EXPECT_GT(fuzzy[0]->getZone()->getArea(), fuzzy[0]->getArea());

    // Each reader call hands ownership of the created features to the caller's vector.
    for (auto* f : seas) delete f;
    for (auto* f : rivers) delete f;
    for (auto* f : mountains) delete f;
    for (auto* f : borders) delete f;
    for (auto* f : fuzzy) delete f;
}

TEST_F(ReaderTest, LabelledSeasOnePerPartWithTheAskedLanguage) {
    std::vector<LabelizedSea*> seas;
    // One labelled sea is made for each part, with names in language 2 appended to nameObjects.
    reader->readLabelizedSeas(1300, 2, seas, nameObjects);
    ASSERT_EQ(2u, seas.size());
    // The id is built from "l", the year padded to width 10, "_" and the part character.
    EXPECT_EQ(std::string("l      1300_a"), seas[0]->getId());
    ASSERT_NE(nullptr, seas[0]->getDefaultName());
    EXPECT_EQ("Mare", seas[0]->getDefaultName()->getName()->text);
    EXPECT_EQ(nullptr, seas[0]->getName(0));
    EXPECT_EQ(' ', seas[1]->getPartId());  // first character of the untrimmed text
    EXPECT_EQ(nullptr, seas[1]->getDefaultName());
    ASSERT_NE(nullptr, seas[1]->getName(0));
    // The second part has no name in language 2, only a name at index 0, whose text index is 0.
    EXPECT_EQ(0, seas[1]->getName(0)->getTextIndex());
    for (auto* sea : seas) delete sea;
}

TEST_F(ReaderTest, FindCloseSeaUsesOnlyItsOwnExpressions) {
    geos::geom::Coordinate near(190, 50), far(0, 500), unused;
    // The output coordinate is not checked. Only the found/not-found result for the distance 15
    // matters, and it must agree for both the geometry expression and the boundary expression.
    EXPECT_TRUE(reader->findCloseSea(1300, near, unused, 15, SEA_GEOMETRY));
    EXPECT_FALSE(reader->findCloseSea(1300, far, unused, 15, SEA_GEOMETRY));
    EXPECT_TRUE(reader->findCloseSea(1300, near, unused, 15, SEA_GEOMETRY_BOUNDARY));
}

TEST(ReaderFailures, MissingFileLeavesAnUnconnectedReader) {
    // A default-constructed reader opens the atlas from the resources directory, which here does
    // not exist.
    setResourcesDirectory("/nonexistent-atlas");
    CollectingDiagnosticSink sink;
    SpatialiteReader reader;
    std::map<int, PoliticalEntity*> entities;
    reader.readPoliticalEntities(entities);
    int entity = 0, num = 0, level = 0;
    reader.findPoliticalTerritory(1300, 2345678.9, 12345678.9, entity, num, level);
    std::string errors = text(sink);
    EXPECT_FALSE(reader.isConnected());
    // Checked before the later calls: only the entity read and the territory lookup have run so
    // far, and each counts once.
    EXPECT_EQ(2, reader.failedStatements());  // every read of an unconnected reader fails
    EXPECT_TRUE(entities.empty());
    EXPECT_EQ(-1, level);
    EXPECT_THAT(errors, HasSubstr("Can't open database: "));
    EXPECT_THAT(errors, HasSubstr("ERROR: execute query failed with rc=21, query:SELECT DISTINCT owner_entity_id"));
    // coordinates are written with 6 significant digits
    EXPECT_THAT(errors, HasSubstr("xmin < 2.34568e+06 AND xmax > 2.34568e+06 AND ymin < 1.23457e+07"));
    // The remaining reads must return their empty values on an unconnected reader rather than
    // crash.
    EXPECT_EQ(-1, reader.findYearCity(1300, 0, 0, 1, 1));
    EXPECT_EQ(nullptr, reader.readNamesTexts());
    EXPECT_EQ(0, reader.getNamesTextsCount());
}

// A file the build's key does not open is one cause, said once when the reader
// opens it, not a failure line per statement.
TEST(ReaderFailures, AnUnkeyableFileGivesTheKeyLinesOnceAndNoConnection) {
    KeyedAtlasFixture wrongKey("wrong key of 21 chars");
    // The fixture's own connection is closed so the reader is the only one opening the file.
    wrongKey.close();
    TempDirectory other;
    other.write("text", "entities: 38, cities: 320\n");
    // A file of zero bytes and a plain text file must fail the same way as a valid atlas keyed
    // differently.
    other.write("zeros", std::string(4096, '\0'));
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"atlas keyed with another key", wrongKey.path()},
        {"text file", other.file("text")},
        {"4 KiB of zero bytes", other.file("zeros")},
    };
    const std::vector<std::string> keyLines = {
        "ERROR: Problem with db key:",
        "ERROR: Can't key database: file is encrypted or is not a database",
    };
    for (Case const& c : cases) {
        // A new sink for each case keeps the lines of earlier cases from accumulating.
        CollectingDiagnosticSink sink;
        SpatialiteReader reader(c.path, false);
        EXPECT_EQ(keyLines, sink.lines(DiagnosticLevel::Error)) << c.what;
        // Comparing the total count with the error lines proves no other line, of any level, was
        // written.
        EXPECT_EQ(keyLines.size(), sink.lines().size()) << c.what;
        EXPECT_FALSE(reader.isConnected()) << c.what;
        std::map<int, PoliticalEntity*> entities;
        reader.readPoliticalEntities(entities);
        EXPECT_TRUE(entities.empty()) << c.what;
        // The one failed statement is the entity read attempted after opening failed.
        EXPECT_EQ(1, reader.failedStatements()) << c.what;
    }
}

TEST(ReaderFailures, DamagedGeometryReadsAsNone) {
    KeyedAtlasFixture atlas;
    // A geometry blob that does not parse still yields a sea row; only its geometry is missing.
    atlas.exec(std::string("INSERT INTO sea VALUES (1, 1300, X'0001020304')"));
    atlas.close();
    SpatialiteReader reader(atlas.path(), false);
    std::vector<Sea*> seas;
    reader.readSeas(1300, seas);
    ASSERT_EQ(1u, seas.size());
    EXPECT_EQ(nullptr, seas[0]->getGeometry());
    delete seas[0];
    CollectingDiagnosticSink sink;
    // The explicit length keeps the whole 7-byte literal, which contains zero bytes that would end
    // a C string. The error reports that byte count.
    EXPECT_EQ(nullptr, reader.parseWKBString(std::string("\x01\x03\x00\x00\x00\xff\xff", 7)));
    EXPECT_THAT(text(sink), HasSubstr("ERROR: invalid geometry value (7 bytes)"));
}

TEST(ReaderFailures, ASecondMainTerritoryRowIsSkipped) {
    KeyedAtlasFixture atlas;
    std::vector<std::string> statements = SampleAtlasFixture::statements();
    // This adds a second main territory row for entity 1 in 1300 on top of the sample statements.
    statements.push_back("INSERT INTO political_territory (year, political_level, owner_entity_id, num) "
                         "VALUES (1300, 5, 1, 1)");
    atlas.exec(statements);
    atlas.close();
    SpatialiteReader reader(atlas.path(), false);
    std::map<int, PoliticalEntity*> entities;
    reader.readPoliticalEntities(entities);
    CollectingDiagnosticSink sink;
    reader.readPoliticalTerritories(1300, false, entities, false, false);
    std::string errors = text(sink);
    // entity 1 has a state row and, below, a people row of the same year
    EXPECT_NE(nullptr, dynamic_cast<DefinedEntityTerritory*>(entities.at(1)->getMainTerritory(1300)));
    // The first main territory keeps its two provinces; the extra row is skipped with an error,
    // not merged.
    EXPECT_EQ(2u, dynamic_cast<DefinedEntityTerritory*>(entities.at(1)->getMainTerritory(1300))->getProvinces().size());
    EXPECT_THAT(errors, HasSubstr("Problem with year 1300: second main territory for id=1 level:5, skip it!"));
    for (auto& entry : entities) delete entry.second;
}

TEST(ReaderFailures, TheReadOnlyConnectionNeverWrites) {
    SampleAtlasFixture atlas;
    SpatialiteReader reader(atlas.path(), false);
    CollectingDiagnosticSink sink;
    // Adding the drawing-command column needs ALTER TABLE, which fails on a connection opened
    // without write access and counts as one failed statement.
    reader.createGlCommandsColumn();
    EXPECT_THAT(text(sink), HasSubstr("ERROR: execute query failed with rc=1, query:ALTER TABLE"));
    EXPECT_EQ(1, reader.failedStatements());
}

TEST(ReaderDrawingCommands, BlobsRoundTripThroughTheWritableConnection) {
    SampleAtlasFixture atlas;
    std::map<int, PoliticalEntity*> entities;
    {
        // Passing true opens a writable connection. The block ends before the read-back so the
        // writer's connection is closed first.
        SpatialiteReader writer(atlas.path(), true);
        writer.readPoliticalEntities(entities);
        writer.readPoliticalTerritories(1300, false, entities, false, false);
        // The explicit length of 5 keeps the bytes after the embedded zero, so the blob
        // round-trips with its full length.
        std::string bytes("\x01\x00\x02zz", 5);
        std::stringbuf in(bytes);
        writer.insertTerritoryGlCommands(*entities.at(1)->getMainTerritory(1300), &in);
    }
    SpatialiteReader reader(atlas.path(), false);
    std::stringbuf out;
    // The entity map built through the writer still identifies the territory for a separate reader
    // connection.
    reader.readTerritoryGlCommands(*entities.at(1)->getMainTerritory(1300), &out);
    EXPECT_EQ(std::string("\x01\x00\x02zz", 5), out.str());
    std::stringbuf none;
    reader.readTerritoryGlCommands(*entities.at(2)->getMainTerritory(1300), &none);
    // A territory with no stored commands writes nothing to the buffer.
    EXPECT_EQ("", none.str());
    for (auto& entry : entities) delete entry.second;
}

TEST(SqlCipherLibrary, IsTheOneBuiltAgainst) {
    std::string problem;
    // On failure, the reason filled in by checkSqlCipher is printed with the assertion.
    EXPECT_TRUE(SpatialiteReader::checkSqlCipher(problem)) << problem;
}

}  // namespace
