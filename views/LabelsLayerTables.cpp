/*
 * Defines the per-layer placement tables, all indexed by LabelsLayer in the same order, and the
 * tests that decide from a MapModel whether a label layer's names are wanted. isLabelsLayerWanted
 * combines the model's label flag, the flag and displayability of the map layer that the label
 * layer follows, and the zoom and mode rules of isLabelsLayerAllowedByMode.
 */
#include "views/LabelsLayerTables.h"

#include "render/MapModel.h"
#include "render/StyleTables.h"

// Every table below uses this index order. Index 2 is "scountries", and the same index gives its
// map layer, LAYER_SOVEREIGN_BORDERS, and its priority, 0.1.
const char* const LABELS_LAYER_NAMES[LABELS_LAYER_COUNT] = {
    "provinces", "dioceses", "scountries", "ocountries", "hcountries",   "peoples",        "scities", "mcities",
    "bcities",   "custom",   "custom_sites", "hscountries", "nhscountries", "supranationals", "seas",    "hioceses"};

const int LABELS_LAYER_ORVANTIS_LAYER[LABELS_LAYER_COUNT] = {
    LAYER_PROVINCE_BORDERS,  LAYER_DIOCESE_BORDERS,   LAYER_SOVEREIGN_BORDERS,
    LAYER_DEPENDENCY_BORDERS, LAYER_DEPENDENCY_BORDERS, LAYER_PEOPLE_OUTLINES,
    LAYER_SMALL_CITIES,      LAYER_MEDIUM_CITIES,     LAYER_BIG_CITIES,
    LAYER_SEAS,              LAYER_BOOKMARKS,         LAYER_DEPENDENCY_BORDERS,
    LAYER_DEPENDENCY_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SEAS,
    LAYER_HELD_DIOCESE_BORDERS};

const double LABELS_LAYER_PRIORITY[LABELS_LAYER_COUNT] = {0.6, 0.4, 0.1, 0.15, 0.25, 0.1, 0.9, 0.8,
                                                           0.7, 0,   0,   0.15, 0.1,  0.1, 0.1, 0.4};

// Only the seas entry, index 14, differs here: 3.0 against 2.0 for every other layer.
const float LABELS_LAYER_POLYGON_LABEL_RATIO[LABELS_LAYER_COUNT] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f,
                                                                    2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 3.0f, 2.0f};

const float LABELS_LAYER_POLYGON_BOX_RATIO[LABELS_LAYER_COUNT] = {0.05f, 0.05f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f,
                                                                  0.1f,  0.1f,  0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.05f};

const float LABELS_LAYER_POLYGON_MIN_AREA_RATIO[LABELS_LAYER_COUNT] = {0.9f, 0.9f, 1.3f, 1.3f, 0.7f, 0.7f,
                                                                       0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 1.3f,
                                                                       1.3f, 1.3f, 1.3f, 0.9f};

const bool LABELS_LAYER_USE_UNIQUE_LABEL[LABELS_LAYER_COUNT] = {true,  true,  true, true, true, true, false, false,
                                                                false, false, false, true, true, true, true, true};

const double LABELS_LAYER_MIN_UPP[LABELS_LAYER_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                         -1, -1, -1, -1, -1, -1, -1, -1};

char const* GET_LABELS_LAYER_NAME(LabelsLayer layer) {
    // Negative values and LABELS_LAYER_COUNT itself give null instead of reading past the array.
    if (layer < 0 || layer >= LABELS_LAYER_COUNT) {
        return nullptr;
    }
    return LABELS_LAYER_NAMES[layer];
}

bool isLabelsLayerAllowedByMode(MapModel const& model, int layer) {
    switch (layer) {
    case LABELS_HCOUNTRIES:
    case LABELS_HSCOUNTRIES:
    case LABELS_NHSCOUNTRIES:
    case LABELS_HIOCESES:
        // The hcountries, hscountries, nhscountries and hioceses layers are allowed exactly when
        // the model is in dependencies mode, whatever the zoom.
        return model.dependenciesMode;
    case LABELS_SCOUNTRIES:
        // In dependencies mode at finer zooms the sovereign-state names give
        // way to the dependency layers.
        return !model.dependenciesMode || model.ctx.upp >= double(DISPLAY_DIOCESE_MAX_UPP) ||
               model.ctx.upp >= double(DISPLAY_PROVINCE_MAX_UPP);
    default:
        // Every other layer is allowed for any valid index, so only the range is left to check.
        return layer >= 0 && layer < LABELS_LAYER_COUNT;
    }
}

bool isLabelsLayerWanted(MapModel const& model, int layer) {
    // The range test comes first, so short-circuiting keeps an out-of-range layer from indexing
    // labelLayerFlags or the mapping table.
    if (layer < 0 || layer >= LABELS_LAYER_COUNT || !model.labelLayerFlags[layer]) {
        return false;
    }
    // Several label layers follow one map layer. ocountries, hcountries, hscountries and
    // nhscountries all follow LAYER_DEPENDENCY_BORDERS, so turning those borders off hides all
    // four.
    OrvantisLayer mapLayer = OrvantisLayer(LABELS_LAYER_ORVANTIS_LAYER[layer]);
    return model.layerFlags[mapLayer] && model.isLayerDisplayable(mapLayer) &&
           isLabelsLayerAllowedByMode(model, layer);
}
