/*
 * Feeds WKT, read through GeosFixture, into pal's geometry intake and checks what comes out. The
 * intake unfolds multi-geometries into one Feat per part in geometry order, drops repeated points,
 * turns polygon rings counter-clockwise, skips empty or null input and throws for types it does
 * not take. records drains the returned list into unique_ptrs and deletes the list, so each test
 * owns both the parts and the list. The later tests cover unit_convert and the two overlap
 * callbacks on label candidates. Diagnostics are read from a CollectingDiagnosticSink constructed
 * before the calls it must see.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GeosFixture.h"
#include "pal/feat.h"
#include "pal/internalexception.h"
#include "pal/labelposition.h"
#include "pal/pointset.h"
#include "pal/units.h"
#include "pal/util.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

using FeatList = std::unique_ptr<pal::LinkedList<pal::Feat*>>;

// Takes ownership of the list and of each Feat in it, popping from the front so the parts keep
// their order. The list must not be null; the null-geometry test relies on splitGeom returning an
// empty list.
std::vector<std::unique_ptr<pal::Feat>> records(pal::LinkedList<pal::Feat*>* list)
{
    std::vector<std::unique_ptr<pal::Feat>> result;
    while (list->size() > 0)
        result.emplace_back(list->pop_front());
    delete list;
    return result;
}

// Every part gets the id "id7". The geometry stays owned by the fixture.
std::vector<std::unique_ptr<pal::Feat>> split(GeosFixture& geos, std::string const& wkt)
{
    return records(pal::splitGeom(geos.context, geos.read(wkt), "id7"));
}

std::vector<double> xs(pal::Feat const& f)
{
    return std::vector<double>(f.x, f.x + f.pointCount);
}

TEST(GeometryIntakeTest, PartsInGeometryOrder)
{
    GeosFixture geos;
    // Three triangles, each 1 wide and 10 apart, so part i has bbox[0] = 10i and bbox[2] = 10i +
    // 1. The type 3 checked below is the GEOS polygon code; 0 is the point code and 1 the line
    // string code.
    auto parts = split(geos, "MULTIPOLYGON(((0 0,1 0,1 1,0 0)),((10 0,11 0,11 1,10 0)),((20 0,21 0,21 1,20 0)))");
    ASSERT_EQ(3u, parts.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(3, parts[i]->type);
        EXPECT_STREQ("id7", parts[i]->id);
        EXPECT_DOUBLE_EQ(10.0 * i, parts[i]->bbox[0]);
        EXPECT_DOUBLE_EQ(10.0 * i + 1, parts[i]->bbox[2]);
    }

    auto points = split(geos, "MULTIPOINT((1 2),(3 4))");
    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(0, points[1]->type);
    EXPECT_EQ(1, points[1]->pointCount);
    EXPECT_EQ(3, points[1]->x[0]);

    auto lines = split(geos, "MULTILINESTRING((0 0,1 1),(5 5,6 6,7 5))");
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(1, lines[1]->type);
    EXPECT_EQ(3, lines[1]->pointCount);
}

TEST(GeometryIntakeTest, UnsupportedTypesThrow)
{
    GeosFixture geos;
    // Collections and bare linear rings both throw UnknownGeometry.
    EXPECT_THROW(pal::splitGeom(geos.context, geos.read("GEOMETRYCOLLECTION(POINT(1 1))"), "c"),
                 pal::InternalException::UnknownGeometry);
    EXPECT_THROW(pal::unmulti(geos.context, geos.read("LINEARRING(0 0,1 0,1 1,0 0)")),
                 pal::InternalException::UnknownGeometry);
    // Catching the base class checks the message carried by the thrown exception.
    try {
        pal::splitGeom(geos.context, geos.read("GEOMETRYCOLLECTION(POINT(1 1))"), "c");
    } catch (pal::InternalException const& e) {
        EXPECT_STREQ("Geometry Type is unknow", e.what());
    }
    // The multi types are unfolded, never handed on.
    CollectingDiagnosticSink diagnostics;
    // splitGeomPart is handed a multi type directly; it returns null and logs one Error line.
    EXPECT_EQ(nullptr, pal::splitGeomPart(geos.context, geos.read("MULTIPOINT((1 1))"), "m"));
    EXPECT_EQ(std::vector<std::string>{"MUTLI geometry should never occurs here"},
              diagnostics.lines(DiagnosticLevel::Error));
}

TEST(GeometryIntakeTest, RepeatedPoints)
{
    GeosFixture geos;
    // Two equal consecutive points keep one; a closed line loses its closing point.
    auto line = split(geos, "LINESTRING(0 0,1 0,1 0,2 0)");
    ASSERT_EQ(1u, line.size());
    EXPECT_EQ((std::vector<double>{0, 1, 2}), xs(*line[0]));
    // (0,0),(5,0),(5,5),(0,0): the final point equals the first and is dropped, leaving x values
    // 0, 5, 5.
    auto closed = split(geos, "LINESTRING(0 0,5 0,5 5,0 0)");
    EXPECT_EQ((std::vector<double>{0, 5, 5}), xs(*closed[0]));
    // The box still covers every point read.
    auto near = split(geos, "LINESTRING(0 0,3 0,3.00000001 0)");
    // The third point is close enough to the second to be treated as a repeat, so two points
    // remain, but the box still reaches 3.00000001.
    EXPECT_EQ(2, near[0]->pointCount);
    EXPECT_DOUBLE_EQ(3.00000001, near[0]->bbox[2]);

    // A polygon ring keeps its closing point.
    auto polygon = split(geos, "POLYGON((0 0,4 0,4 4,0 4,0 0))");
    ASSERT_EQ(1u, polygon.size());
    // All five points, closing point included, are kept.
    EXPECT_EQ(5, polygon[0]->pointCount);

    // A ring whose points coincide has too few real points.
    CollectingDiagnosticSink diagnostics;
    // The four equal points leave fewer than 3 distinct ones, so the part is dropped with an Info
    // line naming the id.
    auto invalid = split(geos, "POLYGON((1 1,1 1,1 1,1 1))");
    EXPECT_EQ(std::vector<std::string>{"Geometry id7 is invalid (less than 3 real points)"},
              diagnostics.lines(DiagnosticLevel::Info));
    EXPECT_TRUE(invalid.empty());

    // A line whose points all coincide keeps one point.
    auto dot = split(geos, "LINESTRING(2 3,2 3,2 3)");
    ASSERT_EQ(1u, dot.size());
    // Unlike the ring, a line of equal points keeps a single point at (2, 3).
    EXPECT_EQ(1, dot[0]->pointCount);
    EXPECT_EQ(2, dot[0]->x[0]);
}

TEST(GeometryIntakeTest, RingsAreCounterClockwiseWithHoles)
{
    GeosFixture geos;
    // The exterior (0,0),(0,10),(10,10),(10,0) runs clockwise. The first hole runs
    // counter-clockwise. The second hole (6,6),(6,8),(8,8) has signed area -2.
    auto parts = split(geos, "POLYGON((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2),(6 6,6 8,8 8,6 6))");
    ASSERT_EQ(1u, parts.size());
    pal::Feat const& f = *parts[0];
    // Clockwise exterior reversed.
    EXPECT_EQ((std::vector<double>{0, 10, 10, 0, 0}), xs(f));
    ASSERT_EQ(2, f.holeCount);
    EXPECT_EQ(5, f.holes[0]->getNbPoints());
    EXPECT_EQ(3, f.holes[0]->getType());
    EXPECT_DOUBLE_EQ(2, f.holes[0]->getXmin());
    EXPECT_DOUBLE_EQ(4, f.holes[0]->getYmax());
    // Holes are read as polygons of their own, with no owner set.
    EXPECT_EQ(nullptr, f.holes[0]->getHoleOwner());
    // The second hole was clockwise: reversed as well.
    EXPECT_DOUBLE_EQ(8, f.holes[1]->getX()[1]);
}

TEST(GeometryIntakeTest, EmptyAndNullGeometries)
{
    GeosFixture geos;
    CollectingDiagnosticSink diagnostics;
    EXPECT_TRUE(split(geos, "POINT EMPTY").empty());
    EXPECT_TRUE(split(geos, "LINESTRING EMPTY").empty());
    EXPECT_TRUE(split(geos, "MULTIPOLYGON EMPTY").empty());
    // Null input still yields a list, empty, plus exactly one warning naming the id.
    EXPECT_TRUE(records(pal::splitGeom(geos.context, nullptr, "n")).empty());
    EXPECT_EQ(1, diagnostics.count("WARNING: geometry n is null"));

    EXPECT_TRUE(split(geos, "POLYGON EMPTY").empty());

    // An empty part among others is skipped; an empty hole is no hole.
    auto mixed = split(geos, "MULTIPOINT((1 1),EMPTY,(2 2))");
    // The EMPTY member is skipped, leaving two point parts.
    EXPECT_EQ(2u, mixed.size());
}

TEST(UnitConvertTest, Conversions)
{
    struct Case {
        double value;
        pal::_Units from;
        pal::_Units to;
        double expected;
    };
    // 10 / 72 = 0.138889, × 0.0254 = 0.0035278, × 25000 = 88.194; the check below confirms this
    // figure.
    double const pixelMeters = 10.0 / 72 * 0.0254 * 25000;
    Case cases[] = {
        {10, pal::PIXEL, pal::METER, pixelMeters},
        {pixelMeters, pal::METER, pal::PIXEL, 10},
        {10, pal::PIXEL, pal::PIXEL, 10},
        {10, pal::PIXEL, pal::FOOT, 10.0 / 72 / 12 * 25000},
        {3, pal::FOOT, pal::METER, 3 * 0.3048},
        {3 * 0.3048, pal::METER, pal::FOOT, 3},
        {2, pal::FOOT, pal::PIXEL, 12 * 72 * 2.0 / 25000},
    };
    for (Case const& c : cases)
        EXPECT_NEAR(c.expected, pal::unit_convert(c.value, c.from, c.to, 72, 25000, 1), 1e-9 * (1 + c.expected));
    EXPECT_NEAR(88.194, pal::unit_convert(10, pal::PIXEL, pal::METER, 72, 25000, 1), 1e-3);

    // The arc formula's own figure for one degree (by hand: 109970.988 m).
    EXPECT_NEAR(109970.988, pal::degree2meter(1), 1e-3);
    // METER to DEGREE depends on the last argument, here 1000, through degree2meter(1000).
    EXPECT_NEAR(2.5 * 1000 / pal::degree2meter(1000), pal::unit_convert(2.5, pal::METER, pal::DEGREE, 72, 25000, 1000), 1e-12);

    CollectingDiagnosticSink diagnostics;
    // Both unsupported conversions return 0. Between them they log the three Error lines below, in
    // this order.
    EXPECT_EQ(0, pal::unit_convert(1, pal::DEGREE, pal::METER, 72, 25000, 1));
    EXPECT_EQ(0, pal::unit_convert(1, static_cast<pal::_Units>(7), pal::METER, 72, 25000, 1));
    std::vector<std::string> const expected = {"Degree to meter not yet implemented", "Unable to convert. Unknown units",
                                               "Unable to convert. Unknown units"};
    EXPECT_EQ(expected, diagnostics.lines(DiagnosticLevel::Error));
}

TEST(OverlapCallbackTest, CountsConflictsAndCosts)
{
    // Candidate 0 covers x 0 to 10, y 0 to 2. Candidate 1, at (5, 1), overlaps it. Candidate 2
    // starts at x = 10 and shares only an edge. Candidate 3 overlaps it but belongs to the same
    // feature, 0.
    pal::LabelPosition candidate(0, 0, 0, 10, 2, 0, 0.5, nullptr);
    pal::LabelPosition overlapping(1, 5, 1, 10, 2, 0, 0.25, nullptr);
    pal::LabelPosition touching(2, 10, 0, 10, 2, 0, 0.125, nullptr);
    pal::LabelPosition samePart(3, 1, 0, 10, 2, 0, 0.125, nullptr);
    candidate.setProbFeat(0);
    overlapping.setProbFeat(1);
    touching.setProbFeat(2);
    samePart.setProbFeat(0);

    for (pal::LabelPosition* found : {&overlapping, &touching, &samePart})
        EXPECT_TRUE(pal::countOverlapCallback(found, &candidate));
    EXPECT_EQ(1, candidate.getNumOverlaps());

    int count = 0;
    double cost = 1;
    double hidden[] = {7, 32, 64};
    pal::CountContext context = {&candidate, &count, &cost, hidden};
    for (pal::LabelPosition* found : {&overlapping, &touching, &samePart})
        EXPECT_TRUE(pal::countFullOverlapCallback(found, &context));
    EXPECT_EQ(1, count);
    // 33.25 is the starting 1, plus the overlapping candidate's cost 0.25, plus hidden[1] = 32.
    // Neither 7 nor 64, the entries at the other candidates' features 0 and 2, is added.
    EXPECT_DOUBLE_EQ(1 + 0.25 + 32, cost);
}

}  // namespace
