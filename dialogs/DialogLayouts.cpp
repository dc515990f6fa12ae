#include "dialogs/DialogLayouts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/FakeColourPicker.h"

namespace {

// The flags of the trees as the sizer takes them: a box sizer ignores
// alignment along its own direction, and every alignment of a growing item,
// and the toolkit asserts on flags it would ignore.
int effectiveFlags(wxSizer const* sizer, int flags) {
    auto const* box = dynamic_cast<wxBoxSizer const*>(sizer);
    if (!box) {
        return flags;
    }
    if (flags & wxGROW) {
        return flags & ~(wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALIGN_BOTTOM);
    }
    int ignored = box->GetOrientation() == wxVERTICAL ? (wxALIGN_CENTER_VERTICAL | wxALIGN_BOTTOM)
                                                      : (wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT);
    return flags & ~ignored;
}

template <typename Item>
void add(wxSizer* sizer, Item* item, int proportion, int flags) {
    sizer->Add(item, proportion, effectiveFlags(sizer, flags), 5);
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
    if (wxWindow* child = parent->FindWindow(id)) {
        add(sizer, child, proportion, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    }
}

void addButtonRow(wxWindow* parent, wxSizer* top) {
    auto* row = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(parent, wxID_OK, wxEmptyString);
    ok->SetDefault();
    row->AddButton(ok);
    row->AddButton(new wxButton(parent, wxID_CANCEL, wxEmptyString));
    row->Realize();
    add(top, row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

wxFlexGridSizer* settingsGrid() {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    grid->AddGrowableCol(1, 0);
    return grid;
}

void addLabel(wxWindow* parent, wxSizer* sizer, char const* text) {
    add(sizer, new wxStaticText(parent, ID_TEXT, wxGetTranslation(text)), 0, wxALIGN_CENTER_VERTICAL | wxALL);
}

// The four rows shared by both dialogs: text, a read-only choice, a size, a
// colour.
void addSettingRows(wxWindow* parent, wxFlexGridSizer* grid, int textId, char const* choiceLabel, int choiceId,
                    int sizeId, int minSize, int maxSize, int colourId) {
    addLabel(parent, grid, "Text:");
    add(grid,
        new wxTextCtrl(parent, textId, wxEmptyString, wxDefaultPosition, wxSize(200, 80), wxTE_MULTILINE | wxHSCROLL),
        1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addLabel(parent, grid, choiceLabel);
    add(grid,
        new wxComboBox(parent, choiceId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                       wxCB_SIMPLE | wxCB_READONLY),
        0, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addLabel(parent, grid, "Size:");
    add(grid, new wxSpinCtrl(parent, sizeId, "0", wxDefaultPosition, wxDefaultSize, 0, minSize, maxSize, 0), 1,
        wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addLabel(parent, grid, "Color:");
    add(grid, new FakeColourPicker(parent, colourId, *wxBLACK, wxDefaultPosition, wxDefaultSize, 0), 1, wxGROW | wxALL);
}

}  // namespace

wxSizer* namesListDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    addExisting(parent, top, ORVANTIS_NAMES_LIST_TREE_ID, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add(row, new wxStaticText(parent, ORVANTIS_NAMES_LIST_SEARCH_TXT_ID, wxGetTranslation("Search:")), 0,
        wxALIGN_CENTER | wxALL);
    add(row, new wxTextCtrl(parent, ORVANTIS_NAMES_LIST_SEARCHTXT_ID, wxEmptyString, wxDefaultPosition, wxSize(80, -1)),
        1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(top, row, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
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

    add(columns, new wxStaticLine(parent, ID_LINE, wxDefaultPosition, wxSize(-1, 20), wxLI_VERTICAL), 0,
        wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    auto* proposals = new wxBoxSizer(wxVERTICAL);
    addLabel(parent, proposals, "Select a close object to labelize:");
    add(proposals,
        new wxListBox(parent, ORVANTIS_NAME_DIALOG_PROPOSITIONS_ID, wxDefaultPosition, wxSize(210, 100), 0, nullptr,
                      wxLB_SINGLE | wxHSCROLL),
        1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    add(columns, proposals, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);

    add(top, columns, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL);
    addButtonRow(parent, top);
    return finish(parent, top, call_fit, set_sizer);
}

wxSizer* siteCreationDialog(wxWindow* parent, bool call_fit, bool set_sizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* settings = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = settingsGrid();
    addSettingRows(parent, grid, ORVANTIS_SITE_DIALOG_TEXT_ID, "Symbol:", ORVANTIS_SITE_DIALOG_SYMBOL_ID,
                   ORVANTIS_SITE_DIALOG_SIZE_ID, 4, 30, ORVANTIS_SITE_DIALOG_COLOR_ID);
    add(settings, grid, 1, wxGROW | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM);
    add(top, settings, 1, wxGROW | wxALIGN_CENTER_HORIZONTAL | wxALL);
    addButtonRow(parent, top);
    return finish(parent, top, call_fit, set_sizer);
}
