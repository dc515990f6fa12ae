#pragma once

#include <fstream>
#include <map>

#include "core/OrvantisRGBColor.h"
#include "core/RGBAColor.h"
#include "core/OrvantisLayer.h"

class DBReader;
class GeometryDrawer;
class MapModel;
class OrvantisLayerRenderer;
class PhysicalData;
class PoliticalData;
class PoliticalTerritory;

// Draws the historical data of the map model's century: the 52 layers in
// their stacking order and under their visibility rules, the cities, the
// selection highlight and the overview map's layers. Also writes the
// precomputed data: every layer of a century into its drawing file, every
// territory's fill into the database.
class GeneralDataRenderer {
public:
    // Takes ownership of drawer.
    GeneralDataRenderer(OrvantisLayerRenderer* layerRenderer, std::map<int, OrvantisRGBColor>* entityColours,
                        GeometryDrawer* drawer);
    ~GeneralDataRenderer();
    GeneralDataRenderer(GeneralDataRenderer const&) = delete;
    GeneralDataRenderer& operator=(GeneralDataRenderer const&) = delete;

    void renderData(PhysicalData& physical, PoliticalData& political, MapModel const& model, bool,
                    bool scaleByZoom);
    void renderCities(PoliticalData& political, MapModel const& model);
    // colours: owner fill, owner outline, holder fill, holder outline; null for
    // the default selection colours. A null entry leaves that part out.
    void renderSelection(MapModel const& model, OrvantisRGBColor const** colours);
    bool checkOrSetCurrentTerritorySelectionGlList(PoliticalTerritory const* territory);
    void renderMiniMapData(PhysicalData& physical, PoliticalData& political, MapModel const& model, int year, bool);

    // The writer of the precomputed data.
    void renderMountains(PhysicalData& physical, int height, bool fill);
    void renderRivers(PhysicalData& physical, int year, int size);
    void renderBigRivers(PhysicalData& physical, int year);
    void renderSmallRivers(PhysicalData& physical, int year);
    void renderSeas(PhysicalData& physical, int year);
    void renderSeasBorders(PhysicalData& physical, int year);
    // streams: 52 entries by layer, null for the layers not written.
    void renderDataInStream(int year, PhysicalData& physical, PoliticalData& political, MapModel const& model,
                            std::ofstream** streams);
    void renderTerritoriesDataInDb(int year, PoliticalData& political, DBReader& reader);

    OrvantisLayerRenderer* layerRenderer;
    std::map<int, OrvantisRGBColor>* entityColours;
    GeometryDrawer* drawer;  // owned; a recorder stands in for it while data is written
    int selectionList;
    PoliticalTerritory const* selectionTerritory;

private:
    bool isShown(MapModel const& model, OrvantisLayer layer) const;
    bool isHidden(MapModel const& model, OrvantisLayer layer) const;
    void fill(OrvantisLayer layer, int year);
    void stroke(MapModel const& model, OrvantisLayer layer, int year, OrvantisLayer styleLayer, bool scaleByZoom);
    void renderBorderBlocks(MapModel const& model, int year, bool scaleByZoom);
    void compileSelection(MapModel const& model, PoliticalTerritory const* territory,
                          OrvantisRGBColor const* const* colours);
    void playBlobInColour(PoliticalData& political, PoliticalTerritory const* territory,
                          OrvantisRGBColor const& colour);
    void writeBorderLayer(int year, PoliticalData& political, OrvantisLayer border, OrvantisLayer written,
                          class YearIndependentGlRenderingVisitor& visitor, bool fuzzyPart);
};

// Translucent fill colour of the filled mountain isolines, index 0 to 4 for
// 200, 500, 1000, 2000 and 3500 m.
RGBAColor const* GET_FILLED_ISOLINE_COLOR(int index);
