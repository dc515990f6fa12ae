#pragma once

class MapModel;
class PoliticalTerritory;

// How the entity tree selects a territory on the map and zooms on it. Works
// through the map model's own operations, which notify its observers.
class InfoPaneController {
public:
    // model is borrowed and must outlive the controller.
    explicit InfoPaneController(MapModel& model) : model(model) {}

    // Selects exactly that territory.
    void select(PoliticalTerritory const* t);
    // Selects it, then zooms on it when it has a geometry, else on its held
    // territory when it is a state whose held territory has one; otherwise the
    // view stays where it is.
    void selectAndZoomOn(PoliticalTerritory const* t);

    MapModel& model;
};
