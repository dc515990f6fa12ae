/*
 * Draws cities for the territory visitor in two ways. visitYearCity only emits a vertex inside a
 * primitive its caller opened, while drawYearCity sets the colour and point size and draws a
 * single point of its own. Both get the position from cityPoint and skip cities without a usable
 * geometry.
 */
#include "render/GlRenderingVisitor.h"

#include <GL/gl.h>
#include <geos/geom/Coordinate.h>
#include <geos/geom/Geometry.h>

#include "core/Diagnostics.h"
#include "data/City.h"
#include "data/Constants.h"
#include "data/YearCity.h"
#include "render/GLGeometryDrawer.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

namespace {

// Logs a warning and returns null when the city or its geometry is missing or empty; every caller
// then draws nothing.
geos::geom::Coordinate const* cityPoint(YearCity const& city) {
    geos::geom::Geometry const* point = city.getCity() ? city.getCity()->getGeometry() : nullptr;
    if (!point || point->isEmpty()) {
        DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: NULL city "
                                            << (city.getCity() ? city.getCity()->getId() : std::string()) << " "
                                            << city.getYear();
        return nullptr;
    }
    return point->getCoordinate();
}

}  // namespace

GlRenderingVisitor::GlRenderingVisitor(GeometryDrawer* d, std::map<int, OrvantisRGBColor>* colours,
                                       std::vector<FuzzyBorder*> const* fuzzy, bool fill, bool stroke, bool own,
                                       bool layerStyle, MapModel const* m)
    : YearIndependentGlRenderingVisitor(d, colours, fuzzy, fill, stroke, own, layerStyle), model(m) {}

void GlRenderingVisitor::visitYearCity(YearCity const& city) {
    drawYearCityVertex(city);
}

void GlRenderingVisitor::drawYearCity(YearCity const& city, OrvantisRGBColor const* colour, float factor) {
    geos::geom::Coordinate const* point = cityPoint(city);
    if (!point) {
        return;
    }
    if (colour) {
        setGlColor(*colour);
    } else {
        // With no colour given, the city is drawn in the fixed blue.
        glColor3f(BLUE_COLOR.red, BLUE_COLOR.green, BLUE_COLOR.blue);
    }
    int importance = city.getImportance();
    // Maps importance to a table index: 0 or less gives 0, 1 to 5 give importance - 1, and
    // anything higher gives 4. Example: 3 gives 2, 9 gives 4.
    int index = importance <= 0 ? 0 : importance <= 5 ? importance - 1 : 4;
    int sizeClass = CITY_GENERAL_SIZE_FROM_SIZE_INDEX[index];
    // The size depends on the model's units per pixel and font size mode, so model must be
    // non-null here.
    glPointSize(float(2.0 * factor * GET_CITY_PIXEL_SIZE(sizeClass, model->ctx.upp, model->fontSizeMode)));
    glBegin(GL_POINTS);
    glVertex2f(float(point->x), float(point->y));
    glEnd();
}

void GlRenderingVisitor::drawYearCityVertex(YearCity const& city) {
    // Emits nothing for a city without geometry, so the caller's primitive simply has one vertex
    // fewer.
    geos::geom::Coordinate const* point = cityPoint(city);
    if (point) {
        glVertex2f(float(point->x), float(point->y));
    }
}
