/*
 * Breaks a GEOS geometry down into the pieces the concrete drawer handles: whole polygons for
 * fills, single lines and rings for strokes. Multi-geometries and collections recurse member by
 * member, so nesting of any depth reaches drawFill or drawStroke, and types neither method
 * handles, such as points, are passed over without a call.
 */
#include "render/GeometryDrawer.h"

#include <geos/geom/Geometry.h>
#include <geos/geom/LineString.h>
#include <geos/geom/Polygon.h>

void GeometryDrawer::glDrawStrokePart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour,
                                      float width, unsigned short stipple) {
    if (!geometry) {
        return;
    }
    switch (geometry->getGeometryTypeId()) {
    case geos::geom::GEOS_LINESTRING:
    case geos::geom::GEOS_LINEARRING:
        drawStroke(static_cast<geos::geom::LineString const&>(*geometry), colour, width, stipple);
        break;
    // A polygon is stroked as its exterior ring followed by each interior ring, so the holes get
    // outlines too.
    case geos::geom::GEOS_POLYGON: {
        auto const& polygon = static_cast<geos::geom::Polygon const&>(*geometry);
        drawStroke(*polygon.getExteriorRing(), colour, width, stipple);
        for (std::size_t i = 0; i < polygon.getNumInteriorRing(); ++i) {
            drawStroke(*polygon.getInteriorRingN(i), colour, width, stipple);
        }
        break;
    }
    // A collection that mixes points and lines strokes only its lines, because each member goes
    // through the switch again.
    case geos::geom::GEOS_MULTILINESTRING:
    case geos::geom::GEOS_MULTIPOLYGON:
    case geos::geom::GEOS_GEOMETRYCOLLECTION:
        for (std::size_t i = 0; i < geometry->getNumGeometries(); ++i) {
            glDrawStrokePart(geometry->getGeometryN(i), colour, width, stipple);
        }
        break;
    default:
        break;
    }
}

void GeometryDrawer::glDrawFillPart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour) {
    if (!geometry) {
        return;
    }
    switch (geometry->getGeometryTypeId()) {
    case geos::geom::GEOS_POLYGON:
        drawFill(static_cast<geos::geom::Polygon const&>(*geometry), colour);
        break;
    // Line strings fall to the default case here and are never filled.
    case geos::geom::GEOS_MULTIPOLYGON:
    case geos::geom::GEOS_GEOMETRYCOLLECTION:
        for (std::size_t i = 0; i < geometry->getNumGeometries(); ++i) {
            glDrawFillPart(geometry->getGeometryN(i), colour);
        }
        break;
    default:
        break;
    }
}
