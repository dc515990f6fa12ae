#pragma once

#include <wx/menu.h>

#include "core/OrvantisLayer.h"
#include "data/Observer.h"
#include "shell/DisplayMenuController.h"

class DisplayMenuHandler;
class MapModel;
class wxFrame;

// The "&Display" menu: submenus of the display layers with the dependencies
// switch, of the label switches, of the mountain style and of the font size.
// Its marks always show the map model's state: it observes the model for its
// life, and its handler (pushed on the frame, popped and deleted by the
// destructor) sets them again after each command. No item is ever disabled.
class DisplayMenu : public wxMenu, public Observer {
public:
    // frame and model are borrowed and outlive the menu (the frame's menu bar owns it).
    DisplayMenu(wxFrame& frame, MapModel& model);
    ~DisplayMenu() override;

    void update(Observable* source, ChangedAspect const* aspect) override;
    // Every mark from the model.
    void checkModelState();

    wxMenuItem* layerItems[DISPLAY_LAYER_COUNT];
    wxMenuItem* labelItems[LABELS_DISPLAY_LAYER_COUNT];
    wxMenuItem* shadedItem;
    wxMenuItem* contourItem;
    wxMenuItem* fontSizeItems[FONT_SIZE_MODE_COUNT];
    wxMenuItem* dependenciesItem;

private:
    MapModel& model;
    DisplayMenuController controller;
    wxFrame& frame;
    DisplayMenuHandler* handler;  // owned while pushed on the frame
};
