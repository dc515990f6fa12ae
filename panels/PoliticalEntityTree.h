#pragma once

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/treectrl.h>

#include "core/OrvantisRGBColor.h"
#include "data/Observer.h"

class DioceseTerritory;
class EntityTerritory;
class InfoPaneController;
class MapModel;
class PoliticalTerritory;
class ProvinceTerritory;

const int ORVANTIS_ENTITY_TREE_ID = 11528;

// The political entities of the displayed century as a tree: states with their
// dioceses and provinces, peoples and, in dependencies mode, dependent states.
// Follows the map model's year, dependencies mode and selection; selecting an
// item selects its territory on the map through the controller, activating it
// also zooms, and a right click on a held province jumps to its other listing.
//
// Icons are made once, in the constructor, for every entity of the colour table
// and every dependency pair; a key without an icon gives a warning line and the
// item is shown without one. Data problems (a missing diocese, name or main
// territory) leave the item out or its text empty; they never stop a rebuild.
class PoliticalEntityTree : public wxTreeCtrl, public Observer {
public:
    // entityColours is read during construction only. model and controller are
    // borrowed and must outlive the tree.
    PoliticalEntityTree(wxWindow* parent, wxPoint const& pos, wxSize const& size, MapModel& model,
                        std::map<int, OrvantisRGBColor>& entityColours,
                        std::vector<std::pair<int, int>> possibleDependencies, InfoPaneController& controller);
    ~PoliticalEntityTree() override;

    // Empties the tree and adds the items of the model's year.
    void constructTerritoriesHierarchy();

    // Invalid ids when the territory is not listed.
    wxTreeItemId getEntityItem(EntityTerritory const& t) const;
    wxTreeItemId getDioceseItem(DioceseTerritory const& d) const;
    wxTreeItemId getProvinceItem(ProvinceTerritory const& p, bool viaOwner) const;

    // -1, with a warning line, when no icon was made for the key.
    int getImageIndex(int first, int second) const;

    int OnCompareItems(wxTreeItemId const& a, wxTreeItemId const& b) override;
    void update(Observable* observable, ChangedAspect const* aspect) override;

    // The territory an item stands for; null for the root or an invalid id.
    PoliticalTerritory const* getItemTerritory(wxTreeItemId const& item) const;

private:
    void followModelSelection();
    void selectForModel(wxTreeItemId const& item);
    wxTreeItemId findChild(wxTreeItemId const& parent, PoliticalTerritory const* t) const;
    wxTreeItemId childOrSelf(wxTreeItemId const& parent, PoliticalTerritory const* t) const;
    bool listedAtOwner(wxTreeItemId const& item) const;
    wxString const& sortName(PoliticalTerritory const* t);
    int compareNames(PoliticalTerritory const* a, PoliticalTerritory const* b);
    void makeIcons(std::map<int, OrvantisRGBColor> const& entityColours,
                   std::vector<std::pair<int, int>> const& possibleDependencies);

    void onRightDown(wxTreeEvent& event);
    void onSelect(wxTreeEvent& event);
    void onActivateItem(wxTreeEvent& event);

    MapModel& model;
    InfoPaneController& controller;
    // The territory the tree is selecting on the model's behalf; its selection
    // event must not be sent back to the model.
    PoliticalTerritory const* modelSelection = nullptr;
    std::map<std::pair<int, int>, int> imageIndexes;
    std::unordered_map<PoliticalTerritory const*, wxString> sortNames;

    wxDECLARE_EVENT_TABLE();
};
