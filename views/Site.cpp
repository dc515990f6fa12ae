#include "views/Site.h"

#include <geos/geom/Coordinate.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/Point.h>

namespace {

geos::geom::Geometry* pointAt(UnitVector const& location) {
    return geos::geom::GeometryFactory::getDefaultInstance()->createPoint(
        geos::geom::Coordinate(location.x, location.y));
}

}  // namespace

Site::Site(std::string const& siteId, std::string const& siteName, int siteYear, std::string const* view,
           UnitVector const& at, SymbolType siteSymbol, bool arrow, int siteSize, OrvantisRGBColor const& siteColor)
    : GeometricalFeature(pointAt(at)), id(siteId), name(siteName), year(siteYear), customView(view), location(at),
      symbol(siteSymbol), drawArrow(arrow), size(siteSize), color(siteColor) {}

Site::~Site() = default;
