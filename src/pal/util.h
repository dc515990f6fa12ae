#pragma once

#include <geos_c.h>

#include "pal/linkedlist.hpp"
#include "pal/units.h"

namespace pal {

class Feat;
class Feature;
class LabelPosition;
class PointSet;
struct _cross;
struct _feats;
struct _elementary_transformation;

// Geometry intake. Every function takes the GEOS context handle of the engine
// that reads the geometry, so that engines never share a context.

// The simple parts of g (points, line strings, polygons) in the order met, multi
// geometries unfolded. Throws InternalException::UnknownGeometry (by value) on
// any other type. The caller frees the list, not the geometries. A null g
// gives an empty list.
LinkedList<GEOSGeometry const*>* unmulti(GEOSContextHandle_t geosContext, GEOSGeometry const* g);

// One record per usable simple part of g, in part order; polygon rings are
// made counter-clockwise. Unusable parts are skipped with a message; throws
// InternalException::UnknownGeometry (by value) on an unsupported type. The
// caller owns the list and the records.
LinkedList<Feat*>* splitGeom(GEOSContextHandle_t geosContext, GEOSGeometry const* g, char const* id);

// Deletes a list made by splitGeom with the records still in it (the deleter
// of an owning pointer to such a list).
void deleteFeatList(LinkedList<Feat*>* list);

// The record splitGeom makes of one simple part (point, line string or
// polygon), or null when splitGeom skips that part, with the same messages.
// Throws InternalException::UnknownGeometry (by value) on another type.
Feat* splitGeomPart(GEOSContextHandle_t geosContext, GEOSGeometry const* part, char const* id);

// Fills f's type, coordinates, box and holes from f->geometry.
void extractXYCoord(GEOSContextHandle_t geosContext, Feat* f);

// Converts a length between units; scale is the map scale denominator,
// extentWidth the width of the labelled extent (1 when there is none).
double unit_convert(double value, _Units from, _Units to, int dpi, double scale, double extentWidth);

// Length in metres of an arc of that many degrees.
double degree2meter(double degrees);

// Positive when (x3, y3) lies left of the directed line from point 1 to point 2.
inline double cross_product(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
}

double dist_euc2d(double x1, double y1, double x2, double y2);

inline double dist_euc2d_sq(double x1, double y1, double x2, double y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

// Corners and edge midpoints of a label (corners x[0..3], y[0..3]) inside the
// polygon count 1 each, its centre 4: 0 to 12.
int nbLabelPointInPolygon(int npol, double* xp, double* yp, double* x, double* y);

// Candidate-index visitors; both return true.
// ctx is a LabelPosition*, whose overlap count grows for each conflict found.
bool countOverlapCallback(LabelPosition* lp, void* ctx);

// Context of countFullOverlapCallback.
struct CountContext {
    LabelPosition* lp;    // the candidate
    int* nbOv;            // conflicts found
    double* cost;         // cost sum
    double* inactiveCost; // hidden cost per problem feature
};
bool countFullOverlapCallback(LabelPosition* lp, void* ctx);

// A copy of a C string that the caller frees with delete[]; null for null.
char* copyText(const char* text);

inline int min(int a, int b) { return a < b ? a : b; }
inline int max(int a, int b) { return a > b ? a : b; }
inline double min(double a, double b) { return a < b ? a : b; }
inline double max(double a, double b) { return a > b ? a : b; }
inline double vabs(double x) { return x >= 0 ? x : -x; }

// Equality functions of the engine's lists: identity.
inline bool ptrPSetCompare(PointSet* a, PointSet* b) { return a == b; }
inline bool ptrCrossingCompare(_cross* a, _cross* b) { return a == b; }
inline bool ptrFeatCompare(Feat* a, Feat* b) { return a == b; }
inline bool ptrGeomEq(GEOSGeometry const* a, GEOSGeometry const* b) { return a == b; }
inline bool ptrFeatsCompare(_feats* a, _feats* b) { return a == b; }
inline bool ptrFeatureCompare(Feature* a, Feature* b) { return a == b; }
inline bool ptrLPosCompare(LabelPosition* a, LabelPosition* b) { return a == b; }
inline bool intCompare(int a, int b) { return a == b; }
inline bool ptrETCompare(_elementary_transformation* a, _elementary_transformation* b) { return a == b; }

// The "greater" order of crossings for sort: further along the area boundary.
bool crossingDist(void* a, void* b);

}  // namespace pal
