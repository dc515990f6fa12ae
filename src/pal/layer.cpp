/*
 * Holds one layer's features together with its labelling settings. registerFeature borrows the
 * client's geometry and splits it into simple parts. Each part becomes a Feature that is appended
 * to the list and added to the R-tree, and the first part's list cell is filed under the id. The
 * per-feature setters and getters find that cell and, where they change something, walk the
 * following cells with the same id, because the parts of a feature are appended one after another.
 * A SimpleMutex guards registration, per-feature access and the teardown in the destructor.
 */
#include "pal/layer.h"

#include <memory>

#include <cstring>
#include <mutex>

#include "pal/engineline.h"
#include "pal/feat.h"
#include "pal/feature.h"
#include "pal/internalexception.h"
#include "pal/palexception.h"
#include "pal/palgeometry.h"
#include "pal/simplemutex.h"
#include "pal/util.h"

namespace pal {

namespace {

bool isMulti(int kind) {
    return kind == GEOS_MULTIPOINT || kind == GEOS_MULTILINESTRING || kind == GEOS_MULTIPOLYGON;
}

// Visits the consecutive parts of one feature, starting at its first part.
template <typename F>
void forEachPart(Cell<Feature*>* first, const char* geom_id, F apply) {
    // The walk stops at the end of the list or at the first cell whose UID differs, so it relies
    // on a feature's parts being adjacent.
    for (Cell<Feature*>* cell = first; cell && std::strcmp(cell->item->getUID(), geom_id) == 0; cell = cell->next)
        apply(cell->item);
}

}  // namespace

// The -1 ratio and factor values and the 0.5 grid ratio are the starting settings; priority is
// clamped as in setPriority.
Layer::Layer(const char* name, double minScale, double maxScale, _arrangement arrangement, _Units labelUnit,
             double priority, bool obstacle, bool active, bool toLabel, Pal* pal)
    : name(copyText(name)),
      features(new LinkedList<Feature*>(ptrFeatureCompare)),
      pal(pal),
      priority(clampPriority(priority)),
      obstacle(obstacle),
      active(active),
      toLabel(toLabel),
      labelUnit(labelUnit),
      minScale(minScale),
      maxScale(maxScale),
      arrangement(arrangement),
      polygonCandidatesGridLabelRatio(0.5),
      polygonCandidatesGridBoxRatio(-1),
      boxLabelMinAreaRatio(-1),
      uniqueLabelFactor(-1),
      featureIndex(new RTree<Feature*, double, 2, double, 8, 4>()),
      featureIds(new std::unordered_map<std::string, Cell<Feature*>*>()),
      connectedParts(nullptr),
      mutex(new SimpleMutex()) {}

// The layer frees each Feature, while the list frees only its cells. The mutex is unlocked before
// it is deleted.
Layer::~Layer() {
    mutex->lock();
    while (features->size() > 0) delete features->pop_front();
    delete features;
    delete[] name;
    delete featureIndex;
    delete featureIds;
    delete connectedParts;
    mutex->unlock();
    delete mutex;
}

// For example, 2.5 becomes 1 and 0 becomes 0.0001; values in between are kept.
double Layer::clampPriority(double p) {
    if (p >= 1) return 1;
    if (p <= 0.0001) return 0.0001;
    return p;
}

void Layer::setPriority(double p) { priority = clampPriority(p); }

// Any other unit is ignored, and the previous unit stays.
void Layer::setLabelUnit(_Units u) {
    if (u == PIXEL || u == METER) labelUnit = u;
}

// The new name is copied before the old one is freed. A null argument, or a layer whose current
// name is empty, leaves the name as it is.
void Layer::rename(char* newName) {
    if (!newName || name[0] == '\0') return;
    char* copy = copyText(newName);
    delete[] name;
    name = copy;
}

// -1 turns a bound off. With min 1000 and max -1, scale 500 is invalid and scale 5000 is valid.
bool Layer::isScaleValid(double scale) const {
    return (scale >= minScale || minScale == -1) && (scale <= maxScale || maxScale == -1);
}

void Layer::registerFeature(const char* geom_id, const PalGeometry* userGeom, double label_x, double label_y) {
    // These inputs return before the lock is taken, and nothing is registered.
    if (!geom_id || label_x < 0 || label_y < 0) return;

    std::lock_guard<SimpleMutex> lock(*mutex);
    // A duplicate id throws a heap-allocated exception before the client's geometry is borrowed.
    if (featureIds->count(geom_id)) throw new PalException::FeatureExists();

    GEOSContextHandle_t ctx = pal->getGeosContext();
    auto const* geom = reinterpret_cast<const GEOSGeometry*>(userGeom->getGeosGeometry());
    if (!geom) {
        EngineLine(DiagnosticLevel::Warning) << "WARNING: feature " << name << "/" << geom_id << " has no geometry, not registered";
        // Even a null geometry is handed back through releaseGeosGeometry.
        userGeom->releaseGeosGeometry(nullptr);
        return;
    }

    // The client gets its geometry back on every way out.
    auto giveBack = [userGeom](const GEOSGeometry* g) {
        userGeom->releaseGeosGeometry(reinterpret_cast<const geos::geom::Geometry*>(g));
    };
    // Both deleters run when the function returns or throws, including the UnknownGeometry throw
    // below.
    std::unique_ptr<const GEOSGeometry, decltype(giveBack)> borrowed(geom, giveBack);
    std::unique_ptr<LinkedList<Feat*>, void (*)(LinkedList<Feat*>*)> split(splitGeom(ctx, geom, geom_id),
                                                                          deleteFeatList);

    // Each part remembers where its simple geometry sits in the client's
    // geometry, so that a later fetch reads that part alone.
    bool const multi = isMulti(GEOSGeomTypeId_r(ctx, geom));
    // A single geometry marks its part with index -1. For multi geometries, cursor only moves
    // forward through the sub-geometries, matching each part by pointer.
    int const nbGeometries = multi ? GEOSGetNumGeometries_r(ctx, geom) : 1;
    int cursor = 0;

    int const nbParts = split->size();
    bool first = true;
    for (int part = 0; split->size() > 0; ++part) {
        // Each split record is freed at the end of its iteration.
        std::unique_ptr<Feat> record(split->pop_front());
        if (record->type != GEOS_POINT && record->type != GEOS_LINESTRING && record->type != GEOS_POLYGON) {
            EngineLine(DiagnosticLevel::Error) << "Wrong geometry type, should never occurs !!";
            throw InternalException::UnknownGeometry();
        }

        double amin[2] = {record->bbox[0], record->bbox[1]};
        double amax[2] = {record->bbox[2], record->bbox[3]};
        auto* feature = new Feature(record.get(), this, part, nbParts, userGeom);
        feature->deleteCoord();
        if (!multi) {
            feature->setGeometryIndex(-1);
        } else {
            while (cursor < nbGeometries && GEOSGetGeometryN_r(ctx, geom, cursor) != record->geometry) ++cursor;
            feature->setGeometryIndex(cursor < nbGeometries ? cursor++ : -2);
        }
        feature->setLabelSize(label_x, label_y);
        features->push_back(feature);
        if (first) {
            (*featureIds)[geom_id] = features->getLast();
            first = false;
        }
        // The part is indexed by the bounding box copied from its record before the Feature was
        // made.
        featureIndex->Insert(amin, amax, feature);
    }
}

Cell<Feature*>* Layer::getFeatureIt(const char* geom_id) {
    auto found = featureIds->find(geom_id);
    return found == featureIds->end() ? nullptr : found->second;
}

Cell<Feature*>* Layer::firstPartOrThrow(const char* geom_id) {
    Cell<Feature*>* cell = getFeatureIt(geom_id);
    // Callers hold a lock_guard, so the lock is released as this pointer exception unwinds.
    if (!cell) throw new PalException::UnknownFeature();
    return cell;
}

void Layer::setFeatureLabelSize(const char* geom_id, double label_x, double label_y) {
    // Validation happens before locking, and an unknown id throws only after the error is logged.
    if (label_x < 0 || label_y < 0) {
        EngineLine(DiagnosticLevel::Error) << "setFeatureLabelSize :  invalid size : " << label_x << ";" << label_y;
        throw new PalException::ValueNotInRange();
    }
    std::lock_guard<SimpleMutex> lock(*mutex);
    Cell<Feature*>* cell = getFeatureIt(geom_id);
    if (!cell) {
        EngineLine(DiagnosticLevel::Error) << "setFeaturelabelSizeFeature " << geom_id << " not found";
        throw new PalException::UnknownFeature();
    }
    forEachPart(cell, geom_id, [&](Feature* f) { f->setLabelSize(label_x, label_y); });
}

void Layer::setFeatureDistlabel(const char* geom_id, int distlabel) {
    if (distlabel < 0) {
        EngineLine(DiagnosticLevel::Error) << "setFeatureDistlabel :  invalid size : " << distlabel;
        throw new PalException::ValueNotInRange();
    }
    std::lock_guard<SimpleMutex> lock(*mutex);
    Cell<Feature*>* cell = getFeatureIt(geom_id);
    if (!cell) {
        EngineLine(DiagnosticLevel::Error) << "setFeatureDistlabel " << geom_id << " not found";
        throw new PalException::UnknownFeature();
    }
    forEachPart(cell, geom_id, [&](Feature* f) { f->setDistLabel(distlabel); });
}

// The three getters read the first part only; the setters keep all parts equal.
double Layer::getFeatureLabelWidth(const char* geom_id) {
    std::lock_guard<SimpleMutex> lock(*mutex);
    return firstPartOrThrow(geom_id)->item->getLabelWidth();
}

double Layer::getFeatureLabelHeight(const char* geom_id) {
    std::lock_guard<SimpleMutex> lock(*mutex);
    return firstPartOrThrow(geom_id)->item->getLabelHeight();
}

int Layer::getFeatureDistlabel(const char* geom_id) {
    std::lock_guard<SimpleMutex> lock(*mutex);
    return firstPartOrThrow(geom_id)->item->getDistLabel();
}

}  // namespace pal
