/*
 * Gives each test its own GEOS context handle and WKT reader. It keeps every geometry it reads so
 * the destructor can free them before the reader and the context. Copying is deleted, so only one
 * object frees these handles. The static writers build line and polygon WKT from coordinate
 * vectors, and the measuring helpers free the intersections they create.
 */
#pragma once

#include <geos_c.h>

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// A GEOS context of its own for a test, with WKT input and a few measures.
class GeosFixture {
public:
    // context is declared before reader, so it exists when the reader is created from it.
    GeosFixture() : context(GEOS_init_r()), reader(GEOSWKTReader_create_r(context)) {}

    // Geometries and the reader depend on the context, so GEOS_finish_r comes last.
    ~GeosFixture()
    {
        for (GEOSGeometry* g : owned)
            GEOSGeom_destroy_r(context, g);
        GEOSWKTReader_destroy_r(context, reader);
        GEOS_finish_r(context);
    }

    GeosFixture(GeosFixture const&) = delete;
    GeosFixture& operator=(GeosFixture const&) = delete;

    // Owned by the fixture.
    GEOSGeometry const* read(std::string const& wkt)
    {
        GEOSGeometry* g = GEOSWKTReader_read_r(context, reader, wkt.c_str());
        // A null result from a failed parse is returned but not stored.
        if (g)
            owned.push_back(g);
        return g;
    }

    // A line string, numbers in the classic locale.
    static std::string lineWkt(std::vector<double> const& x, std::vector<double> const& y)
    {
        std::ostringstream wkt;
        wkt.imbue(std::locale::classic());
        // 17 significant digits let each double be read back unchanged; the classic locale keeps
        // '.' as the decimal point.
        wkt << std::setprecision(17) << "LINESTRING(";
        for (size_t i = 0; i < x.size(); ++i)
            wkt << (i ? "," : "") << x[i] << " " << y[i];
        wkt << ")";
        return wkt.str();
    }

    double intersectionLength(GEOSGeometry const* a, GEOSGeometry const* b)
    {
        GEOSGeometry* i = GEOSIntersection_r(context, a, b);
        double length = 0;
        // If GEOSLength_r writes nothing, length stays 0.
        GEOSLength_r(context, i, &length);
        GEOSGeom_destroy_r(context, i);
        return length;
    }

    // A closed polygon ring, numbers in the classic locale.
    static std::string polygonWkt(std::vector<double> const& x, std::vector<double> const& y)
    {
        std::ostringstream wkt;
        wkt.imbue(std::locale::classic());
        wkt << std::setprecision(17) << "POLYGON((";
        // The loop runs one step past the end; k wraps to 0 to repeat the first point and close
        // the ring, so 3 points are written as 4.
        for (size_t i = 0; i <= x.size(); ++i) {
            size_t k = i % x.size();
            wkt << (i ? "," : "") << x[k] << " " << y[k];
        }
        wkt << "))";
        return wkt.str();
    }

    // GEOSisValid_r also has an error result besides 0 and 1; comparing with 1 makes both invalid
    // and error read as false.
    bool isValid(GEOSGeometry const* g) { return GEOSisValid_r(context, g) == 1; }

    double area(GEOSGeometry const* g)
    {
        double a = 0;
        GEOSArea_r(context, g, &a);
        return a;
    }

    double intersectionArea(GEOSGeometry const* a, GEOSGeometry const* b)
    {
        // The intersection is created here and destroyed after its area is read.
        GEOSGeometry* i = GEOSIntersection_r(context, a, b);
        double result = area(i);
        GEOSGeom_destroy_r(context, i);
        return result;
    }

    GEOSContextHandle_t context;

private:
    GEOSWKTReader* reader;
    std::vector<GEOSGeometry*> owned;
};
