#pragma once

#include <list>

#include "render/GLGeometryDrawer.h"
#include "render/OrvantisLayerRenderer.h"

// Compiles every drawing file of a century into a display list the first time
// the century is drawn, and afterwards only calls the lists. Keeps the lists
// of the three centuries used last, plus the year-independent ones. Used only
// while its context, or one sharing lists with it, is current.
class GlListOrvantisLayerRenderer : public OrvantisLayerRenderer {
public:
    static const int CENTURY_COUNT = 21;
    static const int KEPT_CENTURIES = 3;

    GlListOrvantisLayerRenderer();
    ~GlListOrvantisLayerRenderer() override;
    GlListOrvantisLayerRenderer(GlListOrvantisLayerRenderer const&) = delete;
    GlListOrvantisLayerRenderer& operator=(GlListOrvantisLayerRenderer const&) = delete;

    void renderFillLayer(OrvantisLayer layer, int year) override;
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, bool scaleByZoom) override;
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, OrvantisLayer styleLayer,
                           bool scaleByZoom) override;
    bool readGlDataFile(int year, OrvantisLayer layer);

    void createGlLists(int year);
    bool checkOrCreateLayerGlListNum(int layer, int slot, int* listName);

    bool yearIndependentListsBuilt;
    bool centuryListsBuilt[CENTURY_COUNT];
    int glLists[ORVANTIS_LAYER_COUNT][CENTURY_COUNT];
    std::list<int> recentCenturies;

private:
    void buildList(OrvantisLayer layer, int slot, int fileYear);
    void callList(OrvantisLayer layer, int year) const;
    void dropCentury(int slice);

    GLGeometryDrawer drawer;
};
