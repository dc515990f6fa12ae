/*
 * Builds and frees PalStat and answers its per-layer queries; the arrays start null and are filled
 * through Problem's friend access, and each getter checks the index first.
 */
#include "pal/palstat.h"

namespace pal {

PalStat::PalStat()
    : objectCount(0),
      labelledObjectCount(0),
      layerCount(0),
      layerNames(nullptr),
      layerObjectCounts(nullptr),
      layerLabelledObjectCounts(nullptr) {}

PalStat::~PalStat() {
    // Each of the layerCount names is its own array, so it is freed before the pointer array.
    if (layerNames) {
        for (int i = 0; i < layerCount; ++i) delete[] layerNames[i];
        delete[] layerNames;
    }
    delete[] layerObjectCounts;
    delete[] layerLabelledObjectCounts;
}

const char* PalStat::getLayerName(int i) const {
    return inRange(i) ? layerNames[i] : nullptr;
}

int PalStat::getLayerNbObjects(int i) const {
    return inRange(i) ? layerObjectCounts[i] : -1;
}

int PalStat::getLayerNbLabelledObjects(int i) const {
    return inRange(i) ? layerLabelledObjectCounts[i] : -1;
}

}  // namespace pal
