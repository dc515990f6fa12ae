#pragma once

#include <geos_c.h>

#include "pal/pointset.h"
#include "pal/rtree.hpp"

namespace pal {

class LabelPosition;
class Layer;
class PalGeometry;
class SimpleMutex;
struct Feat;

// One simple part (point, line string or polygon) of a registered feature. It
// keeps its bounding box and label size; its coordinates are fetched from the
// client only while someone needs them.
class Feature : public PointSet {
public:
    // Takes over feat's coordinate arrays and holes; the caller frees feat itself.
    Feature(Feat* feat, Layer* layer, int part, int nbParts, const PalGeometry* userGeom);
    virtual ~Feature();
    Feature(Feature const&) = delete;
    Feature& operator=(Feature const&) = delete;

    Layer* getLayer() const { return layer; }
    const char* getUID() const { return uid; }
    const PalGeometry* getUserGeometry() const { return userGeom; }
    int getPart() const { return part; }
    int getNbParts() const { return nbParts; }
    double getLabelWidth() const { return label_x; }
    double getLabelHeight() const { return label_y; }
    void setLabelSize(double width, double height) { label_x = width; label_y = height; }
    int getDistLabel() const { return distlabel; }
    void setDistLabel(int d) { distlabel = d; }
    int getNbHoles() const { return nbHoles; }
    PointSet* getHole(int i) const { return holes[i]; }
    bool hasCoordinates() const { return x != nullptr && y != nullptr; }

    // Nested fetches only count; the last release drops the coordinates.
    void fetchCoordinates();
    void releaseCoordinates();
    void deleteCoord();

    // Generates the candidates of this part for one labelling; keeps those with
    // a corner in the map rectangle, inserts them into the candidate index and
    // returns their number (*lPos receives the new array, cheapest first).
    int setPosition(double scale, LabelPosition*** lPos, double* bbox_min, double* bbox_max, PointSet* shape,
                    RTree<LabelPosition*, double, 2, double, 8, 4>* candidates);
    int setPositionForPoint(double x, double y, double scale, LabelPosition*** lPos, double delta_width);
    // At most 2,048 positions per part: a longer part has them spread evenly
    // over its length. A part whose length is not finite gets none.
    int setPositionForLine(double scale, LabelPosition*** lPos, PointSet* shape, double delta_width);
    // The grid is restricted to where labels can reach the map rectangle
    // mapBox {xmin, ymin, xmax, ymax} when one is given, and holds at most
    // 16,384 points per pass (a finer first grid is thinned out, refinement
    // stops there).
    int setPositionForPolygon(double scale, LabelPosition*** lPos, PointSet* shape, double delta_width,
                              double const* mapBox = nullptr);

    void print();

private:
    friend class Layer;

    // Index of this part's simple geometry inside the client's geometry (-1: the
    // geometry itself), so a fetch reads only this part.
    void setGeometryIndex(int index) { geomIndex = index; }
    // Reads this part's coordinates from the client's geometry.
    void loadCoordinates(const GEOSGeometry* geom);
    // This part's record, read from its own simple geometry; null when the
    // geometry no longer holds it where registration found it.
    Feat* readPart(GEOSContextHandle_t ctx, const GEOSGeometry* geom) const;
    void takeCoordinates(Feat* feat);
    void takeHoleCoordinates(PointSet* hole, PointSet* from);
    static void dropHoleCoordinates(PointSet* hole);
    // Label size and distance in map units.
    void labelSizeInMapUnits(double scale, double delta_width, double& xrm, double& yrm, double& dlabel) const;

    double label_x;
    double label_y;
    int nbHoles;
    PointSet** holes;
    char* uid;
    Layer* layer;
    int distlabel;
    const GEOSGeometry* the_geom;
    int accessCount;
    int nbParts;
    int part;
    int geomIndex;
    const PalGeometry* userGeom;
    SimpleMutex* accessMutex;
};

// The extraction's record of one part (or of one cut piece of it).
struct _feats {
    Feature* feature;
    PointSet* shape;
    double priority;
    int nblp;
    LabelPosition** lPos;
    double area;
};

}  // namespace pal
