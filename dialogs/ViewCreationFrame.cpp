/*
 * Edits a copy of the given map model, so the caller's model is unchanged until OK. The create*
 * factories build controls on demand, and the overview canvas is made by whichever of them first
 * needs it; the zoom, size, labels and font-size controls come from that canvas. The
 * import-settings box and the overview are linked in whichever order they are created. OK checks
 * the name, its uniqueness and the image size, then hands a copy of the edited model to
 * createNewView. OK, Cancel and a vetoable close only hide the dialog.
 */
#include "dialogs/ViewCreationFrame.h"

#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "mainmodel/MainMapModel.h"
#include "core/OrvantisLayer.h"
#include "dialogs/ControlMapPreview.h"
#include "dialogs/ControlMapView.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/FontSizeModeRadioBox.h"
#include "dialogs/ImportSettingsComboBox.h"
#include "dialogs/LabelsCheckListBox.h"
#include "dialogs/PixelSizeText.h"
#include "dialogs/ZoomLevelSlider.h"
#include "dialogs/ZoomLevelText.h"
#include "panels/DependenciesModeCheckBox.h"
#include "render/MapModel.h"
#include "views/OverlayViewManager.h"

namespace {

// Both canvases are exactly this size.
const wxSize CANVAS_SIZE(160, 130);

// Images of this many pixels a side or more are refused.
const int MAX_IMAGE_SIDE = 7000;

// A refusal of OK: the translated caption and text, never used as formats.
void refuse(char const* caption, char const* text) {
    wxMessageBox(wxGetTranslation(text), wxGetTranslation(caption), wxOK | wxCENTRE, nullptr);
}

}  // namespace

ViewCreationFrame::ViewCreationFrame(wxFrame* parent, int id, wxString title, wxPoint const& pos,
                                     wxSize const& size, long style, wxGLContext* glContext, MapModel& model,
                                     GeneralDataRenderer& renderer, MainMapModel& mainMapModel)
    : wxDialog(parent, id, title, pos, size, style, "dialog"),
      editorModel(new MapModel(model)),
      glContext(glContext),
      mapModel(*editorModel),
      mainMapModel(mainMapModel),
      renderer(renderer) {
    // The parent's icon is used only when it has one that is valid.
    if (parent && !parent->GetIcons().IsEmpty()) {
        wxIcon icon = parent->GetIcons().GetIcon(wxDefaultSize);
        if (icon.IsOk()) {
            SetIcon(icon);
        }
    }
    // Every layer in the preview; the Labels layer on is what has the new view
    // labelled. Nothing observes the copy yet.
    for (int layer = 0; layer < DISPLAY_LAYER_COUNT; ++layer) {
        mapModel.setDisplayLayerVisible(DisplayLayer(layer), true);
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxPanel* panel = new wxPanel(this, wxID_ANY);
    viewCreationSimpleDialog(panel, false, true);
    setToolTips();
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) {
        cancel->SetLabel(wxGetTranslation("Cancel"));
    }
    if (wxTextCtrl* name = wxDynamicCast(FindWindow(ORVANTIS_VIEW_CREATION_TITLE_ID), wxTextCtrl)) {
        // Fills the name field with the manager's default title, decoded as UTF-8.
        name->SetValue(wxString::FromUTF8(mainMapModel.viewManager.getDefaultLabelizedViewTitle(-1).c_str()));
    }
    sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Centre(wxBOTH);

    // The buttons are bound by ID, so only the OK and Cancel buttons reach these handlers.
    Bind(wxEVT_BUTTON, &ViewCreationFrame::onCreate, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ViewCreationFrame::onCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &ViewCreationFrame::onClose, this);
}

ViewCreationFrame::~ViewCreationFrame() {
    // The canvases and controls observe the editor copy: they go first.
    DestroyChildren();
}

void ViewCreationFrame::setToolTips() {
    struct Tip {
        int id;
        char const* text;
    };
    Tip const tips[] = {
        {ORVANTIS_VIEW_CREATION_TITLE_ID, "Enter a name for this new custom view"},
        {ORVANTIS_VIEW_CREATION_CONTROLMAP_ID, "Resize and move the view area as desired"},
        {ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID, "Move the slider to adjust zoom level"},
        {ORVANTIS_VIEW_CREATION_ZOOMLVL_ID, "Enter the desired scale value"},
        {ORVANTIS_VIEW_CREATION_LABELS_LIST_ID, "Choose which labels will be automatically added on the view"},
        {ORVANTIS_VIEW_CREATION_DEPENDENCIES_CHECK_BOX_ID, "Choose whether dependent territories must be shown"},
        {ORVANTIS_VIEW_CREATION_FONT_SIZE_RADIO_BOX_ID, "Choose the general size of the labels"},
        {ORVANTIS_VIEW_CREATION_IMPORT_SETTINGS_ID,
         "Choose an existing custom view if you want to use the same settings"},
    };
    for (Tip const& tip : tips) {
        // A tip whose control is missing from the layout is skipped.
        if (wxWindow* window = FindWindow(tip.id)) {
            window->SetToolTip(wxGetTranslation(tip.text));
        }
    }
}

wxWindow* ViewCreationFrame::createImportSettingsComboBox(wxWindow* parent, int id) {
    // Stored so that a later createControlMap can link it.
    importSettingsComboBox =
        new ImportSettingsComboBox(parent, id, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
    if (controlMapView) {
        // This link and the one in createControlMap cover both creation orders, so the pair is
        // linked once, whichever comes second.
        controlMapView->linkImportSettingsComboBox(importSettingsComboBox, mainMapModel.mapModel);
    }
    return importSettingsComboBox;
}

wxWindow* ViewCreationFrame::createControlMap(wxWindow* parent, int id) {
    // Repeated calls, including those through overview(), return the same canvas instead of making
    // a second one.
    if (controlMapView) {
        return controlMapView;
    }
    controlMapView = new ControlMapView(parent, glContext, id, wxDefaultPosition, CANVAS_SIZE, wxSUNKEN_BORDER,
                                        renderer, mapModel, mainMapModel.viewManager, true);
    // Equal minimum and maximum sizes keep the canvas fixed at CANVAS_SIZE.
    controlMapView->SetMaxSize(CANVAS_SIZE);
    controlMapView->SetMinSize(CANVAS_SIZE);
    if (importSettingsComboBox) {
        controlMapView->linkImportSettingsComboBox(importSettingsComboBox, mainMapModel.mapModel);
    }
    return controlMapView;
}

wxWindow* ViewCreationFrame::createControlMapPreview(wxWindow* parent, int id) {
    // Returns the existing preview, so it is created only once.
    if (controlMapPreview) {
        return controlMapPreview;
    }
    controlMapPreview = new ControlMapPreview(parent, glContext, id, wxDefaultPosition, CANVAS_SIZE,
                                              wxSUNKEN_BORDER, renderer, mapModel);
    controlMapPreview->SetMaxSize(CANVAS_SIZE);
    controlMapPreview->SetMinSize(CANVAS_SIZE);
    return controlMapPreview;
}

ControlMapView* ViewCreationFrame::overview(wxWindow* parent) {
    // The parent matters only on the first call; afterwards the existing canvas is returned
    // whatever parent is given.
    createControlMap(parent, ORVANTIS_VIEW_CREATION_CONTROLMAP_ID);
    return controlMapView;
}

wxWindow* ViewCreationFrame::createZoomLevelSlider(wxWindow* parent, int id) {
    return overview(parent)->newZoomLevelSlider(parent, id, wxDefaultPosition, wxDefaultSize, 0);
}

wxWindow* ViewCreationFrame::createZoomLevelText(wxWindow* parent, int id) {
    return overview(parent)->newZoomLevelText(parent, id, wxDefaultPosition, wxDefaultSize, 0, ZOOM_UNIT_UPP);
}

wxWindow* ViewCreationFrame::createPixelSizeText(wxWindow* parent, int id) {
    // The width field for IMGWIDTH_ID, and the height field for any other id.
    return overview(parent)->newPixelSizeText(parent, id, wxDefaultPosition, wxSize(80, 30), 0,
                                              id == ORVANTIS_VIEW_CREATION_IMGWIDTH_ID);
}

wxWindow* ViewCreationFrame::createLabelsList(wxWindow* parent, int id) {
    return overview(parent)->newLabelsList(parent, id, wxDefaultPosition, wxSize(160, 100), 0);
}

wxWindow* ViewCreationFrame::createFontSizeModeRadioBox(wxWindow* parent, int id) {
    return overview(parent)->newFontSizeModeRadioBox(parent, id, wxDefaultPosition, wxDefaultSize, 0);
}

wxWindow* ViewCreationFrame::createDependenciesModeCheckBox(wxWindow* parent, int id) {
    // Called so the overview exists, although the check box itself works on mapModel directly.
    overview(parent);
    return new DependenciesModeCheckBox(parent, id, mapModel);
}

// The checks run in this order, so a missing name is reported even when the
// image is too big; each refusal leaves everything as the user entered it.
void ViewCreationFrame::onCreate(wxCommandEvent&) {
    wxBusyCursor busy;
    wxTextCtrl* field = wxDynamicCast(FindWindow(ORVANTIS_VIEW_CREATION_TITLE_ID), wxTextCtrl);
    // A missing name field reads as empty and is refused as a missing name.
    wxString text = field ? field->GetValue() : wxString();
    if (text.empty()) {
        refuse("Missing view name", "Please, enter a name for this custom view");
        return;
    }
    // Used as typed: not trimmed, compared byte for byte.
    std::string name(text.utf8_str());
    // A non-null result means the name is already taken.
    if (mainMapModel.viewManager.getCustomView(name)) {
        refuse("View name already in use", "This view name is already used. Please, enter a different name:");
        return;
    }
    RenderingContext const& ctx = mapModel.ctx;
    // For example, 7000 x 500 is refused while 6999 x 6999 is accepted.
    if (ctx.deviceWidth >= MAX_IMAGE_SIDE || ctx.deviceHeight >= MAX_IMAGE_SIDE) {
        refuse("Image size too big",
               "Image width and height must both be lower than 7000 pixels. Please increase zoom level or shrink "
               "view area.");
        return;
    }
    {
        // settings is destroyed when this block ends, so the pointer passed must not be kept after
        // the call.
        MapModel settings(mapModel);
        mainMapModel.createNewView(name, &settings);
    }
    // The dialog is hidden, not destroyed, on success.
    Show(false);
}

void ViewCreationFrame::onCancel(wxCommandEvent&) {
    Show(false);
}

void ViewCreationFrame::onClose(wxCloseEvent& event) {
    // A vetoable close is treated like Cancel; only a close that cannot be vetoed destroys the
    // dialog.
    if (event.CanVeto()) {
        Show(false);
        return;
    }
    Destroy();
}
