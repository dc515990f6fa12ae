#pragma once

namespace geos { namespace geom { class Geometry; } }

namespace pal {

// The client's geometry, read by the engine only through this callback. The
// engine never keeps or frees the geometry and pairs every get with a release.
class PalGeometry {
public:
    // Used as a handle of the GEOS C interface (point, line, polygon or multi forms).
    virtual const geos::geom::Geometry* getGeosGeometry() const = 0;
    virtual void releaseGeosGeometry(const geos::geom::Geometry* geom) const = 0;
    virtual ~PalGeometry() = default;
};

}  // namespace pal
