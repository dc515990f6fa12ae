/*
 * Turns one year's political data into entity tree items through the visitor calls; only state and
 * people visits add items, and the other kinds are ignored. A state gets a bold root item, and
 * when it lists more than one province it also gets children for its dioceses and provinces. Each
 * item's icon is looked up in the tree by a pair of entity ids. A people gets a single starred
 * root item. Item texts join the short name with the long name or, in dependencies mode, with the
 * owner or holder, and each filled item's children are sorted by the tree's comparison.
 */
#include "panels/TerritoryAppenderVisitor.h"

#include <map>

#include <wx/intl.h>

#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"
#include "data/ProvinceTerritory.h"
#include "data/ShortName.h"
#include "panels/InfoPane.h"
#include "panels/PoliticalEntityTree.h"
#include "panels/PoliticalTerritoryTreeItem.h"

namespace {

// Stands for a missing entity, and serves as the second icon key when an item has no holder. A key
// pair without an icon leaves the item without one.
const int NO_ENTITY = -1;
// The second icon key of a people's item, kept distinct from NO_ENTITY.
const int DASHED_ICON = -3;

int entityId(PoliticalEntity const* e) { return e ? static_cast<int>(e->getEntityId()) : NO_ENTITY; }

// The short name of an entity's main territory of a year.
wxString entityShortName(PoliticalEntity const* entity, int year) {
    return TerritoryAppenderVisitor::getShortName(entity ? entity->getMainTerritory(year) : nullptr);
}

}  // namespace

TerritoryAppenderVisitor::TerritoryAppenderVisitor(wxTreeItemId root, PoliticalEntityTree* tree,
                                                   bool dependenciesMode)
    : root(root), tree(tree), dependenciesMode(dependenciesMode) {}

// Each link of the name chain may be missing; the first gap gives the null-name text.
wxString TerritoryAppenderVisitor::getShortName(PoliticalTerritory const* t) {
    LongName const* name = t ? t->getDefaultName() : nullptr;
    ShortName const* shortForm = name ? name->getShortName() : nullptr;
    NameText const* text = shortForm ? shortForm->getName() : nullptr;
    return text ? wxString::FromUTF8(text->text) : NULL_NAME_TEXT;
}

wxString TerritoryAppenderVisitor::getTerritoryName(PoliticalTerritory const& t, EntityTerritory const& w) const {
    wxString text = getShortName(&t);
    if (t.getPoliticalLevel() == LEVEL_ENTITY) {
        if (t.hasDefaultLongName()) text << wxT(", ") << wxString::FromUTF8(t.getDefaultTransformedLongName());
    } else if (t.getPoliticalLevel() == LEVEL_PROVINCE && dependenciesMode) {
        auto const& p = static_cast<ProvinceTerritory const&>(t);
        PoliticalEntity const* holder = p.getHolder();
        // Example: province P is owned by A and held by B. Listed under B's state, whose main
        // territory of the year is w, it reads "P, depends on A". Listed under A's state, it reads
        // "P, belongs to B".
        if (holder) {
            // Message ids are joined, never used as formats.
            if (holder->getMainTerritory(p.getYear()) == &w) {
                text << wxT(", ") << _("depends on") << wxT(" ") << entityShortName(p.getOwner(), p.getYear());
            } else {
                text << wxT(", ") << _("belongs to") << wxT(" ") << entityShortName(holder, p.getYear());
            }
        }
    }
    return text;
}

wxTreeItemId TerritoryAppenderVisitor::append(wxTreeItemId const& parent, wxString const& text, int image,
                                              PoliticalTerritory const* territory, LabelsLayer style, bool bold) {
    // The tree takes ownership of the item data and deletes it with the item; the territory inside
    // it stays borrowed.
    wxTreeItemId item = tree->AppendItem(parent, text, image, -1, new PoliticalTerritoryTreeItem(territory));
    tree->SetItemFont(item, InfoPane::GET_LABEL_WX_FONT(style));
    if (bold) tree->SetItemBold(item, true);
    tree->SetItemTextColour(item, InfoPane::GET_LABEL_WX_COLOR(style));
    return item;
}

void TerritoryAppenderVisitor::visitEntityTerritory(DefinedEntityTerritory const& state) {
    auto const& dioceses = state.getDioceses();
    auto const& provinces = state.getProvinces();
    auto const& heldProvinces = state.getHoldedProvinces();
    // Held provinces count even outside dependencies mode, where they are not listed. With one
    // province in total, only the state item is added.
    bool const severalProvinces = provinces.size() + heldProvinces.size() > 1;
    int const owner = entityId(state.getOwner());

    wxTreeItemId stateItem;
    // A state without provinces of its own has only held ones. It is listed in dependencies mode
    // only, stands for its held territory, and takes its icon from the sovereign and owner pair.
    if (provinces.empty()) {
        if (!dependenciesMode) return;
        int const image = tree->getImageIndex(entityId(state.getUniqueSovereign()), owner);
        stateItem = append(root, getTerritoryName(state, state), image, state.getHoldedTerritory(), LABELS_HCOUNTRIES,
                           true);
    } else {
        stateItem = append(root, getTerritoryName(state, state), tree->getImageIndex(owner, NO_ENTITY), &state,
                           LABELS_SCOUNTRIES, true);
    }
    if (!severalProvinces) return;

    std::map<DioceseTerritory const*, wxTreeItemId> dioceseItems;
    for (DioceseTerritory const* d : dioceses) {
        // Outside dependencies mode a held diocese gets no item, so the provinces under it find no
        // parent and are left out.
        if (!d || (d->isHolded() && !dependenciesMode)) continue;
        dioceseItems[d] = append(stateItem, getTerritoryName(*d, state),
                                 tree->getImageIndex(entityId(d->getOwner()), NO_ENTITY), d, LABELS_DIOCESES, true);
    }
    // A province goes under its diocese's item, or under the state when it has no
    // diocese; a diocese without an item leaves the province out.
    auto parentItem = [&](DioceseTerritory const* diocese) {
        if (!diocese) return stateItem;
        auto found = dioceseItems.find(diocese);
        return found == dioceseItems.end() ? wxTreeItemId() : found->second;
    };
    for (ProvinceTerritory const* p : provinces) {
        if (!p) continue;
        wxTreeItemId parent = parentItem(p->getParentDiocese());
        if (!parent.IsOk()) continue;
        // Outside dependencies mode the holder is ignored, so a held province uses the same
        // (owner, NO_ENTITY) icon as an unheld one.
        int const holder = dependenciesMode && p->getHolder() ? entityId(p->getHolder()) : NO_ENTITY;
        append(parent, getTerritoryName(*p, state), tree->getImageIndex(entityId(p->getOwner()), holder), p,
               LABELS_PROVINCES, false);
    }
    if (dependenciesMode) {
        for (ProvinceTerritory const* p : heldProvinces) {
            if (!p) continue;
            // A held province hangs under the holder's diocese, not under the owner's.
            wxTreeItemId parent = parentItem(p->getParentHolderDiocese());
            if (!parent.IsOk()) continue;
            append(parent, getTerritoryName(*p, state),
                   tree->getImageIndex(entityId(p->getOwner()), entityId(p->getHolder())), p, LABELS_PROVINCES, false);
        }
    }
    // Sorting runs only after all children are in; the diocese items are themselves sorted among
    // the state's children.
    for (auto const& entry : dioceseItems) tree->SortChildren(entry.second);
    tree->SortChildren(stateItem);
}

void TerritoryAppenderVisitor::visitPeopleTerritory(PeopleTerritory const& people) {
    // The star marks a people in its text. A people item gets no children and is not sorted here;
    // its icon is keyed by owner and DASHED_ICON.
    append(root, wxT("*") + getTerritoryName(people, people), tree->getImageIndex(entityId(people.getOwner()), DASHED_ICON),
           &people, LABELS_PEOPLES, true);
}
