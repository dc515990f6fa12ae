#pragma once

#include <list>

#include <geos_c.h>

#include "pal/rtree.hpp"
#include "pal/units.h"

// The label placement engine. Misuse of the interface is reported by throwing
// a pointer to a new pal::PalException object (addLayer, registerFeature and the
// per-feature setters and getters of Layer); the caller catches it and deletes
// it. Internal failures (pal::InternalException, thrown by value) can only come
// from an unsupported geometry kind met by registerFeature or, when the client's
// geometry changed after registration, by labeller. The labelling worker must
// catch both around its engine calls so that nothing leaves its thread.

namespace pal {

class Feature;
class Label;
class LabelPosition;
class Layer;
class PalStat;
class PointSet;
class Problem;
class SimpleMutex;

// Which search solves the placement problem.
enum _searchMethod {
    CHAIN = 0,
    POPMUSIC_TABU_CHAIN = 1,
    POPMUSIC_TABU = 2,
    POPMUSIC_CHAIN = 3
};

// How the candidates of a layer's features are laid out.
enum _arrangement {
    ARRANGE_POINT = 0,
    ARRANGE_LINE = 1,
    ARRANGE_HORIZONTAL = 2,
    ARRANGE_FREE = 3,
    ARRANGE_LINE_AROUND = 4
};

// GEOS message handlers: printf-like, as information and error lines of the
// diagnostics sink.
int geosNotice(const char* fmt, ...);
int geosError(const char* fmt, ...);

// The engine object. One client thread uses it; its own mutexes guard the
// layer list, each layer and each feature part (always taken in that order).
class Pal {
public:
    Pal();
    ~Pal();
    Pal(Pal const&) = delete;
    Pal& operator=(Pal const&) = delete;

    // Throws LayerExists (pointer) when the name is already used.
    Layer* addLayer(const char* name, double minScale, double maxScale, _arrangement arrangement,
                    _Units labelUnit, double priority, bool obstacle, bool active, bool toLabel);
    Layer* getLayer(const char* name);
    // Removes and deletes a layer of this engine; null or a foreign layer changes nothing.
    void removeLayer(Layer* layer);
    std::list<Layer*>* getLayers() { return layers; }

    // Places the labels of every layer inside bbox {xmin, ymin, xmax, ymax} at
    // the scale 1:scale. The caller owns the list, its labels and *stats.
    std::list<Label*>* labeller(double scale, double bbox[4], PalStat** stats, bool displayAll);
    std::list<Label*>* labeller(int nbLayers, char** layersName, double* layersFactor, double scale,
                                double bbox[4], PalStat** stats, bool displayAll);

    void setPointP(int n);
    void setLineP(int n);
    void setPolyP(int n);
    void setMinIt(int n);
    void setMaxIt(int n);
    void setPopmusicR(int r);
    void setDpi(int dpi);
    void setMapUnit(_Units u);
    void setEjChainDeg(int degree) { ejChainDeg = degree; }
    void setTenure(int t) { tenure = t; }
    void setCandListSize(double ratio) { candListSize = ratio; }
    void setSearch(_searchMethod method);

    int getPointP() const { return pointP; }
    int getLineP() const { return lineP; }
    int getPolyP() const { return polyP; }
    int getMinIt() const { return minIt; }
    int getMaxIt() const { return maxIt; }
    int getPopmusicR() const { return popmusicR; }
    int getDpi() const { return dpi; }
    _Units getMapUnit() const { return mapUnit; }
    _searchMethod getSearch() const { return search; }
    int getEjChainDeg() const { return ejChainDeg; }
    int getTenure() const { return tenure; }
    double getCandListSize() const { return candListSize; }

    // This engine's own GEOS context; every GEOS call of its layers uses it.
    GEOSContextHandle_t getGeosContext() const { return geosContext; }
    // Clock ticks spent fetching feature coordinates.
    void addFetchTime(long ticks) { fetchTime += ticks; }
    long getFetchTime() const { return fetchTime; }

private:
    friend class PalTestAccess;

    // Builds the problem of one run, or null when nothing is to be labelled.
    Problem* extract(int nbLayers, char** layersName, double* layersFactor, double xmin, double ymin,
                     double xmax, double ymax, double scale);

    GEOSContextHandle_t geosContext;
    std::list<Layer*>* layers;
    SimpleMutex* mutex;
    long fetchTime;
    _Units mapUnit;
    int pointP;
    int lineP;
    int polyP;
    _searchMethod search;
    int popmusicR;
    int minIt;
    int maxIt;
    int dpi;
    int ejChainDeg;
    int tenure;
    double candListSize;
};

// Visitors of the problem extraction (all return true so searches go on).
// Layer feature index: generates the candidates of a part met in the map rectangle.
bool extractFeatCallback(Feature* part, void* ctx);
// Obstacle index: charges the candidates that collide with the obstacle.
bool filteringCallback(PointSet* obstacle, void* ctx);
// Candidate index: adds an obstacle's collision cost to the candidate.
bool pruneLabelPositionCallback(LabelPosition* lp, void* ctx);
// Obstacle index: releases the coordinates of a part (not of a hole).
bool releaseCallback(PointSet* obstacle, void* ctx);
void releaseAllInIndex(RTree<PointSet*, double, 2, double, 8, 4>* index);

// Signed distance from a point to a candidate's outline: negative inside.
double dist_pointToLabel(double x, double y, LabelPosition* lp);

}  // namespace pal
