#pragma once

#include <string>

#include <wx/combobox.h>

class MapModel;
class OverlayViewManager;

// Copies settings into the editor model: entry 0 ("current view") those of the
// main map, every further entry those of one custom view, listed in byte order
// of the names when the box is linked and not refreshed afterwards.
//
// Failure policy: a custom view that is gone, has no area, or whose units per
// pixel are not finite and above 0 imports nothing; no message is shown. No
// selection (-1) reads as entry 0.
class ImportSettingsComboBox : public wxComboBox {
public:
    ImportSettingsComboBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style);

    // Keeps the three (borrowed) and fills the list; entry 0 selected, nothing imported.
    void linkMapModels(MapModel& editorModel, OverlayViewManager const& viewManager, MapModel const& mainModel);
    void onImportSettings(wxCommandEvent& event);
    // Imports entry item (what choosing it does).
    void importEntry(int item);

    MapModel* editorModel = nullptr;                // borrowed; null until linked
    MapModel const* mainModel = nullptr;            // borrowed; null until linked
    OverlayViewManager const* viewManager = nullptr;  // borrowed; null until linked

private:
    void importMainView();
    void importCustomView(std::string const& name);
};
