#pragma once

#include <memory>

#include <wx/dialog.h>

class ControlMapPreview;
class ControlMapView;
class GeneralDataRenderer;
class ImportSettingsComboBox;
class MainMapModel;
class MapModel;
class wxFrame;
class wxGLContext;

const int ORVANTIS_VIEW_CREATION_FRAME_ID = 6000;

// The "View creation" window: the user names a new custom view and chooses its
// area, zoom, label kinds, dependencies mode and font size on an editor copy of
// the map model, for the year of that model. Nothing touches the main map until
// OK, which creates the view through the main map's model, waits for its labels
// and then hides the window.
//
// Ownership: the window makes and owns its editor copy of the model it is given
// and frees it only after its child windows (the copy's observers) are gone;
// the caller's model is only read. The GL context, renderer and main map model
// are borrowed and must outlive the window.
//
// Failure policy: OK refuses a missing name, a name in use and an image of 7000
// pixels or more a side, each with its message box, in that order; the window,
// its entries and the editor model then stay as they were. Cancel and a close
// request that can be vetoed only hide the window; a close that cannot be
// vetoed destroys it.
class ViewCreationFrame : public wxDialog {
public:
    ViewCreationFrame(wxFrame* parent, int id, wxString title, wxPoint const& pos, wxSize const& size, long style,
                      wxGLContext* glContext, MapModel& mapModel, GeneralDataRenderer& renderer,
                      MainMapModel& mainMapModel);
    ~ViewCreationFrame() override;

    // Hooks of the window's layout: each builds its window as a child of parent
    // with that id and returns it; the overview and the preview are built once.
    wxWindow* createImportSettingsComboBox(wxWindow* parent, int id);
    wxWindow* createControlMap(wxWindow* parent, int id);
    wxWindow* createControlMapPreview(wxWindow* parent, int id);
    wxWindow* createZoomLevelSlider(wxWindow* parent, int id);
    wxWindow* createZoomLevelText(wxWindow* parent, int id);
    wxWindow* createPixelSizeText(wxWindow* parent, int id);
    wxWindow* createLabelsList(wxWindow* parent, int id);
    wxWindow* createFontSizeModeRadioBox(wxWindow* parent, int id);
    wxWindow* createDependenciesModeCheckBox(wxWindow* parent, int id);

    void onCreate(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);

private:
    std::unique_ptr<MapModel> editorModel;  // declared first: freed after everything that uses it

public:
    wxGLContext* glContext;        // borrowed: the main map view's context
    MapModel& mapModel;            // the editor model, *editorModel
    MainMapModel& mainMapModel;    // borrowed
    GeneralDataRenderer& renderer;  // borrowed: the main map view's renderer
    ImportSettingsComboBox* importSettingsComboBox = nullptr;  // child window; null before its hook
    ControlMapView* controlMapView = nullptr;                  // child window; null before its hook
    ControlMapPreview* controlMapPreview = nullptr;            // child window; null before its hook

private:
    // The tool tips of the table below, on the windows found by id.
    void setToolTips();
    // The overview for the factory hooks; built by the first of them.
    ControlMapView* overview(wxWindow* parent);
};
