/*
 * Checks the drawing files: GeneralDataRenderer writing layers into per-layer streams and
 * territory commands into the database, GlFileGenerator writing year-dependent, year-independent
 * and single-layer files, and the glfiles tool. Each test works on its own copy of the small atlas
 * in a temporary directory, so its updates and deletions leave the shared atlas alone. Written
 * output is read back and decoded with decodeGlOps to check strips, opcodes and line lengths.
 * Several tests damage or empty the database and check that files already in place are kept and no
 * ".new" file remains.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <geos/geom/Geometry.h>

#include "core/Paths.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/PhysicalData.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/SpatialiteReader.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlDataFile.h"
#include "render/GlFileGenerator.h"
#include "render/GlOpCodec.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "tests/render/GlOpDecoder.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

std::string atlasFile() {
    return OpenedAtlasFixture::atlasFileName();
}

// A copy of the small atlas in a directory of its own, opened from there.
class AtlasCopy {
public:
    // Only the atlas file is copied; a writable copy is needed by the tests that run update
    // queries.
    explicit AtlasCopy(bool writable = false) {
        directory.copy(OpenedAtlasFixture::smallAtlasDirectory() + "/" + atlasFile(), atlasFile());
        atlas.reset(new OpenedAtlasFixture(directory.path, writable));
    }
    TempDirectory directory;
    std::unique_ptr<OpenedAtlasFixture> atlas;
};

// Opens one output stream per requested layer in dir, as the generators do.
class LayerStreams {
public:
    // streams() sets every entry to null, so a layer not listed has no stream.
    LayerStreams(std::string const& dir, int year, std::vector<int> const& layers) : streams() {
        for (int layer : layers) {
            std::string path = GET_GL_DATA_FILENAME(year, OrvantisLayer(layer));
            paths[layer] = path;
            // Binary mode keeps the written bytes unchanged for decoding.
            streams[layer] = new std::ofstream(path, std::ios::binary);
        }
        (void)dir;
    }
    ~LayerStreams() { close(); }
    // Deleting a stream flushes and closes its file, which the tests need before reading it back;
    // the entries go back to null so the destructor's second call deletes nothing.
    void close() {
        for (auto& stream : streams) {
            delete stream;
            stream = nullptr;
        }
    }
    // Indexed by layer number, with ORVANTIS_LAYER_COUNT entries.
    std::ofstream* streams[ORVANTIS_LAYER_COUNT];
    std::string paths[ORVANTIS_LAYER_COUNT];
};

}  // namespace

TEST(GlDataWriter, WritesTheRequestedLayersAndFreesTheCentury) {
    AtlasCopy copy;
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    GeneralDataRenderer renderer(nullptr, &atlas.colours, new GLGeometryDrawer());
    GeometryDrawer* own = renderer.drawer;

    // With no stream requested, the century's geometry and seas are not left loaded afterwards and
    // the renderer keeps its drawer.
    LayerStreams none(copy.directory.path, 1300, {});
    renderer.renderDataInStream(1300, *atlas.physical, *atlas.political, *atlas.model, none.streams);
    EXPECT_FALSE(atlas.political->isGeometryLoaded(1300));
    EXPECT_EQ(nullptr, atlas.physical->getSeas(1300));
    EXPECT_EQ(own, renderer.drawer);

    // The layers written for year -1.
    std::vector<int> independent = {16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    LayerStreams mountains(copy.directory.path, -1, independent);
    renderer.renderDataInStream(-1, *atlas.physical, *atlas.political, *atlas.model, mountains.streams);
    mountains.close();
    EXPECT_EQ(own, renderer.drawer);
    std::string fill200 = readFile(GET_GL_DATA_FILENAME(-1, LAYER_MOUNTAINS_FILL_200));
    std::string contour200 = readFile(GET_GL_DATA_FILENAME(-1, LAYER_MOUNTAINS_CONTOUR_200));
    ASSERT_FALSE(fill200.empty());
    DecodedStream fills = decodeGlOps(fill200);
    DecodedStream contours = decodeGlOps(contour200);
    EXPECT_EQ(std::string::npos, fills.opcodes.find_first_of("acwsnd?"));  // tessellated, no colour
    for (DecodedStrip const& strip : contours.strips) {
        EXPECT_EQ(3, strip.mode);
    }
    EXPECT_EQ(std::string::npos, contours.opcodes.find_first_of("acwsnd?"));
    // A year -1 run writes no file of year 1300.
    EXPECT_FALSE(copy.directory.exists("1300_a1d.dat"));

    // The sea fill of 1300 starts with a 'c' opcode, and the first strip of layer 0 carries a
    // colour.
    LayerStreams seas(copy.directory.path, 1300, {13, 14, 0});
    renderer.renderDataInStream(1300, *atlas.physical, *atlas.political, *atlas.model, seas.streams);
    seas.close();
    DecodedStream seaFill = decodeGlOps(readFile(seas.paths[13]));
    ASSERT_FALSE(seaFill.strips.empty());
    EXPECT_EQ('c', seaFill.opcodes[0]);
    DecodedStream colours = decodeGlOps(readFile(seas.paths[0]));
    ASSERT_FALSE(colours.strips.empty());
    EXPECT_TRUE(colours.strips.front().coloured);
}

TEST(GlDataWriter, BorderAndFuzzyPartTogetherMakeTheWholeBorder) {
    AtlasCopy copy;
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    GeneralDataRenderer renderer(nullptr, &atlas.colours, new GLGeometryDrawer());
    bool compared = false;
    // Searches the centuries 0 to 2000 in steps of 100 and each pair of layers until one pair has
    // some length in its second layer.
    for (int year = 0; year <= 2000 && !compared; year += 100) {
        for (auto pair : {std::make_pair(4, 32), std::make_pair(2, 30), std::make_pair(3, 31), std::make_pair(34, 35)}) {
            LayerStreams streams(copy.directory.path, year, {pair.first, pair.second});
            renderer.renderDataInStream(year, *atlas.physical, *atlas.political, *atlas.model, streams.streams);
            streams.close();
            double certain = decodeGlOps(readFile(streams.paths[pair.first])).lineLength();
            double uncertain = decodeGlOps(readFile(streams.paths[pair.second])).lineLength();
            if (uncertain <= 0) {
                continue;
            }
            double whole = 0;
            for (PoliticalBorder* border :
                 atlas.political->getPoliticalBorderGeometryDataFromDB(year, OrvantisLayer(pair.first))) {
                whole += border->getGeometry() ? border->getGeometry()->getLength() : 0.0;
                // The returned borders are freed here once measured.
                delete border;
            }
            // The two written parts must add up to the stored length within 0.2 percent: a whole
            // of 500000 allows a gap of 1000.
            EXPECT_NEAR(whole, certain + uncertain, whole * 0.002) << year << " layer " << pair.first;
            EXPECT_GT(certain, 0.0);
            compared = true;
            // One comparison is enough; break leaves the pairs and compared ends the centuries.
            break;
        }
    }
    EXPECT_TRUE(compared) << "no century of the small atlas has uncertain border stretches";
}

TEST(GlDataWriter, BordersWithoutColourTakeTheLayerColourAfterColouredOnes) {
    AtlasCopy copy(true);
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    // The first entity that has a colour in the table.
    int entity = atlas.colours.begin()->first;
    // Replaces every level-2 border of 1300 with two lines: one of that entity at y 4000000, one
    // of entity -1 at y 5000000.
    atlas.reader->execUpdateQuery("DELETE FROM political_border WHERE year = 1300 AND political_level = 2");
    atlas.reader->execUpdateQuery(
        "INSERT INTO political_border (entity_id, year, political_level, type, geometry_geo) VALUES (" +
        std::to_string(entity) +
        ", 1300, 2, 0, GeomFromText('MULTILINESTRING((0 4000000, 100000 4000000))', 3395))");
    atlas.reader->execUpdateQuery(
        "INSERT INTO political_border (entity_id, year, political_level, type, geometry_geo) VALUES (-1, 1300, 2, 0, "
        "GeomFromText('MULTILINESTRING((0 5000000, 100000 5000000))', 3395))");
    GeneralDataRenderer renderer(nullptr, &atlas.colours, new GLGeometryDrawer());
    LayerStreams streams(copy.directory.path, 1300, {4});
    renderer.renderDataInStream(1300, *atlas.physical, *atlas.political, *atlas.model, streams.streams);
    streams.close();
    DecodedStream provinces = decodeGlOps(readFile(streams.paths[4]));
    // Entity -1's line comes first and carries no colour; the coloured line follows.
    ASSERT_EQ(2u, provinces.strips.size());
    EXPECT_FALSE(provinces.strips[0].coloured);
    EXPECT_DOUBLE_EQ(5000000, provinces.strips[0].vertices.front().second);
    EXPECT_TRUE(provinces.strips[1].coloured);
}

TEST(GlDataWriter, TerritoriesGetTheirFillCommands) {
    AtlasCopy copy(true);
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    // Clears the stored commands so that anything read afterwards was written by
    // renderTerritoriesDataInDb.
    atlas.reader->execUpdateQuery("UPDATE political_territory SET gl_commands = NULL");
    GeneralDataRenderer renderer(nullptr, &atlas.colours, new GLGeometryDrawer());
    renderer.renderTerritoriesDataInDb(1300, *atlas.political, *atlas.reader);

    int provinces = 0;
    for (PoliticalEntity const* entity : atlas.political->getEntities()) {
        // Only main territories of type DefinedEntityTerritory in 1300 are checked; others are
        // skipped.
        auto territory = dynamic_cast<DefinedEntityTerritory const*>(entity->getMainTerritory(1300));
        if (!territory) {
            continue;
        }
        for (ProvinceTerritory const* province : territory->getProvinces()) {
            std::stringbuf blob;
            atlas.reader->readTerritoryGlCommands(*province, &blob);
            DecodedStream fill = decodeGlOps(blob.str());
            // A province has strips exactly when it has geometry, and its stream uses only opcodes
            // b, v and e.
            EXPECT_EQ(province->getGeometry() != nullptr, !fill.strips.empty()) << province->getId();
            EXPECT_EQ(std::string::npos, fill.opcodes.find_first_not_of("bve")) << province->getId();
            ++provinces;
        }
        std::stringbuf own;
        atlas.reader->readTerritoryGlCommands(*territory, &own);
        EXPECT_EQ(territory->getGeometry() != nullptr, !own.str().empty()) << territory->getId();
    }
    // At least one province must have been checked.
    EXPECT_GT(provinces, 0);
}

TEST(GlFileGenerator, ReplacesFilesOnlyWhenTheCenturyCouldBeRead) {
    AtlasCopy copy;
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    TempDirectory& dir = copy.directory;
    // A stale file of a layer without data in 1300.
    dir.write("1300_b3d.dat", "stale data of a layer without data");
    GlFileGenerator generator(*atlas.reader, *atlas.political, *atlas.physical, *atlas.model, atlas.colours);
    // The year-dependent run writes the 1300 files, leaves no ".new" file and unloads the
    // century's geometry.
    EXPECT_TRUE(generator.generateYearDependentGlFiles(1300));
    EXPECT_TRUE(dir.exists("1300_a1d.dat"));
    EXPECT_TRUE(dir.exists("1300_c1d.dat"));
    EXPECT_FALSE(dir.exists("1300_d1d.dat"));  // year-independent layer
    EXPECT_FALSE(dir.exists("1300_a1d.dat.new"));
    std::string colours = dir.read("1300_a1d.dat");
    EXPECT_FALSE(atlas.political->isGeometryLoaded(1300));

    // The year-independent run writes files without a year prefix.
    EXPECT_TRUE(generator.generateYearIndependentGlFiles());
    EXPECT_TRUE(dir.exists("d3d.dat"));
    EXPECT_FALSE(dir.exists("a1d.dat"));

    // A single layer is rewritten alone; a year-independent one not at all.
    dir.write("1300_c1d.dat", "kept");
    // A year-independent layer asked for 1300 writes nothing; the colours layer is rewritten
    // alone, giving the same content as before, and 1300_c1d.dat stays untouched.
    generator.generateSingleLayerGlFiles(1300, LAYER_MOUNTAINS_FILL_200);
    generator.generateSingleLayerGlFiles(1300, LAYER_ENTITY_COLORS);
    EXPECT_EQ("kept", dir.read("1300_c1d.dat"));
    EXPECT_EQ(colours, dir.read("1300_a1d.dat"));
    EXPECT_FALSE(dir.exists("1300_d3d.dat"));

    // An unreadable atlas leaves every file in place.
    dir.write(atlasFile(), std::string(4096, 'x'));
    {
        // Collects the diagnostics written while it is in scope.
        CollectingDiagnosticSink sink;
        OpenedAtlasFixture broken(dir.path);
        EXPECT_FALSE(broken.isOpen());
        GlFileGenerator brokenGenerator(*broken.reader, *broken.political, *broken.physical, *broken.model,
                                        broken.colours);
        EXPECT_FALSE(brokenGenerator.generateYearDependentGlFiles(1300));
        EXPECT_FALSE(brokenGenerator.generateYearIndependentGlFiles());
        EXPECT_FALSE(brokenGenerator.generateSingleLayerGlFiles(1300, LAYER_ENTITY_COLORS));
        EXPECT_TRUE(sink.contains("ERROR: nothing could be read for the drawing files of year 1300"));
    }
    // After the failed runs every file keeps its earlier content.
    EXPECT_EQ(colours, dir.read("1300_a1d.dat"));
    EXPECT_EQ("kept", dir.read("1300_c1d.dat"));
    EXPECT_TRUE(dir.exists("d3d.dat"));
    EXPECT_FALSE(dir.exists("1300_a1d.dat.new"));
}

namespace {

const std::vector<OrvantisLayer> RIVERS_ALL_YEARS = {LAYER_SMALL_RIVERS_ALL_YEARS, LAYER_BIG_RIVERS_ALL_YEARS};
const std::vector<OrvantisLayer> MOUNTAINS = {
    LAYER_MOUNTAINS_FILL_200,    LAYER_MOUNTAINS_FILL_500,    LAYER_MOUNTAINS_FILL_1000,
    LAYER_MOUNTAINS_FILL_2000,   LAYER_MOUNTAINS_FILL_3500,   LAYER_MOUNTAINS_CONTOUR_200,
    LAYER_MOUNTAINS_CONTOUR_500, LAYER_MOUNTAINS_CONTOUR_1000, LAYER_MOUNTAINS_CONTOUR_2000,
    LAYER_MOUNTAINS_CONTOUR_3500};

// The file name the table gives for the layer, with no year.
std::string fileOf(OrvantisLayer layer) {
    return GL_FILENAMES[layer];
}

}  // namespace

// An atlas without rivers or without mountains is readable: those layers get
// empty files (no stale drawing of another atlas stays), the others are drawn.
TEST(GlFileGenerator, LayersTheAtlasHasNoRowsForGetEmptyFiles) {
    // Each case deletes the rows of one kind and names which layers must come out empty and which
    // must still be drawn.
    const struct {
        char const* statement;
        std::vector<OrvantisLayer> emptied;
        std::vector<OrvantisLayer> drawn;
    } cases[] = {
        {"DELETE FROM river WHERE year = -1", RIVERS_ALL_YEARS, MOUNTAINS},
        {"DELETE FROM mountain", MOUNTAINS, RIVERS_ALL_YEARS},
    };
    for (auto const& c : cases) {
        // A fresh copy for each case, so the first deletion does not affect the second.
        AtlasCopy copy(true);
        REQUIRE_OPENED_ATLAS(*copy.atlas);
        OpenedAtlasFixture& atlas = *copy.atlas;
        atlas.reader->execUpdateQuery(c.statement);
        // Every river and mountain file starts out stale, so an untouched file would show.
        for (OrvantisLayer layer : RIVERS_ALL_YEARS) {
            copy.directory.write(fileOf(layer), "stale");
        }
        for (OrvantisLayer layer : MOUNTAINS) {
            copy.directory.write(fileOf(layer), "stale");
        }
        CollectingDiagnosticSink sink;
        GlFileGenerator generator(*atlas.reader, *atlas.political, *atlas.physical, *atlas.model, atlas.colours);
        EXPECT_TRUE(generator.generateYearIndependentGlFiles()) << c.statement;
        EXPECT_TRUE(sink.lines(DiagnosticLevel::Error).empty()) << c.statement;
        for (OrvantisLayer layer : c.emptied) {
            EXPECT_TRUE(copy.directory.exists(fileOf(layer))) << c.statement << ", layer " << layer;
            // The emptied layer's file exists and is empty, rather than kept stale.
            EXPECT_TRUE(copy.directory.read(fileOf(layer)).empty()) << c.statement << ", layer " << layer;
        }
        for (OrvantisLayer layer : c.drawn) {
            std::string drawn = copy.directory.read(fileOf(layer));
            EXPECT_TRUE(drawn != "stale") << c.statement << ", layer " << layer;
            EXPECT_FALSE(decodeGlOps(drawn).strips.empty()) << c.statement << ", layer " << layer;
        }
    }
}

// A statement that fails while the files are drawn means an unreadable
// database, however much else was read: every file in place is kept.
TEST(GlFileGenerator, AFailedReadKeepsTheFilesInPlace) {
    AtlasCopy copy(true);
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    // Without the river table a statement fails during generation.
    atlas.reader->execUpdateQuery("DROP TABLE river");
    copy.directory.write("d1d.dat", "kept");
    copy.directory.write("d3d.dat", "kept");
    copy.directory.write("1300_c1d.dat", "kept");
    CollectingDiagnosticSink sink;
    GlFileGenerator generator(*atlas.reader, *atlas.political, *atlas.physical, *atlas.model, atlas.colours);
    EXPECT_FALSE(generator.generateYearIndependentGlFiles());
    EXPECT_TRUE(sink.contains("ERROR: nothing could be read for the drawing files of year -1"));
    // The year 1300 run fails as well and logs its error.
    EXPECT_FALSE(generator.generateYearDependentGlFiles(1300));
    EXPECT_TRUE(sink.contains("ERROR: nothing could be read for the drawing files of year 1300"));
    for (char const* name : {"d1d.dat", "d3d.dat", "1300_c1d.dat"}) {
        EXPECT_TRUE(copy.directory.read(name) == "kept") << name;
        EXPECT_FALSE(copy.directory.exists(std::string(name) + ".new")) << name;
    }
    // No file is created where none was before.
    EXPECT_FALSE(copy.directory.exists("1300_a1d.dat"));
}

// A damaged colour table (components far outside 0..255) still gives colours
// in range in the drawing files, with a warning for each clamped component.
TEST(GlFileGenerator, ColoursOfADamagedTableAreClamped) {
    AtlasCopy copy(true);
    REQUIRE_OPENED_ATLAS(*copy.atlas);
    OpenedAtlasFixture& atlas = *copy.atlas;
    // The damaged table is read from a SQL file under TAMBERIN_DAMAGED_DIR, one statement per
    // line.
    std::ifstream sql(std::string(std::getenv("TAMBERIN_DAMAGED_DIR")) + "/colours-outside-range.sql");
    ASSERT_TRUE(sql.good());
    for (std::string statement; std::getline(sql, statement);) {
        // Empty lines and lines starting with "--" are skipped.
        if (!statement.empty() && statement.compare(0, 2, "--") != 0) {
            atlas.reader->execUpdateQuery(statement);
        }
    }
    // The colours are read again so the generator sees the damaged values.
    atlas.colours.clear();
    atlas.reader->readRGBColors(atlas.colours);
    ASSERT_FALSE(atlas.colours.empty());

    CollectingDiagnosticSink sink;
    GlFileGenerator generator(*atlas.reader, *atlas.political, *atlas.physical, *atlas.model, atlas.colours);
    EXPECT_TRUE(generator.generateSingleLayerGlFiles(1300, LAYER_ENTITY_COLORS));
    // A component of 100000 is clamped to 255 and one of -100000 to 0, with a warning each and no
    // error.
    EXPECT_TRUE(sink.contains("WARNING: colour component 100000 outside 0..255, clamped to 255"));
    EXPECT_TRUE(sink.contains("WARNING: colour component -100000 outside 0..255, clamped to 0"));
    EXPECT_TRUE(sink.lines(DiagnosticLevel::Error).empty());

    std::string data = copy.directory.read("1300_a1d.dat");
    int position = 0;
    int colours = 0;
    glop::walkCommands(data.data(), int(data.size()), &position, int(data.size()), [&](char op, char const* a) {
        // 'c' carries three 16-bit arguments and 'a' four, each stored at offset 2 * i; other
        // opcodes are not checked.
        for (int i = 0; i < (op == 'c' ? 3 : op == 'a' ? 4 : 0); ++i) {
            std::int16_t stored = glop::readInt16(a + 2 * i);
            EXPECT_TRUE(stored >= 0 && stored <= 100) << stored;
        }
        // The bool adds 1 for each colour command, so at least one must be found.
        colours += op == 'c' || op == 'a';
        return true;
    });
    EXPECT_GT(colours, 0);
}

namespace {

// Runs the drawing-file tool on a data directory; its exit status.
int runGlFiles(std::string const& dataDir, std::string const& arguments) {
    // Paths are quoted with single quotes, and both output streams go to glfiles.log in the data
    // directory.
    std::string command = std::string("'") + TESTS_RENDER_GLFILES + "' --data-dir '" + dataDir + "' " + arguments +
                          " >'" + dataDir + "/glfiles.log' 2>&1";
    int status = std::system(command.c_str());
    // The exit code when the tool ended normally, otherwise -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GlFilesTool, FailsAndKeepsTheFilesWhenTheAtlasCannotBeRead) {
    TempDirectory dir;
    dir.copy(OpenedAtlasFixture::smallAtlasDirectory() + "/" + atlasFile(), atlasFile());
    {
        OpenedAtlasFixture atlas(dir.path, true);
        REQUIRE_OPENED_ATLAS(atlas);
        atlas.reader->execUpdateQuery("DROP TABLE mountain");
    }
    dir.write("d3d.dat", "kept");
    dir.write("1300_a1d.dat", "kept");
    // With the mountain table dropped, "--all" exits nonzero, logs the year -1 error and keeps
    // both files.
    EXPECT_NE(0, runGlFiles(dir.path, "--all"));
    EXPECT_NE(std::string::npos,
              dir.read("glfiles.log").find("ERROR: nothing could be read for the drawing files of year -1"));
    EXPECT_TRUE(dir.read("d3d.dat") == "kept");
    EXPECT_TRUE(dir.read("1300_a1d.dat") == "kept");

    // "--year 1300" still succeeds and rewrites the colours file of 1300.
    EXPECT_EQ(0, runGlFiles(dir.path, "--year 1300")) << dir.read("glfiles.log");
    EXPECT_TRUE(dir.read("1300_a1d.dat") != "kept");
}
