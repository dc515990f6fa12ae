#pragma once

#include "pal/palgeometry.h"

namespace geos { namespace geom { class Geometry; class Polygon; class LineString; } }

// Anything with a shape on the map: the drawn geometry, the geometry its label
// is placed on, and the planar area of the drawn one. Owns both geometries.
class GeometricalFeature : public pal::PalGeometry {
public:
    explicit GeometricalFeature(geos::geom::Geometry* geometry = nullptr);
    ~GeometricalFeature() override;
    GeometricalFeature(GeometricalFeature const&) = delete;
    GeometricalFeature& operator=(GeometricalFeature const&) = delete;

    // The labelling geometry, which the label engine reads.
    const geos::geom::Geometry* getGeosGeometry() const override { return labelingGeometry; }
    void releaseGeosGeometry(const geos::geom::Geometry*) const override {}

    const geos::geom::Geometry* getGeometry() const { return geometry; }
    const geos::geom::Geometry* getLabelingGeometry() const { return labelingGeometry; }
    double getArea() const { return area; }

    // Replaces the drawn geometry (deleting the old one) and sets the area (-1 for none).
    void setGeometry(geos::geom::Geometry* newGeometry);
    // Deletes the drawn geometry; the area keeps its value.
    void unsetGeometry();
    // Replaces the labelling geometry, deleting the old one.
    void setLabelingGeometry(geos::geom::Geometry* newGeometry);

    // Geodesic area of the drawn geometry in square metres; -1 when it has none or is not areal.
    double computeRealArea() const;

protected:
    geos::geom::Geometry* geometry;
    geos::geom::Geometry* labelingGeometry;
    double area;
};

// Area of one polygon on the globe: outer ring minus holes.
double computePolygonArea(const geos::geom::Polygon* polygon);
// Signed geodesic area of one ring, walked in stored or reverse order; -1 without a projection.
double computeSimplePolygonAreaOpenLayerAlgo(const geos::geom::LineString* ring, bool reverse);
