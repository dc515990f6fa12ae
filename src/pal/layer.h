#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "pal/hashtable.hpp"
#include "pal/linkedlist.hpp"
#include "pal/pal.h"
#include "pal/rtree.hpp"

namespace pal {

class Feature;
class PalGeometry;
class SimpleMutex;
struct _feats;

// A named set of features labelled alike. Made by Pal::addLayer; owns its
// feature parts (one pal::Feature per simple part of a registered geometry).
class Layer {
public:
    virtual ~Layer();
    Layer(Layer const&) = delete;
    Layer& operator=(Layer const&) = delete;

    // A null id or a negative size is ignored; an id already registered throws
    // FeatureExists (pointer); an unsupported part kind UnknownGeometry (value).
    void registerFeature(const char* geom_id, const PalGeometry* userGeom, double label_x, double label_y);

    // Per-feature settings, applied to every part of the feature. An unknown id
    // throws UnknownFeature, a negative value ValueNotInRange (pointers).
    void setFeatureLabelSize(const char* geom_id, double label_x, double label_y);
    void setFeatureDistlabel(const char* geom_id, int distlabel);
    double getFeatureLabelWidth(const char* geom_id);
    double getFeatureLabelHeight(const char* geom_id);
    int getFeatureDistlabel(const char* geom_id);
    // The list cell of the feature's first part, or null. Does not lock.
    Cell<Feature*>* getFeatureIt(const char* geom_id);

    bool isScaleValid(double scale) const;
    int getNbFeatures() const { return features->size(); }

    const char* getName() const { return name; }
    _arrangement getArrangement() const { return arrangement; }
    void setArrangement(_arrangement a) { arrangement = a; }
    bool isObstacle() const { return obstacle; }
    void setObstacle(bool o) { obstacle = o; }
    bool isActive() const { return active; }
    void setActive(bool a) { active = a; }
    bool isToLabel() const { return toLabel; }
    void setToLabel(bool t) { toLabel = t; }
    double getMinScale() const { return minScale; }
    void setMinScale(double s) { minScale = s; }
    double getMaxScale() const { return maxScale; }
    void setMaxScale(double s) { maxScale = s; }
    double getPriority() const { return priority; }
    void setPriority(double p);
    _Units getLabelUnit() const { return labelUnit; }
    // Only PIXEL and METER are accepted.
    void setLabelUnit(_Units u);
    double getPolygonCandidatesGridLabelRatio() const { return polygonCandidatesGridLabelRatio; }
    void setPolygonCandidatesGridLabelRatio(double r) { polygonCandidatesGridLabelRatio = r; }
    double getPolygonCandidatesGridBoxRatio() const { return polygonCandidatesGridBoxRatio; }
    void setPolygonCandidatesGridBoxRatio(double r) { polygonCandidatesGridBoxRatio = r; }
    double getBoxLabelMinAreaRatio() const { return boxLabelMinAreaRatio; }
    void setBoxLabelMinAreaRatio(double r) { boxLabelMinAreaRatio = r; }
    double getUniqueLabelFactor() const { return uniqueLabelFactor; }
    void setUniqueLabelFactor(double f) { uniqueLabelFactor = f; }
    void rename(char* newName);

    Pal* getPal() const { return pal; }

private:
    friend class Pal;
    friend class PalTestAccess;
    friend bool extractFeatCallback(Feature* part, void* ctx);

    Layer(const char* name, double minScale, double maxScale, _arrangement arrangement, _Units labelUnit,
          double priority, bool obstacle, bool active, bool toLabel, Pal* pal);

    static double clampPriority(double p);
    // The first part's cell; throws UnknownFeature (after unlocking) when absent.
    Cell<Feature*>* firstPartOrThrow(const char* geom_id);

    char* name;
    LinkedList<Feature*>* features;
    Pal* pal;
    double priority;
    bool obstacle;
    bool active;
    bool toLabel;
    _Units labelUnit;
    double minScale;
    double maxScale;
    _arrangement arrangement;
    double polygonCandidatesGridLabelRatio;
    double polygonCandidatesGridBoxRatio;
    double boxLabelMinAreaRatio;
    double uniqueLabelFactor;
    RTree<Feature*, double, 2, double, 8, 4>* featureIndex;
    // Exact-string lookup of the first part's cell (ids of a layer can run to
    // hundreds of thousands, more than a fixed-size chained table handles well).
    std::unordered_map<std::string, Cell<Feature*>*>* featureIds;
    // Only during the extraction of this layer, when uniqueLabelFactor > 0.
    HashTable<std::vector<_feats*>>* connectedParts;
    SimpleMutex* mutex;
};

}  // namespace pal
