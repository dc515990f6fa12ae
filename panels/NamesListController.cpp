/*
 * Turns a picked name bearer into a map view. For a territory it may first switch on dependencies
 * mode, then sets the year, resets the zoom, selects the territory and zooms onto it. For a year
 * city it sets the year, selects the city and zooms on it when a city is linked.
 */
#include "panels/NamesListController.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "core/Diagnostics.h"
#include "data/City.h"
#include "data/DefinedEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/PoliticalLevel.h"
#include "data/YearCity.h"
#include "render/MapModel.h"

namespace {
const unsigned SELECT_EXACTLY = 2;
}

void NamesListController::select(PoliticalObject const* object) {
    if (auto territory = dynamic_cast<PoliticalTerritory const*>(object)) {
        auto state = dynamic_cast<DefinedEntityTerritory const*>(territory);
        bool dependent = state && state->getEntityType() == ENTITY_TYPE_DEPENDENT;
        if (dependent && !model.dependenciesMode) {
            // GTK leaves a box titled with the toolkit's own untranslated
            // default caption untitled: the caption goes through the catalogue.
            wxMessageBox(_("'Show dependencies' mode has been enabled in order to display this dependent state!"),
                         _("Message"), wxOK | wxCENTRE, nullptr);
            // The box is modal: the mode may have been turned on meanwhile.
            if (!model.dependenciesMode) {
                model.dependenciesMode = true;
                model.notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
            }
        }
        model.setYear(territory->getYear());
        // The zoom is set back to an upp of 1.0 and announced before the selection is made; zoomOn
        // then frames the territory.
        model.ctx.setZoomUpp(1.0, true);
        model.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
        model.selectTerritory(territory, SELECT_EXACTLY);
        if (territory->getGeometry()) {
            model.zoomOn(*territory);
        } else if (state && state->getHoldedTerritory() && state->getHoldedTerritory()->getGeometry()) {
            model.zoomOn(*state->getHoldedTerritory());
        }
    } else if (auto city = dynamic_cast<YearCity const*>(object)) {
        model.setYear(city->getYear());
        model.selectYearCity(city);
        if (city->getCity()) model.zoomOn(*city->getCity());
    } else {
        // A null object is reported with an empty id.
        DiagnosticLine(DiagnosticLevel::Error) << "Bad political object " << (object ? object->getId() : "");
    }
}
