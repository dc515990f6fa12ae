/*
 * Manages a feature's drawn and labelling geometries, which it owns, together with its planar
 * area, and measures geodesic area. computeRealArea splits the geometry into polygons and each
 * polygon into its outer ring minus its holes. Each ring is unprojected from World Mercator
 * through one lazily built PROJ transformation shared by all calls.
 */
#include "data/GeometricalFeature.h"

#include <cmath>

#include <geos/geom/Geometry.h>
#include <geos/geom/LineString.h>
#include <geos/geom/MultiPolygon.h>
#include <geos/geom/Polygon.h>
#include <proj.h>

#include "core/Diagnostics.h"

GeometricalFeature::GeometricalFeature(geos::geom::Geometry* geometry)
    : geometry(geometry), labelingGeometry(nullptr), area(geometry ? geometry->getArea() : -1.0) {}

GeometricalFeature::~GeometricalFeature() {
    delete labelingGeometry;
    delete geometry;
}

void GeometricalFeature::setGeometry(geos::geom::Geometry* newGeometry) {
    // Passing the current pointer again keeps it alive instead of deleting it; the area is
    // recomputed either way.
    if (newGeometry != geometry) {
        delete geometry;
        geometry = newGeometry;
    }
    area = geometry ? geometry->getArea() : -1.0;
}

void GeometricalFeature::unsetGeometry() {
    delete geometry;
    geometry = nullptr;
}

void GeometricalFeature::setLabelingGeometry(geos::geom::Geometry* newGeometry) {
    if (newGeometry != labelingGeometry) {
        delete labelingGeometry;
        labelingGeometry = newGeometry;
    }
}

// Geodesic area: each vertex is projected back from World Mercator to longitude
// and latitude and the ring summed edge by edge on a sphere of the WGS84
// equatorial radius.

namespace {

const char* const MERCATOR_DEFINITION =
    "+proj=merc +lon_0=0 +k=1 +x_0=0 +y_0=0 +ellps=WGS84 +datum=WGS84 +units=m +no_defs +type=crs";
const char* const WGS84_DEFINITION = "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs +type=crs";

// The transformation is made once and kept; only the GUI thread measures areas.
class MercatorToGeographic {
public:
    // Logging is silenced and failures are reported later by ready(). The target is made only if
    // the source succeeded, and the transform only if both did; the rest stay null.
    MercatorToGeographic() : context(proj_context_create()) {
        proj_log_level(context, PJ_LOG_NONE);
        source = proj_create(context, MERCATOR_DEFINITION);
        target = source ? proj_create(context, WGS84_DEFINITION) : nullptr;
        if (source && target) {
            transform = proj_create_crs_to_crs_from_pj(context, source, target, nullptr, nullptr);
        }
    }
    ~MercatorToGeographic() {
        proj_destroy(transform);
        proj_destroy(target);
        proj_destroy(source);
        proj_context_destroy(context);
    }

    // Reports a projection that could not be made, as each ring asks for it.
    bool ready() const {
        if (!source) {
            DiagnosticLine(DiagnosticLevel::Error) << "Problem while initializing Merc projection";
            return false;
        }
        if (!target || !transform) {
            DiagnosticLine(DiagnosticLevel::Error) << "Problem while initializing WGS84 projection";
            return false;
        }
        return true;
    }

    // Longitude and latitude in radians of a map point.
    void toRadians(double x, double y, double& lambda, double& phi) const {
        // The degrees returned for the geographic CRS are converted to radians, so 180 becomes π.
        PJ_COORD c = proj_trans(transform, PJ_FWD, proj_coord(x, y, 0, 0));
        lambda = c.lp.lam * M_PI / 180.0;
        phi = c.lp.phi * M_PI / 180.0;
    }

private:
    PJ_CONTEXT* context;
    PJ* source = nullptr;
    PJ* target = nullptr;
    PJ* transform = nullptr;
};

MercatorToGeographic const& mercatorToGeographic() {
    // Function-local static: built on first use and destroyed at exit.
    static MercatorToGeographic instance;
    return instance;
}

const double EARTH_RADIUS = 6378137.0;

}  // namespace

double computeSimplePolygonAreaOpenLayerAlgo(const geos::geom::LineString* ring, bool reverse) {
    MercatorToGeographic const& projection = mercatorToGeographic();
    // A failed projection logs an error each time and yields -1.
    if (!projection.ready()) return -1.0;
    const size_t n = ring->getNumPoints();
    if (n == 0) return 0.0;
    // With reverse set, index k reads the k-th point from the end, so holes are walked against the
    // exterior ring's direction.
    auto point = [&](size_t k) { return ring->getCoordinateN(reverse ? n - 1 - k : k); };
    double lambda1, phi1;
    projection.toRadians(point(0).x, point(0).y, lambda1, phi1);
    double sum = 0.0;
    for (size_t k = 1; k < n; ++k) {
        double lambda2, phi2;
        projection.toRadians(point(k).x, point(k).y, lambda2, phi2);
        // Each edge adds Δλ·(2 + sinφ1 + sinφ2). GEOS rings repeat their first point at the end,
        // so the last edge closes the ring. For example, an edge along the equator from λ=0 to
        // λ=0.01 adds 0.02.
        sum += (lambda2 - lambda1) * (2 + std::sin(phi1) + std::sin(phi2));
        lambda1 = lambda2;
        phi1 = phi2;
    }
    // Halving and scaling by R² turns the sum into square metres; the sign follows the walking
    // direction.
    return sum * EARTH_RADIUS * EARTH_RADIUS * 0.5;
}

double computePolygonArea(const geos::geom::Polygon* polygon) {
    // Holes are measured in reverse and subtracted from the outer ring.
    double result = computeSimplePolygonAreaOpenLayerAlgo(polygon->getExteriorRing(), false);
    for (size_t i = 0; i < polygon->getNumInteriorRing(); ++i) {
        result -= computeSimplePolygonAreaOpenLayerAlgo(polygon->getInteriorRingN(i), true);
    }
    return result;
}

double GeometricalFeature::computeRealArea() const {
    if (!geometry) return -1.0;
    // Only polygons and multipolygons are measured; points, lines and collections give -1.
    switch (geometry->getGeometryTypeId()) {
    case geos::geom::GEOS_POLYGON:
        return computePolygonArea(static_cast<const geos::geom::Polygon*>(geometry));
    case geos::geom::GEOS_MULTIPOLYGON: {
        double sum = 0.0;
        for (size_t i = 0; i < geometry->getNumGeometries(); ++i) {
            // Every member of a GEOS multipolygon is a polygon, so the static cast holds.
            sum += computePolygonArea(static_cast<const geos::geom::Polygon*>(geometry->getGeometryN(i)));
        }
        return sum;
    }
    default:
        return -1.0;
    }
}
