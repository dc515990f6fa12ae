#pragma once

#include <string>

#include <wx/treebase.h>

class GeneralName;
class PoliticalObject;

// The data of an item of the names tree: a name (generalName) or one of its bearers.
class NameTreeItem : public wxTreeItemData {
public:
    NameTreeItem(GeneralName* generalName, const PoliticalObject* bearerObject)
        : generalName(generalName), bearerObject(bearerObject), bearersAdded(false) {}

    // Names before bearers; names by key bytes, bearers by description bytes.
    int compare(NameTreeItem const& other) const;
    // Whether a name item's key begins with key; false for a bearer item.
    bool startsWith(std::string const& key) const;

    GeneralName* generalName;
    const PoliticalObject* bearerObject;
    bool bearersAdded;
};
