/*
 * Builds and runs the label placement engine: a Pal owns its layers, its own GEOS context and a
 * mutex over the layer list, and routes GEOS messages into the diagnostics sink. labeller picks
 * the layers, calls extract to build a Problem, solves it with chain search or POPMUSIC, and hands
 * the solution to the caller. extract runs each chosen layer's feature index through
 * extractFeatCallback, which fills a candidate index, an obstacle index and a list of per-part
 * records. It then charges candidates that collide with obstacles, keeps the cheapest few per
 * record and numbers them. Obstacle coordinates stay fetched until the obstacle index is released
 * at the end of extract.
 */
#include "pal/pal.h"

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pal/engineline.h"
#include "pal/feature.h"
#include "pal/geomfunction.h"
#include "pal/hashtable.hpp"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/palexception.h"
#include "pal/palstat.h"
#include "pal/pointset.h"
#include "pal/problem.h"
#include "pal/simplemutex.h"
#include "pal/sort.h"
#include "pal/util.h"

namespace pal {

namespace {

using CandidateIndex = RTree<LabelPosition*, double, 2, double, 8, 4>;
using ObstacleIndex = RTree<PointSet*, double, 2, double, 8, 4>;

// Treats a million ticks as one second: 250000 ticks give 0.25.
double seconds(std::clock_t ticks) { return static_cast<double>(ticks) / 1000000.0; }

// A printf-like message of GEOS as diagnostic lines, one per line of text;
// returns the length of the text.
int diagnoseFormatted(DiagnosticLevel level, const char* fmt, va_list args) {
    // The list is copied because the sizing call consumes it, and the second call still needs the
    // original list.
    va_list copy;
    va_copy(copy, args);
    int const n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative length means formatting failed; it is returned as is and nothing is reported.
    if (n < 0) return n;
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, args);
    std::string const message(text.data(), static_cast<size_t>(n));
    // Each newline ends one diagnostic line. "a\nb\n" gives "a" and "b" with no trailing empty
    // line, "a\n\nb" gives an empty middle line, and an empty message gives none.
    size_t start = 0;
    while (start < message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        diagnose(level, message.substr(start, end - start));
        start = end + 1;
    }
    return n;
}

// GEOS calls its handlers without a result; these forward to the pal ones.
void noticeHandler(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    diagnoseFormatted(DiagnosticLevel::Info, fmt, args);
    va_end(args);
}

// Installed on the engine's GEOS context by the constructor; it reports at error level and drops
// the length.
void errorHandler(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    diagnoseFormatted(DiagnosticLevel::Error, fmt, args);
    va_end(args);
}

}  // namespace

// Same forwarding as the handlers, but returns the formatted length, or a negative value when
// formatting fails.
int geosNotice(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int const n = diagnoseFormatted(DiagnosticLevel::Info, fmt, args);
    va_end(args);
    return n;
}

int geosError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int const n = diagnoseFormatted(DiagnosticLevel::Error, fmt, args);
    va_end(args);
    return n;
}

// Each engine creates its own GEOS context, so engines do not share GEOS state.
Pal::Pal()
    : geosContext(GEOS_init_r()),
      layers(new std::list<Layer*>()),
      mutex(new SimpleMutex()),
      fetchTime(0),
      mapUnit(METER),
      pointP(8),
      lineP(8),
      polyP(8),
      search(CHAIN),
      popmusicR(30),
      minIt(3),
      maxIt(4),
      dpi(72),
      ejChainDeg(50),
      tenure(10),
      candListSize(0.2) {
    // From here on, GEOS notices and errors on this context become Info and Error diagnostic
    // lines.
    GEOSContext_setNoticeHandler_r(geosContext, noticeHandler);
    GEOSContext_setErrorHandler_r(geosContext, errorHandler);
}

// Layers are deleted under the list mutex. The GEOS context is finished only after that, because
// the layers' GEOS calls use it.
Pal::~Pal() {
    EngineLine(DiagnosticLevel::Timing) << "Acces/Concvert time: " << static_cast<double>(fetchTime) / 1000000.0;
    mutex->lock();
    while (!layers->empty()) {
        delete layers->front();
        layers->pop_front();
    }
    delete layers;
    mutex->unlock();
    delete mutex;
    GEOS_finish_r(geosContext);
}

// Names are compared as C strings, so the check is case-sensitive. On a duplicate, nothing is
// added and the caller must delete the thrown object.
Layer* Pal::addLayer(const char* name, double minScale, double maxScale, _arrangement arrangement,
                     _Units labelUnit, double priority, bool obstacle, bool active, bool toLabel) {
    std::lock_guard<SimpleMutex> lock(*mutex);
    for (Layer* layer : *layers) {
        if (std::strcmp(layer->getName(), name) == 0) throw new PalException::LayerExists();
    }
    auto* layer = new Layer(name, minScale, maxScale, arrangement, labelUnit, priority, obstacle, active, toLabel,
                            this);
    layers->push_back(layer);
    return layer;
}

// Returns the first layer with that name; the engine still owns it.
Layer* Pal::getLayer(const char* name) {
    std::lock_guard<SimpleMutex> lock(*mutex);
    for (Layer* layer : *layers) {
        if (std::strcmp(layer->getName(), name) == 0) return layer;
    }
    return nullptr;
}

// Every list entry equal to the pointer is erased, but the layer is deleted only once, and only if
// it was found.
void Pal::removeLayer(Layer* layer) {
    if (!layer) return;
    std::lock_guard<SimpleMutex> lock(*mutex);
    bool owned = false;
    for (auto it = layers->begin(); it != layers->end();) {
        if (*it == layer) {
            it = layers->erase(it);
            owned = true;
        } else {
            ++it;
        }
    }
    // A layer of another engine is not ours to delete.
    if (owned) delete layer;
}

// Zero and negative values are ignored here and in the other count setters; only setMinIt also
// accepts zero.
void Pal::setPointP(int n) {
    if (n > 0) pointP = n;
}
void Pal::setLineP(int n) {
    if (n > 0) lineP = n;
}
void Pal::setPolyP(int n) {
    if (n > 0) polyP = n;
}
void Pal::setMinIt(int n) {
    if (n >= 0) minIt = n;
}
void Pal::setMaxIt(int n) {
    if (n > 0) maxIt = n;
}
void Pal::setPopmusicR(int r) {
    if (r > 0) popmusicR = r;
}
void Pal::setDpi(int value) {
    if (value > 0) dpi = value;
}
void Pal::setMapUnit(_Units u) {
    // The check relies on PIXEL and DEGREE bounding the _Units values; anything outside them
    // leaves the unit unchanged.
    if (u >= PIXEL && u <= DEGREE) mapUnit = u;
}

void Pal::setSearch(_searchMethod method) {
    // Choosing a method also resets its tuning values. CHAIN resets only ejChainDeg, while the
    // POPMUSIC variants reset all their parameters, with popmusicR 30 for POPMUSIC_CHAIN and 25
    // otherwise.
    switch (method) {
    case CHAIN:
        search = method;
        ejChainDeg = 50;
        break;
    case POPMUSIC_TABU_CHAIN:
    case POPMUSIC_TABU:
    case POPMUSIC_CHAIN:
        search = method;
        popmusicR = method == POPMUSIC_CHAIN ? 30 : 25;
        minIt = 2;
        maxIt = 4;
        tenure = 10;
        ejChainDeg = 50;
        candListSize = 0.2;
        break;
    default:
        // An unknown method is logged and leaves every setting as it was.
        EngineLine(DiagnosticLevel::Error) << "Unknown search method...";
        break;
    }
}

// ---------------------------------------------------------------------------
// Labelling

std::list<Label*>* Pal::labeller(double scale, double bbox[4], PalStat** stats, bool displayAll) {
    // Names and priorities are copied under the lock, which is released before the other overload
    // runs because extract takes the same mutex again. Each layer's own priority becomes its
    // factor.
    std::vector<std::string> names;
    std::vector<double> priorities;
    {
        std::lock_guard<SimpleMutex> lock(*mutex);
        for (Layer* layer : *layers) {
            names.emplace_back(layer->getName());
            priorities.push_back(layer->getPriority());
        }
    }
    std::vector<char*> nameTexts;
    // The pointers point into the strings in names, so they stay valid only while names lives.
    for (std::string& name : names) nameTexts.push_back(&name[0]);
    return labeller(static_cast<int>(nameTexts.size()), nameTexts.data(), priorities.data(), scale, bbox, stats,
                    displayAll);
}

std::list<Label*>* Pal::labeller(int nbLayers, char** layersName, double* layersFactor, double scale,
                                 double bbox[4], PalStat** stats, bool displayAll) {
    // displayAll switches to POPMUSIC_TABU for this run. The old method is restored through
    // setSearch, so its tuning values come back as that method's defaults, not as any custom
    // values set before the run.
    _searchMethod const oldSearch = search;
    if (displayAll) setSearch(POPMUSIC_TABU);
    std::clock_t const start = std::clock();

    EngineLine(DiagnosticLevel::Info) << "";
    EngineLine(DiagnosticLevel::Info) << "bbox: " << bbox[0] << " " << bbox[1] << " " << bbox[2] << " " << bbox[3];

    std::unique_ptr<Problem> prob;
    // Below 1:1 no problem is built, and the run returns an empty list.
    if (scale >= 1) prob.reset(extract(nbLayers, layersName, layersFactor, bbox[0], bbox[1], bbox[2], bbox[3], scale));

    if (!prob) {
        if (scale < 1)
            EngineLine(DiagnosticLevel::Info) << "Scale is 1:" << scale;
        else
            EngineLine(DiagnosticLevel::Info) << "empty problem... finishing";
        // The caller gets an empty PalStat and an empty list, and owns both.
        if (stats) *stats = new PalStat();
        if (displayAll) setSearch(oldSearch);
        return new std::list<Label*>();
    }

    prob->labelEveryFeature = displayAll;
    double const createTime = seconds(std::clock() - start);
    EngineLine(DiagnosticLevel::Info) << "Problem : " << prob->activeCandidateCount << " candidates for " << prob->featureCount
              << " features makes " << prob->overlapCount << " overlaps";
    EngineLine(DiagnosticLevel::Timing) << "Times:";
    EngineLine(DiagnosticLevel::Timing) << "    to create problem:  " << createTime;

    // All three POPMUSIC variants go through popmusic; the problem itself reads which variant was
    // chosen.
    if (search == CHAIN)
        prob->chain_search();
    else
        prob->popmusic();

    std::list<Label*>* solution = prob->getSolution(displayAll);
    if (stats) *stats = prob->getStats();

    double const totalTime = seconds(std::clock() - start);
    EngineLine(DiagnosticLevel::Timing) << "    Total time: " << totalTime;
    prob->statistics << "\t" << createTime << "\t" << totalTime;

    // The problem is destroyed before returning; the labels in the solution belong to the caller.
    prob.reset();
    if (displayAll) setSearch(oldSearch);
    return solution;
}

// ---------------------------------------------------------------------------
// Extraction

namespace {

// Shared by all extractFeatCallback calls for one layer. priority is that layer's factor, and
// bbox_min and bbox_max hold the map rectangle.
struct ExtractContext {
    Layer* layer;
    double scale;
    LinkedList<_feats*>* feats;
    ObstacleIndex* obstacles;
    CandidateIndex* candidates;
    double priority;
    double bbox_min[2];
    double bbox_max[2];
    int added;
};

struct FilterContext {
    CandidateIndex* candidates;
    double scale;
    Pal* pal;
};

struct PruneContext {
    PointSet* obstacle;
    Feature* obstaclePart;
    double scale;
    Pal* pal;
};

// Copies the point set's bounding box into the min and max corner arrays that the R-tree calls
// use.
void boxOf(PointSet const* ps, double amin[2], double amax[2]) {
    amin[0] = ps->getXmin();
    amin[1] = ps->getYmin();
    amax[0] = ps->getXmax();
    amax[1] = ps->getYmax();
}

// Frees the record and its array of candidate pointers, but not the candidates that array points
// to.
void deleteRecord(_feats* ft) {
    delete[] ft->lPos;
    delete ft;
}

// The part an obstacle belongs to: the part itself, or for a hole its owner.
Feature* partOf(PointSet* obstacle) {
    // A hole's owner is cast to Feature too, so any owner must be a Feature.
    PointSet* owner = obstacle->getHoleOwner();
    return static_cast<Feature*>(owner ? owner : obstacle);
}

// Tests each of the label's four edges against each segment of the polyline. A line lying wholly
// inside the label, with no crossing, returns false.
bool lineCrossesLabel(PointSet* line, LabelPosition* lp) {
    double const* xs = line->getX();
    double const* ys = line->getY();
    for (int i = 0; i < 4; ++i) {
        int const j = (i + 1) % 4;
        for (int k = 0; k + 1 < line->getNbPoints(); ++k) {
            if (isSegIntersects(lp->getX(i), lp->getY(i), lp->getX(j), lp->getY(j), xs[k], ys[k], xs[k + 1],
                                ys[k + 1]))
                return true;
        }
    }
    return false;
}

}  // namespace

// Corners of the map rectangle in order: (xmin,ymin), (xmax,ymin), (xmax,ymax), (xmin,ymax).
bool extractFeatCallback(Feature* part, void* ctx) {
    auto* context = static_cast<ExtractContext*>(ctx);
    Layer* layer = context->layer;
    double bbx[4] = {context->bbox_min[0], context->bbox_max[0], context->bbox_max[0], context->bbox_min[0]};
    double bby[4] = {context->bbox_min[1], context->bbox_min[1], context->bbox_max[1], context->bbox_max[1]};

    // An obstacle part keeps its coordinates fetched while it sits in the obstacle index;
    // releaseAllInIndex releases them at the end of extract.
    if (layer->isObstacle()) {
        double amin[2];
        double amax[2];
        boxOf(part, amin, amax);
        context->obstacles->Insert(amin, amax, part);
        part->fetchCoordinates();
    }
    if (!layer->isToLabel()) return true;

    // The negated form also skips a NaN width or height.
    if (!(part->getLabelWidth() > 1e-7 && part->getLabelHeight() > 1e-7)) {
        EngineLine(DiagnosticLevel::Warning) << "Feature " << layer->getName() << "/" << part->getUID() << " is skipped (label size = 0)"
                 ;
        return true;
    }

    // Holes are indexed as obstacles only for labelled layers, and are not fetched here.
    // pruneLabelPositionCallback limits them to their owner's candidates.
    for (int i = 0; i < part->getNbHoles(); ++i) {
        PointSet* hole = part->getHole(i);
        if (!hole->getHoleOwner()) {
            EngineLine(DiagnosticLevel::Info) << "ERROR: SHOULD HAVE A PARENT!!!!!";
            continue;
        }
        double amin[2];
        double amax[2];
        boxOf(hole, amin, amax);
        context->obstacles->Insert(amin, amax, hole);
    }

    LinkedList<PointSet*> shapes(ptrPSetCompare);
    int const type = part->getType();
    // Type 1 is clipped as a line and type 3 as a polygon. A shape wholly inside the rectangle is
    // used as is, and a partly outside one is cut into pieces by reduceLine or reducePolygon.
    if (type == 1 || type == 3) {
        part->fetchCoordinates();
        PointSet* shape = nullptr;
        bool outside = true;
        bool inside = true;
        if (part->hasCoordinates() && part->getNbPoints() > 0)
            shape = part->createProblemSpecificPointSet(bbx, bby, &outside, &inside);
        part->releaseCoordinates();
        if (!shape) return true;
        if (inside)
            shapes.push_back(shape);
        else if (type == 1)
            PointSet::reduceLine(shape, &shapes, bbx, bby);
        else
            PointSet::reducePolygon(shape, &shapes, bbx, bby);
    } else if (type == 0) {
        // A point part yields one record with a null shape. Any type other than 0, 1 or 3 yields
        // no record.
        shapes.push_back(nullptr);
    }

    bool const unique = layer->getUniqueLabelFactor() > 0;
    while (shapes.size() > 0) {
        PointSet* shape = shapes.pop_front();
        auto* ft = new _feats{part, shape, context->priority, 0, nullptr, 0};
        // The area is needed only to pick the largest piece in keepLargestParts.
        if (unique && shape) ft->area = shape->computeArea();
        ft->nblp = part->setPosition(context->scale, &ft->lPos, context->bbox_min, context->bbox_max, shape,
                                     context->candidates);
        // The shape is only needed while setPosition generates candidates, which it also puts into
        // the candidate index.
        delete shape;
        ft->shape = nullptr;
        // A piece with no candidate is dropped, so every listed record has at least one.
        if (ft->nblp == 0) {
            deleteRecord(ft);
            continue;
        }
        context->feats->push_back(ft);
        ++context->added;
        // connectedParts collects every record of a feature, keyed by UID, so keepLargestParts can
        // compare their areas.
        if (unique) {
            std::vector<_feats*>* parts = layer->connectedParts->find(part->getUID());
            if (!parts) {
                layer->connectedParts->insertItem(part->getUID(), std::vector<_feats*>());
                parts = layer->connectedParts->find(part->getUID());
            }
            parts->push_back(ft);
        }
    }
    return true;
}

// mx and my are the midpoints of the four edges. Edges 0 and 2 have the width as their length, and
// edges 1 and 3 the height.
double dist_pointToLabel(double xp, double yp, LabelPosition* lp) {
    double mx[4];
    double my[4];
    for (int i = 0; i < 4; ++i) {
        int const j = (i + 1) % 4;
        mx[i] = (lp->getX(i) + lp->getX(j)) / 2.0;
        my[i] = (lp->getY(i) + lp->getY(j)) / 2.0;
    }
    double const w = lp->getWidth();
    double const h = lp->getHeight();

    // Signed distance to the outline: negative inside the label, positive
    // outside (the cross products are positive inside, so they are negated).
    double best = DBL_MAX;
    // Keeps the candidate of smallest magnitude but returns it with its sign.
    auto consider = [&best](double d) {
        if (vabs(d) < vabs(best)) best = d;
    };
    auto edgeDistance = [&](int i, double length) {
        int const j = (i + 1) % 4;
        return -cross_product(lp->getX(i), lp->getY(i), lp->getX(j), lp->getY(j), xp, yp) / length;
    };

    // This test passes when the point lies within half the width of the axis joining the midpoints
    // of edges 0 and 2. There the nearest points of those edges are perpendicular feet, and the
    // same holds for edges 1 and 3 below.
    if (vabs(cross_product(mx[0], my[0], mx[2], my[2], xp, yp) / h) < w / 2) {
        consider(edgeDistance(0, w));
        consider(edgeDistance(2, w));
    }
    if (vabs(cross_product(mx[1], my[1], mx[3], my[3], xp, yp) / w) < h / 2) {
        consider(edgeDistance(1, h));
        consider(edgeDistance(3, h));
    }
    // Corner distances are positive even for an inside point. Example: in a 10 by 4 label, the
    // centre gets edge distances -2, -2, -5 and -5 and corner distances near 5.39, so the result
    // is -2.
    for (int i = 0; i < 4; ++i) consider(dist_euc2d(xp, yp, lp->getX(i), lp->getY(i)));
    return best;
}

bool pruneLabelPositionCallback(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<PruneContext*>(ctx);
    PointSet* obstacle = context->obstacle;
    Feature* own = lp->getFeature();
    // Holes act only against the labels of their own part.
    if (obstacle == own || (obstacle->getHoleOwner() && obstacle->getHoleOwner() != own)) return true;
    // An obstacle with no coordinates loaded adds no cost.
    if (!obstacle->getX() || !obstacle->getY() || obstacle->getNbPoints() < 1) return true;

    Pal* pal = context->pal;
    // The obstacle part's label distance is given in pixels and converted to map units at this dpi
    // and scale.
    double const dist = unit_convert(context->obstaclePart->getDistLabel(), PIXEL, pal->getMapUnit(), pal->getDpi(),
                                     context->scale, 1);
    switch (obstacle->getType()) {
    case 1:
        if (lineCrossesLabel(obstacle, lp)) lp->setCost(lp->getCost() + 1);
        break;
    case 3: {
        double lx[4];
        double ly[4];
        for (int i = 0; i < 4; ++i) {
            lx[i] = lp->getX(i);
            ly[i] = lp->getY(i);
        }
        // The cost grows by the count that nbLabelPointInPolygon returns for the label's four
        // corners.
        lp->setCost(lp->getCost() + nbLabelPointInPolygon(obstacle->getNbPoints(), obstacle->getX(),
                                                          obstacle->getY(), lx, ly));
        break;
    }
    case 0: {
        double const d = dist_pointToLabel(obstacle->getX()[0], obstacle->getY()[0], lp);
        // A point inside the label adds 2. A point outside but closer to the outline than the
        // converted distance adds 1.
        if (d < 0)
            lp->setCost(lp->getCost() + 2);
        else if (dist > d)
            lp->setCost(lp->getCost() + 1);
        break;
    }
    default:
        break;
    }
    return true;
}

bool filteringCallback(PointSet* obstacle, void* ctx) {
    auto* context = static_cast<FilterContext*>(ctx);
    Feature* part = partOf(obstacle);
    // The part, or for a hole its owner, is fetched only for the duration of the candidate search,
    // since the prune callback reads the obstacle's coordinates.
    part->fetchCoordinates();
    PruneContext prune{obstacle, part, context->scale, context->pal};
    double amin[2];
    double amax[2];
    boxOf(obstacle, amin, amax);
    context->candidates->Search(amin, amax, pruneLabelPositionCallback, &prune);
    part->releaseCoordinates();
    return true;
}

bool releaseCallback(PointSet* obstacle, void*) {
    // Only parts were fetched when they were inserted, so only parts are released, each once.
    if (!obstacle->getHoleOwner()) static_cast<Feature*>(obstacle)->releaseCoordinates();
    return true;
}

void releaseAllInIndex(ObstacleIndex* index) {
    // An unbounded box visits every entry in the index.
    double amin[2] = {-DBL_MAX, -DBL_MAX};
    double amax[2] = {DBL_MAX, DBL_MAX};
    index->Search(amin, amax, releaseCallback, nullptr);
}

namespace {

// Keeps, of the records this layer appended after `from`, only the largest
// part of each feature.
void keepLargestParts(HashTable<std::vector<_feats*>>* connectedParts, LinkedList<_feats*>* feats,
                      Cell<_feats*>* from, CandidateIndex* candidates) {
    // Maps each UID to the record chosen for it, so the area comparison runs once per feature.
    HashTable<_feats*> chosenOf(2048);
    Cell<_feats*>* previous = from;
    // With no from cell, the layer's records start at the head of the list.
    Cell<_feats*>* cell = from ? from->next : feats->getFirst();
    while (cell) {
        _feats* ft = cell->item;
        const char* uid = ft->feature->getUID();
        _feats** chosen = chosenOf.find(uid);
        if (!chosen) {
            _feats* largest = nullptr;
            for (_feats* candidate : *connectedParts->find(uid)) {
                // On equal areas, the first record in connectedParts wins.
                if (!largest || candidate->area > largest->area) largest = candidate;
            }
            chosenOf.insertItem(uid, largest);
            chosen = chosenOf.find(uid);
        }
        if (*chosen == ft) {
            previous = cell;
            cell = cell->next;
            continue;
        }
        // A dropped record's candidates must leave the candidate index before they are deleted,
        // since the problem's tree still holds them.
        for (int i = 0; i < ft->nblp; ++i) {
            ft->lPos[i]->removeFromIndex(candidates);
            delete ft->lPos[i];
        }
        deleteRecord(ft);
        // previous stays on the last kept cell, so the singly linked list can unlink the current
        // one.
        cell = feats->remove(previous, cell);
    }
}

void reportLayer(Layer* layer, int added) {
    EngineLine(DiagnosticLevel::Info) << "Layer's name: " << layer->getName();
    EngineLine(DiagnosticLevel::Info) << "     scale range: " << layer->getMinScale() << "->" << layer->getMaxScale();
    EngineLine(DiagnosticLevel::Info) << "     active:" << layer->isActive();
    EngineLine(DiagnosticLevel::Info) << "     obstacle:" << layer->isObstacle();
    EngineLine(DiagnosticLevel::Info) << "     toLabel:" << layer->isToLabel();
    EngineLine(DiagnosticLevel::Info) << "     # features: " << layer->getNbFeatures();
    EngineLine(DiagnosticLevel::Info) << "     # extracted features: " << added;
}

}  // namespace

// The obstacle index is released on every exit, including the empty-problem return, so fetched
// coordinates never outlive extract.
Problem* Pal::extract(int nbLayers, char** layersName, double* layersFactor, double xmin, double ymin, double xmax,
                      double ymax, double scale) {
    // The obstacles hold their parts' coordinates until the index goes.
    auto releaseAndDelete = [](ObstacleIndex* index) {
        releaseAllInIndex(index);
        delete index;
    };
    std::unique_ptr<ObstacleIndex, decltype(releaseAndDelete)> obstacleOwner(new ObstacleIndex(), releaseAndDelete);
    ObstacleIndex* obstacles = obstacleOwner.get();
    // The problem is freed automatically unless it is returned at the end.
    auto owned = std::make_unique<Problem>();
    Problem* prob = owned.get();
    prob->area[0] = xmin;
    prob->area[1] = ymin;
    prob->area[2] = xmax;
    prob->area[3] = ymax;
    prob->mapScale = scale;
    prob->engine = this;

    LinkedList<_feats*> feats(ptrFeatsCompare);
    ExtractContext context{nullptr, scale, &feats, obstacles, prob->candidateTree, 0, {xmin, ymin}, {xmax, ymax}, 0};
    // The same corner order as in extractFeatCallback, used for the polygon cost below.
    double bbx[4] = {xmin, xmax, xmax, xmin};
    double bby[4] = {ymin, ymin, ymax, ymax};

    EngineLine(DiagnosticLevel::Info) << nbLayers << "/" << layers->size() << " layers to extract ";
    EngineLine(DiagnosticLevel::Info) << "scale is 1:" << scale;
    EngineLine(DiagnosticLevel::Info) << "";

    std::vector<char*> labelledLayers;
    std::unique_lock<SimpleMutex> engineLock(*mutex);
    // A requested name selects the first active layer with that name that is an obstacle, or that
    // is labelled and valid at this scale. Unmatched names are skipped.
    for (int i = 0; i < nbLayers; ++i) {
        Layer* layer = nullptr;
        for (Layer* candidate : *layers) {
            bool const takesPart =
                candidate->isActive() && (candidate->isObstacle() || (candidate->isToLabel() && candidate->isScaleValid(scale)));
            if (takesPart && std::strcmp(candidate->getName(), layersName[i]) == 0) {
                layer = candidate;
                break;
            }
        }
        if (!layer) continue;

        context.layer = layer;
        context.priority = layersFactor[i];
        context.added = 0;
        bool const unique = layer->getUniqueLabelFactor() > 0;
        if (unique) layer->connectedParts = new HashTable<std::vector<_feats*>>(2048);
        // Marks where this layer's records begin, so pruning and counting touch only them.
        Cell<_feats*>* before = feats.getLast();

        {
            std::lock_guard<SimpleMutex> layerLock(*layer->mutex);
            double amin[2] = {xmin, ymin};
            double amax[2] = {xmax, ymax};
            layer->featureIndex->Search(amin, amax, extractFeatCallback, &context);
        }

        if (unique) {
            keepLargestParts(layer->connectedParts, &feats, before, prob->candidateTree);
            delete layer->connectedParts;
            layer->connectedParts = nullptr;
        }
        int added = 0;
        // Counted after pruning, so parts dropped by keepLargestParts are excluded.
        for (Cell<_feats*>* cell = before ? before->next : feats.getFirst(); cell; cell = cell->next) ++added;
        reportLayer(layer, added);
        // Only layers that contributed records are listed in the problem.
        if (added > 0) labelledLayers.push_back(copyText(layer->getName()));
    }
    // The list lock is released here, before the slower filtering and costing.
    engineLock.unlock();

    prob->layerCount = static_cast<int>(labelledLayers.size());
    prob->layerNames = new char*[prob->layerCount];
    for (int i = 0; i < prob->layerCount; ++i) prob->layerNames[i] = labelledLayers[i];

    if (feats.size() == 0) {
        EngineLine(DiagnosticLevel::Info) << "";
        EngineLine(DiagnosticLevel::Info) << "Empty problem";
        return nullptr;
    }

    int const nbft = feats.size();
    prob->featureCount = nbft;
    prob->firstCandidateOf = new int[nbft];
    prob->candidateCountOf = new int[nbft];
    prob->hiddenCost = new double[nbft];
    EngineLine(DiagnosticLevel::Info) << "FIRSST NBFT : " << nbft;

    // Obstacles charge the candidates they collide with.
    FilterContext filter{prob->candidateTree, scale, this};
    double everywhereMin[2] = {-DBL_MAX, -DBL_MAX};
    double everywhereMax[2] = {DBL_MAX, DBL_MAX};
    // Every obstacle charges every candidate whose index box meets its own.
    obstacles->Search(everywhereMin, everywhereMax, filteringCallback, &filter);

    int idlp = 0;
    int i = 0;
    for (Cell<_feats*>* cell = feats.getFirst(); cell; cell = cell->next, ++i) {
        _feats* ft = cell->item;
        prob->firstCandidateOf[i] = idlp;
        // hiddenCost is 2 to the power 10 - 10 * priority: 1024 at priority 0, 32 at 0.5 and 1 at
        // 1.
        prob->hiddenCost[i] = std::pow(2.0, 10 - 10 * ft->priority);

        int const type = ft->feature->getType();
        // The cap is the engine's per-type count, and never more than the record's candidates.
        int max_p = type == 1 ? lineP : type == 3 ? polyP : pointP;
        if (max_p > ft->nblp) max_p = ft->nblp;

        sort(reinterpret_cast<void**>(ft->lPos), ft->nblp, costGrow);

        // Penalty class: the candidates that collide with the fewest obstacles.
        // The first k with a candidate cheaper than k is floor(cheapest) + 1.
        double const k = std::floor(ft->lPos[0]->getCost()) + 1;
        int j = 0;
        while (j < ft->nblp && ft->lPos[j]->getCost() < k) ++j;
        if (k > 1.5) {
            for (int c = 0; c < j; ++c) ft->lPos[c]->setCost(0.0021);
        }
        // Only candidates in the cheapest class survive.
        if (max_p > j) max_p = j;

        _arrangement const arrangement = ft->feature->getLayer()->getArrangement();
        // This needs the obstacle index, so it must run before that index is released.
        if (type == 3 && (arrangement == ARRANGE_HORIZONTAL || arrangement == ARRANGE_FREE))
            LabelPosition::setCost(j, ft->lPos, max_p, obstacles, bbx, bby);

        // Trimmed candidates leave the candidate tree before they are deleted.
        for (int c = max_p; c < ft->nblp; ++c) {
            ft->lPos[c]->removeFromIndex(prob->candidateTree);
            delete ft->lPos[c];
        }
        ft->nblp = max_p;
        prob->candidateCountOf[i] = max_p;
        prob->createdCandidateCount += max_p;
        // Ids run consecutively across records, so record i owns ids firstCandidateOf[i] through
        // firstCandidateOf[i] + candidateCountOf[i] - 1.
        for (int c = 0; c < max_p; ++c) {
            ft->lPos[c]->setId(idlp++);
            ft->lPos[c]->setProbFeat(i);
        }
    }

    // Filled in the same order as the ids, so each candidate's id equals its index here.
    prob->candidatesById = new LabelPosition*[prob->createdCandidateCount];
    i = 0;
    for (Cell<_feats*>* cell = feats.getFirst(); cell; cell = cell->next) {
        for (int c = 0; c < cell->item->nblp; ++c) prob->candidatesById[i++] = cell->item->lPos[c];
    }

    for (int c = 0; c < prob->createdCandidateCount; ++c) {
        LabelPosition* lp = prob->candidatesById[c];
        // A surviving cost of 1 or more is cut to its fractional part: 1.4 becomes 0.4.
        if (lp->getCost() >= 1) {
            EngineLine(DiagnosticLevel::Info) << " Warning: lp->cost == " << lp->getCost() << " (from feat: " << lp->getFeature()->getUID()
                      << "/" << lp->getFeature()->getLayer()->getName() << ")";
            lp->setCost(lp->getCost() - std::floor(lp->getCost()));
        }
    }
    // Overlaps are counted while the candidates still exist. Deleting the records afterwards frees
    // only their arrays, because the problem now holds the candidates.
    prob->countOverlaps();
    while (feats.size() > 0) deleteRecord(feats.pop_front());

    // Releases every obstacle's coordinates and frees the index.
    obstacleOwner.reset();
    prob->activeCandidateCount = prob->createdCandidateCount;

    EngineLine(DiagnosticLevel::Info) << "nbOverlap: " << prob->overlapCount;
    prob->statistics << scale << "\t" << prob->featureCount << "\t" << prob->createdCandidateCount << "\t"
              << prob->overlapCount << "\t";

    // reduce may deactivate candidates, so the active count is logged again afterwards.
    prob->reduce();
    prob->statistics << prob->activeCandidateCount << "\t" << prob->overlapCount;
    return owned.release();
}

}  // namespace pal
