#pragma once

// The label-layer tables of the placement, by LabelsLayer: the engine's layer
// name, the map layer whose visibility a label layer follows, the engine
// priority and polygon settings.

#include "core/OrvantisLayer.h"

class MapModel;

extern const char* const LABELS_LAYER_NAMES[LABELS_LAYER_COUNT];
extern const int LABELS_LAYER_ORVANTIS_LAYER[LABELS_LAYER_COUNT];
extern const double LABELS_LAYER_PRIORITY[LABELS_LAYER_COUNT];
extern const float LABELS_LAYER_POLYGON_LABEL_RATIO[LABELS_LAYER_COUNT];
extern const float LABELS_LAYER_POLYGON_BOX_RATIO[LABELS_LAYER_COUNT];
extern const float LABELS_LAYER_POLYGON_MIN_AREA_RATIO[LABELS_LAYER_COUNT];
extern const bool LABELS_LAYER_USE_UNIQUE_LABEL[LABELS_LAYER_COUNT];
// -1 (no lower bound) for every layer.
extern const double LABELS_LAYER_MIN_UPP[LABELS_LAYER_COUNT];

// The engine layer name; null for a value outside the 16 layers.
char const* GET_LABELS_LAYER_NAME(LabelsLayer layer);

// Whether the model asks for the labels of that layer: its label flag, the
// flag and displayability of the map layer it follows, the dependency layers
// only in dependencies mode, and the sovereign-state names there only at
// coarse zooms. False for a value outside the 16 layers.
bool isLabelsLayerWanted(MapModel const& model, int layer);
// The rules of the map switches alone (dependencies mode and zoom), without
// the label and map-layer flags; drawing checks the flags itself.
bool isLabelsLayerAllowedByMode(MapModel const& model, int layer);
