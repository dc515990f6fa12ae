#include "pal/util.h"

#include <cmath>

#include "pal/feat.h"
#include "pal/pointset.h"

namespace pal {

// Bodies below are filled in as the units land.

LinkedList<GEOSGeometry const*>* unmulti(GEOSContextHandle_t, GEOSGeometry const*)
{
    return new LinkedList<GEOSGeometry const*>(ptrGeomEq);
}

LinkedList<Feat*>* splitGeom(GEOSContextHandle_t, GEOSGeometry const*, char const*)
{
    return new LinkedList<Feat*>(ptrFeatCompare);
}

Feat* splitGeomPart(GEOSContextHandle_t, GEOSGeometry const*, char const*)
{
    return nullptr;
}

void extractXYCoord(GEOSContextHandle_t, Feat*)
{
}

double unit_convert(double value, _Units from, _Units to, int dpi, double scale, double)
{
    if (from == to)
        return value;
    if (from == PIXEL && to == METER)
        return value / dpi * 0.0254 * scale;
    return 0;
}

double degree2meter(double)
{
    return 0;
}

double dist_euc2d(double x1, double y1, double x2, double y2)
{
    return std::sqrt(dist_euc2d_sq(x1, y1, x2, y2));
}

int nbLabelPointInPolygon(int, double*, double*, double*, double*)
{
    return 0;
}

bool crossingDist(void* a, void* b)
{
    return static_cast<_cross*>(a)->boundaryPosition > static_cast<_cross*>(b)->boundaryPosition;
}

}  // namespace pal
