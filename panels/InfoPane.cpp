/*
 * Builds the side pane and writes a description of the map model's selection into a read-only rich
 * text box. A selection notification or a resize leads to updateInfoLabels, which clears the box
 * and calls describeTerritory or describeCity. Those write a centred kind word, then styled lines
 * through writeLine, which uses the shared lineWritten flag to put a newline only between written
 * lines and to drop empty ones. The label-layer fonts and colours are static tables filled lazily
 * by initWxLabels on first lookup.
 */
#include "panels/InfoPane.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "core/Texts.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/EntityTerritory.h"
#include "data/HoldedSovereignEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/NonHoldedSovereignEntityTerritory.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/ShortName.h"
#include "data/YearCity.h"
#include "panels/DependenciesModeCheckBox.h"
#include "panels/NonSelectableRichTextCtrl.h"
#include "panels/PoliticalEntityTree.h"
#include "panels/SelectionTexts.h"
#include "panels/YearLabel.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

// Static tables indexed by label layer; they stay unset until initWxLabels runs, and both lookup
// functions call it first.
wxFont InfoPane::LABELS_WX_FONT[LABELS_LAYER_COUNT];
wxColour InfoPane::LABELS_WX_COLOR[LABELS_LAYER_COUNT];
bool InfoPane::wxLabelInitialised = false;

wxBEGIN_EVENT_TABLE(InfoPane, wxPanel)
    EVT_SIZE(InfoPane::onSize)
wxEND_EVENT_TABLE()

namespace {

const int DESCRIPTION_HEIGHT = 120;
const int YEAR_POINT_SIZE = 14;
const int AREA_POINT_SIZE = 10;

std::string utf8(wxString const& text) {
    return text.utf8_string();
}

// A byte colour component the way the map's float colours were always turned
// into toolkit colours: cut toward zero, low 8 bits kept.
unsigned char colourByte(float component) {
    // Example: 0.5 gives 127.5, cut to 127; 1.0 gives 255; 1.2 gives 306, whose low 8 bits are 50.
    return static_cast<unsigned char>(static_cast<int>(component * 255.0) & 0xFF);
}

// No point size is set, so each font has the toolkit's default size; an unlisted type gives the
// default font.
wxFont fontOfType(int type) {
    wxFontInfo info;
    switch (type) {
    case FT_TIMES:
        info.Family(wxFONTFAMILY_ROMAN);
        break;
    case FT_TIMES_ITALIC:
        info.Family(wxFONTFAMILY_ROMAN).Italic();
        break;
    case FT_TIMES_BOLD:
        info.Family(wxFONTFAMILY_ROMAN).Bold();
        break;
    case FT_TIMES_BOLD_ITALIC:
        info.Family(wxFONTFAMILY_ROMAN).Italic().Bold();
        break;
    case FT_ARIAL:
        info.Family(wxFONTFAMILY_DEFAULT);
        break;
    case FT_ARIAL_BOLD:
        info.Family(wxFONTFAMILY_DEFAULT).Bold();
        break;
    default:
        break;
    }
    return wxFont(info);
}

LabelsLayer clampedLayer(LabelsLayer layer) {
    // Example: -1 becomes layer 0, and LABELS_LAYER_COUNT becomes LABELS_LAYER_COUNT - 1, so the
    // table lookups stay in range.
    return static_cast<LabelsLayer>(std::clamp(static_cast<int>(layer), 0, LABELS_LAYER_COUNT - 1));
}

// The state a first-level territory stands for: itself, or the entity
// territory that embeds a holder or sovereign part.
DefinedEntityTerritory const* stateOf(PoliticalTerritory const& t) {
    if (auto const* state = dynamic_cast<DefinedEntityTerritory const*>(&t)) {
        return state;
    }
    if (auto const* part = dynamic_cast<HolderEntityTerritory const*>(&t)) {
        return part->getParent();
    }
    if (auto const* part = dynamic_cast<HoldedSovereignEntityTerritory const*>(&t)) {
        return part->getParent();
    }
    if (auto const* part = dynamic_cast<NonHoldedSovereignEntityTerritory const*>(&t)) {
        return part->getParent();
    }
    return nullptr;
}

int entityTypeOf(PoliticalTerritory const& t) {
    auto const* entity = dynamic_cast<EntityTerritory const*>(&t);
    return entity != nullptr ? entity->getEntityType() : 0;
}

// Null when the entity or its territory of that year is missing.
PoliticalTerritory const* mainTerritoryOf(PoliticalEntity const* entity, int year) {
    return entity != nullptr ? entity->getMainTerritory(year) : nullptr;
}

// The complete name of an entity's main territory; empty (no line) when it has none.
std::string mainTerritoryName(PoliticalEntity const* entity, int year) {
    PoliticalTerritory const* main = mainTerritoryOf(entity, year);
    return main != nullptr ? completeNameText(main->getDefaultName()) : std::string();
}

std::string variantsLine(Name const* name) {
    if (name == nullptr) {
        return std::string();
    }
    // Example: variants text "A, B" gives "variants: A, B" with the word translated; no name or no
    // variants gives an empty string, which writeLine skips.
    std::string variants = name->getVariantsText();
    return variants.empty() ? std::string() : utf8(_("variants")) + ": " + variants;
}

std::string dependsOnLine(std::string const& completeName) {
    return completeName.empty() ? std::string() : utf8(_("Depends on")) + " " + completeName;
}

std::string const& kindOf(PoliticalTerritory const& t) {
    // Level 1 is split by entity type: sovereign, people, and every other type read as a dependent
    // state; a level with no case gives the unknown text.
    switch (t.getPoliticalLevel()) {
    case 1:
        switch (entityTypeOf(t)) {
        case ENTITY_TYPE_SOVEREIGN:
            return SOVEREIGN_STATE_TEXT;
        case ENTITY_TYPE_PEOPLE:
            return AUTONOMOUS_PEOPLE_TEXT;
        default:
            return DEPENDENT_STATE_TEXT;
        }
    case 2:
        return SECOND_LEVEL_DIVISION_TEXT;
    case 3:
        return FIRST_LEVEL_DIVISION_TEXT;
    case 5:
        return AUTONOMOUS_PEOPLE_TEXT;
    case 10:
        return SUPRANATIONAL_ENTITY_TEXT;
    default:
        return UNKNOWN_TEXT;
    }
}

// The label layer whose style a territory's own lines take; false for a level
// that the map names in no label layer of its own (the box's style then).
bool baseLayerOf(PoliticalTerritory const& t, LabelsLayer& layer) {
    switch (t.getPoliticalLevel()) {
    case 1:
        // At level 1 only sovereign states take the sovereign-countries style; every other level-1
        // type takes the held-countries style. On false, layer is left unchanged.
        layer = entityTypeOf(t) == ENTITY_TYPE_SOVEREIGN ? LABELS_SCOUNTRIES : LABELS_HCOUNTRIES;
        return true;
    case 2:
        layer = LABELS_PROVINCES;
        return true;
    case 3:
        layer = LABELS_DIOCESES;
        return true;
    case 5:
        layer = LABELS_PEOPLES;
        return true;
    case 10:
        layer = LABELS_SUPRANATIONALS;
        return true;
    default:
        return false;
    }
}

}  // namespace

InfoPane::InfoPane(wxWindow* parent, wxWindowID id, wxPoint const& pos, wxSize const& size, long style,
                   MapModel& model, std::map<int, OrvantisRGBColor>& entityColours,
                   std::vector<std::pair<int, int>> possibleDependencies)
    : wxPanel(parent, id, pos, size, style, "panel"), model(model), controller(model) {
    yearLabel = new YearLabel(this, model);
    yearLabel->setText();
    yearLabel->observe(model);
    wxFont yearFont = yearLabel->GetFont();
    yearFont.SetPointSize(YEAR_POINT_SIZE);
    yearFont.SetWeight(wxFONTWEIGHT_BOLD);
    yearLabel->SetFont(yearFont);

    // The box holds no floating objects; laying them out costs a display
    // server round trip per paragraph.
    wxRichTextBuffer::SetFloatingLayoutMode(false);
    infoText = new NonSelectableRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                             wxSize(-1, DESCRIPTION_HEIGHT),
                                             wxRE_MULTILINE | wxRE_READONLY | wxBORDER_SIMPLE | wxVSCROLL,
                                             wxDefaultValidator, "text");
    // Editing is switched off both by the read-only style and by this call, and the background is
    // matched to the pane so the box reads as part of it.
    infoText->SetEditable(false);
    infoText->SetBackgroundColour(GetBackgroundColour());

    observe(model);

    wxPanel* treePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    wxBoxSizer* treeSizer = new wxBoxSizer(wxVERTICAL);
    // Registers with the model after the pane, so the description is current first.
    entityTree = new PoliticalEntityTree(treePanel, wxPoint(0, 200), wxDefaultSize, model, entityColours,
                                         std::move(possibleDependencies), controller);
    treeSizer->Add(entityTree, 20, wxEXPAND | wxALL, 2);
    treePanel->SetSizer(treeSizer);

    mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(yearLabel, 0, wxALIGN_CENTER | wxALL, 2);
    mainSizer->Add(infoText, 0, wxEXPAND | wxALL, 5);
    // Proportion 20 lets the tree panel take all spare height, since every other child of the pane
    // has proportion 0.
    mainSizer->Add(treePanel, 20, wxEXPAND | wxALL, 2);
    dependenciesBox = new DependenciesModeCheckBox(this, ORVANTIS_INFO_DEPENDENCIES_CHECK_BOX_ID, model);
    dependenciesBox->SetToolTip(_("Show dependent territories with dashed colored borders"));
    mainSizer->Add(dependenciesBox, 0, wxEXPAND | wxALL, 2);
    SetSizer(mainSizer, true);
}

// Every notification re-lays out and repaints the pane, but only a selection change rebuilds the
// description.
void InfoPane::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_SELECTION_CHANGED) {
        updateInfoLabels();
    }
    Layout();
    Refresh(true);
}

void InfoPane::onSize(wxSizeEvent&) {
    // Layout runs first so the box has its new size before the description is rewritten into it.
    Layout();
    Refresh(true);
    updateInfoLabels();
}

void InfoPane::updateInfoLabels() {
    // Frozen, the box lays its text out once instead of after every piece
    // written, and keeps no undo history of a text nobody edits.
    infoText->Freeze();
    infoText->BeginSuppressUndo();
    // Clearing the box and resetting lineWritten start each description afresh; a territory wins
    // when both a territory and a city are selected, and with neither the box stays empty.
    infoText->SetValue(wxEmptyString);
    lineWritten = false;
    if (model.selectedTerritory != nullptr) {
        describeTerritory(*model.selectedTerritory);
    } else if (model.selectedCity != nullptr) {
        describeCity(*model.selectedCity);
    }
    infoText->EndSuppressUndo();
    infoText->Thaw();
    Layout();
    Refresh();
}

void InfoPane::writeKindWord(std::string const& kind) {
    std::string word = kind;
    // Only an ASCII first letter is upper-cased: a UTF-8 lead byte stays as it is.
    if (!word.empty() && static_cast<unsigned char>(word[0]) < 0x80) {
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
    // The kind word is centred and ends its own paragraph, so the first name line needs no newline
    // of its own.
    infoText->BeginAlignment(wxTEXT_ALIGNMENT_CENTRE);
    infoText->WriteText(wxString::FromUTF8(word));
    infoText->Newline();
    infoText->EndAlignment();
}

void InfoPane::writeLine(std::string const& utf8Text, wxFont const& font, wxColour const& colour) {
    wxString text = wxString::FromUTF8(utf8Text);
    infoText->BeginFont(font);
    infoText->BeginTextColour(colour);
    // Font and colour are begun and ended even for empty text so the style stack stays balanced;
    // empty text writes nothing and leaves lineWritten as it was, so no blank line appears.
    if (!text.empty()) {
        if (lineWritten) {
            infoText->Newline();
        }
        infoText->WriteText(text);
        lineWritten = true;
    }
    infoText->EndTextColour();
    infoText->EndFont();
}

void InfoPane::writeLine(std::string const& utf8Text, LabelsLayer layer) {
    writeLine(utf8Text, GET_LABEL_WX_FONT(layer), GET_LABEL_WX_COLOR(layer));
}

void InfoPane::describeTerritory(PoliticalTerritory const& t) {
    writeKindWord(kindOf(t));

    LabelsLayer base = LABELS_PROVINCES;
    bool styled = baseLayerOf(t, base);
    // Levels with no label layer fall back to the box's own font and text colour.
    wxFont baseFont = styled ? GET_LABEL_WX_FONT(base) : infoText->GetFont();
    wxColour baseColour = styled ? GET_LABEL_WX_COLOR(base) : infoText->GetForegroundColour();
    LongName const* name = t.getDefaultName();
    writeLine(completeNameText(name), baseFont, baseColour);
    writeLine(variantsLine(name), baseFont, baseColour);

    int level = t.getPoliticalLevel();
    int year = t.getYear();
    // A dependent state adds a "Depends on" line naming its unique sovereign's main territory in
    // the territory's year; with no state, no unique sovereign or no main territory the line is
    // dropped.
    if (level == 1 && entityTypeOf(t) == ENTITY_TYPE_DEPENDENT) {
        DefinedEntityTerritory const* state = stateOf(t);
        PoliticalEntity const* sovereign = state != nullptr ? state->getUniqueSovereign() : nullptr;
        writeLine(dependsOnLine(mainTerritoryName(sovereign, year)), LABELS_SCOUNTRIES);
    } else if (level == 2) {
        auto const* province = dynamic_cast<ProvinceTerritory const*>(&t);
        if (province != nullptr) {
            if (DioceseTerritory const* diocese = province->getParentDiocese()) {
                writeLine(completeNameText(diocese->getDefaultName()), LABELS_DIOCESES);
            }
            // A held province names its holder's main territory, then says it depends on its
            // owner's; an unheld one just names its owner's main territory.
            if (PoliticalEntity const* holder = province->getHolder()) {
                writeLine(mainTerritoryName(holder, year), LABELS_HCOUNTRIES);
                writeLine(dependsOnLine(mainTerritoryName(t.getOwner(), year)), LABELS_SCOUNTRIES);
            } else {
                writeLine(mainTerritoryName(t.getOwner(), year), LABELS_SCOUNTRIES);
            }
        }
    } else if (level == 3) {
        writeLine(mainTerritoryName(t.getOwner(), year), LABELS_SCOUNTRIES);
    }

    // The newline is written unconditionally, so the area sits in its own paragraph after the name
    // lines.
    infoText->Newline();
    writeArea(t.computeRealArea());
}

void InfoPane::writeArea(double squareMetres) {
    // An empty value writes nothing, so no area line appears; otherwise the text reads "Approx.
    // area: ~V Km" with a superscript 2, at 10 points.
    std::string value = approximateAreaValue(squareMetres);
    if (value.empty()) {
        return;
    }
    infoText->BeginFontSize(AREA_POINT_SIZE);
    infoText->WriteText(_("Approx. area"));
    infoText->WriteText(wxString::FromUTF8(": ~" + value + " ") + _("Km"));
    // A superscript style needs the effect, its effect flag and the effects attribute flag;
    // effects is the only attribute set, so the font size and the rest come from the surrounding
    // style.
    wxRichTextAttr superscript;
    superscript.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    superscript.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    superscript.SetFlags(wxTEXT_ATTR_EFFECTS);
    infoText->BeginStyle(superscript);
    infoText->WriteText("2");
    infoText->EndStyle();
    infoText->EndFontSize();
}

void InfoPane::describeCity(YearCity const& c) {
    writeKindWord(CITY_TEXT);
    ShortName const* name = c.getDefaultName();
    writeLine(name != nullptr ? name->getName()->text : NULL_NAME_TEXT.utf8_string(), LABELS_SCITIES);
    writeLine(variantsLine(name), LABELS_SCITIES);
    writeLine(utf8(_("importance")) + ": " + std::to_string(c.getImportance()), LABELS_SCITIES);
}

void InfoPane::initWxLabels() {
    // The loop runs once; later calls return at once because the flag is set only after the tables
    // are filled.
    if (wxLabelInitialised) {
        return;
    }
    for (int l = 0; l < LABELS_LAYER_COUNT; ++l) {
        // A layer with no font colour falls back to opaque black; float components go through
        // colourByte.
        OrvantisRGBColor const* colour = GET_LABEL_FONT_COLOR(static_cast<LabelsLayer>(l));
        LABELS_WX_COLOR[l] = colour != nullptr
                                 ? wxColour(colourByte(colour->red), colourByte(colour->green),
                                            colourByte(colour->blue), wxALPHA_OPAQUE)
                                 : *wxBLACK;
        LABELS_WX_FONT[l] = fontOfType(LABEL_FONT_TYPE[l]);
    }
    wxLabelInitialised = true;
}

wxFont& InfoPane::GET_LABEL_WX_FONT(LabelsLayer layer) {
    // The returned reference points into the shared table, so a change made through it is seen by
    // every later caller.
    initWxLabels();
    return LABELS_WX_FONT[clampedLayer(layer)];
}

wxColour& InfoPane::GET_LABEL_WX_COLOR(LabelsLayer layer) {
    initWxLabels();
    return LABELS_WX_COLOR[clampedLayer(layer)];
}
