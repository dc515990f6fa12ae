#include "render/GeneralDataRenderer.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

#include <GL/gl.h>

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
    int layer;
    std::vector<int> hidden;
};

struct BorderBlock {
    int first;
    std::vector<BorderStep> further;
    int fuzzyFirst;
    std::vector<BorderStep> fuzzyFurther;
};

const std::vector<BorderBlock> BORDER_BLOCKS = {
    {4,
     {{3, {3}}, {44, {44}}, {2, {2}}, {34, {2, 3}}, {46, {2, 44}}, {39, {36}}, {36, {36, 2}}, {37, {36, 2, 3}},
      {48, {36, 2, 44}}, {38, {36, 3}}, {50, {36, 44}}},
     32,
     {{31, {3}}, {45, {44}}, {30, {2}}, {35, {2, 3}}, {47, {2, 44}}, {43, {36}}, {40, {36, 2}}, {41, {36, 2, 3}},
      {49, {36, 2, 44}}, {42, {36, 3}}, {51, {36, 44}}}},
    {3, {{34, {2}}, {38, {36}}, {37, {36, 2}}}, 31, {{35, {2}}, {42, {36}}, {41, {36, 2}}}},
    {44, {{46, {2}}, {50, {36}}, {48, {36, 2}}}, 45, {{47, {2}}, {51, {36}}, {49, {36, 2}}}},
    {2, {{36, {36}}}, 30, {{40, {36}}}},
    {34, {{37, {36}}}, 35, {{41, {36}}}},
    {46, {{48, {36}}}, 47, {{49, {36}}}},
    {36, {}, 40, {}},
    {37, {}, 41, {}},
    {48, {}, 49, {}},
    {39, {}, 43, {}},
    {38, {}, 42, {}},
    {50, {}, 51, {}},
    {5, {}, 33, {}},
};

// Border layers and their fuzzy parts, in writing order, with the political
// level whose fuzzy borders cut them.
const struct {
    OrvantisLayer border;
    OrvantisLayer fuzzy;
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

int layerYear(int layer, int year) {
    return IS_YEAR_DEPENDENT[layer] ? year : -1;
}

void check(int layer) {
    checkGlError("After glCallList for layer", layer, glGetError());
}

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

GeneralDataRenderer::GeneralDataRenderer(OrvantisLayerRenderer* layers, std::map<int, OrvantisRGBColor>* colours,
                                         GeometryDrawer* d)
    : layerRenderer(layers), entityColours(colours), drawer(d), selectionList(-1), selectionTerritory(nullptr) {}

GeneralDataRenderer::~GeneralDataRenderer() {
    delete drawer;
}

bool GeneralDataRenderer::isShown(MapModel const& model, int layer) const {
    OrvantisLayer l = OrvantisLayer(layer);
    return model.isLayerEnabled(l) && model.layerFlags[layer] && model.isLayerDisplayable(l);
}

bool GeneralDataRenderer::isHidden(MapModel const& model, int layer) const {
    return !model.layerFlags[layer] || !model.isLayerDisplayable(OrvantisLayer(layer));
}

void GeneralDataRenderer::fill(int layer, int year) {
    layerRenderer->renderFillLayer(OrvantisLayer(layer), layerYear(layer, year));
}

void GeneralDataRenderer::stroke(MapModel const& model, int layer, int year, int styleLayer, bool scaleByZoom) {
    layerRenderer->renderStrokeLayer(model, OrvantisLayer(layer), layerYear(layer, year), OrvantisLayer(styleLayer),
                                     scaleByZoom);
}

void GeneralDataRenderer::renderData(PhysicalData&, PoliticalData&, MapModel const& model, bool, bool scaleByZoom) {
    int year = model.year;
    if (isShown(model, 0)) {
        fill(0, year);
    }
    check(0);
    if (isShown(model, 1)) {
        fill(1, year);
    }
    check(1);
    for (int i = 0; i < 5; ++i) {
        int layer = model.mountainsShaded ? LAYER_MOUNTAINS_FILL_200 + i : LAYER_MOUNTAINS_CONTOUR_200 + i;
        if (!isShown(model, layer)) {
            continue;
        }
        if (model.mountainsShaded) {
            RGBAColor const* colour = GET_FILLED_ISOLINE_COLOR(i);
            glColor4f(colour->red, colour->green, colour->blue, colour->alpha);
            fill(layer, year);
        } else {
            stroke(model, layer, year, layer, scaleByZoom);
        }
        check(layer);
    }
    bool provinces = isShown(model, 4);
    bool dioceses = isShown(model, 3);
    if (provinces && isShown(model, 12)) {
        fill(12, year);
        check(12);
        if (!model.layerFlags[11]) {
            fill(11, year);
        }
    }
    if ((provinces || dioceses) && isShown(model, 11)) {
        fill(11, year);
        check(11);
    }
    if ((provinces || dioceses || isShown(model, 2)) && isShown(model, 10)) {
        fill(10, year);
        check(10);
    }
    for (int layer : {15, 16, 17, 18}) {
        if (isShown(model, layer)) {
            stroke(model, layer, year, layer, scaleByZoom);
        }
        check(layer);
    }
    fill(13, year);
    if (isShown(model, 6)) {
        stroke(model, 6, year, 6, scaleByZoom);
    }
    renderBorderBlocks(model, year, scaleByZoom);
    stroke(model, 14, year, 14, scaleByZoom);
    check(14);
}

void GeneralDataRenderer::renderBorderBlocks(MapModel const& model, int year, bool scaleByZoom) {
    auto allHidden = [&](std::vector<int> const& layers) {
        return std::all_of(layers.begin(), layers.end(), [&](int l) { return isHidden(model, l); });
    };
    auto strokeRow = [&](int first, std::vector<BorderStep> const& further) {
        stroke(model, first, year, first, scaleByZoom);
        for (BorderStep const& step : further) {
            if (allHidden(step.hidden)) {
                stroke(model, step.layer, year, first, scaleByZoom);
            }
        }
    };
    for (BorderBlock const& block : BORDER_BLOCKS) {
        if (!isShown(model, block.first)) {
            continue;
        }
        strokeRow(block.first, block.further);
        if (isShown(model, block.fuzzyFirst)) {
            strokeRow(block.fuzzyFirst, block.fuzzyFurther);
        }
    }
}

void GeneralDataRenderer::renderCities(PoliticalData& political, MapModel const& model) {
    GlRenderingVisitor visitor(drawer, entityColours, nullptr, true, true, true, true, &model);
    glColor3f(BLUE_COLOR.red, BLUE_COLOR.green, BLUE_COLOR.blue);
    struct CityClass {
        int layer;
        int sizeClass;
        std::vector<int> importances;
    } const classes[] = {{7, 2, {5}}, {8, 1, {4, 3}}, {9, 0, {2, 1}}};
    for (CityClass const& c : classes) {
        if (!isShown(model, c.layer)) {
            continue;
        }
        glPointSize(float(2 * GET_CITY_PIXEL_SIZE(c.sizeClass, model.ctx.upp, model.fontSizeMode)));
        glBegin(GL_POINTS);
        for (int importance : c.importances) {
            political.visitCities(model.year, importance, visitor);
        }
        glEnd();
    }
    checkGlError("After cities rendering", 0, glGetError());
}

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

void GeneralDataRenderer::playBlobInColour(PoliticalData& political, PoliticalTerritory const* territory,
                                           OrvantisRGBColor const& colour) {
    std::stringbuf blob(std::ios::in | std::ios::out | std::ios::binary);
    political.readGlCommandsDataFromDB(territory, &blob);
    std::string bytes = blob.str();
    if (bytes.empty()) {
        return;
    }
    setGlColor(colour);
    int position = 0;
    drawer->drawGlCommandsBuffer(&bytes[0], int(bytes.size()), &position);
}

void GeneralDataRenderer::compileSelection(MapModel const& model, PoliticalTerritory const* t,
                                           OrvantisRGBColor const* const* colours) {
    EntityTerritory const* entity = t->getPoliticalLevel() == LEVEL_ENTITY ? static_cast<EntityTerritory const*>(t)
                                                                           : nullptr;
    bool part = entity && !entity->containsSubTerritories();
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
    if (model.dependenciesMode && entity) {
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

void GeneralDataRenderer::renderSelection(MapModel const& model, OrvantisRGBColor const** colours) {
    OrvantisRGBColor const* defaults[4] = {&OWNER_SELECTION_COLOR, &OWNER_SELECTION_BORDER_COLOR,
                                           &HOLDER_SELECTION_COLOR, &HOLDER_SELECTION_BORDER_COLOR};
    OrvantisRGBColor const* const* used = colours ? colours : defaults;
    if (PoliticalTerritory const* t = model.selectedTerritory) {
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

void GeneralDataRenderer::renderMiniMapData(PhysicalData&, PoliticalData&, MapModel const& model, int year, bool) {
    fill(0, year);
    check(0);
    fill(10, year);
    stroke(model, 17, year, 17, false);
    check(17);
    stroke(model, 18, year, 18, false);
    check(18);
    fill(13, year);
    stroke(model, 6, year, 6, false);
    stroke(model, 2, year, 2, false);
    stroke(model, 36, year, 2, false);
    stroke(model, 34, year, 34, false);
    stroke(model, 37, year, 34, false);
    stroke(model, 14, year, 14, false);
    check(14);
}

// ---------------------------------------------------------------- writer

void GeneralDataRenderer::renderMountains(PhysicalData& physical, int height, bool fillIt) {
    for (MountainIsoline const* isoline : physical.getMountains(mountainIndex(height))) {
        if (fillIt) {
            drawer->glDrawFillPart(isoline->getGeometry(), nullptr);
        } else {
            drawer->glDrawStrokePart(isoline->getGeometry(), nullptr, -1.0f, 0);
        }
    }
}

void GeneralDataRenderer::renderRivers(PhysicalData& physical, int year, int size) {
    std::vector<River*> const* rivers =
        year == -1 ? &physical.getYearIndependentRivers(size) : physical.getYearDependentRivers(year, size);
    if (!rivers) {
        std::cerr << "No year dependent river to render : " << year << std::endl;
        return;
    }
    for (River const* river : *rivers) {
        drawer->glDrawStrokePart(river->getGeometry(), nullptr, -1.0f, 0);
    }
}

void GeneralDataRenderer::renderBigRivers(PhysicalData& physical, int year) {
    renderRivers(physical, year, 2);
}

void GeneralDataRenderer::renderSmallRivers(PhysicalData& physical, int year) {
    renderRivers(physical, year, 1);
}

void GeneralDataRenderer::renderSeas(PhysicalData& physical, int year) {
    std::vector<Sea*> const* seas = physical.getSeas(year);
    if (!seas) {
        std::cerr << "WARNING: No sea to render : " << year << std::endl;
        return;
    }
    for (Sea const* sea : *seas) {
        drawer->glDrawFillPart(sea->getGeometry(), &SEA_COLOR);
    }
}

void GeneralDataRenderer::renderSeasBorders(PhysicalData& physical, int year) {
    std::vector<Sea*> const* seas = physical.getSeas(year);
    if (!seas) {
        std::cerr << "No sea border to render : " << year << std::endl;
        return;
    }
    for (Sea const* sea : *seas) {
        drawer->glDrawStrokePart(sea->getGeometry(), nullptr, -1.0f, 0);
    }
}

void GeneralDataRenderer::writeBorderLayer(int year, PoliticalData& political, OrvantisLayer border,
                                           OrvantisLayer written, YearIndependentGlRenderingVisitor& visitor,
                                           bool fuzzyPart) {
    std::vector<PoliticalBorder*> borders = political.getPoliticalBorderGeometryDataFromDB(year, border);
    // The borders without colour go first: written after a coloured one they
    // would take its colour instead of the layer's border colour.
    std::stable_partition(borders.begin(), borders.end(), [](PoliticalBorder const* b) { return b->getEntityId() < 0; });
    OrvantisPoliticalLevel level = LEVEL_ENTITY;
    for (auto const& pair : BORDER_LAYERS) {
        if (pair.border == border) {
            level = pair.level;
        }
    }
    for (PoliticalBorder* b : borders) {
        if (!b->getGeometry()) {
            std::cerr << "WARNING: NULL political border in layer " << written << ", year:" << year << std::endl;
        } else {
            OrvantisRGBColor const* colour = b->getEntityId() >= 0 ? &(*entityColours)[b->getEntityId()] : nullptr;
            if (fuzzyPart) {
                visitor.drawFuzzyBordersPart(b->getGeometry(), colour, -1.0f, 0, level);
            } else {
                visitor.drawNonFuzzyBorders(b->getGeometry(), colour, -1.0f, 0, level);
            }
        }
        delete b;
    }
}

void GeneralDataRenderer::renderDataInStream(int year, PhysicalData& physical, PoliticalData& political,
                                             MapModel const& model, std::ofstream** streams) {
    GeometryDrawer* own = drawer;
    // Runs draw with a recording drawer on the layer's stream, when it has one.
    auto write = [&](int layer, auto draw) {
        if (!streams[layer]) {
            return;
        }
        drawer = new BinaryGLGeometryDrawer(streams[layer]);
        draw();
        delete drawer;
        drawer = own;
    };
    auto politicalVisitor = [&](bool fillOn, bool strokeOn, bool ownTerritories) {
        political.readGeometryDataFromDB(year, false);
        return GlRenderingVisitor(drawer, entityColours, political.getFuzzyBorders(year), fillOn, strokeOn,
                                  ownTerritories, false, &model);
    };

    write(0, [&] {
        GlRenderingVisitor visitor = politicalVisitor(true, false, true);
        political.visitPoliticalTerritories(year, visitor, LEVEL_ENTITY);
    });
    write(1, [&] {
        GlRenderingVisitor visitor = politicalVisitor(true, false, false);
        political.visitPoliticalTerritories(year, visitor, LEVEL_ENTITY);
    });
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
    write(6, [&] {
        GlRenderingVisitor visitor = politicalVisitor(false, true, true);
        political.visitPoliticalTerritories(year, visitor, LEVEL_PEOPLE);
    });
    check(6);
    const struct {
        int layer;
        OrvantisPoliticalLevel level;
    } zones[] = {{12, LEVEL_PROVINCE}, {11, LEVEL_DIOCESE}, {10, LEVEL_ENTITY}};
    for (auto const& zone : zones) {
        write(zone.layer, [&] {
            political.readGeometryDataFromDB(year, false);
            std::vector<FuzzyBorder*> const* fuzzy = political.getFuzzyBorders(year);
            for (FuzzyBorder const* border : fuzzy ? *fuzzy : std::vector<FuzzyBorder*>()) {
                if (border->getPoliticalLevel() != zone.level) {
                    continue;
                }
                if (!border->getGeometry()) {
                    std::cerr << "WARNING: NULL fuzzy border " << border->getId() << " " << border->getYear()
                              << std::endl;
                    continue;
                }
                drawer->glDrawFillPart(border->getGeometry(), &TRANSPARENT_WHITE_COLOR);
            }
        });
        check(zone.layer);
    }
    const struct {
        int layer;
        int year;
        int size;
    } rivers[] = {{15, year, 1}, {16, -1, 1}, {17, year, 2}, {18, -1, 2}};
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
    const int heights[5] = {200, 500, 1000, 2000, 3500};
    for (int i = 0; i < 5; ++i) {
        write(LAYER_MOUNTAINS_FILL_200 + i, [&] {
            physical.readFromDB();
            renderMountains(physical, heights[i], true);
        });
        write(LAYER_MOUNTAINS_CONTOUR_200 + i, [&] {
            physical.readFromDB();
            renderMountains(physical, heights[i], false);
        });
    }
    write(13, [&] {
        physical.readFromDB(year);
        renderSeas(physical, year);
    });
    write(14, [&] {
        physical.readFromDB(year);
        renderSeasBorders(physical, year);
    });
    if (year >= 0) {
        physical.unloadData(year);
        political.unloadGeometryData(year);
    }
    check(14);
}

void GeneralDataRenderer::renderTerritoriesDataInDb(int year, PoliticalData& political, DBReader& reader) {
    political.readGeometryDataFromDB(year, false);
    BinaryGLGeometryDrawer recorder(nullptr);
    TerritoryBinaryRenderingVisitor visitor(&reader, &recorder, true, false);
    for (int level : {LEVEL_ENTITY, LEVEL_DIOCESE, LEVEL_PROVINCE, LEVEL_PEOPLE, LEVEL_SUPRANATIONAL}) {
        political.visitPoliticalTerritories(year, visitor, level);
    }
}
