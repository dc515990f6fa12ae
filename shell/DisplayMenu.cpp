/*
 * Builds the display menu: four submenus of check and radio items, each item's id connected to a
 * DisplayMenuHandler that works through a controller over the model. The handler is pushed onto
 * the frame's handler stack so that the frame's menu events reach it. The menu observes the model
 * and resets its check marks from it when the map style or the dependencies mode changes.
 */
#include "shell/DisplayMenu.h"

#include <wx/frame.h>
#include <wx/intl.h>

#include "core/Texts.h"
#include "render/MapModel.h"
#include "shell/DisplayMenuHandler.h"
#include "shell/ShellIds.h"

namespace {

// Connect binds the menu-selected events of one id to the handler method; in each range below,
// item n gets the id base + n.
void connect(DisplayMenuHandler* handler, int id, wxObjectEventFunction method) {
    handler->Connect(id, wxEVT_COMMAND_MENU_SELECTED, method);
}

}  // namespace

DisplayMenu::DisplayMenu(wxFrame& frame, MapModel& model)
    : wxMenu(wxEmptyString, 0), model(model), controller(model), frame(frame) {
    handler = new DisplayMenuHandler(&controller, this);
    // The submenus have no title of their own: this toolkit would show it as
    // a first item inside the submenu, under the same text as its entry.

    wxMenu* information = new wxMenu();
    for (int n = 0; n < DISPLAY_LAYER_COUNT; ++n) {
        layerItems[n] = information->AppendCheckItem(ORVANTIS_MENU_DISPLAY_LAYER_ID + n, DISPLAY_LAYER_TXT[n]);
        connect(handler, ORVANTIS_MENU_DISPLAY_LAYER_ID + n, wxCommandEventHandler(DisplayMenuHandler::onChangeDisplayLayer));
    }
    information->AppendSeparator();
    dependenciesItem =
        information->AppendCheckItem(ORVANTIS_MENU_DEPENDENCIES_MODE_ID, wxGetTranslation("Show dependencies"));
    connect(handler, ORVANTIS_MENU_DEPENDENCIES_MODE_ID, wxCommandEventHandler(DisplayMenuHandler::onChangeDependenciesMode));
    AppendSubMenu(information, wxGetTranslation("&Information"));

    wxMenu* names = new wxMenu();
    for (int n = 0; n < LABELS_DISPLAY_LAYER_COUNT; ++n) {
        labelItems[n] = names->AppendCheckItem(ORVANTIS_MENU_LABELIZED_OBJECT_ID + n, LABELIZED_OBJECTS_TXT[n]);
        connect(handler, ORVANTIS_MENU_LABELIZED_OBJECT_ID + n, wxCommandEventHandler(DisplayMenuHandler::onChangeLabelizedObject));
    }
    AppendSubMenu(names, wxGetTranslation("&Names"));

    wxMenu* mountains = new wxMenu();
    shadedItem = mountains->AppendRadioItem(ORVANTIS_MENU_MOUNTAINS_SHADED_ID, MOUNTAINS_STYLE_TXT[0]);
    contourItem = mountains->AppendRadioItem(ORVANTIS_MENU_MOUNTAINS_CONTOUR_ID, MOUNTAINS_STYLE_TXT[1]);
    connect(handler, ORVANTIS_MENU_MOUNTAINS_SHADED_ID, wxCommandEventHandler(DisplayMenuHandler::onChangeMountainsStyle));
    connect(handler, ORVANTIS_MENU_MOUNTAINS_CONTOUR_ID, wxCommandEventHandler(DisplayMenuHandler::onChangeMountainsStyle));
    AppendSubMenu(mountains, wxGetTranslation("&Mountains style"));

    wxMenu* fontSize = new wxMenu();
    for (int m = 0; m < FONT_SIZE_MODE_COUNT; ++m) {
        fontSizeItems[m] = fontSize->AppendRadioItem(ORVANTIS_MENU_FONT_SIZE_ID + m, FONT_SIZE_MODE_TXTS[m]);
        connect(handler, ORVANTIS_MENU_FONT_SIZE_ID + m, wxCommandEventHandler(DisplayMenuHandler::onChangeFontSizeMode));
    }
    AppendSubMenu(fontSize, wxGetTranslation("Font &size"));

    // The marks are set from the model before the menu observes it and before the handler is
    // pushed, so the menu starts out matching the model.
    checkModelState();
    observe(model);
    frame.PushEventHandler(handler);
}

DisplayMenu::~DisplayMenu() {
    // The handler is removed before it is deleted, so the frame never dispatches to a freed
    // handler.
    frame.RemoveEventHandler(handler);
    delete handler;
}

void DisplayMenu::update(Observable*, ChangedAspect const* aspect) {
    // Other aspects leave the marks alone.
    if (aspect == &MapModel::MAP_STYLE_CHANGED || aspect == &MapModel::MAP_DEPENDENCIES_MODE_CHANGED) {
        checkModelState();
    }
}

void DisplayMenu::checkModelState() {
    for (int n = 0; n < DISPLAY_LAYER_COUNT; ++n) {
        layerItems[n]->Check(model.isDisplayLayerVisible(DisplayLayer(n)));
    }
    for (int n = 0; n < LABELS_DISPLAY_LAYER_COUNT; ++n) {
        labelItems[n]->Check(model.isLabelsDisplayLayerVisible(LabelsDisplayLayer(n)));
    }
    (model.mountainsShaded ? shadedItem : contourItem)->Check(true);
    // fontSizeMode is used as an index and must lie in 0 to FONT_SIZE_MODE_COUNT - 1.
    fontSizeItems[model.fontSizeMode]->Check(true);
    dependenciesItem->Check(model.dependenciesMode);
}
