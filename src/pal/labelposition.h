#pragma once

#include "pal/rtree.hpp"

namespace pal {

class Feature;
class Label;
class PointSet;

// One label candidate: a rectangle of the label's size at some position and
// angle, belonging to one feature part, with a cost (the smaller the better).
class LabelPosition {
public:
    // Corner 0 at (x1, y1); alpha is brought into [0, 2pi] and a candidate that
    // would read upside down is renumbered and turned by pi.
    LabelPosition(int id, double x1, double y1, double w, double h, double alpha, double cost, Feature* feature);

    int getId() const { return id; }
    void setId(int newId) { id = newId; }
    double getX() const { return x[0]; }
    double getY() const { return y[0]; }
    double getX(int i) const { return x[i]; }
    double getY(int i) const { return y[i]; }
    double getAlpha() const { return alpha; }
    double getWidth() const { return w; }
    double getHeight() const { return h; }
    double getCost() const { return cost; }
    void setCost(double c) { cost = c; }
    Feature* getFeature() const { return feature; }
    int getProbFeat() const { return probFeat; }
    void setProbFeat(int f) { probFeat = f; }
    int getNumOverlaps() const { return nbOverlap; }
    void resetNumOverlaps() { nbOverlap = 0; }
    void incrementNumOverlaps() { ++nbOverlap; }
    void decrementNumOverlaps() { --nbOverlap; }

    // Some corner lies in the closed rectangle {xmin, ymin, xmax, ymax}.
    bool isIn(double* bbox) const;
    // Rotated-rectangle overlap; candidates of one part and rectangles that only
    // touch never conflict.
    bool isInConflict(LabelPosition* lp) const;
    // Axis-aligned bounds of the four corners.
    void getBoundingBox(double amin[2], double amax[2]) const {
        amin[0] = bmin[0];
        amin[1] = bmin[1];
        amax[0] = bmax[0];
        amax[1] = bmax[1];
    }

    Label* toLabel(bool active) const;
    void insertIntoIndex(RTree<LabelPosition*, double, 2, double, 8, 4>* index);
    void removeFromIndex(RTree<LabelPosition*, double, 2, double, 8, 4>* index);

    // Polygon re-costing: rates the first nblp candidates by the room around
    // them and spreads the first max_p over 0.0001 (most room) to 0.0021.
    static void setCost(int nblp, LabelPosition** lPos, int max_p,
                        RTree<PointSet*, double, 2, double, 8, 4>* obstacles, double* bbx, double* bby);
    void setCostFromPolygon(RTree<PointSet*, double, 2, double, 8, 4>* obstacles, double* bbx, double* bby);

    void print() const;

    // Rates a candidate inside a polygon by the free room along eight rays.
    class PolygonCostCalculator {
    public:
        explicit PolygonCostCalculator(LabelPosition* lp);
        void update(PointSet* ps);
        double getCost();
        LabelPosition* getLabel() const { return lp; }

    private:
        friend class PolygonCostCalculatorTest;

        void updatePoint(PointSet* ps);
        double updateLinePoly(PointSet* ps);

        LabelPosition* lp;
        double px;
        double py;
        double dist[8];
        double rpx[8];
        double rpy[8];
        bool ok[8];
        double dLp[3];
    };

private:
    int id;
    double cost;
    double x[4];
    double y[4];
    double alpha;
    Feature* feature;
    int probFeat;
    int nbOverlap;
    double w;
    double h;
    // The bounds of the corners, which never move after construction.
    double bmin[2];
    double bmax[2];
};

// Orderings for pal::sort: no item ends up "greater" than a later one.
bool costGrow(void* l, void* r);
bool costShrink(void* l, void* r);
bool xGrow(void* l, void* r);
bool yGrow(void* l, void* r);
bool xShrink(void* l, void* r);
bool yShrink(void* l, void* r);

// Obstacle index visitor of the polygon re-costing; ctx is a PolygonCostCalculator.
bool obstacleCallback(PointSet* obstacle, void* ctx);

}  // namespace pal
