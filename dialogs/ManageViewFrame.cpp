#include "dialogs/ManageViewFrame.h"

#include <cmath>
#include <vector>

#include <wx/button.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/MainMapModel.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/ViewListBox.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"

namespace {

void tell(wxString const& text, wxString const& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
}

}  // namespace

wxBEGIN_EVENT_TABLE(ManageViewFrame, wxFrame)
    EVT_BUTTON(ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, ManageViewFrame::onBitmapExport)
    EVT_BUTTON(ID_MANAGE_VIEW_PRINT_BUTTON, ManageViewFrame::onPrint)
    EVT_BUTTON(ID_MANAGE_VIEW_EXPORT_BUTTON, ManageViewFrame::onExport)
    EVT_BUTTON(ID_MANAGE_VIEW_IMPORT_BUTTON, ManageViewFrame::onImport)
    EVT_BUTTON(ID_MANAGE_VIEW_CLOSE_BUTTON, ManageViewFrame::onCloseButton)
    EVT_CLOSE(ManageViewFrame::onExit)
wxEND_EVENT_TABLE()

ManageViewFrame::ManageViewFrame(wxFrame* parent, int id, wxString title, wxPoint const& pos, wxSize const& size,
                                 long style, MainMapModel& model, CustomSites& sites,
                                 std::map<int, OrvantisRGBColor>& colours)
    : mainModel(model), sites(sites), viewList(nullptr), entityColours(colours) {
    Create(parent, id, title, pos, size, style, "frame");
    if (parent && !parent->GetIcons().IsEmpty()) {
        SetIcon(parent->GetIcons().GetIcon(wxDefaultSize));
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    viewList = new ViewListBox(panel, ORVANTIS_MANAGE_VIEW_LIST_ID, wxDefaultPosition, wxDefaultSize, mainModel);
    viewList->SetMinSize(wxSize(200, 400));
    manageViewDialog(panel, false, true);
    struct Tip {
        int id;
        char const* text;
    };
    for (Tip const& tip :
         {Tip{ID_MANAGE_VIEW_PRINT_BUTTON, "Print selected view"},
          Tip{ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON,
              "Export selected view as a bitmap image to use it in external softwares"},
          Tip{ID_MANAGE_VIEW_EXPORT_BUTTON, "Save selected custom views for later use with Tamberin Vantor"},
          Tip{ID_MANAGE_VIEW_IMPORT_BUTTON, "Load custom views created with Tamberin Vantor"}}) {
        if (wxWindow* button = FindWindow(tip.id)) {
            button->SetToolTip(wxGetTranslation(tip.text));
        }
    }
    sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

bool ManageViewFrame::singleSelection(wxString const& noneText, wxString const& manyText, std::string& name) const {
    std::vector<std::string> names = viewList->selectedNames();
    if (names.empty()) {
        tell(noneText, _("No selected custom view"));
        return false;
    }
    if (names.size() > 1) {
        tell(manyText, _("Too many selected custom view"));
        return false;
    }
    name = names.front();
    return true;
}

LabelizedView const* ManageViewFrame::renderableView(std::string const& name) const {
    LabelizedView const* view = mainModel.viewManager.getCustomLabelizedView(mainModel.mapModel, name);
    if (!view) {
        tell(_("This custom view has no labels yet and cannot be printed or exported."),
             _("Custom view not labelled"));
        return nullptr;
    }
    // A view read from a file is held to the limits of a new one.
    double const upp = view->getZoomUpp();
    UnitRectangle const& area = view->getViewArea();
    double const width = area.width / upp;
    double const height = area.height / upp;
    if (!(std::isfinite(upp) && upp > 0.0 && width < MAX_IMAGE_SIDE && height < MAX_IMAGE_SIDE)) {
        tell(_("Image width and height must both be lower than 7000 pixels. Please increase zoom level or shrink "
               "view area."),
             _("Image size too big"));
        return nullptr;
    }
    return view;
}

void ManageViewFrame::onBitmapExport(wxCommandEvent&) {
    std::string name;
    if (!singleSelection(_("Please select a custom view to export!"),
                         _("Please select only one custom view to export!"), name)) {
        return;
    }
    LabelizedView const* view = renderableView(name);
    if (!view) {
        return;
    }
}

void ManageViewFrame::onPrint(wxCommandEvent&) {
    std::string name;
    if (!singleSelection(_("Please select a custom view to print!"), _("Please select only one custom view to print!"),
                         name)) {
        return;
    }
    LabelizedView const* view = renderableView(name);
    if (!view) {
        return;
    }
}

void ManageViewFrame::onExport(wxCommandEvent&) {
}

void ManageViewFrame::onImport(wxCommandEvent&) {
}

void ManageViewFrame::hide() {
    Show(false);
    if (wxWindow* parent = GetParent()) {
        parent->SetFocus();
    }
}

void ManageViewFrame::onCloseButton(wxCommandEvent&) {
    hide();
}

void ManageViewFrame::onExit(wxCloseEvent& event) {
    if (!event.CanVeto()) {
        Destroy();
        return;
    }
    hide();
}
