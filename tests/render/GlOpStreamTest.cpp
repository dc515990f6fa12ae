/*
 * Tests the glOp binary command format end to end. GlWriter encodes each command as an opcode byte
 * plus little-endian operands. BinaryGLGeometryDrawer records strokes and fills as such commands
 * and, when it plays a buffer, writes the commands it plays back out through the same format.
 * drawGlDataFile plays layer files in chunks from the data directory. Diagnostics are captured
 * with CollectingDiagnosticSink to check the warnings and errors on out-of-range colours, unknown
 * opcodes and data cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <geos/geom/GeometryFactory.h>
#include <geos/io/WKTReader.h>

#include "core/Paths.h"
#include "data/Constants.h"
#include "render/BinaryGLGeometryDrawer.h"
#include "render/GlDataFile.h"
#include "render/GlOpCodec.h"
#include "render/GlWriter.h"
#include "render/Tessellation.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/TempDirectory.h"

namespace {

// Each int is narrowed to char, so values above 127 give the raw bytes written in the expected
// tables.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s += char(v);
    }
    return s;
}

std::unique_ptr<geos::geom::Geometry> wkt(std::string const& text) {
    geos::io::WKTReader reader;
    return reader.read(text);
}

// Everything a recording drawer writes while it plays data.
std::string replay(std::string data, int* stop = nullptr) {
    std::ostringstream out;
    BinaryGLGeometryDrawer drawer(&out);
    int position = 0;
    // The data is copied into the parameter, so the player works on its own buffer. The return
    // value must equal the final position where playing stopped.
    int result = drawer.drawGlCommandsBuffer(&data[0], int(data.size()), &position);
    EXPECT_EQ(result, position);
    if (stop) {
        *stop = position;
    }
    return out.str();
}

// A stream of n commands of every kind, colours chosen so that re-recording
// them keeps their bytes.
std::string sampleStream(int repetitions) {
    std::ostringstream out;
    GlWriter w(&out);
    for (int i = 0; i < repetitions; ++i) {
        // Line width cycles over seven values from 1.5 to 7.5, so repeated units are not all
        // identical.
        w.writeLineWidth(1.5f + i % 7);
        w.writeLineStipple(1, 0x0F0F);
        w.writeEnable(2852);
        w.writeBegin(3);
        w.writeColor(50, 25, 100);
        w.writeVertex(float(i), -1.25f * i);
        w.writeVertex(1e6f + i, 5e6f);
        w.writeColor(0, 100, 75, 50);
        w.writeEnd();
        w.writeDisable(2852);
    }
    return out.str();
}

// A temporary directory that is the data directory while it lives.
class TempDataDirectory : public TempDirectory {
public:
    // Redirects the global data directory to this temporary path and restores the old value in the
    // destructor, so later tests see the original directory.
    TempDataDirectory() : saved(DATA_DIRECTORY_RELATIVE) { DATA_DIRECTORY_RELATIVE = path; }
    ~TempDataDirectory() { DATA_DIRECTORY_RELATIVE = saved; }

private:
    std::string saved;
};

}  // namespace

TEST(GlOpEncoding, EveryCommandByteForByte) {
    std::ostringstream out;
    GlWriter w(&out);
    w.writeColor(OrvantisRGBColor(0.7f, 0.5f, 0.29f));
    w.writeColor(RGBAColor(1.0f, 0.0f, 0.5f, 0.3f));
    w.writeBegin(4);
    w.writeVertex(1.0f, -2.0f);
    w.writeEnd();
    w.writeLineWidth(0.5f);
    w.writeLineStipple(1, 0x0F0F);
    w.writeEnable(2852);
    w.writeDisable(2852);
    // Colour components are stored times 100 as int16. 2852 is written as the little-endian int32
    // 0x0B24.
    std::string expected = bytes({'c', 69, 0, 50, 0, 28, 0,                  // 0.7f truncates to 69
                                  'a', 100, 0, 0, 0, 50, 0, 30, 0,           //
                                  'b', 4, 0,                                 //
                                  'v', 0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0,      // 1.0f, -2.0f
                                  'e',                                       //
                                  'w', 0, 0, 0, 0x3F,                        // 0.5f
                                  's', 1, 0, 0, 0, 0x0F, 0x0F,               //
                                  'n', 0x24, 0x0B, 0, 0,                     // 2852
                                  'd', 0x24, 0x0B, 0, 0});
    EXPECT_EQ(expected, out.str());
    EXPECT_FLOAT_EQ(0.69f, glop::decodeComponent(69));
    // A vertex, an opcode plus eight operand bytes, is the longest command.
    EXPECT_EQ(glop::LONGEST_COMMAND, glop::commandSize('v'));
    EXPECT_EQ(0, glop::commandSize('x'));
}

// Components stored times 100 in 16 bits: one outside 0..1 (0..255 in the
// colour table, which a damaged table can hold) is clamped, with a warning.
TEST(GlOpEncoding, ColourComponentsOutsideTheirRangeAreClamped) {
    // Stored values are clamped to 0..100. The warning reports the component times 255, as
    // 7.65e+40 shows, so that product is not formed in float.
    const struct {
        float component;
        std::int16_t stored;
        char const* warning;
    } cases[] = {
        {0.5f, 50, nullptr},
        {1.0f, 100, nullptr},
        {0.0f, 0, nullptr},
        {100000 / 255.0f, 100, "WARNING: colour component 100000 outside 0..255, clamped to 255"},
        {-100000 / 255.0f, 0, "WARNING: colour component -100000 outside 0..255, clamped to 0"},
        {2147483647 / 255.0f, 100, "WARNING: colour component 2.14748e+09 outside 0..255, clamped to 255"},
        {3e38f, 100, "WARNING: colour component 7.65e+40 outside 0..255, clamped to 255"},
    };
    for (auto const& c : cases) {
        CollectingDiagnosticSink sink;
        std::ostringstream out;
        GlWriter w(&out);
        w.writeColor(OrvantisRGBColor(c.component, 0.25f, 0.75f));
        w.writeColor(RGBAColor(0.25f, c.component, 0.75f, 0.5f));
        std::string data = out.str();
        // A 'c' of 7 bytes plus an 'a' of 9. Offsets 1 and 3 hold the first two 'c' components;
        // offsets 10 and 14 hold the second component and the alpha of 'a'.
        ASSERT_EQ(16u, data.size()) << c.component;
        EXPECT_EQ(c.stored, glop::readInt16(&data[1])) << c.component;
        EXPECT_EQ(25, glop::readInt16(&data[3])) << c.component;
        EXPECT_EQ(c.stored, glop::readInt16(&data[10])) << c.component;
        EXPECT_EQ(50, glop::readInt16(&data[14])) << c.component;
        std::vector<std::string> warnings = sink.lines(DiagnosticLevel::Warning);
        if (c.warning) {
            // Each out-of-range case warns twice, once per writeColor.
            EXPECT_EQ(std::vector<std::string>(2, c.warning), warnings) << c.component;
        } else {
            EXPECT_TRUE(warnings.empty()) << c.component;
        }
        // No diagnostics at levels other than warning may appear.
        EXPECT_EQ(warnings.size(), sink.lines().size()) << c.component;
    }
    // An alpha beyond 1 too; a negative one means "no alpha" and writes "c".
    CollectingDiagnosticSink sink;
    std::ostringstream out;
    GlWriter w(&out);
    w.writeColor(RGBAColor(0.25f, 0.5f, 0.75f, 2.0f));
    // An 'a' command; its alpha sits at offset 7 and 2.0 is clamped to 100.
    ASSERT_EQ(9u, out.str().size());
    EXPECT_EQ(100, glop::readInt16(&out.str()[7]));
    EXPECT_TRUE(sink.contains("WARNING: colour component 510 outside 0..255, clamped to 255"));
}

TEST(GlOpRecording, StrokesAndFills) {
    std::ostringstream out;
    BinaryGLGeometryDrawer drawer(&out);
    auto line = wkt("LINESTRING (0 0, 10 0)");
    // A stroke with a colour, a width and a pattern wraps the strip in width, stipple, enable and
    // disable commands, as the expected writer calls below spell out.
    drawer.glDrawStrokePart(line.get(), &BLUE_COLOR, 2.0f, 0x0F0F);
    std::string stroke = out.str();
    std::ostringstream expected;
    GlWriter w(&expected);
    w.writeLineWidth(2.0f);
    w.writeLineStipple(1, 0x0F0F);
    w.writeEnable(2852);
    w.writeBegin(3);
    w.writeColor(BLUE_COLOR);
    w.writeVertex(0, 0);
    w.writeVertex(10, 0);
    w.writeEnd();
    w.writeDisable(2852);
    EXPECT_EQ(expected.str(), stroke);

    // Nothing for points; the rings of a polygon stroke one by one; no style, no style commands.
    out.str("");
    drawer.glDrawStrokePart(wkt("MULTIPOINT ((0 0), (1 1))").get(), &BLUE_COLOR, 2.0f, 0);
    EXPECT_EQ("", out.str());
    drawer.glDrawStrokePart(
        wkt("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (1 1, 2 1, 2 2, 1 1), (5 5, 6 5, 6 6, 5 5))").get(), nullptr,
        -1.0f, 0);
    std::string rings = out.str();
    // Three rings give three begin commands. A null colour, width -1 and pattern 0 add no width,
    // stipple, enable, disable or colour command.
    EXPECT_EQ(3, std::count(rings.begin(), rings.end(), 'b'));
    EXPECT_EQ(std::string::npos, rings.find_first_of("wsndc"));

    // A filled polygon with a hole starts with one colour command per ring.
    out.str("");
    drawer.glDrawFillPart(wkt("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (4 4, 6 4, 6 6, 4 6, 4 4))").get(),
                          &SEA_COLOR);
    std::string fill = out.str();
    std::ostringstream colours;
    GlWriter c(&colours);
    c.writeColor(SEA_COLOR);
    c.writeColor(SEA_COLOR);
    // The colour commands come first, one for each ring, then the tessellated output starts with
    // 'b', ends with 'e' and contains no further colour command.
    ASSERT_GT(fill.size(), colours.str().size());
    EXPECT_EQ(colours.str(), fill.substr(0, colours.str().size()));
    EXPECT_EQ('b', fill[colours.str().size()]);
    EXPECT_EQ('e', fill.back());
    EXPECT_EQ(std::string::npos, fill.find_first_of("ac", colours.str().size()));

    // A self-intersecting ring goes through the combine callback; its records are freed.
    out.str("");
    drawer.glDrawFillPart(wkt("POLYGON ((0 0, 10 10, 10 0, 0 10, 0 0))").get(), nullptr);
    EXPECT_NE(std::string::npos, out.str().find('v'));
    // tessTempCoords holds the points the combine callback creates; it must be empty again once
    // the fill has finished.
    EXPECT_EQ(0u, tessTempCoords.size());

    out.str("");
    drawer.testWriter();
    EXPECT_EQ(bytes({'b', 0, 0, 'v', 0, 0, 0, 0, 0, 0, 0, 0, 'v', 0, 0, 0xB0, 0x41, 0, 0, 0x08, 0x42, 'e'}), out.str());
}

TEST(GlOpPlaying, EndMarkersUnknownOpcodesAndDamagedData) {
    int stop = -1;
    // Playing stops after the last command, so the position is 1.
    EXPECT_EQ("e", replay("e", &stop));
    EXPECT_EQ(1, stop);
    for (char marker : {'f', 'l'}) {
        // 'f' and 'l' stop playing at their own position without advancing, so the following 'e'
        // is never played.
        EXPECT_EQ("", replay(std::string(1, marker) + "e", &stop));
        EXPECT_EQ(0, stop);
    }
    EXPECT_EQ("e", replay("ef", &stop));
    EXPECT_EQ(1, stop);

    {
        CollectingDiagnosticSink sink;
        // An unknown opcode logs one error and moves the position to the end of the buffer; the
        // 'e' after 'x' is skipped.
        EXPECT_EQ("e", replay("exe", &stop));
        EXPECT_EQ(std::vector<std::string>{"ERROR: unknown glOp char: x"}, sink.lines(DiagnosticLevel::Error));
        EXPECT_EQ(1u, sink.lines().size());
    }
    EXPECT_EQ(3, stop);

    // A stream cut inside a command stops with an error and reads no operand past its end.
    std::string whole = sampleStream(1);
    // Cuts at one byte short, at 3 and at 13 bytes each end inside a command.
    for (std::size_t cut : {whole.size() - 1, std::size_t(3), std::size_t(13)}) {
        std::string truncated = whole.substr(0, cut);
        // An exactly sized vector, so any read past the cut goes outside the allocation.
        std::vector<char> exact(truncated.begin(), truncated.end());
        std::ostringstream out;
        BinaryGLGeometryDrawer drawer(&out);
        int position = 0;
        CollectingDiagnosticSink sink;
        drawer.drawGlCommandsBuffer(exact.data(), int(exact.size()), &position);
        ASSERT_EQ(1u, sink.lines().size()) << cut;
        EXPECT_EQ(0u, sink.lines(DiagnosticLevel::Error).front().find("ERROR: glOp data cut short")) << cut;
        EXPECT_EQ(int(exact.size()), position);
        // The output must be a prefix of the whole stream, shorter than the cut, so the partial
        // command is not played.
        EXPECT_EQ(0u, whole.find(out.str()));
        EXPECT_LT(out.str().size(), cut);
    }

    // A limit beyond the data held never makes the player read past the data.
    std::string two = "ee";
    std::ostringstream out;
    BinaryGLGeometryDrawer drawer(&out);
    int position = 0;
    {
        CollectingDiagnosticSink sink;
        // Asks for 100 bytes while only two are held; both 'e' commands play and the shortfall is
        // reported as cut short.
        drawer.drawGlCommandsBuffer(&two[0], 100, &position, 2);
        EXPECT_TRUE(sink.contains("cut short"));
    }
    EXPECT_EQ("ee", out.str());
}

TEST(GlOpPlaying, ReRecordingFollowsTheColourRule) {
    std::string data = bytes({'c', 69, 0, 50, 0, 28, 0, 'a', 29, 0, 100, 0, 0, 0, 57, 0});
    std::string out = replay(data);
    // Re-recording keeps the command layout, so each component sits at the same offset in both
    // strings.
    ASSERT_EQ(data.size(), out.size());
    int offsets[] = {1, 3, 5, 8, 10, 12, 14};
    for (int at : offsets) {
        std::int16_t stored = glop::readInt16(&data[at]);
        // Each component is replayed as encode(decode(stored)).
        EXPECT_EQ(glop::encodeComponent(glop::decodeComponent(stored)), glop::readInt16(&out[at])) << at;
    }
    // 69 decodes to a float just under 0.69, and encoding truncates it to 68.
    EXPECT_EQ(68, glop::readInt16(&out[1]));  // 0.69f is just below 0.69
    EXPECT_EQ(50, glop::readInt16(&out[3]));
}

TEST(GlDataFile, FileNames) {
    std::string saved = DATA_DIRECTORY_RELATIVE;
    // EXPECT failures do not return early, so the restore at the end always runs.
    DATA_DIRECTORY_RELATIVE = "/atlas/data";
    EXPECT_EQ("/atlas/data/1300_a1d.dat", GET_GL_DATA_FILENAME(1300, LAYER_ENTITY_COLORS));
    EXPECT_EQ("/atlas/data/d1d.dat", GET_GL_DATA_FILENAME(-1, LAYER_SMALL_RIVERS_ALL_YEARS));
    EXPECT_EQ("/atlas/data/1300_d1d.dat", GET_GL_DATA_FILENAME(1300, LAYER_SMALL_RIVERS_ALL_YEARS));
    EXPECT_EQ("/atlas/data/0_c4d.dat", GET_GL_DATA_FILENAME(0, LAYER_BIG_RIVERS));
    EXPECT_EQ("/atlas/data/d12d.dat", GET_GL_DATA_FILENAME(-1, LAYER_MOUNTAINS_CONTOUR_3500));
    EXPECT_EQ("/atlas/data/2000_e22d.dat", GET_GL_DATA_FILENAME(2000, LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY));
    EXPECT_EQ("/atlas/data/100_b3d.dat", GET_GL_DATA_FILENAME(100, LAYER_PROVINCE_FUZZY_ZONES));
    for (OrvantisLayer none : {LAYER_BIG_CITIES, LAYER_MEDIUM_CITIES, LAYER_SMALL_CITIES, LAYER_BOOKMARKS}) {
        // Layers without data files get an empty name.
        EXPECT_EQ("", GET_GL_DATA_FILENAME(-1, none));
    }
    DATA_DIRECTORY_RELATIVE = saved;
}

TEST(GlDataFile, ChunkedReaderPlaysEveryCommandOnce) {
    TempDataDirectory dir;
    std::ostringstream sink;
    BinaryGLGeometryDrawer drawer(&sink);

    // A missing file and a layer with no file name both return false; an existing empty file
    // returns true and plays nothing.
    EXPECT_FALSE(drawGlDataFile(drawer, 1300, LAYER_ENTITY_COLORS));  // no file
    EXPECT_FALSE(drawGlDataFile(drawer, 1300, LAYER_BIG_CITIES));     // no file name
    dir.write("1300_a1d.dat", "");
    EXPECT_TRUE(drawGlDataFile(drawer, 1300, LAYER_ENTITY_COLORS));
    EXPECT_EQ("", sink.str());

    // Sizes around the chunk: a command crossing the chunk limit, files of
    // exactly one chunk and just over, and several chunks.
    std::string unit = sampleStream(1);
    // One chunk exactly, one byte over, 65520 bytes, and several chunks plus 123 bytes.
    std::vector<std::size_t> sizes = {65536, 65537, 65516 + 4, 3 * 65536 + 123};
    for (std::size_t size : sizes) {
        std::string data;
        // Whole units are added while they fit, then the rest is padded with 'e' to reach the
        // exact size.
        while (data.size() + unit.size() <= size) {
            data += unit;
        }
        while (data.size() < size) {
            data += 'e';
        }
        dir.write("1300_a2d.dat", data);
        sink.str("");
        EXPECT_TRUE(drawGlDataFile(drawer, 1300, LAYER_HELD_TERRITORY_COLORS));
        EXPECT_EQ(data.size(), sink.str().size()) << size;
        // Re-recording keeps every byte, so playing each command once gives back the file's
        // contents.
        EXPECT_TRUE(data == sink.str()) << size;
    }

    // A file ending inside a command plays every whole command and reports the cut.
    std::string data = sampleStream(5000);
    // The last command of a unit is a 5-byte disable. Dropping 4 bytes leaves its opcode alone, so
    // the expected output is the data minus 5 bytes.
    dir.write("1300_a3d.dat", data.substr(0, data.size() - 4));
    sink.str("");
    {
        CollectingDiagnosticSink sink;
        EXPECT_TRUE(drawGlDataFile(drawer, 1300, LAYER_SOVEREIGN_BORDERS));
        ASSERT_EQ(1u, sink.lines().size());
        EXPECT_EQ(0u, sink.lines(DiagnosticLevel::Error).front().find("ERROR: glOp data cut short"));
    }
    EXPECT_EQ(data.substr(0, data.size() - 5), sink.str());

    // An end marker stops the file; an unknown byte skips to the next chunk.
    dir.write("1300_a4d.dat", "eefee");
    sink.str("");
    EXPECT_TRUE(drawGlDataFile(drawer, 1300, LAYER_DIOCESE_BORDERS));
    // Playing stops at 'f', so only the first two 'e' commands play.
    EXPECT_EQ("ee", sink.str());

    std::string damaged(70000, 'e');
    damaged[1000] = 'x';
    dir.write("1300_a5d.dat", damaged);
    sink.str("");
    {
        CollectingDiagnosticSink sink;
        drawGlDataFile(drawer, 1300, LAYER_PROVINCE_BORDERS);
        ASSERT_EQ(1u, sink.lines().size());
        EXPECT_EQ(0u, sink.lines(DiagnosticLevel::Error).front().find("ERROR: unknown glOp char: x"));
    }
    std::string played = sink.str();
    EXPECT_EQ(damaged.substr(0, 1000), played.substr(0, 1000));
    // After the unknown byte at 1000, playing resumes with the file's bytes from offset 65516
    // onward, so 69000 bytes are skipped.
    EXPECT_EQ(damaged.substr(65516), played.substr(1000));
}
