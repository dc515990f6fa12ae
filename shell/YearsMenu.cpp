/*
 * Keeps 21 century check items in step with the model's year and routes their commands through a
 * handler it pushes on the frame.
 */
#include "shell/YearsMenu.h"

#include <wx/frame.h>

#include "data/Constants.h"
#include "render/MapModel.h"
#include "shell/ShellIds.h"
#include "shell/YearsMenuHandler.h"

YearsMenu::YearsMenu(wxFrame& frame, MapModel& model)
    : wxMenu(wxEmptyString, 0), model(model), controller(model), frame(frame) {
    for (int i = 0; i < 21; ++i) {
        items[i] = AppendCheckItem(ORVANTIS_MENU_YEARS_ID[i], YEARS_TXT[i], wxEmptyString);
        items[i]->Check(false);
    }
    checkModelYear();
    observe(model);
    // Pushed last: its handler calls checkModelYear on this menu, which needs every item.
    handler = new YearsMenuHandler(&controller, this);
    frame.PushEventHandler(handler);
}

YearsMenu::~YearsMenu() {
    frame.RemoveEventHandler(handler);
    delete handler;
}

void YearsMenu::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_YEAR_CHANGED) {
        checkModelYear();
    }
}

void YearsMenu::checkModelYear() {
    // Year 1850 checks item 18; a year of 2100 or more checks none.
    int shown = model.year / 100;
    for (int i = 0; i < 21; ++i) {
        items[i]->Check(i == shown);
    }
}
