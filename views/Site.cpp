/*
 * Builds a bookmark's GEOS point from its location. When the bookmark moves, it keeps the base's
 * geometry and the atomic copy read by the labelling worker in step.
 */
#include "views/Site.h"

#include <geos/geom/Coordinate.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/Point.h>

// Starts at 0 in each run, so the first id is "s0".
int Site::SitesCounter = 0;

namespace {

geos::geom::Geometry* pointAt(UnitVector const& location) {
    return geos::geom::GeometryFactory::getDefaultInstance()->createPoint(
        geos::geom::Coordinate(location.x, location.y));
}

}  // namespace

std::string Site::getNextSiteId() {
    return "s" + std::to_string(SitesCounter++);
}

// Bases are built before members, and point is declared last, so point copies the geometry the
// base has just taken.
Site::Site(std::string const& siteId, std::string const& siteName, int siteYear, std::string const* view,
           UnitVector const& at, SymbolType siteSymbol, bool arrow, int siteSize, OrvantisRGBColor const& siteColor)
    : GeometricalFeature(pointAt(at)), id(siteId), name(siteName), year(siteYear), customView(view), location(at),
      symbol(siteSymbol), drawArrow(arrow), size(siteSize), color(siteColor), point(geometry) {}

Site::~Site() = default;

// The new point is stored with release order once it is whole, so a worker loading with acquire
// never sees it half built. Area becomes 0, as for any point. The old point is returned, not
// freed.
geos::geom::Geometry* Site::moveTo(UnitVector const& newLocation) {
    geos::geom::Geometry* old = geometry;
    geometry = pointAt(newLocation);
    point.store(geometry, std::memory_order_release);
    area = 0.0;
    location = newLocation;
    return old;
}
