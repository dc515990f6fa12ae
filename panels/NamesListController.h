#pragma once

class MapModel;
class PoliticalObject;

// Shows one bearer of a name on the map: switches to its century, selects it
// and zooms onto it. GUI thread only.
//
// Failure policy: an object that is neither a territory nor a year city gives
// the line "Bad political object <id>" and leaves the map unchanged.
class NamesListController {
public:
    explicit NamesListController(MapModel& model) : model(model) {}

    // A dependent state while dependencies are hidden first tells the user
    // (modal message) and turns the mode on.
    void select(PoliticalObject const* object);

    MapModel& model;  // borrowed
};
