#pragma once

// The drawing files: one glOp stream per layer and century (or per layer for
// the layers that do not change with the year), in the data directory.

#include <string>

#include "core/OrvantisLayer.h"

class GeometryDrawer;

// File name of each layer, null for the layers drawn from no file.
extern char const* const GL_FILENAMES[ORVANTIS_LAYER_COUNT];

// Size of the buffer the chunked reader plays, and the margin it keeps so that
// every command it plays from a chunk lies wholly inside it.
const int GL_DATA_CHUNK_SIZE = 65536;
const int GL_DATA_CHUNK_MARGIN = 20;

// Data directory, "/", the year and "_" unless the year is -1, the file name;
// empty for a layer without file.
std::string GET_GL_DATA_FILENAME(int year, OrvantisLayer layer);

// Plays the layer's drawing file of that year into the drawer: false when the
// layer has no file or it cannot be opened, true once it was opened.
bool drawGlDataFile(GeometryDrawer& drawer, int year, OrvantisLayer layer);
// The same for a file given by its path.
bool drawGlDataFile(GeometryDrawer& drawer, std::string const& path);
