/*
 * Searches place names in the political data of the map model's year and moves the main map to a
 * result. search decides between a new search, which refills the visitor through collectResults
 * and the pane's list, and a step through the results already found; either way select then
 * selects and zooms. The visitor's result lists and currentIndex are the state kept between calls.
 */
#include "panels/MapSearchController.h"

#include "mainmodel/MainMapModel.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalLevel.h"
#include "data/YearCity.h"
#include "panels/MapSearchPane.h"
#include "render/MapModel.h"

namespace {
const unsigned SELECT_EXACTLY = 2;
// States, autonomous peoples, 1st then 2nd level divisions.
const int SEARCH_LEVELS[] = {LEVEL_ENTITY, LEVEL_PEOPLE, LEVEL_DIOCESE, LEVEL_PROVINCE};
const int BIGGEST_CITY_IMPORTANCE = 5;
}  // namespace

MapSearchController::MapSearchController(MainMapModel& mainModel, MapSearchPane* pane)
    : mainModel(mainModel), pane(pane), currentIndex(0) {}

void MapSearchController::collectResults() {
    MapModel& map = mainModel.mapModel;
    // Every default-name match first, then every variant match, each by kind.
    for (int pass = 0; pass < 2; ++pass) {
        visitor.searchDefaultNames = pass == 0;
        visitor.searchVariants = pass == 1;
        for (int level : SEARCH_LEVELS) map.political.visitPoliticalTerritories(map.year, visitor, level);
        for (int importance = BIGGEST_CITY_IMPORTANCE; importance >= 1; --importance) {
            map.political.visitCities(map.year, importance, visitor);
        }
    }
}

void MapSearchController::search(wxString const& text, bool forward) {
    MapModel& map = mainModel.mapModel;
    std::string key = text.ToStdString(wxConvUTF8);
    // setSearch is true for a new search; otherwise only the step below runs.
    if (visitor.setSearch(map.year, key, map.dependenciesMode)) {
        collectResults();
        int count = static_cast<int>(visitor.resultObjects.size());
        if (count == 0) {
            currentIndex = -1;
        } else {
            // The index is set one before the wanted start: with 3 results, forward gives 2, which
            // steps to 0, and backward gives 0, which steps to 2.
            currentIndex = forward ? count - 1 : 0;
        }
        if (pane) pane->setResults(visitor.resultObjects, visitor.resultNameTypes, visitor.resultTexts);
    }
    // After a search that found nothing, currentIndex is -1 and nothing is selected.
    if (currentIndex < 0) return;
    int last = static_cast<int>(visitor.resultObjects.size()) - 1;
    if (forward) {
        currentIndex = currentIndex >= last ? 0 : currentIndex + 1;
    } else {
        currentIndex = currentIndex <= 0 ? last : currentIndex - 1;
    }
    select(currentIndex);
}

void MapSearchController::select(int index) {
    if (index < 0 || index >= static_cast<int>(visitor.resultObjects.size())) return;
    PoliticalObject const* object = visitor.resultObjects[index];
    if (!object) return;
    MapModel& map = mainModel.mapModel;
    if (auto territory = dynamic_cast<PoliticalTerritory const*>(object)) {
        auto state = dynamic_cast<DefinedEntityTerritory const*>(territory);
        if (state && state->getEntityType() == ENTITY_TYPE_DEPENDENT) {
            // A dependent state is shown through its held territory, whose
            // geometry may be missing: keep the scale then, since no zoom follows.
            PoliticalTerritory const* held = state->getHoldedTerritory();
            map.selectTerritory(held, SELECT_EXACTLY);
            if (held && held->getGeometry()) {
                // The zoom is set with setZoomUpp(1.0, true) and announced before zoomOn, both
                // here and for other territories.
                map.ctx.setZoomUpp(1.0, true);
                map.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
                map.zoomOn(*held);
            }
            return;
        }
        map.ctx.setZoomUpp(1.0, true);
        map.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        map.selectTerritory(territory, SELECT_EXACTLY);
        map.zoomOn(*territory);
    } else if (auto city = dynamic_cast<YearCity const*>(object)) {
        // A city is zoomed on through its City; with none, it is only selected.
        map.selectYearCity(city);
        if (city->getCity()) map.zoomOn(*city->getCity());
    }
}
