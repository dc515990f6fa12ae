/*
 * Builds the custom-view manager window around a view list and the shared dialog layout, and
 * handles its buttons. Print and bitmap export first require exactly one selected view through
 * singleSelection, then a labelled view within the size limit through renderableView. They then
 * render a copy of the main map model set to that view, using an offscreen renderer over the
 * shared entity colours. Save writes every selected view to the file the chooser returns. Load
 * reads a file into the overlay view model and reports damage and skipped names.
 */
#include "dialogs/ManageViewFrame.h"

#include <cmath>
#include <vector>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/sizer.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/CustomViewFile.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/FilePathChooser.h"
#include "dialogs/MapImageExport.h"
#include "dialogs/MapPrintOut.h"
#include "dialogs/OffscreenMapRenderer.h"
#include "dialogs/ViewListBox.h"
#include "render/MapModel.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/OrvantisIO.h"
#include "views/OverlayViewManager.h"

namespace {

// The file filter of Save and Load, translated.
wxString customViewWildcard() {
    return wxGetTranslation(OrvantisIO::CUSTOM_VIEW_FILE_WILDCARD);
}

void tell(wxString const& text, wxString const& caption) {
    wxMessageBox(text, caption, wxOK | wxCENTRE, nullptr);
}

// A copy of main at the view's century, area and zoom, and at its size in
// pixels: what print and export render.
MapModel modelAtView(MapModel const& main, LabelizedView const& view) {
    UnitRectangle const& area = view.getViewArea();
    double const upp = view.getZoomUpp();
    // A copy without observers: the main map never sees these changes.
    MapModel copy(main);
    copy.setYear(view.view.year);
    // Pixel size is area over units per pixel, truncated: an area of 1000 x 500 at upp 2 gives 500
    // x 250. renderableView has already kept both below MAX_IMAGE_SIDE, so the int conversion
    // stays in range.
    copy.ctx.setDeviceSize(int(area.width / upp), int(area.height / upp));
    copy.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    copy.ctx.setZoomUpp(upp, true);
    copy.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    // Centre of the view's rectangle: x 200 with width 100 gives 250.
    copy.ctx.center(UnitVector(area.x + area.width / 2, area.y + area.height / 2));
    copy.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    return copy;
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
    // Two-step creation: the member references are bound first, then Create builds the actual
    // window.
    Create(parent, id, title, pos, size, style, "frame");
    // The icon is taken from the parent only when the parent has any, so a parent without icons
    // leaves the frame with the default one.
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
    // Tooltips are attached by id after manageViewDialog has built the panel, and an id with no
    // window is skipped. wxTRANSLATE only marks the texts for extraction; wxGetTranslation does
    // the lookup.
    for (Tip const& tip :
         {Tip{ID_MANAGE_VIEW_PRINT_BUTTON, wxTRANSLATE("Print selected view")},
          Tip{ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON,
              wxTRANSLATE("Export selected view as a bitmap image to use it in external softwares")},
          Tip{ID_MANAGE_VIEW_EXPORT_BUTTON, wxTRANSLATE("Save selected custom views for later use with Tamberin Vantor")},
          Tip{ID_MANAGE_VIEW_IMPORT_BUTTON, wxTRANSLATE("Load custom views created with Tamberin Vantor")}}) {
        if (wxWindow* button = FindWindow(tip.id)) {
            button->SetToolTip(wxGetTranslation(tip.text));
        }
    }
    sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // SetSizeHints sets the frame's minimum size from the panel's needs, which include the list's
    // 200 x 400 minimum.
    sizer->SetSizeHints(this);
}

bool ManageViewFrame::singleSelection(wxString const& noneText, wxString const& manyText, std::string& name) const {
    // Print and bitmap export act on one view only, so an empty or multiple selection is refused
    // here with its own message.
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
    // A null result means the view has not been labelled yet, so there is nothing to render.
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
    // Written as a negation so that NaN sizes also fail. With upp 2, an area 14000 wide gives 7000
    // pixels and is refused, because the limit is exclusive.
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
    MapModel const copy = modelAtView(mainModel.mapModel, *view);
    OffscreenMapRenderer offscreen(entityColours);
    // The default file name is the view's name followed by a translated png extension.
    exportMapImage(this, wxString::FromUTF8(name.c_str()) + "." + _("png"), this, copy, sites, view,
                   offscreen.renderer());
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
    // The settings are fresh on each print, so a printer setup chosen in an earlier print is not
    // kept.
    wxPrintData settings;
    wxPrintDialogData dialogSettings(settings);
    wxPrinter printer(&dialogSettings);
    MapModel const copy = modelAtView(mainModel.mapModel, *view);
    OffscreenMapRenderer offscreen(entityColours);
    wxString const title = _("Tamberin map");
    MapPrintOut printout(this, copy, sites, view, offscreen.renderer(), title.wc_str());
    // Print with prompt set shows the print dialog first. A false return is reported only for
    // wxPRINTER_ERROR, because a cancelled dialog also returns false.
    if (!printer.Print(this, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        wxMessageBox(_("There was a problem printing.\nPerhaps your current printer is not set correctly?"),
                     _("Printing"), wxOK, nullptr);
    }
}

void ManageViewFrame::onExport(wxCommandEvent&) {
    // Unlike print and export, Save takes every selected view.
    std::vector<std::string> const names = viewList->selectedNames();
    if (names.empty()) {
        tell(_("Please select a custom view to save!"), _("No selected custom view"));
        return;
    }
    wxString const caption = _("Save custom views");
    // A default file name is offered only when one view is selected: that view's name plus the
    // custom-view extension.
    wxString const defaultFile =
        names.size() == 1 ? wxString::FromUTF8(names.front().c_str()) + OrvantisIO::CUSTOM_VIEW_FILE_EXTENSION
                          : wxString();
    // The overwrite question is asked below, once the extension is settled.
    FilePathChoice const choice = FilePathChooser::current().choose(
        {this, caption, wxString(), defaultFile, customViewWildcard(), wxFD_SAVE,
         0});
    if (choice.path.empty()) {
        return;
    }
    wxString path = choice.path;
    // Under filter 0 a typed name without an extension gets the custom-view extension, so "europe"
    // becomes "europe" plus the extension. "europe.txt", or any name chosen under another filter,
    // is kept as typed.
    if (choice.filterIndex == 0 && !wxFileName(path).HasExt()) {
        path += OrvantisIO::CUSTOM_VIEW_FILE_EXTENSION;
    }
    if (wxFileName::Exists(path) &&
        wxMessageBox(_("This file exists already. Replace it?") + "\n" + path, caption, wxYES_NO | wxCENTRE,
                     nullptr) != wxYES) {
        return;
    }
    // fn_str converts the path to the file-system encoding for the narrow string CustomViewFile
    // takes.
    if (!CustomViewFile(std::string(path.fn_str())).write(mainModel.viewManager, names)) {
        tell(_("The custom views could not be saved to this file:") + "\n" + path, caption);
    }
}

void ManageViewFrame::onImport(wxCommandEvent&) {
    wxString const caption = _("Load custom views");
    FilePathChoice const choice = FilePathChooser::current().choose(
        {this, caption, wxString(), wxString(), customViewWildcard(),
         wxFD_OPEN | wxFD_FILE_MUST_EXIST, 0});
    if (choice.path.empty()) {
        return;
    }
    CustomViewFile::ReadResult const read =
        CustomViewFile(std::string(choice.path.fn_str())).read(mainModel.overlayViewModel);
    if (!read.opened) {
        tell(_("This file could not be opened:") + "\n" + choice.path, caption);
        return;
    }
    wxString report;
    // A damaged file still keeps the views read before the damage, so both notes can appear in one
    // message, separated by a blank line.
    if (read.damaged) {
        report = _("This file is damaged or holds no custom views; the custom views before the damage were loaded:") +
                 "\n" + choice.path;
    }
    if (!read.skipped.empty()) {
        if (!report.empty()) report += "\n\n";
        report += _("These custom views were not loaded, since custom views of the same names exist:");
        for (std::string const& name : read.skipped) {
            report += "\n" + wxString::FromUTF8(name.c_str());
        }
    }
    // A load with no damage and nothing skipped shows no message.
    if (!report.empty()) {
        tell(report, caption);
    }
}

void ManageViewFrame::hide() {
    // Focus returns to the parent so the main window receives keys once the manager is hidden.
    Show(false);
    if (wxWindow* parent = GetParent()) {
        parent->SetFocus();
    }
}

void ManageViewFrame::onCloseButton(wxCommandEvent&) {
    hide();
}

void ManageViewFrame::onExit(wxCloseEvent& event) {
    // A close that cannot be vetoed must actually destroy the frame. Any other close only hides
    // it, so the same frame can be shown again.
    if (!event.CanVeto()) {
        Destroy();
        return;
    }
    hide();
}
