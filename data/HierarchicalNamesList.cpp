/*
 * Files each named territory under the entry of its short name, with its long form and variants as
 * children, then turns the entries into a wxWidgets tree.
 */
#include "data/HierarchicalNamesList.h"

#include <wx/intl.h>
#include <wx/treectrl.h>

#include "data/LongName.h"
#include "data/NameTreeItem.h"
#include "data/PoliticalTerritory.h"

void HierarchicalNamesList::visitPoliticalTerritory(PoliticalTerritory const& territory) {
    // Territories without a default name are left out of the list.
    if (!territory.hasDefaultName()) return;
    LongName* name = territory.getDefaultName();
    GeneralName* entry =
        addPoliticalObjectName(nameEntries, *name->getShortName()->getName(), &territory, nullptr, NAME_TYPE_SHORT);
    if (territory.hasDefaultLongName()) entry->addChildren(*name->getName(), &territory, NAME_TYPE_LONG);
    for (const NameText* variant : name->getVariants()) entry->addChildren(*variant, &territory, NAME_TYPE_VARIANT);
}

void HierarchicalNamesList::buildTree(wxTreeCtrl& tree) {
    wxTreeItemId root = tree.AddRoot(wxGetTranslation("Names"));
    for (auto& entry : nameEntries) {
        // Top items show short forms and their children show long forms and variants; only child
        // entries get bearer leaves.
        wxTreeItemId item = tree.AppendItem(root, wxString::FromUTF8(entry.second->getNameText()->properNounPart),
                                            -1, -1, new NameTreeItem(entry.second, nullptr));
        for (auto& child : entry.second->getChildNames()) {
            wxTreeItemId childItem = tree.AppendItem(
                item, wxString::FromUTF8(child.second->getNameText()->properNounPart), -1, -1,
                new NameTreeItem(child.second, nullptr));
            for (auto const& bearer : child.second->getBearers()) {
                tree.AppendItem(childItem, getDescription(bearer), -1, -1, new NameTreeItem(nullptr, bearer.first));
            }
        }
        // Children are sorted entry by entry, then the top level is sorted once at the end.
        tree.SortChildren(item);
    }
    tree.SortChildren(root);
}
