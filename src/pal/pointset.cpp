#include "pal/pointset.h"

#include <cfloat>
#include <cstring>

namespace pal {

PointSet::PointSet()
    : nbPoints(0), x(nullptr), y(nullptr), pointStatus(nullptr), hullIndices(nullptr), hullSize(0), type(-1),
      holeOwner(nullptr), splitParent(nullptr), xmin(DBL_MAX), xmax(-DBL_MAX), ymin(DBL_MAX), ymax(-DBL_MAX)
{
}

PointSet::PointSet(int n, double* px, double* py) : PointSet()
{
    nbPoints = n > 0 ? n : 0;
    type = 3;
    x = new double[nbPoints];
    y = new double[nbPoints];
    if (nbPoints > 0) {
        std::memcpy(x, px, sizeof(double) * nbPoints);
        std::memcpy(y, py, sizeof(double) * nbPoints);
    }
    updateBoundingBox();
}

PointSet::PointSet(double px, double py) : PointSet()
{
    nbPoints = 1;
    hullSize = 1;
    type = 0;
    x = new double[1]{px};
    y = new double[1]{py};
    xmin = xmax = px;
    ymin = ymax = py;
}

PointSet::PointSet(PointSet const& ps) : PointSet()
{
    nbPoints = ps.nbPoints;
    type = ps.type;
    holeOwner = ps.holeOwner;
    xmin = ps.xmin;
    xmax = ps.xmax;
    ymin = ps.ymin;
    ymax = ps.ymax;
    if (ps.x) {
        x = new double[nbPoints];
        std::memcpy(x, ps.x, sizeof(double) * nbPoints);
    }
    if (ps.y) {
        y = new double[nbPoints];
        std::memcpy(y, ps.y, sizeof(double) * nbPoints);
    }
    if (ps.pointStatus) {
        pointStatus = new int[nbPoints];
        std::memcpy(pointStatus, ps.pointStatus, sizeof(int) * nbPoints);
    }
    hullSize = ps.hullSize;
    if (ps.hullIndices) {
        hullIndices = new int[hullSize];
        std::memcpy(hullIndices, ps.hullIndices, sizeof(int) * hullSize);
    }
}

PointSet::~PointSet()
{
    delete[] x;
    delete[] y;
    delete[] pointStatus;
    delete[] hullIndices;
}

void PointSet::updateBoundingBox()
{
    xmin = ymin = DBL_MAX;
    xmax = ymax = -DBL_MAX;
    for (int i = 0; i < nbPoints; ++i) {
        if (x[i] < xmin)
            xmin = x[i];
        if (x[i] > xmax)
            xmax = x[i];
        if (y[i] < ymin)
            ymin = y[i];
        if (y[i] > ymax)
            ymax = y[i];
    }
}

// Bodies below are filled in as the units land.

HullBox* PointSet::compute_chull_bbox()
{
    return nullptr;
}

double PointSet::getDist(double, double, double*, double*) const
{
    return DBL_MAX;
}

void PointSet::getCentroid(double& cx, double& cy) const
{
    cx = (xmin + xmax) / 2;
    cy = (ymin + ymax) / 2;
}

double PointSet::computeArea() const
{
    return 0;
}

int PointSet::getPath(int, int, int*) const
{
    return 0;
}

void PointSet::getPoint(double*, double*, double, double* px, double* py) const
{
    *px = x[0];
    *py = y[0];
}

PointSet* PointSet::createProblemSpecificPointSet(double*, double*, bool* outside, bool* inside) const
{
    *outside = false;
    *inside = true;
    return new PointSet(*this);
}

void PointSet::reduceLine(PointSet* line, LinkedList<PointSet*>*, double*, double*)
{
    delete line;
}

void PointSet::reducePolygon(PointSet* shape, LinkedList<PointSet*>*, double*, double*)
{
    delete shape;
}

PointSet* PointSet::extractPath(int, int, int, double*, double*, _cross*, _cross*, int)
{
    return nullptr;
}

void PointSet::splitPolygons(LinkedList<PointSet*>* work, LinkedList<PointSet*>* final, double, double, char*)
{
    while (work->size() > 0)
        final->push_back(work->pop_front());
}

PointSet* PointSet::extractShape(int, int, int, int, int, double, double)
{
    return nullptr;
}

}  // namespace pal
