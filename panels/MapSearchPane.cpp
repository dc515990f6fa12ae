/*
 * Builds the search bar and links it to a MapSearchController, which does the searching: Enter and
 * the two buttons pass the field's text to controller.search with a direction. setResults fills
 * the list with the typed text as item 0 and one line per result. Choosing line k selects result k
 * - 1 through the controller and puts the typed text back in the field. The pane observes the main
 * map model. On a change of year, style or dependencies mode, the controller's visitor decides
 * whether the search still holds; if not, the list is emptied. Result lines are built from the
 * object's default name, or a variant, plus a label for its kind.
 */
#include "panels/MapSearchPane.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "mainmodel/MainMapModel.h"
#include "core/Texts.h"
#include "data/EntityTerritory.h"
#include "data/LongName.h"
#include "data/ShortName.h"
#include "data/NameText.h"
#include "data/PoliticalLevel.h"
#include "data/YearCity.h"
#include "render/MapModel.h"

// Enter in the field and the ">" button share onSearch, so both step forward. Enter only reaches
// here because the combo box is created with wxTE_PROCESS_ENTER.
wxBEGIN_EVENT_TABLE(MapSearchPane, wxPanel)
    EVT_BUTTON(ORVANTIS_SEARCH_NEXT_ID, MapSearchPane::onSearch)
    EVT_BUTTON(ORVANTIS_SEARCH_PREVIOUS_ID, MapSearchPane::onSearchBack)
    EVT_TEXT_ENTER(ORVANTIS_SEARCH_COMBO_ID, MapSearchPane::onSearch)
    EVT_COMBOBOX(ORVANTIS_SEARCH_COMBO_ID, MapSearchPane::onSearchSelection)
wxEND_EVENT_TABLE()

MapSearchPane::MapSearchPane(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                             MainMapModel& model)
    : wxPanel(parent, id, pos, size, style), controller(model, this), comboBox(nullptr) {
    wxStaticText* label = new wxStaticText(this, wxID_ANY, _("Search:"));
    comboBox = new wxComboBox(this, ORVANTIS_SEARCH_COMBO_ID, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    comboBox->SetToolTip(_("Enter a place name, or just few letters, and press Enter or use the next and "
                           "previous buttons on the right"));
    wxButton* previous = new wxButton(this, ORVANTIS_SEARCH_PREVIOUS_ID, "<", wxDefaultPosition, wxDefaultSize,
                                      wxBU_EXACTFIT);
    previous->SetToolTip(_("Jump to previous place"));
    wxButton* next = new wxButton(this, ORVANTIS_SEARCH_NEXT_ID, ">", wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT);
    next->SetToolTip(_("Jump to next place"));
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    int const flags = wxALL | wxALIGN_CENTER_VERTICAL;
    sizer->Add(label, 0, flags, 1);
    // Only the combo box has a nonzero proportion, so it alone takes the spare width; every
    // control gets a one-pixel border.
    sizer->Add(comboBox, 8, flags, 1);
    sizer->Add(previous, 0, flags, 1);
    sizer->Add(next, 0, flags, 1);
    SetSizer(sizer);
    // Observation starts last, after comboBox exists, because an update calls resetIfInvalid,
    // which clears the combo box.
    observe(model);
}

MapSearchPane::~MapSearchPane() = default;

void MapSearchPane::update(Observable*, ChangedAspect const* aspect) {
    // Other aspects, such as selection or zoom changes, leave the search as it is.
    if (aspect == &MapModel::MAP_YEAR_CHANGED || aspect == &MapModel::MAP_STYLE_CHANGED ||
        aspect == &MapModel::MAP_DEPENDENCIES_MODE_CHANGED) {
        resetIfInvalid();
    }
}

bool MapSearchPane::resetIfInvalid() {
    MapModel const& map = controller.mainModel.mapModel;
    // The controller's visitor decides, given the current year and mode. False leaves both the
    // list and the field untouched.
    if (!controller.visitor.resetSearchIfInvalid(map.year, map.dependenciesMode)) return false;
    // The item container's Clear: the combo box's own would empty the field too.
    comboBox->wxItemContainer::Clear();
    return true;
}

void MapSearchPane::onSearch(wxCommandEvent&) {
    controller.search(comboBox->GetValue(), true);
}

void MapSearchPane::onSearchBack(wxCommandEvent&) {
    controller.search(comboBox->GetValue(), false);
}

void MapSearchPane::onSearchSelection(wxCommandEvent&) {
    int item = comboBox->GetSelection();
    // When the search has just been reset, the chosen line is gone from the list, so nothing is
    // shown.
    if (resetIfInvalid()) return;
    // Item 0 is the typed text and -1 means nothing is chosen, so only items 1 and up name a
    // result: choosing item 3 sets currentIndex to 2.
    if (item <= 0) return;
    controller.currentIndex = item - 1;
    controller.select(controller.currentIndex);
    // Returning to item 0 puts the typed text back in the field, so the next Enter or button press
    // searches for it and not for the result line.
    comboBox->SetSelection(0);
}

namespace {
// An object that is neither a territory nor a year city gets the unknown label. An entity-level
// territory counts as sovereign only when it is an EntityTerritory of sovereign type; any other
// counts as dependent.
std::string const& kindText(PoliticalObject const* object) {
    auto territory = dynamic_cast<PoliticalTerritory const*>(object);
    if (!territory) return dynamic_cast<YearCity const*>(object) ? CITY_TEXT : UNKNOWN_TEXT;
    switch (territory->getPoliticalLevel()) {
    case LEVEL_ENTITY: {
        auto entity = dynamic_cast<EntityTerritory const*>(territory);
        return entity && entity->getEntityType() == ENTITY_TYPE_SOVEREIGN ? SOVEREIGN_STATE_TEXT
                                                                          : DEPENDENT_STATE_TEXT;
    }
    case LEVEL_PROVINCE: return SECOND_LEVEL_DIVISION_TEXT;
    case LEVEL_DIOCESE: return FIRST_LEVEL_DIVISION_TEXT;
    case LEVEL_PEOPLE: return AUTONOMOUS_PEOPLE_TEXT;
    case LEVEL_SUPRANATIONAL: return SUPRANATIONAL_ENTITY_TEXT;
    default: return UNKNOWN_TEXT;
    }
}

// A null name, or a name without text, gives an empty string.
std::string nameText(Name const* name) {
    NameText const* text = name ? name->getName() : nullptr;
    return text ? text->text : std::string();
}

// A territory without a long form of its name shows its short form, never an
// empty line.
std::string defaultNameText(PoliticalObject const* object) {
    if (auto territory = dynamic_cast<PoliticalTerritory const*>(object)) {
        LongName const* name = territory->getDefaultName();
        std::string text = nameText(name);
        return text.empty() && name ? nameText(name->getShortName()) : text;
    }
    if (auto city = dynamic_cast<YearCity const*>(object)) return nameText(city->getDefaultName());
    return std::string();
}
}  // namespace

wxString MapSearchPane::resultText(PoliticalObject const* object, OrvantisNameType nameType,
                                   NameText const* nameText) {
    wxString line;
    // A null nameText leaves the variant part empty but keeps the brackets. Other name types
    // ignore nameText and show the default name.
    if (nameType == NAME_TYPE_VARIANT) {
        line << wxString::FromUTF8(nameText ? nameText->text : std::string()) << " (" << _("variant of") << " "
             << wxString::FromUTF8(defaultNameText(object)) << ")";
    } else {
        line << wxString::FromUTF8(defaultNameText(object));
    }
    line << ", " << wxString::FromUTF8(kindText(object));
    return line;
}

void MapSearchPane::setResults(std::vector<const PoliticalObject*> const& objects,
                               std::vector<OrvantisNameType> const& nameTypes,
                               std::vector<const NameText*> const& nameTexts) {
    // The field's text is read before clearing and re-added as item 0, so result lines are
    // numbered from 1 as onSearchSelection expects.
    wxString text = comboBox->GetValue();
    comboBox->wxItemContainer::Clear();
    comboBox->Append(text);
    for (size_t i = 0; i < objects.size(); ++i) {
        // Shorter nameTypes or nameTexts vectors do not shorten the list: missing entries fall
        // back to NAME_TYPE_SHORT and a null text.
        comboBox->Append(resultText(objects[i], i < nameTypes.size() ? nameTypes[i] : NAME_TYPE_SHORT,
                                    i < nameTexts.size() ? nameTexts[i] : nullptr));
    }
    // Selecting item 0 keeps the typed text in the field rather than the last appended line.
    comboBox->SetSelection(0);
}
