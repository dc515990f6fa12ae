/*
 * Tests how borders are split around fuzzy borders. fuzzyBorderApplies decides which fuzzy levels
 * cut which line levels, and YearIndependentGlRenderingVisitor draws the stretches outside the
 * fuzzy zones with drawNonFuzzyBorders and those inside with drawFuzzyBordersPart. A
 * BinaryGLGeometryDrawer writes into a string stream, which decodeGlOps turns back into strips
 * whose count and length are checked.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <geos/io/WKTReader.h>

#include "data/FuzzyBorder.h"
#include "render/BinaryGLGeometryDrawer.h"
#include "render/YearIndependentGlRenderingVisitor.h"
#include "tests/render/GlOpDecoder.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// Parses the WKT text and passes ownership of the geometry to the caller.
std::unique_ptr<geos::geom::Geometry> wkt(std::string const& text) {
    return geos::io::WKTReader().read(text);
}

// A fuzzy border of a level whose 500-unit zone covers x from 4500 to 5500.
FuzzyBorder* fuzzyAcrossTheMiddle(int level) {
    // A sliver 0.1 units wide at x 5000; a line along y 0 from 0 to 10,000 has 1000 + 0.1 units
    // inside the zone and 9000 - 0.1 outside.
    return new FuzzyBorder(wkt("POLYGON ((5000 -1000, 5000 1000, 5000.1 1000, 5000.1 -1000, 5000 -1000))").release(),
                           1300, level, level);
}

class Splitting : public testing::Test {
protected:
    Splitting() : drawer(&out) {}
    // The fixture owns the borders it holds and deletes them.
    ~Splitting() override {
        for (FuzzyBorder* b : borders) {
            delete b;
        }
    }
    // Clears the stream first so that each call decodes only its own drawing; fuzzyPart chooses
    // which visitor method strokes the geometry.
    DecodedStream draw(bool fuzzyPart, int lineLevel, std::string const& geometry = "LINESTRING (0 0, 10000 0)") {
        out.str("");
        YearIndependentGlRenderingVisitor visitor(&drawer, &colours, &borders, false, true, true, false);
        auto line = wkt(geometry);
        if (fuzzyPart) {
            visitor.drawFuzzyBordersPart(line.get(), nullptr, -1.0f, 0, lineLevel);
        } else {
            visitor.drawNonFuzzyBorders(line.get(), nullptr, -1.0f, 0, lineLevel);
        }
        return decodeGlOps(out.str());
    }

    std::ostringstream out;
    BinaryGLGeometryDrawer drawer;
    std::map<int, OrvantisRGBColor> colours;
    std::vector<FuzzyBorder*> borders;
};

}  // namespace

TEST(FuzzyRank, WhichFuzzyBordersCutWhichLines) {
    EXPECT_TRUE(fuzzyBorderApplies(1, 2));
    EXPECT_FALSE(fuzzyBorderApplies(2, 1));
    EXPECT_TRUE(fuzzyBorderApplies(10, 10));
    EXPECT_FALSE(fuzzyBorderApplies(1, 10));
    EXPECT_TRUE(fuzzyBorderApplies(5, 3));
    EXPECT_FALSE(fuzzyBorderApplies(7, 2));
    EXPECT_TRUE(fuzzyBorderApplies(7, 8));
}

// A level-1 border splits a level-2 line into two certain strips and one uncertain strip; once it
// is replaced by level 2, it no longer cuts a level-1 line.
TEST_F(Splitting, CertainAndUncertainStretchesMakeTheWholeLine) {
    borders.push_back(fuzzyAcrossTheMiddle(1));
    DecodedStream certain = draw(false, 2);
    DecodedStream uncertain = draw(true, 2);
    ASSERT_EQ(2u, certain.strips.size());
    ASSERT_EQ(1u, uncertain.strips.size());
    EXPECT_NEAR(9000 - 0.1, certain.lineLength(), 1.0);
    EXPECT_NEAR(1000 + 0.1, uncertain.lineLength(), 1.0);

    DecodedStream entityLine = draw(false, 1);
    EXPECT_EQ(1u, draw(false, 10).strips.size());  // supranational lines: only level 10 cuts them
    EXPECT_EQ(2u, entityLine.strips.size());

    delete borders.front();
    borders.front() = fuzzyAcrossTheMiddle(2);
    EXPECT_EQ(1u, draw(false, 1).strips.size());
    EXPECT_TRUE(draw(true, 1).strips.empty());
}

// The far polygon is one strip of its 4 ring points, closing point included, and each line of a
// multi-line becomes its own strip.
TEST_F(Splitting, PolygonsAreStrokedAsRingsAndFarZonesLeaveLinesWhole) {
    borders.push_back(fuzzyAcrossTheMiddle(10));
    DecodedStream far = draw(false, 10, "POLYGON ((0 100000, 100 100000, 100 100100, 0 100000))");
    ASSERT_EQ(1u, far.strips.size());
    EXPECT_EQ(4u, far.strips.front().vertices.size());
    EXPECT_TRUE(draw(true, 10, "LINESTRING (0 100000, 10 100000)").strips.empty());
    DecodedStream multi = draw(false, 10, "MULTILINESTRING ((0 50000, 1 50000), (0 60000, 1 60000))");
    EXPECT_EQ(2u, multi.strips.size());
}

// Without a list of fuzzy borders, each method logs the warning once, and between them they draw a
// single strip of the whole 10,000-unit line.
TEST_F(Splitting, WithoutFuzzyBordersWholeLinesAndAWarning) {
    YearIndependentGlRenderingVisitor visitor(&drawer, &colours, nullptr, false, true, true, false);
    auto line = wkt("LINESTRING (0 0, 10000 0)");
    CollectingDiagnosticSink sink;
    visitor.drawNonFuzzyBorders(line.get(), nullptr, -1.0f, 0, 2);
    visitor.drawFuzzyBordersPart(line.get(), nullptr, -1.0f, 0, 2);
    EXPECT_EQ(std::vector<std::string>(2, "WARNING: No fuzzy borders in GL renderer!"),
              sink.lines(DiagnosticLevel::Warning));
    EXPECT_EQ(2u, sink.lines().size());
    DecodedStream drawn = decodeGlOps(out.str());
    ASSERT_EQ(1u, drawn.strips.size());
    EXPECT_DOUBLE_EQ(10000, drawn.lineLength());
}
