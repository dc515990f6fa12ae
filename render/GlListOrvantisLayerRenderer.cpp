/*
 * Builds display lists on the caller's thread: every draw call first runs createGlLists, which
 * compiles all year-dependent lists of the year's century when they are missing. The
 * year-independent lists are compiled once. Names live in glLists[layer][slot], where the slot is
 * the century for year-dependent layers and 0 for the others. recentCenturies keeps centuries in
 * order of last use, and once it holds more than KEPT_CENTURIES the least recently used one is
 * dropped by dropCentury. Drawing then only calls the stored list, and a missing list draws
 * nothing.
 */
#include "render/GlListOrvantisLayerRenderer.h"

#include <GL/gl.h>

#include "render/GlDataFile.h"
#include "render/GlUtils.h"
#include "render/StyleTables.h"

namespace {

// Border layers, each followed by its fuzzy part, in building order.
const OrvantisLayer BORDER_PAIRS[13][2] = {
    {LAYER_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS_FUZZY},
    {LAYER_SOVEREIGN_DIOCESE_BORDERS, LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY},
    {LAYER_DIOCESE_BORDERS, LAYER_DIOCESE_BORDERS_FUZZY},
    {LAYER_PROVINCE_BORDERS, LAYER_PROVINCE_BORDERS_FUZZY},
    {LAYER_DEPENDENCY_BORDERS, LAYER_DEPENDENCY_BORDERS_FUZZY},
    {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS_FUZZY},
    {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY},
    {LAYER_SUPRANATIONAL_PROVINCE_BORDERS, LAYER_SUPRANATIONAL_PROVINCE_BORDERS_FUZZY},
    {LAYER_SUPRANATIONAL_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_DIOCESE_BORDERS_FUZZY},
    {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS, LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY},
    {LAYER_HELD_DIOCESE_BORDERS, LAYER_HELD_DIOCESE_BORDERS_FUZZY},
    {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY},
    {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY},
};

// Example: 1450 gives 14, -5 gives 0, and 2300 gives 23, which is clamped to 20.
int sliceOf(int year) {
    int slice = year < 0 ? 0 : year / 100;
    return slice < GlListOrvantisLayerRenderer::CENTURY_COUNT ? slice : GlListOrvantisLayerRenderer::CENTURY_COUNT - 1;
}

}  // namespace

GlListOrvantisLayerRenderer::GlListOrvantisLayerRenderer() : yearIndependentListsBuilt(false) {
    for (int slice = 0; slice < CENTURY_COUNT; ++slice) {
        centuryListsBuilt[slice] = false;
    }
    for (auto& row : glLists) {
        for (int& name : row) {
            name = -1;
        }
    }
}

GlListOrvantisLayerRenderer::~GlListOrvantisLayerRenderer() {
    for (auto& row : glLists) {
        for (int name : row) {
            if (name >= 0) {
                glDeleteLists(GLuint(name), 1);
            }
        }
    }
}

// Takes a new name when the slot is empty and returns false. The list stays empty until a caller
// compiles into it. Returns true when a name was already stored.
bool GlListOrvantisLayerRenderer::checkOrCreateLayerGlListNum(int layer, int slot, int* listName) {
    int& entry = glLists[layer][slot];
    if (entry == -1) {
        entry = int(glGenLists(1));
        *listName = entry;
        return false;
    }
    *listName = entry;
    return true;
}

void GlListOrvantisLayerRenderer::buildList(OrvantisLayer layer, int slot, int fileYear) {
    int& entry = glLists[layer][slot];
    // An existing name is never recompiled, so slot-0 lists shared by all centuries are built only
    // once.
    if (entry >= 0) {
        return;
    }
    entry = int(glGenLists(1));
    checkGlError("After glGenList for layer", layer, glGetError());
    glNewList(GLuint(entry), GL_COMPILE);
    drawGlDataFile(drawer, fileYear, layer);
    glEndList();
    checkGlError("After glEndList for layer", layer, glGetError());
}

// Only year-dependent layers are cleared, so year-independent lists in slot 0 survive even when
// century 0 is dropped.
void GlListOrvantisLayerRenderer::dropCentury(int slice) {
    for (int layer = 0; layer < ORVANTIS_LAYER_COUNT; ++layer) {
        if (IS_YEAR_DEPENDENT[layer] && glLists[layer][slice] >= 0) {
            glDeleteLists(GLuint(glLists[layer][slice]), 1);
            glLists[layer][slice] = -1;
        }
    }
    centuryListsBuilt[slice] = false;
}

void GlListOrvantisLayerRenderer::createGlLists(int year) {
    int slice = sliceOf(year);
    // Moves the century to the front, so the back always holds the least recently used one.
    recentCenturies.remove(slice);
    recentCenturies.push_front(slice);
    // All lists of a new century are compiled in one call, so the first draw in that century takes
    // the cost of reading every file.
    if (!centuryListsBuilt[slice]) {
        for (OrvantisLayer layer : {LAYER_ENTITY_COLORS, LAYER_HELD_TERRITORY_COLORS, LAYER_PEOPLE_OUTLINES}) {
            buildList(layer, slice, year);
        }
        for (auto const& pair : BORDER_PAIRS) {
            buildList(pair[0], slice, year);
            buildList(pair[1], slice, year);
        }
        for (OrvantisLayer layer : {LAYER_PROVINCE_FUZZY_ZONES, LAYER_DIOCESE_FUZZY_ZONES, LAYER_ENTITY_FUZZY_ZONES,
                                    LAYER_SEAS, LAYER_SEA_BORDERS, LAYER_SMALL_RIVERS}) {
            buildList(layer, slice, year);
        }
        // The all-years river lists go in slot 0 with file year -1, and are skipped by buildList
        // after the first century.
        buildList(LAYER_SMALL_RIVERS_ALL_YEARS, 0, -1);
        buildList(LAYER_BIG_RIVERS, slice, year);
        buildList(LAYER_BIG_RIVERS_ALL_YEARS, 0, -1);
        centuryListsBuilt[slice] = true;
    }
    if (!yearIndependentListsBuilt) {
        // Relies on the five mountain fill and contour layers having consecutive values from their
        // 200 entries.
        for (int i = 0; i < 5; ++i) {
            buildList(OrvantisLayer(LAYER_MOUNTAINS_FILL_200 + i), 0, -1);
            buildList(OrvantisLayer(LAYER_MOUNTAINS_CONTOUR_200 + i), 0, -1);
        }
        yearIndependentListsBuilt = true;
    }
    // Example: after centuries 14, 15 and 16, drawing 17 gives the order 17, 16, 15, 14; that is
    // four entries, so 14 is dropped. Drawing a kept century only reorders the list.
    if (int(recentCenturies.size()) > KEPT_CENTURIES) {
        int oldest = recentCenturies.back();
        recentCenturies.pop_back();
        dropCentury(oldest);
    }
}

void GlListOrvantisLayerRenderer::callList(OrvantisLayer layer, int year) const {
    if (layer < 0 || layer >= ORVANTIS_LAYER_COUNT) {
        return;
    }
    // A negative year falls into slot 0 through sliceOf.
    int name = glLists[layer][IS_YEAR_DEPENDENT[layer] ? sliceOf(year) : 0];
    if (name >= 0) {
        glCallList(GLuint(name));
    }
}

void GlListOrvantisLayerRenderer::renderFillLayer(OrvantisLayer layer, int year) {
    createGlLists(year < 0 ? 0 : year);
    callList(layer, year);
}

void GlListOrvantisLayerRenderer::renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year,
                                                    bool scaleByZoom) {
    renderStrokeLayer(model, layer, year, layer, scaleByZoom);
}

void GlListOrvantisLayerRenderer::renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year,
                                                    OrvantisLayer styleLayer, bool scaleByZoom) {
    createGlLists(year < 0 ? 0 : year);
    bool stippled = setStrokeLayerStyle(model, styleLayer, scaleByZoom);
    callList(layer, year);
    clearStrokeLayerStyle(stippled);
}

// Draws the file directly into the current GL state instead of into a list, and returns
// drawGlDataFile's result.
bool GlListOrvantisLayerRenderer::readGlDataFile(int year, OrvantisLayer layer) {
    return drawGlDataFile(drawer, year, layer);
}
