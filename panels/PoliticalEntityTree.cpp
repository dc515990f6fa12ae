/*
 * Shows the states and peoples of the map's year as a tree with a small coloured icon on each
 * line, and keeps it in step with the map model both ways. The tree is rebuilt from scratch on a
 * change of year or dependencies mode. It follows the model's selection by finding the item that
 * stands for the selected territory at the level the zoom draws. A selection the user makes goes
 * to the InfoPaneController. A selection made to follow the model is marked in modelSelection so
 * it is not sent back. Sorting runs through OnCompareItems, with lower-cased short names cached in
 * sortNames for one rebuild.
 */
#include "panels/PoliticalEntityTree.h"

#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/intl.h>

#include "core/Diagnostics.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/LongName.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"
#include "data/ProvinceTerritory.h"
#include "data/ShortName.h"
#include "panels/InfoPane.h"
#include "panels/InfoPaneController.h"
#include "panels/PoliticalTerritoryTreeItem.h"
#include "panels/TerritoryAppenderVisitor.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"

wxBEGIN_EVENT_TABLE(PoliticalEntityTree, wxTreeCtrl)
    EVT_TREE_ITEM_RIGHT_CLICK(ORVANTIS_ENTITY_TREE_ID, PoliticalEntityTree::onRightDown)
    EVT_TREE_SEL_CHANGED(ORVANTIS_ENTITY_TREE_ID, PoliticalEntityTree::onSelect)
    EVT_TREE_ITEM_ACTIVATED(ORVANTIS_ENTITY_TREE_ID, PoliticalEntityTree::onActivateItem)
wxEND_EVENT_TABLE()

namespace {

// Icons are 10 by 10 pixels; the frame and gap tests below are written for this size.
const int ICON_SIZE = 10;
// An icon key is a pair of ints. One entity gives three keys, with NO_ENTITY or DASHED_ICON in the
// other slot; a dependency pair is keyed by its own two ids.
const int NO_ENTITY = -1;
const int DASHED_ICON = -3;

// Icon keys of one entity.
std::pair<int, int> plainKey(int e) { return {e, NO_ENTITY}; }
std::pair<int, int> framedKey(int e) { return {NO_ENTITY, e}; }
std::pair<int, int> dashedKey(int e) { return {e, DASHED_ICON}; }

// Scales a 0..1 component to a byte, clamping and truncating: 0.5 gives 127.5, stored as 127. A
// negative value gives 0, and anything above 1 gives 255.
unsigned char iconByte(float component) {
    double v = component * 255.0;
    return v <= 0.0 ? 0 : (v >= 255.0 ? 255 : static_cast<unsigned char>(v));
}

wxColour iconColour(OrvantisRGBColor const& c) {
    return wxColour(iconByte(c.red), iconByte(c.green), iconByte(c.blue));
}

// Frame: two pixels at the top and left, one at the bottom and right.
bool onFrame(int r, int c) { return r <= 1 || r == ICON_SIZE - 1 || c <= 1 || c == ICON_SIZE - 1; }
// Indexes 4 to 6 are the middle three pixels of a side, blanked in the dashed frame.
bool inGap(int i) { return i >= 4 && i <= 6; }

// frame(r, c) and inside(r, c) give the colour of a pixel on and off the frame.
template <typename FrameColour, typename InsideColour>
wxBitmap makeIcon(FrameColour frame, InsideColour inside) {
    wxImage image(ICON_SIZE, ICON_SIZE);
    for (int r = 0; r < ICON_SIZE; ++r) {
        for (int c = 0; c < ICON_SIZE; ++c) {
            wxColour colour = onFrame(r, c) ? frame(r, c) : inside(r, c);
            // SetRGB takes x then y, so the column comes first.
            image.SetRGB(c, r, colour.Red(), colour.Green(), colour.Blue());
        }
    }
    return wxBitmap(image);
}

// A null entity gives NO_ENTITY, so two missing owners compare as the same entity.
int entityId(PoliticalEntity const* e) { return e ? static_cast<int>(e->getEntityId()) : NO_ENTITY; }

}  // namespace

PoliticalEntityTree::PoliticalEntityTree(wxWindow* parent, wxPoint const& pos, wxSize const& size, MapModel& model,
                                         std::map<int, OrvantisRGBColor>& entityColours,
                                         std::vector<std::pair<int, int>> possibleDependencies,
                                         InfoPaneController& controller)
    : wxTreeCtrl(parent, ORVANTIS_ENTITY_TREE_ID, pos, size, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT,
                 wxDefaultValidator, wxT("treeCtrl")),
      model(model), controller(controller) {
    // Keeps the tree at least 100 pixels high inside a sizer.
    SetMinSize(wxSize(-1, 100));
    observe(model);
    // The image list is assigned before the hierarchy is built, so it is in place when items are
    // appended.
    makeIcons(entityColours, possibleDependencies);
    constructTerritoriesHierarchy();
}

PoliticalEntityTree::~PoliticalEntityTree() = default;

void PoliticalEntityTree::makeIcons(std::map<int, OrvantisRGBColor> const& entityColours,
                                    std::vector<std::pair<int, int>> const& possibleDependencies) {
    wxColour const black(0, 0, 0);
    wxColour const white(255, 255, 255);
    // The list is sized for three icons per coloured entity plus one per dependency pair, and is
    // created without masks.
    auto* images = new wxImageList(ICON_SIZE, ICON_SIZE, false,
                                   static_cast<int>(3 * entityColours.size() + possibleDependencies.size()));
    for (auto const& entry : entityColours) {
        wxColour const colour = iconColour(entry.second);
        auto same = [&](int, int) { return colour; };
        auto blackFrame = [&](int, int) { return black; };
        auto whiteInside = [&](int, int) { return white; };
        auto dashedFrame = [&](int r, int c) {
            bool gap = ((r <= 1 || r == ICON_SIZE - 1) && inGap(c)) || ((c <= 1 || c == ICON_SIZE - 1) && inGap(r));
            return gap ? white : colour;
        };
        // Plain is all in the entity colour; framed is the same with a black frame; dashed is a
        // frame in the entity colour, broken by white gaps mid-side, around a white inside.
        imageIndexes[plainKey(entry.first)] = images->Add(makeIcon(same, same));
        imageIndexes[framedKey(entry.first)] = images->Add(makeIcon(blackFrame, same));
        imageIndexes[dashedKey(entry.first)] = images->Add(makeIcon(dashedFrame, whiteInside));
    }
    for (auto const& pair : possibleDependencies) {
        // Looked up, never inserted: the table is shared. A pair with an entity
        // of no colour gets no icon, so its items warn and show none.
        auto owner = entityColours.find(pair.first);
        auto holder = entityColours.find(pair.second);
        if (owner == entityColours.end() || holder == entityColours.end()) continue;
        wxColour const frame = iconColour(owner->second);
        wxColour const inside = iconColour(holder->second);
        // A dependency icon has the owner's colour as its frame and the holder's colour inside.
        imageIndexes[pair] = images->Add(makeIcon([&](int, int) { return frame; }, [&](int, int) { return inside; }));
    }
    // AssignImageList hands the list to the control, which deletes it.
    AssignImageList(images);
}

int PoliticalEntityTree::getImageIndex(int first, int second) const {
    auto found = imageIndexes.find({first, second});
    if (found != imageIndexes.end()) return found->second;
    // -1 is the tree's value for no image, so the caller can still add the item without an icon.
    DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: No image index for " << first << " , " << second;
    return -1;
}

PoliticalTerritory const* PoliticalEntityTree::getItemTerritory(wxTreeItemId const& item) const {
    if (!item.IsOk()) return nullptr;
    auto const* data = static_cast<PoliticalTerritoryTreeItem const*>(GetItemData(item));
    // An item without data, such as the root added below, has no territory.
    return data ? data->territory : nullptr;
}

void PoliticalEntityTree::constructTerritoriesHierarchy() {
    Freeze();
    Unselect();
    DeleteAllItems();
    // The name cache is keyed by territory pointer and emptied with the items, so a rebuild for
    // another year never reuses old entries.
    sortNames.clear();
    PoliticalData& political = model.political;
    int const year = model.year;
    wxTreeItemId root = AddRoot(_("Entities"));
    TerritoryAppenderVisitor visitor(root, this, model.dependenciesMode);
    // Entities are visited before peoples. SortChildren then orders only the root's children,
    // through OnCompareItems.
    political.visitPoliticalTerritories(year, visitor, LEVEL_ENTITY);
    political.visitPoliticalTerritories(year, visitor, LEVEL_PEOPLE);
    SortChildren(root);
    Thaw();
}

wxTreeItemId PoliticalEntityTree::findChild(wxTreeItemId const& parent, PoliticalTerritory const* t) const {
    if (!parent.IsOk()) return wxTreeItemId();
    wxTreeItemIdValue cookie;
    // A linear search over the children; an invalid parent or no match gives an invalid id.
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
        if (getItemTerritory(child) == t) return child;
    }
    return wxTreeItemId();
}

wxTreeItemId PoliticalEntityTree::childOrSelf(wxTreeItemId const& parent, PoliticalTerritory const* t) const {
    if (!parent.IsOk()) return wxTreeItemId();
    // A parent without children stands for the territory itself: a diocese whose state item has no
    // children resolves to the state item.
    if (!ItemHasChildren(parent)) return parent;
    return findChild(parent, t);
}

wxTreeItemId PoliticalEntityTree::getEntityItem(EntityTerritory const& t) const {
    // Only the root's direct children are searched, so this finds state and people items, not
    // nested ones.
    wxTreeItemId root = GetRootItem();
    return findChild(root, &t);
}

wxTreeItemId PoliticalEntityTree::getDioceseItem(DioceseTerritory const& d) const {
    // A diocese without a parent state has no item.
    if (!d.getParent()) return wxTreeItemId();
    return childOrSelf(getEntityItem(*d.getParent()), &d);
}

wxTreeItemId PoliticalEntityTree::getProvinceItem(ProvinceTerritory const& p, bool viaOwner) const {
    wxTreeItemId stateItem = p.getParent() ? getEntityItem(*p.getParent()) : wxTreeItemId();
    wxTreeItemId parent = stateItem;
    PoliticalEntity const* holder = p.getHolder();
    // Via the owner, the parent is the owner's state, or the diocese item when the state has
    // children. A diocese that is not found leaves an invalid parent and so an invalid result.
    if (viaOwner) {
        if (p.getParentDiocese() && stateItem.IsOk() && ItemHasChildren(stateItem))
            parent = findChild(stateItem, p.getParentDiocese());
    } else if (holder) {
        // Otherwise the holder's main territory for the province's year is used. When it is a
        // defined state, its held territory's item is tried first, then the state's own item. If
        // neither is found, or there is no holder, the owner's state item stays the parent.
        auto const* holderState = dynamic_cast<DefinedEntityTerritory const*>(holder->getMainTerritory(p.getYear()));
        wxTreeItemId holderItem;
        if (holderState) {
            holderItem = getEntityItem(*holderState->getHoldedTerritory());
            if (!holderItem.IsOk()) holderItem = getEntityItem(*holderState);
        }
        if (holderItem.IsOk()) {
            parent = holderItem;
            // Under the holder, a province may sit inside its holder diocese when the holder item
            // has children.
            if (p.getParentHolderDiocese() && ItemHasChildren(holderItem))
                parent = findChild(holderItem, p.getParentHolderDiocese());
        }
    }
    return childOrSelf(parent, &p);
}

void PoliticalEntityTree::update(Observable*, ChangedAspect const* aspect) {
    // Other aspects leave the tree as it is, and a rebuild does not reselect the model's selection
    // here.
    if (aspect == &MapModel::MAP_SELECTION_CHANGED) {
        followModelSelection();
    } else if (aspect == &MapModel::MAP_YEAR_CHANGED || aspect == &MapModel::MAP_DEPENDENCIES_MODE_CHANGED) {
        constructTerritoriesHierarchy();
    }
}

// Selects the item that shows the map's selection at the level the zoom draws.
void PoliticalEntityTree::followModelSelection() {
    PoliticalTerritory const* t = model.selectedTerritory;
    wxTreeItemId s = GetSelection();
    if (!t) {
        modelSelection = nullptr;
        if (s.IsOk()) Unselect();
        return;
    }
    // Already showing the model's territory; reselecting would only send another selection event.
    if (s.IsOk() && getItemTerritory(s) == t) return;
    wxTreeItemId item;
    switch (t->getPoliticalLevel()) {
    case LEVEL_ENTITY: {
        // A state without provinces of its own is listed by its held part.
        auto const* state = dynamic_cast<DefinedEntityTerritory const*>(t);
        if (state && state->getEntityType() == ENTITY_TYPE_DEPENDENT) {
            item = getEntityItem(*state->getHoldedTerritory());
        } else if (auto const* entity = dynamic_cast<EntityTerritory const*>(t)) {
            item = getEntityItem(*entity);
        }
        break;
    }
    case LEVEL_PEOPLE:
        if (auto const* entity = dynamic_cast<EntityTerritory const*>(t)) item = getEntityItem(*entity);
        break;
    case LEVEL_DIOCESE: item = getDioceseItem(*static_cast<DioceseTerritory const*>(t)); break;
    case LEVEL_PROVINCE: {
        auto const* p = static_cast<ProvinceTerritory const*>(t);
        double const upp = model.ctx.upp;
        // Province by zoom: at upp at or above DISPLAY_DIOCESE_MAX_UPP, or at or above
        // DISPLAY_PROVINCE_MAX_UPP for a province without a diocese, its state item is chosen.
        // Between the two limits its diocese item is chosen, and below DISPLAY_PROVINCE_MAX_UPP
        // its own item as listed under the owner.
        if (upp >= DISPLAY_DIOCESE_MAX_UPP || (upp >= DISPLAY_PROVINCE_MAX_UPP && !p->getParentDiocese())) {
            if (p->getParent()) item = getEntityItem(*p->getParent());
        } else if (upp >= DISPLAY_PROVINCE_MAX_UPP) {
            item = getDioceseItem(*p->getParentDiocese());
        } else {
            item = getProvinceItem(*p, true);
        }
        break;
    }
    default: break;
    }
    if (item.IsOk()) {
        selectForModel(item);
    } else if (s.IsOk()) {
        Unselect();
    }
}

void PoliticalEntityTree::selectForModel(wxTreeItemId const& item) {
    // When SelectItem raises onSelect, that handler finds this territory in modelSelection and
    // does not hand it back to the controller.
    modelSelection = getItemTerritory(item);
    SelectItem(item);
    // The toolkit's tree sends no event when the item was selected already.
    modelSelection = nullptr;
}

void PoliticalEntityTree::onSelect(wxTreeEvent&) {
    PoliticalTerritory const* t = getItemTerritory(GetSelection());
    // Only a user's choice reaches the controller. The flag is cleared either way, so it never
    // outlives one event.
    if (t && t != modelSelection) controller.select(t);
    modelSelection = nullptr;
}

void PoliticalEntityTree::onActivateItem(wxTreeEvent& event) {
    // Activation also zooms, unlike a plain selection.
    if (PoliticalTerritory const* t = getItemTerritory(event.GetItem())) controller.selectAndZoomOn(t);
    modelSelection = nullptr;
}

// Jumps between the two listings of a held province: under its owner and under its holder.
void PoliticalEntityTree::onRightDown(wxTreeEvent& event) {
    // The jump works only in dependencies mode.
    if (!model.dependenciesMode) return;
    wxTreeItemId clicked = event.GetItem();
    PoliticalTerritory const* t = getItemTerritory(clicked);
    if (!t) return;
    ProvinceTerritory const* p = nullptr;
    PoliticalTerritory const* w = nullptr;
    if (t->getPoliticalLevel() == LEVEL_PROVINCE) {
        p = static_cast<ProvinceTerritory const*>(t);
        wxTreeItemId ancestor = GetItemParent(clicked);
        PoliticalTerritory const* a = getItemTerritory(ancestor);
        // A province sits directly under a state or under one of its dioceses, so the state is the
        // parent or the grandparent.
        if (a && a->getPoliticalLevel() != LEVEL_ENTITY) a = getItemTerritory(GetItemParent(ancestor));
        if (!a || a->getPoliticalLevel() != LEVEL_ENTITY) return;
        w = a;
    } else if (auto const* state = dynamic_cast<DefinedEntityTerritory const*>(t)) {
        // A state stands for a single province only when it has exactly one, own or held; w is
        // then the state itself.
        if (state->getProvinces().size() + state->getHoldedProvinces().size() != 1) return;
        p = state->getProvinces().empty() ? state->getHoldedProvinces().front() : state->getProvinces().front();
        w = state;
    } else if (auto const* held = dynamic_cast<HolderEntityTerritory const*>(t)) {
        // A holder line with one province leaves w null, so clickedAtOwner is false and the jump
        // always goes to the owner's listing.
        if (held->getProvinces().size() != 1) return;
        p = held->getProvinces().front();
    } else {
        return;
    }
    // Without a holder, both lookups lead to the owner's listing, so there is nowhere to jump.
    if (!p || !p->getHolder()) return;
    PoliticalEntity const* owner = p->getOwner();
    // Clicked under the owner's state for the province's year, the jump goes to the holder's
    // listing; otherwise it goes to the owner's.
    bool const clickedAtOwner = owner && w && owner->getMainTerritory(p->getYear()) == w;
    wxTreeItemId target = getProvinceItem(*p, !clickedAtOwner);
    if (!target.IsOk()) return;
    if (target == GetSelection()) {
        // No selection event comes for the selected item: hand its territory over here.
        controller.select(getItemTerritory(target));
    } else {
        // SelectItem raises onSelect, which hands the territory to the controller as a user
        // choice, since modelSelection is null here.
        SelectItem(target);
    }
}

// The lower-cased short name, made once per territory and rebuild: a sort
// compares each item many times.
wxString const& PoliticalEntityTree::sortName(PoliticalTerritory const* t) {
    auto found = sortNames.find(t);
    if (found != sortNames.end()) return found->second;
    // A cached name stays until the next rebuild clears the cache.
    return sortNames.emplace(t, TerritoryAppenderVisitor::getShortName(t).Lower()).first->second;
}

// Case-insensitive order of the short names; equal names by territory id, so
// the order never depends on where the items happen to be in memory.
int PoliticalEntityTree::compareNames(PoliticalTerritory const* a, PoliticalTerritory const* b) {
    int byName = sortName(a).compare(sortName(b));
    if (byName != 0) return byName;
    return a->getId().compare(b->getId());
}

// Whether a province item stands under the state of its owner (else under its holder).
bool PoliticalEntityTree::listedAtOwner(wxTreeItemId const& item) const {
    // The item must show a province. Its state is found one or two levels up, as in onRightDown,
    // and owners are compared by entity id. A state that is not found gives false.
    auto const* p = static_cast<ProvinceTerritory const*>(getItemTerritory(item));
    wxTreeItemId parent = GetItemParent(item);
    PoliticalTerritory const* state = getItemTerritory(parent);
    if (state && state->getPoliticalLevel() != LEVEL_ENTITY) state = getItemTerritory(GetItemParent(parent));
    return state && entityId(state->getOwner()) == entityId(p->getOwner());
}

// States with provinces of their own, then dependent states, then peoples; under
// a state its dioceses, then its own provinces, then the provinces it holds.
int PoliticalEntityTree::OnCompareItems(wxTreeItemId const& a, wxTreeItemId const& b) {
    PoliticalTerritory const* ta = getItemTerritory(a);
    PoliticalTerritory const* tb = getItemTerritory(b);
    // Items without a territory sort after those with one; two such items are equal.
    if (!ta || !tb) return ta ? 1 : (tb ? -1 : 0);
    int const la = ta->getPoliticalLevel();
    int const lb = tb->getPoliticalLevel();
    switch (la) {
    case LEVEL_ENTITY: {
        // Among the four known levels, each case returns the opposite sign of its mirror: entity
        // against people gives -1, and people against entity gives 1.
        if (lb != LEVEL_ENTITY) return -1;
        bool const sa = static_cast<EntityTerritory const*>(ta)->containsSubTerritories();
        bool const sb = static_cast<EntityTerritory const*>(tb)->containsSubTerritories();
        if (sa != sb) return sa ? -1 : 1;
        return compareNames(ta, tb);
    }
    case LEVEL_PROVINCE: {
        if (lb != LEVEL_PROVINCE) return 1;
        // Within a state, provinces listed under their owner come before those it holds, as
        // listedAtOwner decides.
        bool const ownA = listedAtOwner(a);
        bool const ownB = listedAtOwner(b);
        if (ownA != ownB) return ownA ? -1 : 1;
        return compareNames(ta, tb);
    }
    case LEVEL_DIOCESE:
        if (lb == LEVEL_PROVINCE) return -1;
        if (lb == LEVEL_DIOCESE) return compareNames(ta, tb);
        return 1;
    case LEVEL_PEOPLE:
        if (lb == LEVEL_ENTITY) return 1;
        if (lb == LEVEL_PEOPLE) return compareNames(ta, tb);
        return -1;
    default: return compareNames(ta, tb);
    }
}
