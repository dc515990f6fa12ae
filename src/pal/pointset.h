#pragma once

#include <vector>

#include "pal/linkedlist.hpp"

namespace pal {

// The oriented minimum-area box of a hull, made by compute_chull_bbox; the
// caller owns it. Corner 0 is the corner from which the box extends by length
// in direction alpha and by width in direction alpha - pi/2.
struct HullBox {
    double x[4];
    double y[4];
    double alpha;   // radians
    double width;   // extent along alpha - pi/2
    double length;  // extent along alpha
};

// One crossing of a shape's edge with a side of the labelling area.
struct _cross {
    int vertex;               // the edge runs from this vertex to the next
    double boundaryPosition;  // order along the area boundary (polygons)
    double x;
    double y;
    int side;       // 0 bottom, 1 right, 2 top, 3 left (polygons)
    int corner;     // area corner where the walk along the boundary starts (polygons)
    int direction;  // -1 or +1: the corner step of that walk (polygons)
};

// The vertices of one point, line or polygon ring in map units, with the state
// that clipping and splitting need. Owns its arrays; holeOwner and splitParent
// are links.
//
// No virtual operations: Feature derives from it, so never delete a Feature
// through a PointSet pointer.
class PointSet {
    // A feature part drops and reloads the coordinates of its holes in place.
    friend class Feature;

public:
    PointSet();
    // A polygon with copies of the n coordinates.
    PointSet(int n, double* x, double* y);
    // One point.
    PointSet(double x, double y);
    PointSet(PointSet const& ps);
    PointSet& operator=(PointSet const&) = delete;
    ~PointSet();

    int getNbPoints() const { return nbPoints; }
    double* getX() const { return x; }
    double* getY() const { return y; }
    int getType() const { return type; }
    double getXmin() const { return xmin; }
    double getXmax() const { return xmax; }
    double getYmin() const { return ymin; }
    double getYmax() const { return ymax; }

    // Vertex status against the labelling area: -1 inside, 1 outside, 10 + k on
    // side k, 15 on a corner, 0 for the corners of an area-sized piece.
    int const* getPointStatus() const { return pointStatus; }
    int const* getHullIndices() const { return hullIndices; }
    int getHullSize() const { return hullSize; }

    // For a hole, the polygon it belongs to; null otherwise.
    PointSet* getHoleOwner() const { return holeOwner; }
    void setHoleOwner(PointSet* owner) { holeOwner = owner; }
    // For a piece of the concavity split, the uncut shape; null otherwise.
    PointSet* getSplitParent() const { return splitParent; }
    void setSplitParent(PointSet* parent) { splitParent = parent; }

    // Minimum-area box of the hull over the whole degrees 0 to 89.
    HullBox* compute_chull_bbox();

    // Squared distance from (px, py) to the outline; the nearest point goes to
    // (rx, ry) when both are given.
    double getDist(double px, double py, double* rx, double* ry) const;

    // The grid point of the bounding box farthest from the outline. Given a
    // window {xmin, ymin, xmax, ymax}, the box is cut to it first. A flat box,
    // or one off the window, gives its centre; no grid point off the outline
    // gives the centre of the cut box; an empty set gives (0, 0). The grid has
    // a bounded number of lines, spread evenly over a box too long for it.
    void getCentroid(double& cx, double& cy, double const* window = nullptr) const;

    // Absolute shoelace area, the ring closed from the last point to the first.
    double computeArea() const;

    // Counts the vertices from start up to stop (exclusive, cyclic); *way
    // becomes 0 when a visited vertex off the area boundary has another status.
    int getPath(int start, int stop, int* way) const;

    // The point at distance dl along the line; d[i] is the length of segment i
    // and ad[i] the length up to point i.
    void getPoint(double* d, double* ad, double dl, double* px, double* py) const;

    // Copy of the vertices, type and box with each vertex classified against
    // the counter-clockwise area polygon (areaX, areaY). *outside ends true
    // only if no vertex is inside or on the border, *inside only if no vertex
    // is outside.
    PointSet* createProblemSpecificPointSet(double* areaX, double* areaY, bool* outside, bool* inside) const;

    // Appends to out the pieces of a classified line inside the area, and
    // frees line.
    static void reduceLine(PointSet* line, LinkedList<PointSet*>* out, double* areaX, double* areaY);

    // Appends to out the pieces of a classified polygon inside the area; frees
    // shape unless it is itself appended.
    static void reducePolygon(PointSet* shape, LinkedList<PointSet*>* out, double* bbx, double* bby);

    // One clipped polygon piece, or null when way says it lies outside.
    PointSet* extractPath(int way, int nbShapePoints, int nbAreaCorners, double* areaX, double* areaY,
                          _cross* startCrossing, _cross* endCrossing, int startVertex);

    // Cuts the polygons of work at their deep concavities until work is empty;
    // finished pieces go to final. Pieces made by a cut belong to the caller
    // and point to the uncut shape through splitParent; an uncut shape is
    // never freed here.
    static void splitPolygons(LinkedList<PointSet*>* work, LinkedList<PointSet*>* final, double labelWidth,
                              double labelHeight, char* featureId);

    // One half of a concavity cut: vertices first .. last (cyclic), then the cut
    // point when cutStart differs from cutEnd.
    PointSet* extractShape(int n, int first, int last, int cutStart, int cutEnd, double cutX, double cutY);

protected:
    // Sets the bounding box to that of the vertices.
    void updateBoundingBox();

    int nbPoints;
    double* x;
    double* y;
    int* pointStatus;
    int* hullIndices;
    int hullSize;
    int type;  // GEOS type id: 0 point, 1 line string, 3 polygon, -1 unset
    PointSet* holeOwner;
    PointSet* splitParent;
    double xmin;
    double xmax;
    double ymin;
    double ymax;

private:
    // The crossings of the edges with the area sides, in edge order.
    std::vector<_cross*> findCrossings(double const* areaX, double const* areaY) const;
    // Gives every edge that runs through the area a vertex inside it.
    void splitThroughEdges(double const* areaX, double const* areaY);
    // Shrinks the area (bbx, bby) into (areaX, areaY) until no vertex is near
    // its boundary, and classifies the vertices against it.
    void shrinkArea(double const* bbx, double const* bby, double* areaX, double* areaY);
    // Makes this set the four corners of the area, with status 0.
    void replaceByArea(double const* areaX, double const* areaY);
    // Cuts this classified polygon along the area boundary between two
    // neighbouring crossings and sends the pieces to out (inside) or work
    // (undecided).
    void cutAtCrossings(_cross* c1, _cross* c2, double* areaX, double* areaY, LinkedList<PointSet*>* out,
                        LinkedList<PointSet*>* work);
};

}  // namespace pal
