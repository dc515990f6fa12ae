#include "panels/InfoPaneController.h"

#include "data/DefinedEntityTerritory.h"
#include "data/PoliticalLevel.h"
#include "render/MapModel.h"

namespace {
const unsigned SELECT_EXACTLY = 2;
}

void InfoPaneController::select(PoliticalTerritory const* t) {
    model.selectTerritory(t, SELECT_EXACTLY);
}

void InfoPaneController::selectAndZoomOn(PoliticalTerritory const* t) {
    model.selectTerritory(t, SELECT_EXACTLY);
    if (!t) return;
    if (t->getGeometry()) {
        model.zoomOn(*t);
        return;
    }
    // Only a state's own entity territory has a held part; a held part itself is also of level 1.
    auto const* state = dynamic_cast<DefinedEntityTerritory const*>(t);
    if (state && state->getHoldedTerritory()->getGeometry()) model.zoomOn(*state->getHoldedTerritory());
}
