#pragma once

#include <wx/menu.h>

#include "data/Observer.h"
#include "shell/YearsMenuController.h"

class MapModel;
class YearsMenuHandler;
class wxFrame;

// The "&Years" menu: one check item per century, exactly one of them checked,
// the model's. It observes the map model for its life and pushes its handler
// on the frame; the destructor pops and deletes that handler again.
class YearsMenu : public wxMenu, public Observer {
public:
    // frame and model are borrowed and outlive the menu (the frame's menu bar owns it).
    YearsMenu(wxFrame& frame, MapModel& model);
    ~YearsMenu() override;

    void update(Observable* source, ChangedAspect const* aspect) override;
    // Unchecks every item but the model's century.
    void checkModelYear();

    wxMenuItem* getItem(int slice) const { return items[slice]; }

private:
    MapModel& model;
    YearsMenuController controller;
    wxMenuItem* items[21];
    wxFrame& frame;
    YearsMenuHandler* handler;  // owned while pushed on the frame
};
