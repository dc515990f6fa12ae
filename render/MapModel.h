#pragma once

#include "data/ChangedAspect.h"
#include "data/Observable.h"
#include "core/OrvantisLayer.h"
#include "render/RenderingContext.h"

class GeometricalFeature;
class PhysicalData;
class PoliticalData;
class PoliticalTerritory;
class YearCity;

// Flags of the layers switched on at start: everything but the small rivers,
// the mountains and the fuzzy parts of the borders.
extern const bool INITIAL_LAYER_VISIBILITY[ORVANTIS_LAYER_COUNT];

// The state of a displayed map, shared by every view, panel, menu and tool.
// Fields are public: code that writes one directly notifies the matching aspect.
class MapModel : public Observable {
public:
    static const ChangedAspect MAP_STYLE_CHANGED;
    static const ChangedAspect MAP_YEAR_CHANGED;
    static const ChangedAspect MAP_VIEW_SIZE_CHANGED;
    static const ChangedAspect MAP_VIEW_POSITION_CHANGED;
    static const ChangedAspect MAP_VIEW_ZOOM_CHANGED;
    static const ChangedAspect MAP_SELECTION_CHANGED;
    static const ChangedAspect MAP_DEPENDENCIES_MODE_CHANGED;

    MapModel(PoliticalData& political, PhysicalData& physical);
    // A copy shares the stores and copies every state value, without observers.
    MapModel(MapModel const& other);
    MapModel& operator=(MapModel const&) = delete;
    ~MapModel() override;

    bool isLayerEnabled(OrvantisLayer layer) const;
    bool isLayerDisplayable(OrvantisLayer layer) const;
    bool isDisplayLayerDisplayable(DisplayLayer layer) const;
    bool isLabelsDisplayLayerDisplayable(LabelsDisplayLayer layer) const;
    bool isDisplayLayerVisible(DisplayLayer layer) const;
    void setDisplayLayerVisible(DisplayLayer layer, bool on);
    bool isLabelsDisplayLayerVisible(LabelsDisplayLayer layer) const;
    void setLabelsDisplayLayerVisible(LabelsDisplayLayer layer, bool on);
    int getFinestVisiblePoliticalLevel() const;

    // px, py: device pixels from the top-left corner of the view.
    void select(int px, int py, unsigned level);
    void selectTerritory(PoliticalTerritory const* t, unsigned level);
    void selectYearCity(YearCity const* c);
    void zoomOn(GeometricalFeature const& f);

    void setYear(int year);
    void setPreviousYear();
    void setNextYear();

    PoliticalData& political;
    PhysicalData& physical;
    RenderingContext ctx;
    int year;
    bool layerFlags[ORVANTIS_LAYER_COUNT];
    bool labelsFlag;
    bool labelLayerFlags[LABELS_LAYER_COUNT];
    bool dependenciesMode;
    bool mountainsShaded;
    FontSizeMode fontSizeMode;
    PoliticalTerritory const* selectedTerritory;
    YearCity const* selectedCity;

private:
    PoliticalTerritory const* nextCoarserTerritory(PoliticalTerritory const* s) const;
    PoliticalTerritory const* repeatedClickTarget(PoliticalTerritory const* t) const;
    int minimumCityImportance() const;
};
