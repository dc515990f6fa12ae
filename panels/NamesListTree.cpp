/*
 * Fills a tree control once from a NamesList, caches the top-level name items for fast prefix
 * search, and expands each name lazily into its bearers. Sorting through OnCompareItems orders
 * names by key, then by proper-noun text. Activating a bearer line passes its object to a
 * NamesListController, which moves the map; selection changes do nothing.
 */
#include "panels/NamesListTree.h"

#include "data/GeneralName.h"
#include "data/NameNormalizer.h"
#include "data/NameText.h"
#include "data/NameTreeItem.h"
#include "data/NamesList.h"
#include "render/MapModel.h"

wxBEGIN_EVENT_TABLE(NamesListTree, wxTreeCtrl)
    EVT_TREE_SEL_CHANGED(ORVANTIS_NAMES_LIST_TREE_ID, NamesListTree::onSelect)
    EVT_TREE_ITEM_ACTIVATED(ORVANTIS_NAMES_LIST_TREE_ID, NamesListTree::onActivateItem)
    EVT_TREE_ITEM_EXPANDING(ORVANTIS_NAMES_LIST_TREE_ID, NamesListTree::onExpandItem)
wxEND_EVENT_TABLE()

NamesListTree::NamesListTree(wxWindow* parent, wxPoint const& pos, wxSize const& size, MapModel& model,
                             NamesList& names)
    : wxTreeCtrl(parent, ORVANTIS_NAMES_LIST_TREE_ID, pos, size,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT, wxDefaultValidator, "treeCtrl"),
      model(model), controller(model) {
    observe(model);
    // Freezing the control while buildTree adds every name keeps it from redrawing after each
    // item.
    Freeze();
    names.buildTree(*this);
    Thaw();
    wxTreeItemId root = GetRootItem();
    if (root.IsOk()) {
        // The cache copies the root's children once, in the order the control holds them after
        // buildTree, and is never refreshed.
        topItems.reserve(GetChildrenCount(root, false));
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = GetFirstChild(root, cookie); item.IsOk(); item = GetNextChild(root, cookie)) {
            topItems.push_back({item, static_cast<NameTreeItem const*>(GetItemData(item))});
        }
    }
}

NamesListTree::~NamesListTree() {
    // Items are removed under Freeze so the control does not redraw as each one goes; the control
    // deletes each item's data with it.
    Freeze();
    DeleteAllItems();
    Thaw();
}

int NamesListTree::OnCompareItems(wxTreeItemId const& a, wxTreeItemId const& b) {
    auto first = static_cast<NameTreeItem const*>(GetItemData(a));
    auto second = static_cast<NameTreeItem const*>(GetItemData(b));
    // An item without data falls back to the base comparison by label.
    if (!first || !second) return wxTreeCtrl::OnCompareItems(a, b);
    int order = first->compare(*second);
    // Names whose keys are equal (they differ in accents or case only) in the
    // order of their texts, so that the order never depends on the sort.
    if (order == 0 && first->generalName && second->generalName) {
        order = first->generalName->getNameText()->properNounPart.compare(
            second->generalName->getNameText()->properNounPart);
    }
    return order;
}

void NamesListTree::selectFirstStartingWith(wxString const& text) {
    std::string key = NameNormalizer::GetNameNormalizer()->normalize(text.ToStdString(wxConvUTF8));
    if (topItems.empty()) return;
    if (key.empty()) {
        SelectItem(topItems.front().id);
        return;
    }
    // Narrow one byte of the key at a time from the name matched last: names
    // are sorted by key, so a name that starts with neither the longer nor the
    // last matched prefix means no later name can match.
    size_t current = 0;
    std::string matched;
    // Example with names "aa", "ab", "b" and key "ac": prefix "a" stops at "aa". For "ac" the scan
    // passes "aa" and "ab", which still start with "a", then reaches "b", which does not, and
    // returns with the selection unchanged. Key "ab" would stop at "ab" and select it.
    for (size_t length = 1; length <= key.size(); ++length) {
        std::string prefix = key.substr(0, length);
        for (;; ++current) {
            // Running off the end means no name starts with the prefix, so the selection stays.
            if (current == topItems.size()) return;
            NameTreeItem const* data = topItems[current].data;
            if (data && data->startsWith(prefix)) break;
            if (!matched.empty() && !(data && data->startsWith(matched))) return;
        }
        matched = prefix;
    }
    SelectItem(topItems[current].id);
}

void NamesListTree::onSelect(wxTreeEvent&) {}

void NamesListTree::onActivateItem(wxTreeEvent& event) {
    wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) return;
    auto data = static_cast<NameTreeItem const*>(GetItemData(item));
    // Only bearer lines carry a bearerObject; activating a name line itself does nothing here.
    if (data && data->bearerObject) controller.select(data->bearerObject);
}

void NamesListTree::onExpandItem(wxTreeEvent& event) {
    wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) return;
    auto data = static_cast<NameTreeItem*>(GetItemData(item));
    // bearersAdded keeps a second expansion from appending the bearers again.
    if (!data || !data->generalName || data->bearersAdded) return;
    for (auto const& bearer : data->generalName->getBearers()) {
        // Each bearer becomes a child without icons; the control owns the new NameTreeItem.
        AppendItem(item, getDescription(bearer), -1, -1, new NameTreeItem(nullptr, bearer.first));
    }
    data->bearersAdded = true;
}
