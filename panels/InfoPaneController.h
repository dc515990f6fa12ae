#pragma once

class MapModel;
class PoliticalTerritory;

// How the entity tree changes the map: select exactly a territory, or select it
// and zoom onto it (onto its held part when only that has a geometry).
class InfoPaneController {
public:
    // model is borrowed and must outlive the controller.
    explicit InfoPaneController(MapModel& model) : model(model) {}

    void select(PoliticalTerritory const* t);
    void selectAndZoomOn(PoliticalTerritory const* t);

    MapModel& model;
};
