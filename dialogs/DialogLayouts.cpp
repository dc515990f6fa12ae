/*
 * Builds the dialogs' control trees from a few shared helpers. Every item enters its sizer through
 * add, which first passes the flags through effectiveFlags. Each public layout builds a vertical
 * top sizer and nests rows, grids and framed groups in it. Most layouts end with the OK and Cancel
 * row, and each returns through finish. A control that a window class makes itself is placed by id
 * with addExisting, or built by a creation-frame hook and placed with addBuilt; either is left out
 * when absent.
 */
#include "dialogs/DialogLayouts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/FakeColourPicker.h"
#include "dialogs/ViewCreationFrame.h"
#include "views/Site.h"

namespace {

// The flags of the trees as the sizer takes them: a box sizer ignores
// alignment along its own direction, and every alignment of a growing item,
// and the toolkit asserts on flags it would ignore.
int effectiveFlags(wxSizer const* sizer, int flags) {
    // wxStaticBoxSizer and wxStdDialogButtonSizer derive from wxBoxSizer, so they are filtered
    // too; a flex grid keeps all its flags.
    auto const* box = dynamic_cast<wxBoxSizer const*>(sizer);
    if (!box) {
        return flags;
    }
    if (flags & wxGROW) {
        // Example: in a vertical box, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL becomes wxGROW |
        // wxALL.
        return flags & ~(wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALIGN_BOTTOM);
    }
    // Example: in a horizontal row, wxALIGN_CENTER (both centre flags) keeps only its vertical
    // half.
    int ignored = box->GetOrientation() == wxVERTICAL ? (wxALIGN_CENTER_VERTICAL | wxALIGN_BOTTOM)
                                                      : (wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT);
    return flags & ~ignored;
}

template <typename Item>
void add(wxSizer* sizer, Item* item, int proportion, int flags, int border = 5) {
    sizer->Add(item, proportion, effectiveFlags(sizer, flags), border);
}

// A window built by a hook of the creation window; skipped when there is none.
void addBuilt(wxSizer* sizer, wxWindow* window, int proportion, int flags, int border = 5) {
    if (window) {
        add(sizer, window, proportion, flags, border);
    }
}

wxSizer* finish(wxWindow* parent, wxSizer* top, bool call_fit, bool set_sizer) {
    if (set_sizer) {
        parent->SetSizer(top);
        if (call_fit) {
            top->SetSizeHints(parent);
        }
    }
    return top;
}

// A window placed, not created, by a layout; skipped when the caller made none.
void addExisting(wxWindow* parent, wxSizer* sizer, int id, int proportion) {
    // FindWindow searches all of parent's descendants by id, so the window need not be a direct
    // child.
    if (wxWindow* child = parent->FindWindow(id)) {
        // The window grows across the sizer, and proportion sets its share of the spare length
        // along it.
        add(sizer, child, proportion, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    }
}

void addButtonRow(wxWindow* parent, wxSizer* top) {
    auto* row = new wxStdDialogButtonSizer();
    // Empty labels let the toolkit show the stock text for OK and Cancel; SetDefault makes Enter
    // press OK.
    auto* ok = new wxButton(parent, wxID_OK, wxEmptyString);
    ok->SetDefault();
    row->AddButton(ok);
    row->AddButton(new wxButton(parent, wxID_CANCEL, wxEmptyString));
    // Realize must follow both AddButton calls; it arranges the buttons in the platform's order.
    row->Realize();
    add(top, row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

wxFlexGridSizer* settingsGrid() {
    // Two columns with 2-pixel gaps; labels go in column 0 and controls in column 1.
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    // Only the control column widens when the dialog grows.
    grid->AddGrowableCol(1, 0);
    return grid;
}

void addLabel(wxWindow* parent, wxSizer* sizer, char const* text) {
    // The text is translated when the label is created, and all labels share the one id.
    add(sizer, new wxStaticText(parent, ID_TEXT, wxGetTranslation(text)), 0, wxALIGN_CENTER_VERTICAL | wxALL);
}

// The four rows shared by both dialogs: text, a read-only choice, a size, a
// colour.
void addSettingRows(wxWindow* parent, wxFlexGridSizer* grid, int textId, char const* choiceLabel, int choiceId,
                    int sizeId, int minSize, int maxSize, int colourId) {
    // Each label and its control fill one grid row, so the order of the calls sets the order of
    // the rows.
    addLabel(parent, grid, "Text:");
    // A 200 by 80 pixel multiline field with horizontal scrolling, so long lines scroll rather
    // than wrap.
    add(grid,
        new wxTextCtrl(parent, textId, wxEmptyString, wxDefaultPosition, wxSize(200, 80), wxTE_MULTILINE | wxHSCROLL),
        1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addLabel(parent, grid, choiceLabel);
    // Created with no entries and read-only, so the user can only pick from entries filled in
    // later.
    add(grid,
        new wxComboBox(parent, choiceId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                       wxCB_SIMPLE | wxCB_READONLY),
        0, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addLabel(parent, grid, "Size:");
    // Each dialog supplies its own range through minSize and maxSize.
    add(grid, new wxSpinCtrl(parent, sizeId, "0", wxDefaultPosition, wxDefaultSize, 0, minSize, maxSize, 0), 1,
        wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addLabel(parent, grid, "Color:");
    // The colour picker starts black.
    add(grid, new FakeColourPicker(parent, colourId, *wxBLACK, wxDefaultPosition, wxDefaultSize, 0), 1, wxGROW | wxALL);
}

}  // namespace

wxSizer* namesListDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The tree gets proportion 2 while every other item has 0, so it takes all the spare height.
    addExisting(parent, top, ORVANTIS_NAMES_LIST_TREE_ID, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // In this horizontal row wxALIGN_CENTER reduces to vertical centring.
    add(row, new wxStaticText(parent, ORVANTIS_NAMES_LIST_SEARCH_TXT_ID, wxGetTranslation("Search:")), 0,
        wxALIGN_CENTER | wxALL);
    add(row, new wxTextCtrl(parent, ORVANTIS_NAMES_LIST_SEARCHTXT_ID, wxEmptyString, wxDefaultPosition, wxSize(80, -1)),
        1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(top, row, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    // In the vertical top sizer only the horizontal half of wxALIGN_CENTER remains, so the button
    // is centred across the width.
    add(top, new wxButton(parent, ORVANTIS_NAMES_LIST_CLOSE_ID, wxGetTranslation("Close")), 0, wxALIGN_CENTER | wxALL);
    return finish(parent, top, call_fit, set_sizer);
}

wxSizer* manageViewDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    addExisting(parent, top, ORVANTIS_MANAGE_VIEW_LIST_ID, 1);
    struct Action {
        int id;
        char const* text;
    };
    // The buttons stack in this order, each stretched to the sizer's width.
    for (Action const& action :
         {Action{ID_MANAGE_VIEW_PRINT_BUTTON, "Print"}, Action{ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, "Export as image"},
          Action{ID_MANAGE_VIEW_EXPORT_BUTTON, "Save"}, Action{ID_MANAGE_VIEW_IMPORT_BUTTON, "Load"}}) {
        add(top, new wxButton(parent, action.id, wxGetTranslation(action.text)), 0,
            wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    }
    add(top, new wxStaticLine(parent, ID_LINE, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL), 0,
        wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    add(top, new wxButton(parent, ID_MANAGE_VIEW_CLOSE_BUTTON, wxGetTranslation("Close")), 0, wxALIGN_CENTER | wxALL);
    return finish(parent, top, call_fit, set_sizer);
}

wxSizer* mapNameDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    auto* settings = new wxBoxSizer(wxVERTICAL);
    addLabel(parent, settings, "Customize label:");
    wxFlexGridSizer* grid = settingsGrid();
    addSettingRows(parent, grid, ORVANTIS_NAME_DIALOG_TEXT_ID, "Font:", ORVANTIS_NAME_DIALOG_FONT_ID,
                   ORVANTIS_NAME_DIALOG_SIZE_ID, 6, 48, ORVANTIS_NAME_DIALOG_COLOR_ID);
    add(settings, grid, 1, wxGROW | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM);
    add(columns, settings, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    // The vertical line between the settings and proposals columns; wxGROW stretches it to the
    // row's height.
    add(columns, new wxStaticLine(parent, ID_LINE, wxDefaultPosition, wxSize(-1, 20), wxLI_VERTICAL), 0,
        wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    auto* proposals = new wxBoxSizer(wxVERTICAL);
    addLabel(parent, proposals, "Select a close object to labelize:");
    // The nearby objects to choose from, one selection at a time.
    add(proposals,
        new wxListBox(parent, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID, wxDefaultPosition, wxSize(210, 100), 0, nullptr,
                      wxLB_SINGLE | wxHSCROLL),
        1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    // Both columns have proportion 1, so they share the spare width equally.
    add(columns, proposals, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    // With proportion 0 the columns get no spare height; they only widen with the dialog.
    add(top, columns, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    addButtonRow(parent, top);
    return finish(parent, top, call_fit, set_sizer);
}

wxSizer* siteCreationDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* settings = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = settingsGrid();
    // The bookmark size is bounded by the range the Site class defines.
    addSettingRows(parent, grid, ORVANTIS_SITE_DIALOG_TEXT_ID, "Symbol:", ORVANTIS_SITE_DIALOG_SYMBOL_ID,
                   ORVANTIS_SITE_DIALOG_SIZE_ID, Site::MIN_SIZE, Site::MAX_SIZE,
                   ORVANTIS_SITE_DIALOG_COLOR_ID);
    add(settings, grid, 1, wxGROW | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM);
    add(top, settings, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addButtonRow(parent, top);
    return finish(parent, top, call_fit, set_sizer);
}

// Top to bottom: the name row, a line, the import row, the four framed groups
// side by side (area; zoom and image size; labels; preview), OK and Cancel.
// The hooks are called in this order, which is the window's creation order.
wxSizer* viewCreationSimpleDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    // dynamic_cast yields null when parent's parent is no ViewCreationFrame, and every hooked item
    // is then skipped.
    ViewCreationFrame* frame = dynamic_cast<ViewCreationFrame*>(parent->GetParent());
    // hook calls the given builder through the member pointer with parent and the id, so the built
    // window is a child of parent under that id.
    auto hook = [frame, parent](wxWindow* (ViewCreationFrame::*build)(wxWindow*, int), int id) -> wxWindow* {
        return frame ? (frame->*build)(parent, id) : nullptr;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    add(nameRow, new wxStaticText(parent, ID_TEXT, wxGetTranslation("Enter view name:")), 0, wxALIGN_CENTER | wxALL);
    add(nameRow,
        new wxTextCtrl(parent, ORVANTIS_VIEW_CREATION_TITLE_ID, wxEmptyString, wxDefaultPosition, wxSize(80, -1)), 1,
        wxALIGN_CENTER | wxALL);
    add(top, nameRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    add(top, new wxStaticLine(parent, ID_LINE, wxDefaultPosition, wxSize(20, -1), wxLI_HORIZONTAL), 0,
        wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);

    auto* importRow = new wxBoxSizer(wxHORIZONTAL);
    add(importRow, new wxStaticText(parent, ID_TEXT, wxGetTranslation("Import settings from:")), 0,
        wxALIGN_CENTER | wxALL);
    addBuilt(importRow,
             hook(&ViewCreationFrame::createImportSettingsComboBox, ORVANTIS_VIEW_CREATION_IMPORT_SETTINGS_ID), 1,
             wxALIGN_CENTER | wxALL);
    add(top, importRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    auto* area = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Choose area")), wxHORIZONTAL);
    addBuilt(area, hook(&ViewCreationFrame::createControlMap, ORVANTIS_VIEW_CREATION_CONTROLMAP_ID), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(groups, area, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);

    auto* zoom =
        new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Choose zoom level")), wxHORIZONTAL);
    // Two columns with no gaps: a label column and a value column.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    add(grid, new wxStaticText(parent, ID_TEXT, wxGetTranslation("Zoom level:")), 0, wxALIGN_CENTER_VERTICAL | wxALL);
    auto* zoomCell = new wxBoxSizer(wxVERTICAL);
    addBuilt(zoomCell, hook(&ViewCreationFrame::createZoomLevelSlider, ORVANTIS_VIEW_CREATION_ZOOM_SLIDER_ID), 0,
             wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    auto* zoomValue = new wxBoxSizer(wxHORIZONTAL);
    addBuilt(zoomValue, hook(&ViewCreationFrame::createZoomLevelText, ORVANTIS_VIEW_CREATION_ZOOMLVL_ID), 1,
             wxALIGN_CENTER | wxALL);
    add(zoomValue, new wxStaticText(parent, ID_TEXT, wxGetTranslation("meters per pixel")), 0, wxALIGN_CENTER | wxALL);
    add(zoomCell, zoomValue, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxRIGHT);
    // The border is 0 because the items inside the cell already carry their own borders.
    add(grid, zoomCell, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    // The image size row stands 35 pixels below the zoom row.
    add(grid, new wxStaticText(parent, ID_TEXT, wxGetTranslation("Image size:")), 0, wxALIGN_CENTER_VERTICAL | wxTOP,
        35);
    auto* sizeCell = new wxBoxSizer(wxHORIZONTAL);
    // Width and height come from the same builder and are told apart only by their ids.
    addBuilt(sizeCell, hook(&ViewCreationFrame::createPixelSizeText, ORVANTIS_VIEW_CREATION_IMGWIDTH_ID), 1,
             wxALIGN_CENTER | wxALL);
    add(sizeCell, new wxStaticText(parent, ID_TEXT, wxGetTranslation("X")), 0, wxALIGN_CENTER | wxALL);
    addBuilt(sizeCell, hook(&ViewCreationFrame::createPixelSizeText, ORVANTIS_VIEW_CREATION_IMGHEIGHT_ID), 1,
             wxALIGN_CENTER | wxALL);
    add(grid, sizeCell, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxTOP, 35);
    // The value column takes the group's spare width.
    grid->AddGrowableCol(1, 0);
    add(zoom, grid, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(groups, zoom, 0, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    auto* labels = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Choose labels")), wxVERTICAL);
    // The labels list takes the group's spare height; the check box and radio box keep their
    // natural height.
    addBuilt(labels, hook(&ViewCreationFrame::createLabelsList, ORVANTIS_VIEW_CREATION_LABELS_LIST_ID), 1,
             wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addBuilt(labels,
             hook(&ViewCreationFrame::createDependenciesModeCheckBox, ORVANTIS_VIEW_CREATION_DEPENDENCIES_CHECK_BOX_ID),
             0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    addBuilt(labels,
             hook(&ViewCreationFrame::createFontSizeModeRadioBox, ORVANTIS_VIEW_CREATION_FONT_SIZE_RADIO_BOX_ID), 0,
             wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    add(groups, labels, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    auto* preview = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Preview")), wxHORIZONTAL);
    addBuilt(preview, hook(&ViewCreationFrame::createControlMapPreview, ORVANTIS_VIEW_CREATION_PREVIEWMAP_ID), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(groups, preview, 0, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(top, groups, 1, wxGROW | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM);

    addButtonRow(parent, top);
    return finish(parent, top, call_fit, set_sizer);
}
