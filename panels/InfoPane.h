#pragma once

#include <map>
#include <utility>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "data/Observer.h"
#include "panels/InfoPaneController.h"

class DependenciesModeCheckBox;
class MapModel;
class NonSelectableRichTextCtrl;
class PoliticalEntityTree;
class PoliticalTerritory;
class YearCity;
class YearLabel;
class wxBoxSizer;
class wxRichTextCtrl;

// The panel beside the map: the displayed year, a read-only description of the
// selected territory or city, the tree of the century's political entities and
// the "Show dependencies" switch. Registers with the model in the order year
// label, pane, entity tree, switch, so the year and the description are up to
// date before the tree and the switch hear of a change.
//
// The description reads the selection as the model holds it; missing data (a
// name, an owner, a main territory, a diocese) leaves its line out or shows the
// null-name text, and is never an error.
//
// Also holds the program-wide fonts and colours of the map's label layers,
// usable without any pane (the legend reads them too).
class InfoPane : public wxPanel, public Observer {
public:
    // model is borrowed and must outlive the pane. The colour table and the
    // dependency pairs are only handed on to the entity tree.
    InfoPane(wxWindow* parent, wxWindowID id, wxPoint const& pos, wxSize const& size, long style, MapModel& model,
             std::map<int, OrvantisRGBColor>& entityColours, std::vector<std::pair<int, int>> possibleDependencies);

    void update(Observable* source, ChangedAspect const* aspect) override;
    // Rebuilds the description of the model's selection and lays the pane out.
    void updateInfoLabels();

    // The style tables, filled once on first use. A layer outside 0 to 15 is
    // clamped into the table.
    static void initWxLabels();
    static wxFont& GET_LABEL_WX_FONT(LabelsLayer layer);
    static wxColour& GET_LABEL_WX_COLOR(LabelsLayer layer);

    MapModel& model;
    InfoPaneController controller;
    // Child windows, owned by the toolkit's window hierarchy.
    YearLabel* yearLabel = nullptr;
    NonSelectableRichTextCtrl* infoText = nullptr;
    PoliticalEntityTree* entityTree = nullptr;
    DependenciesModeCheckBox* dependenciesBox = nullptr;
    wxBoxSizer* mainSizer = nullptr;  // owned by the pane once set

private:
    void onSize(wxSizeEvent& event);
    void describeTerritory(PoliticalTerritory const& t);
    void describeCity(YearCity const& c);
    void writeKindWord(std::string const& kind);
    void writeLine(std::string const& utf8, wxFont const& font, wxColour const& colour);
    void writeLine(std::string const& utf8, LabelsLayer layer);
    void writeArea(double squareMetres);

    bool lineWritten = false;

    static wxFont LABELS_WX_FONT[LABELS_LAYER_COUNT];
    static wxColour LABELS_WX_COLOR[LABELS_LAYER_COUNT];
    static bool wxLabelInitialised;

    wxDECLARE_EVENT_TABLE();
};
