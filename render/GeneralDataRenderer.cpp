/*
 * Draws the map's layers with OpenGL and also records them. The render side (renderData,
 * renderMiniMapData, renderCities, renderSelection) asks the layer renderer to fill or stroke each
 * layer in a fixed order, choosing layers from the model's flags, while BORDER_BLOCKS decides
 * which border layers are restroked in another layer's style. The writer side (renderDataInStream
 * and the helpers under it) reads physical and political data for a year and sends its geometry to
 * the member drawer. renderDataInStream swaps that drawer for a recording drawer for each layer
 * stream, so the same helpers serve both drawing and recording. The selection is compiled once
 * into a display list, kept in selectionList and selectionTerritory until the selected territory
 * changes.
 */
#include "render/GeneralDataRenderer.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include <GL/gl.h>

#include "core/Diagnostics.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/FuzzyBorder.h"
#include "data/MountainIsoline.h"
#include "data/PhysicalData.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalData.h"
#include "data/PoliticalTerritory.h"
#include "data/River.h"
#include "data/Sea.h"
#include "render/BinaryGLGeometryDrawer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GlRenderingVisitor.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/OrvantisLayerRenderer.h"
#include "render/StyleTables.h"
#include "render/TerritoryBinaryRenderingVisitor.h"

namespace {

// One row of the border precedence: a layer stroked in the row's style when
// every layer of `hidden` is hidden.
struct BorderStep {
    OrvantisLayer layer;
    std::vector<OrvantisLayer> hidden;
};

// A precedence block. first is stroked in its own style, and each further row is restroked in
// first's style when all of its hidden layers are hidden. The fuzzy pair works the same way and is
// stroked only when first is shown as well.
struct BorderBlock {
    OrvantisLayer first;
    std::vector<BorderStep> further;
    OrvantisLayer fuzzyFirst;
    std::vector<BorderStep> fuzzyFurther;
};

// Example for the first block, with province borders shown: the diocese row is stroked in province
// style only when diocese borders are hidden, and the sovereign diocese row only when both
// sovereign and diocese borders are hidden. So a shared edge still gets a line when the layer that
// would draw it is off. Blocks run in table order.
const std::vector<BorderBlock> BORDER_BLOCKS = {
    {LAYER_PROVINCE_BORDERS,
     {
         {LAYER_DIOCESE_BORDERS, {LAYER_DIOCESE_BORDERS}},
         {LAYER_HELD_DIOCESE_BORDERS, {LAYER_HELD_DIOCESE_BORDERS}},
         {LAYER_SOVEREIGN_BORDERS, {LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SOVEREIGN_DIOCESE_BORDERS, {LAYER_SOVEREIGN_BORDERS, LAYER_DIOCESE_BORDERS}},
         {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS, {LAYER_SOVEREIGN_BORDERS, LAYER_HELD_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_PROVINCE_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS, LAYER_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS, LAYER_HELD_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_DIOCESE_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_HELD_DIOCESE_BORDERS}},
     },
     LAYER_PROVINCE_BORDERS_FUZZY,
     {
         {LAYER_DIOCESE_BORDERS_FUZZY, {LAYER_DIOCESE_BORDERS}},
         {LAYER_HELD_DIOCESE_BORDERS_FUZZY, {LAYER_HELD_DIOCESE_BORDERS}},
         {LAYER_SOVEREIGN_BORDERS_FUZZY, {LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY, {LAYER_SOVEREIGN_BORDERS, LAYER_DIOCESE_BORDERS}},
         {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY, {LAYER_SOVEREIGN_BORDERS, LAYER_HELD_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_PROVINCE_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS_FUZZY,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS, LAYER_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS, LAYER_HELD_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_DIOCESE_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_DIOCESE_BORDERS}},
         {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_HELD_DIOCESE_BORDERS}},
     }},
    {LAYER_DIOCESE_BORDERS,
     {
         {LAYER_SOVEREIGN_DIOCESE_BORDERS, {LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_DIOCESE_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS}},
     },
     LAYER_DIOCESE_BORDERS_FUZZY,
     {
         {LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY, {LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_DIOCESE_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS}},
     }},
    {LAYER_HELD_DIOCESE_BORDERS,
     {
         {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS, {LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS}},
     },
     LAYER_HELD_DIOCESE_BORDERS_FUZZY,
     {
         {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY, {LAYER_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
         {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY,
          {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS}},
     }},
    {LAYER_SOVEREIGN_BORDERS,
     {
         {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
     },
     LAYER_SOVEREIGN_BORDERS_FUZZY,
     {
         {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
     }},
    {LAYER_SOVEREIGN_DIOCESE_BORDERS,
     {
         {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
     },
     LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY,
     {
         {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
     }},
    {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS,
     {
         {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
     },
     LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY,
     {
         {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY, {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS}},
     }},
    {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, {}, LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS_FUZZY, {}},
    {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS, {}, LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY, {}},
    {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS,
     {},
     LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY,
     {}},
    {LAYER_SUPRANATIONAL_PROVINCE_BORDERS, {}, LAYER_SUPRANATIONAL_PROVINCE_BORDERS_FUZZY, {}},
    {LAYER_SUPRANATIONAL_DIOCESE_BORDERS, {}, LAYER_SUPRANATIONAL_DIOCESE_BORDERS_FUZZY, {}},
    {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS, {}, LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY, {}},
    {LAYER_DEPENDENCY_BORDERS, {}, LAYER_DEPENDENCY_BORDERS_FUZZY, {}},
};

// Border layers and their fuzzy parts, in writing order, with the political
// level whose fuzzy borders cut them.
const struct {
    OrvantisLayer border;
    OrvantisLayer fuzzy;
    // The level passed to the visitor for this border's lines; writeBorderLayer looks it up by the
    // border layer.
    OrvantisPoliticalLevel level;
} BORDER_LAYERS[13] = {
    {LAYER_SOVEREIGN_BORDERS, LAYER_SOVEREIGN_BORDERS_FUZZY, LEVEL_ENTITY},
    {LAYER_SOVEREIGN_DIOCESE_BORDERS, LAYER_SOVEREIGN_DIOCESE_BORDERS_FUZZY, LEVEL_ENTITY},
    {LAYER_DIOCESE_BORDERS, LAYER_DIOCESE_BORDERS_FUZZY, LEVEL_DIOCESE},
    {LAYER_PROVINCE_BORDERS, LAYER_PROVINCE_BORDERS_FUZZY, LEVEL_PROVINCE},
    {LAYER_DEPENDENCY_BORDERS, LAYER_DEPENDENCY_BORDERS_FUZZY, LEVEL_PROVINCE},
    {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS_FUZZY, LEVEL_SUPRANATIONAL},
    {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS_FUZZY,
     LEVEL_SUPRANATIONAL},
    {LAYER_SUPRANATIONAL_PROVINCE_BORDERS, LAYER_SUPRANATIONAL_PROVINCE_BORDERS_FUZZY, LEVEL_SUPRANATIONAL},
    {LAYER_SUPRANATIONAL_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_DIOCESE_BORDERS_FUZZY, LEVEL_SUPRANATIONAL},
    {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS, LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY, LEVEL_ENTITY},
    {LAYER_HELD_DIOCESE_BORDERS, LAYER_HELD_DIOCESE_BORDERS_FUZZY, LEVEL_DIOCESE},
    {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS_FUZZY,
     LEVEL_SUPRANATIONAL},
    {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS, LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS_FUZZY, LEVEL_SUPRANATIONAL},
};

// A layer whose IS_YEAR_DEPENDENT entry is false is asked for year -1 whatever the model's year
// is, so IS_YEAR_DEPENDENT needs an entry for every layer passed here.
int layerYear(OrvantisLayer layer, int year) {
    return IS_YEAR_DEPENDENT[layer] ? year : -1;
}

// Reports any pending GL error tagged with the layer. renderData calls this also for layers it
// skipped, so an error reported under a layer can come from an earlier step.
void check(OrvantisLayer layer) {
    checkGlError("After glCallList for layer", layer, glGetError());
}

// The river sizes of the atlas's river rows.
const int SMALL_RIVER = 1;
const int BIG_RIVER = 2;

// Mountain isolines at 200, 500, 1000, 2000 and 3500 m.
const int MOUNTAIN_LEVELS = 5;

// Maps a height in metres to its isoline index: 500 gives 1 and 3500 gives 4, while 200 and any
// unlisted height, such as 300, give 0. A wrong height therefore draws the 200 m isolines without
// any warning.
int mountainIndex(int height) {
    switch (height) {
    case 500:
        return 1;
    case 1000:
        return 2;
    case 2000:
        return 3;
    case 3500:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

// Fill colour for shaded mountain level 0 to 4. Components are given on a 0–255 scale and divided
// by 255, and alpha rises from 0.3 to 0.4 for higher levels. An index outside 0..4 falls back to
// ISOLINE_ALPHA_COLOR. The pointer refers to static storage and stays valid.
RGBAColor const* GET_FILLED_ISOLINE_COLOR(int index) {
    static const RGBAColor COLOURS[5] = {
        RGBAColor(215 / 255.0f, 201 / 255.0f, 175 / 255.0f, 0.3f),
        RGBAColor(184 / 255.0f, 173 / 255.0f, 152 / 255.0f, 0.3f),
        RGBAColor(158 / 255.0f, 148 / 255.0f, 132 / 255.0f, 0.35f),
        RGBAColor(135 / 255.0f, 126 / 255.0f, 113 / 255.0f, 0.35f),
        RGBAColor(113 / 255.0f, 105 / 255.0f, 95 / 255.0f, 0.4f),
    };
    if (index < 0 || index > 4) {
        return &ISOLINE_ALPHA_COLOR;
    }
    return &COLOURS[index];
}

// selectionList -1 marks that no selection display list exists yet. The drawer becomes owned by
// this object; layers and colours are only used.
GeneralDataRenderer::GeneralDataRenderer(OrvantisLayerRenderer* layers, std::map<int, OrvantisRGBColor>* colours,
                                         GeometryDrawer* d)
    : layerRenderer(layers), entityColours(colours), drawer(d), selectionList(-1), selectionTerritory(nullptr) {}

// Deletes the drawer given to the constructor. renderDataInStream puts it back after each swap, so
// the stack-held recorder is never deleted here.
GeneralDataRenderer::~GeneralDataRenderer() {
    delete drawer;
}

// A layer is drawn only when it is enabled, flagged in layerFlags and displayable.
bool GeneralDataRenderer::isShown(MapModel const& model, OrvantisLayer layer) const {
    return model.isLayerEnabled(layer) && model.layerFlags[layer] && model.isLayerDisplayable(layer);
}

// Hidden means the flag is off or the layer is not displayable; isLayerEnabled is not consulted.
// So a layer that is flagged and displayable but not enabled is neither shown nor hidden, and it
// blocks the border rows that wait on it.
bool GeneralDataRenderer::isHidden(MapModel const& model, OrvantisLayer layer) const {
    return !model.layerFlags[layer] || !model.isLayerDisplayable(layer);
}

// Fills the layer for the model year, or for -1 when the layer does not depend on the year.
void GeneralDataRenderer::fill(OrvantisLayer layer, int year) {
    layerRenderer->renderFillLayer(layer, layerYear(layer, year));
}

// styleLayer picks the style of the stroke, so one layer can be drawn in another's look, as the
// border blocks and the mini map do.
void GeneralDataRenderer::stroke(MapModel const& model, OrvantisLayer layer, int year, OrvantisLayer styleLayer,
                                 bool scaleByZoom) {
    layerRenderer->renderStrokeLayer(model, layer, layerYear(layer, year), styleLayer, scaleByZoom);
}

// Draws in a fixed order: territory colours, mountains, fuzzy zones, rivers, seas, people
// outlines, borders, then sea borders. Seas and sea borders have no isShown test.
void GeneralDataRenderer::renderData(PhysicalData&, PoliticalData&, MapModel const& model, bool, bool scaleByZoom) {
    int year = model.year;
    if (isShown(model, LAYER_ENTITY_COLORS)) {
        fill(LAYER_ENTITY_COLORS, year);
    }
    check(LAYER_ENTITY_COLORS);
    if (isShown(model, LAYER_HELD_TERRITORY_COLORS)) {
        fill(LAYER_HELD_TERRITORY_COLORS, year);
    }
    check(LAYER_HELD_TERRITORY_COLORS);
    // The fill and contour layers for the levels 200 to 3500 are reached as base plus i, so each
    // set of five must stay consecutive in OrvantisLayer.
    for (int i = 0; i < MOUNTAIN_LEVELS; ++i) {
        OrvantisLayer layer = OrvantisLayer(model.mountainsShaded ? LAYER_MOUNTAINS_FILL_200 + i
                                                                  : LAYER_MOUNTAINS_CONTOUR_200 + i);
        if (!isShown(model, layer)) {
            continue;
        }
        if (model.mountainsShaded) {
            // The level's colour goes into the GL current colour just before the fill; for
            // example, i 2 gets alpha 0.35.
            RGBAColor const* colour = GET_FILLED_ISOLINE_COLOR(i);
            glColor4f(colour->red, colour->green, colour->blue, colour->alpha);
            fill(layer, year);
        } else {
            stroke(model, layer, year, layer, scaleByZoom);
        }
        check(layer);
    }
    // Fuzzy zones are filled only when a border layer that goes with them is shown.
    bool provinces = isShown(model, LAYER_PROVINCE_BORDERS);
    bool dioceses = isShown(model, LAYER_DIOCESE_BORDERS);
    if (provinces && isShown(model, LAYER_PROVINCE_FUZZY_ZONES)) {
        fill(LAYER_PROVINCE_FUZZY_ZONES, year);
        check(LAYER_PROVINCE_FUZZY_ZONES);
        // With provinces shown and the diocese fuzzy zone flag off, diocese zones are filled
        // anyway, with no displayable test. When the flag is on, the next block fills them
        // instead.
        if (!model.layerFlags[LAYER_DIOCESE_FUZZY_ZONES]) {
            fill(LAYER_DIOCESE_FUZZY_ZONES, year);
        }
    }
    if ((provinces || dioceses) && isShown(model, LAYER_DIOCESE_FUZZY_ZONES)) {
        fill(LAYER_DIOCESE_FUZZY_ZONES, year);
        check(LAYER_DIOCESE_FUZZY_ZONES);
    }
    // Entity fuzzy zones also follow sovereign borders, so they appear with any of the three
    // border levels.
    if ((provinces || dioceses || isShown(model, LAYER_SOVEREIGN_BORDERS)) &&
        isShown(model, LAYER_ENTITY_FUZZY_ZONES)) {
        fill(LAYER_ENTITY_FUZZY_ZONES, year);
        check(LAYER_ENTITY_FUZZY_ZONES);
    }
    // Each of the four river layers is stroked in its own style and checked even when it is not
    // shown.
    for (OrvantisLayer layer :
         {LAYER_SMALL_RIVERS, LAYER_SMALL_RIVERS_ALL_YEARS, LAYER_BIG_RIVERS, LAYER_BIG_RIVERS_ALL_YEARS}) {
        if (isShown(model, layer)) {
            stroke(model, layer, year, layer, scaleByZoom);
        }
        check(layer);
    }
    fill(LAYER_SEAS, year);
    if (isShown(model, LAYER_PEOPLE_OUTLINES)) {
        stroke(model, LAYER_PEOPLE_OUTLINES, year, LAYER_PEOPLE_OUTLINES, scaleByZoom);
    }
    renderBorderBlocks(model, year, scaleByZoom);
    stroke(model, LAYER_SEA_BORDERS, year, LAYER_SEA_BORDERS, scaleByZoom);
    check(LAYER_SEA_BORDERS);
}

void GeneralDataRenderer::renderBorderBlocks(MapModel const& model, int year, bool scaleByZoom) {
    auto allHidden = [&](std::vector<OrvantisLayer> const& layers) {
        return std::all_of(layers.begin(), layers.end(), [&](OrvantisLayer l) { return isHidden(model, l); });
    };
    // Every further row is stroked with first as styleLayer, so it takes the block's look, not its
    // own.
    auto strokeRow = [&](OrvantisLayer first, std::vector<BorderStep> const& further) {
        stroke(model, first, year, first, scaleByZoom);
        for (BorderStep const& step : further) {
            if (allHidden(step.hidden)) {
                stroke(model, step.layer, year, first, scaleByZoom);
            }
        }
    };
    // A block whose first layer is not shown is skipped with all its rows, even when a row's own
    // layer is on.
    for (BorderBlock const& block : BORDER_BLOCKS) {
        if (!isShown(model, block.first)) {
            continue;
        }
        strokeRow(block.first, block.further);
        // The fuzzy row is drawn only inside a shown block, after the plain row.
        if (isShown(model, block.fuzzyFirst)) {
            strokeRow(block.fuzzyFirst, block.fuzzyFurther);
        }
    }
}

// Draws city points in three size classes, largest first: importance 5 is big, 4 and 3 are medium,
// and 2 and 1 are small.
void GeneralDataRenderer::renderCities(PoliticalData& political, MapModel const& model) {
    GlRenderingVisitor visitor(drawer, entityColours, nullptr, true, true, true, true, &model);
    // The blue colour is set once for all three classes.
    glColor3f(BLUE_COLOR.red, BLUE_COLOR.green, BLUE_COLOR.blue);
    struct CityClass {
        OrvantisLayer layer;
        int sizeClass;
        std::vector<int> importances;
    } const classes[] = {{LAYER_BIG_CITIES, 2, {5}}, {LAYER_MEDIUM_CITIES, 1, {4, 3}}, {LAYER_SMALL_CITIES, 0, {2, 1}}};
    for (CityClass const& c : classes) {
        if (!isShown(model, c.layer)) {
            continue;
        }
        // The point size is twice the class's pixel size for model.ctx.upp and fontSizeMode.
        glPointSize(float(2 * GET_CITY_PIXEL_SIZE(c.sizeClass, model.ctx.upp, model.fontSizeMode)));
        // All importances of a class are visited between one glBegin and glEnd, so whatever the
        // visitor draws falls into that single GL_POINTS batch.
        glBegin(GL_POINTS);
        for (int importance : c.importances) {
            political.visitCities(model.year, importance, visitor);
        }
        glEnd();
    }
    checkGlError("After cities rendering", 0, glGetError());
}

// Returns true when selectionList already holds the list compiled for this territory. Otherwise it
// frees the old list if one was made, reserves a new name, records the territory and returns false
// so the caller compiles into it. The cache is keyed only by the territory pointer, so new colours
// or a new mode for the same territory reuse the old list.
bool GeneralDataRenderer::checkOrSetCurrentTerritorySelectionGlList(PoliticalTerritory const* territory) {
    if (selectionTerritory == territory) {
        return true;
    }
    if (selectionList >= 0) {
        glDeleteLists(GLuint(selectionList), 1);
    }
    selectionTerritory = territory;
    selectionList = int(glGenLists(1));
    return false;
}

// Fetches the territory's recorded GL command bytes from the database and plays them in the given
// colour. When the fetch yields no bytes, nothing is drawn and the GL colour is left unchanged.
void GeneralDataRenderer::playBlobInColour(PoliticalData& political, PoliticalTerritory const* territory,
                                           OrvantisRGBColor const& colour) {
    std::stringbuf blob(std::ios::in | std::ios::out | std::ios::binary);
    political.readGlCommandsDataFromDB(territory, &blob);
    std::string bytes = blob.str();
    if (bytes.empty()) {
        return;
    }
    setGlColor(colour);
    // Playing starts at the beginning of the blob and covers its whole length.
    int position = 0;
    drawer->drawGlCommandsBuffer(&bytes[0], int(bytes.size()), &position);
}

// colours holds owner fill, owner border, holder fill and holder border at slots 0 to 3, and a
// null slot skips that part. This runs while a display list is being compiled.
void GeneralDataRenderer::compileSelection(MapModel const& model, PoliticalTerritory const* t,
                                           OrvantisRGBColor const* const* colours) {
    EntityTerritory const* entity = t->getPoliticalLevel() == LEVEL_ENTITY ? static_cast<EntityTerritory const*>(t)
                                                                           : nullptr;
    // part means an entity territory without sub-territories. Such a territory skips the owner
    // drawing: in dependencies mode it is drawn only in the holder colours, and outside that mode
    // nothing is drawn.
    bool part = entity && !entity->containsSubTerritories();
    // The owner border is drawn first at width 3, then the fill is played from the recorded blob.
    if (!part && t->getGeometry()) {
        if (colours[1]) {
            drawer->glDrawStrokePart(t->getGeometry(), colours[1], 3.0f, 0);
        }
        checkGlError("After renderSelection draww strokepart", 0, glGetError());
        if (colours[0]) {
            playBlobInColour(model.political, t, *colours[0]);
        }
        checkGlError("After renderSelection draww fillpart", 0, glGetError());
    }
    // Outside dependencies mode, or for a territory not at entity level, only the owner part above
    // is drawn.
    if (model.dependenciesMode && entity) {
        // A whole entity is cast to DefinedEntityTerritory to reach its held territory, so every
        // entity with sub-territories must be one.
        PoliticalTerritory const* held =
            part ? t : static_cast<DefinedEntityTerritory const*>(entity)->getHoldedTerritory();
        if (held->getGeometry()) {
            if (colours[3]) {
                drawer->glDrawStrokePart(held->getGeometry(), colours[3], 2.0f, 0);
            }
            checkGlError("After renderHolderSelection draww strokepart", 0, glGetError());
            if (colours[2]) {
                playBlobInColour(model.political, held, *colours[2]);
            }
            checkGlError("After renderHolderSelection draww fillpart", 0, glGetError());
        }
    }
}

// A null colours pointer selects the default selection colours, in the slot order compileSelection
// reads.
void GeneralDataRenderer::renderSelection(MapModel const& model, OrvantisRGBColor const** colours) {
    OrvantisRGBColor const* defaults[4] = {&OWNER_SELECTION_COLOR, &OWNER_SELECTION_BORDER_COLOR,
                                           &HOLDER_SELECTION_COLOR, &HOLDER_SELECTION_BORDER_COLOR};
    OrvantisRGBColor const* const* used = colours ? colours : defaults;
    if (PoliticalTerritory const* t = model.selectedTerritory) {
        // Compiles only for a newly selected territory; later frames replay the stored list.
        if (!checkOrSetCurrentTerritorySelectionGlList(t)) {
            glNewList(GLuint(selectionList), GL_COMPILE);
            compileSelection(model, t, used);
            glEndList();
        }
        glCallList(GLuint(selectionList));
    } else if (model.selectedCity) {
        GlRenderingVisitor visitor(drawer, entityColours, nullptr, true, true, true, true, &model);
        visitor.drawYearCity(*model.selectedCity, &BLACK_COLOR, 2.0f);
        visitor.drawYearCity(*model.selectedCity, &BLUE_COLOR, 1.0f);
    }
}

// Draws a fixed set of layers for the mini map, ignoring layer flags and never scaling by zoom;
// supranational borders take the sovereign styles. The year comes from the argument, not from
// model.year.
void GeneralDataRenderer::renderMiniMapData(PhysicalData&, PoliticalData&, MapModel const& model, int year, bool) {
    fill(LAYER_ENTITY_COLORS, year);
    check(LAYER_ENTITY_COLORS);
    fill(LAYER_ENTITY_FUZZY_ZONES, year);
    stroke(model, LAYER_BIG_RIVERS, year, LAYER_BIG_RIVERS, false);
    check(LAYER_BIG_RIVERS);
    stroke(model, LAYER_BIG_RIVERS_ALL_YEARS, year, LAYER_BIG_RIVERS_ALL_YEARS, false);
    check(LAYER_BIG_RIVERS_ALL_YEARS);
    fill(LAYER_SEAS, year);
    stroke(model, LAYER_PEOPLE_OUTLINES, year, LAYER_PEOPLE_OUTLINES, false);
    stroke(model, LAYER_SOVEREIGN_BORDERS, year, LAYER_SOVEREIGN_BORDERS, false);
    stroke(model, LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, year, LAYER_SOVEREIGN_BORDERS, false);
    stroke(model, LAYER_SOVEREIGN_DIOCESE_BORDERS, year, LAYER_SOVEREIGN_DIOCESE_BORDERS, false);
    stroke(model, LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS, year, LAYER_SOVEREIGN_DIOCESE_BORDERS, false);
    stroke(model, LAYER_SEA_BORDERS, year, LAYER_SEA_BORDERS, false);
    check(LAYER_SEA_BORDERS);
}

// ---------------------------------------------------------------- writer

void GeneralDataRenderer::renderMountains(PhysicalData& physical, int height, bool fillIt) {
    // Sends every isoline of the level that the height maps to through the current drawer, as a
    // fill or as a stroke. The null colour and width -1 are passed to the drawer as they are.
    for (MountainIsoline const* isoline : physical.getMountains(mountainIndex(height))) {
        if (fillIt) {
            drawer->glDrawFillPart(isoline->getGeometry(), nullptr);
        } else {
            drawer->glDrawStrokePart(isoline->getGeometry(), nullptr, -1.0f, 0);
        }
    }
}

// Year -1 takes the year-independent rivers, whose list is always present. Any other year may
// yield no list, and then only a warning is written.
void GeneralDataRenderer::renderRivers(PhysicalData& physical, int year, int size) {
    std::vector<River*> const* rivers =
        year == -1 ? &physical.getYearIndependentRivers(size) : physical.getYearDependentRivers(year, size);
    if (!rivers) {
        DiagnosticLine(DiagnosticLevel::Warning) << "No year dependent river to render : " << year;
        return;
    }
    for (River const* river : *rivers) {
        drawer->glDrawStrokePart(river->getGeometry(), nullptr, -1.0f, 0);
    }
}

void GeneralDataRenderer::renderBigRivers(PhysicalData& physical, int year) {
    renderRivers(physical, year, BIG_RIVER);
}

void GeneralDataRenderer::renderSmallRivers(PhysicalData& physical, int year) {
    renderRivers(physical, year, SMALL_RIVER);
}

// Each sea is filled in SEA_COLOR; renderSeasBorders strokes the same seas.
void GeneralDataRenderer::renderSeas(PhysicalData& physical, int year) {
    std::vector<Sea*> const* seas = physical.getSeas(year);
    if (!seas) {
        DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: No sea to render : " << year;
        return;
    }
    for (Sea const* sea : *seas) {
        drawer->glDrawFillPart(sea->getGeometry(), &SEA_COLOR);
    }
}

void GeneralDataRenderer::renderSeasBorders(PhysicalData& physical, int year) {
    std::vector<Sea*> const* seas = physical.getSeas(year);
    if (!seas) {
        DiagnosticLine(DiagnosticLevel::Warning) << "No sea border to render : " << year;
        return;
    }
    for (Sea const* sea : *seas) {
        drawer->glDrawStrokePart(sea->getGeometry(), nullptr, -1.0f, 0);
    }
}

// Writes one border layer. border selects the database rows and the political level, written only
// names the layer in warnings, and fuzzyPart picks the visitor's fuzzy or non-fuzzy drawing.
void GeneralDataRenderer::writeBorderLayer(int year, PoliticalData& political, OrvantisLayer border,
                                           OrvantisLayer written, YearIndependentGlRenderingVisitor& visitor,
                                           bool fuzzyPart) {
    std::vector<PoliticalBorder*> borders = political.getPoliticalBorderGeometryDataFromDB(year, border);
    // The borders without colour go first: written after a coloured one they
    // would take its colour instead of the layer's border colour.
    std::stable_partition(borders.begin(), borders.end(),
                          [](PoliticalBorder const* b) { return b->getEntityId() < 0; });
    // The level defaults to LEVEL_ENTITY for a border absent from BORDER_LAYERS; for example,
    // LAYER_DIOCESE_BORDERS gives LEVEL_DIOCESE.
    OrvantisPoliticalLevel level = LEVEL_ENTITY;
    for (auto const& pair : BORDER_LAYERS) {
        if (pair.border == border) {
            level = pair.level;
        }
    }
    for (PoliticalBorder* b : borders) {
        // Each returned border is owned here and freed at the end of its iteration, including one
        // without geometry.
        std::unique_ptr<PoliticalBorder> owned(b);
        if (!b->getGeometry()) {
            DiagnosticLine(DiagnosticLevel::Warning)
                << "WARNING: NULL political border in layer " << written << ", year:" << year;
        } else {
            // An entity id below 0 gives no colour. For any other id, std::map operator[] adds a
            // default colour to entityColours when the id has none yet.
            OrvantisRGBColor const* colour = b->getEntityId() >= 0 ? &(*entityColours)[b->getEntityId()] : nullptr;
            if (fuzzyPart) {
                visitor.drawFuzzyBordersPart(b->getGeometry(), colour, -1.0f, 0, level);
            } else {
                visitor.drawNonFuzzyBorders(b->getGeometry(), colour, -1.0f, 0, level);
            }
        }
    }
}

// Writes each layer that has a stream in streams, indexed by layer, by rerunning the matching draw
// helpers with a recording drawer. A layer with a null stream is skipped without reading any data
// for it.
void GeneralDataRenderer::renderDataInStream(int year, PhysicalData& physical, PoliticalData& political,
                                             MapModel const& model, std::ofstream** streams) {
    // Runs draw with a recording drawer on the layer's stream, when it has one:
    // the recorder stands in for the own drawer while draw runs.
    struct DrawerSwap {
        // Restores drawer when the scope exits, also when draw throws.
        GeometryDrawer*& slot;
        GeometryDrawer* own;
        ~DrawerSwap() { slot = own; }
    };
    auto write = [&](OrvantisLayer layer, auto draw) {
        if (!streams[layer]) {
            return;
        }
        // recorder is declared before swap, so swap is destroyed first and drawer points back at
        // the own drawer before recorder goes away.
        BinaryGLGeometryDrawer recorder(streams[layer]);
        DrawerSwap swap{drawer, drawer};
        drawer = &recorder;
        draw();
    };
    // Must run inside a write callback, because the visitor is built with the current drawer,
    // which there is the recorder. Geometry is read again for every layer.
    auto politicalVisitor = [&](bool fillOn, bool strokeOn, bool ownTerritories) {
        political.readGeometryDataFromDB(year, false);
        return GlRenderingVisitor(drawer, entityColours, political.getFuzzyBorders(year), fillOn, strokeOn,
                                  ownTerritories, false, &model);
    };

    // Entity colours and held territory colours both visit entity-level territories and differ
    // only in the third flag, true here and false below.
    write(LAYER_ENTITY_COLORS, [&] {
        GlRenderingVisitor visitor = politicalVisitor(true, false, true);
        political.visitPoliticalTerritories(year, visitor, LEVEL_ENTITY);
    });
    write(LAYER_HELD_TERRITORY_COLORS, [&] {
        GlRenderingVisitor visitor = politicalVisitor(true, false, false);
        political.visitPoliticalTerritories(year, visitor, LEVEL_ENTITY);
    });
    // Each row writes the plain stream and the fuzzy stream from the same border data, in
    // BORDER_LAYERS order.
    for (auto const& pair : BORDER_LAYERS) {
        write(pair.border, [&] {
            GlRenderingVisitor visitor = politicalVisitor(false, true, true);
            writeBorderLayer(year, political, pair.border, pair.border, visitor, false);
        });
        write(pair.fuzzy, [&] {
            GlRenderingVisitor visitor = politicalVisitor(false, true, true);
            writeBorderLayer(year, political, pair.border, pair.fuzzy, visitor, true);
        });
    }
    write(LAYER_PEOPLE_OUTLINES, [&] {
        GlRenderingVisitor visitor = politicalVisitor(false, true, true);
        political.visitPoliticalTerritories(year, visitor, LEVEL_PEOPLE);
    });
    check(LAYER_PEOPLE_OUTLINES);
    const struct {
        OrvantisLayer layer;
        OrvantisPoliticalLevel level;
    } zones[] = {{LAYER_PROVINCE_FUZZY_ZONES, LEVEL_PROVINCE},
                 {LAYER_DIOCESE_FUZZY_ZONES, LEVEL_DIOCESE},
                 {LAYER_ENTITY_FUZZY_ZONES, LEVEL_ENTITY}};
    // Each fuzzy zone layer fills only the fuzzy borders of its own level, in
    // TRANSPARENT_WHITE_COLOR. Borders without geometry get a warning and are skipped.
    for (auto const& zone : zones) {
        write(zone.layer, [&] {
            political.readGeometryDataFromDB(year, false);
            std::vector<FuzzyBorder*> const* fuzzy = political.getFuzzyBorders(year);
            // A missing list gives an empty loop. With a list, the conditional yields a copy of
            // the vector, which lives until the loop ends.
            for (FuzzyBorder const* border : fuzzy ? *fuzzy : std::vector<FuzzyBorder*>()) {
                if (border->getPoliticalLevel() != zone.level) {
                    continue;
                }
                if (!border->getGeometry()) {
                    DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: NULL fuzzy border " << border->getId() << " "
                                                                << border->getYear();
                    continue;
                }
                drawer->glDrawFillPart(border->getGeometry(), &TRANSPARENT_WHITE_COLOR);
            }
        });
        check(zone.layer);
    }
    const struct {
        OrvantisLayer layer;
        int year;
        int size;
    } rivers[] = {{LAYER_SMALL_RIVERS, year, SMALL_RIVER},
                  {LAYER_SMALL_RIVERS_ALL_YEARS, -1, SMALL_RIVER},
                  {LAYER_BIG_RIVERS, year, BIG_RIVER},
                  {LAYER_BIG_RIVERS_ALL_YEARS, -1, BIG_RIVER}};
    // Year-independent rivers load with readFromDB() and yearly ones with readFromDB(year) before
    // renderRivers picks the list.
    for (auto const& river : rivers) {
        write(river.layer, [&] {
            if (river.year == -1) {
                physical.readFromDB();
            } else {
                physical.readFromDB(river.year);
            }
            renderRivers(physical, river.year, river.size);
        });
        check(river.layer);
    }
    // MOUNTAIN_HEIGHTS[i] is mapped back to an index by mountainIndex, so the table must hold
    // heights it knows. For example, 1000 gives index 2, and any other value falls to the 200 m
    // level.
    for (int i = 0; i < MOUNTAIN_LEVELS; ++i) {
        write(OrvantisLayer(LAYER_MOUNTAINS_FILL_200 + i), [&] {
            physical.readFromDB();
            renderMountains(physical, PhysicalData::MOUNTAIN_HEIGHTS[i], true);
        });
        write(OrvantisLayer(LAYER_MOUNTAINS_CONTOUR_200 + i), [&] {
            physical.readFromDB();
            renderMountains(physical, PhysicalData::MOUNTAIN_HEIGHTS[i], false);
        });
    }
    write(LAYER_SEAS, [&] {
        physical.readFromDB(year);
        renderSeas(physical, year);
    });
    write(LAYER_SEA_BORDERS, [&] {
        physical.readFromDB(year);
        renderSeasBorders(physical, year);
    });
    // Unloading runs only for a year of 0 or above.
    if (year >= 0) {
        physical.unloadData(year);
        political.unloadGeometryData(year);
    }
    check(LAYER_SEA_BORDERS);
}

// Reads the year's territory geometry and visits the territories of five levels in a fixed order.
// The visitor holds the reader and a recorder that has no stream.
void GeneralDataRenderer::renderTerritoriesDataInDb(int year, PoliticalData& political, DBReader& reader) {
    political.readGeometryDataFromDB(year, false);
    BinaryGLGeometryDrawer recorder(nullptr);
    TerritoryBinaryRenderingVisitor visitor(&reader, &recorder, true, false);
    for (int level : {LEVEL_ENTITY, LEVEL_DIOCESE, LEVEL_PROVINCE, LEVEL_PEOPLE, LEVEL_SUPRANATIONAL}) {
        political.visitPoliticalTerritories(year, visitor, level);
    }
}
