#include "panels/InfoPaneController.h"

#include "data/DefinedEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "render/MapModel.h"

namespace {
// Select exactly the territory given, never its entity or diocese.
const unsigned SELECT_EXACTLY = 2;
}

void InfoPaneController::select(PoliticalTerritory const* t) {
    model.selectTerritory(t, SELECT_EXACTLY);
}

void InfoPaneController::selectAndZoomOn(PoliticalTerritory const* t) {
    model.selectTerritory(t, SELECT_EXACTLY);
    if (t == nullptr) {
        return;
    }
    if (t->getGeometry() != nullptr) {
        model.zoomOn(*t);
        return;
    }
    // A dependent state has no geometry of its own: it is shown under its held territory.
    if (auto const* state = dynamic_cast<DefinedEntityTerritory const*>(t)) {
        HolderEntityTerritory const* held = state->getHoldedTerritory();
        if (held != nullptr && held->getGeometry() != nullptr) {
            model.zoomOn(*held);
        }
    }
}
