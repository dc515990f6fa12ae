#pragma once

namespace pal {

// Per-layer summary of one labelling: how many features each labelled layer
// brought and how many of them received a label. Owned by the caller of
// Pal::labeller once returned.
class PalStat {
public:
    // No layer, no object: what an empty labelling returns.
    PalStat();
    ~PalStat();
    PalStat(PalStat const&) = delete;
    PalStat& operator=(PalStat const&) = delete;

    int getNbObjects() const { return objectCount; }
    int getNbLabelledObjects() const { return labelledObjectCount; }
    int getNbLayers() const { return layerCount; }
    // Null, or -1 for the counts, when i is out of range.
    const char* getLayerName(int i) const;
    int getLayerNbObjects(int i) const;
    int getLayerNbLabelledObjects(int i) const;

private:
    friend class Problem;

    bool inRange(int i) const { return i >= 0 && i < layerCount; }

    int objectCount;
    int labelledObjectCount;
    int layerCount;
    char** layerNames;
    int* layerObjectCounts;
    int* layerLabelledObjectCounts;
};

}  // namespace pal
