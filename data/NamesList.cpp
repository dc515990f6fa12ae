/*
 * Gathers the names met in a visitor walk into nameEntries, recording the bearer of each name text
 * and the form it bears it in. buildTree then lays the collected names out as the first level of a
 * wxTreeCtrl. The list deletes the GeneralName objects of nameEntries when it is destroyed, while
 * the tree items only point at them. A tree built from a list must therefore not be used after
 * that list is gone.
 */
#include "data/NamesList.h"

#include <wx/intl.h>
#include <wx/treectrl.h>

#include "core/Texts.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/LongName.h"
#include "data/NameTreeItem.h"
#include "data/PeopleTerritory.h"
#include "data/ProvinceTerritory.h"
#include "data/YearCity.h"

NamesList::~NamesList() {
    for (auto& entry : nameEntries) delete entry.second;
}

void NamesList::visitProvinceTerritory(ProvinceTerritory const& territory) {
    visitPoliticalTerritory(territory);
}

void NamesList::visitDioceseTerritory(DioceseTerritory const& territory) {
    visitPoliticalTerritory(territory);
}

void NamesList::visitEntityTerritory(DefinedEntityTerritory const& territory) {
    visitPoliticalTerritory(territory);
}

void NamesList::visitPeopleTerritory(PeopleTerritory const& territory) {
    visitPoliticalTerritory(territory);
}

void NamesList::visitYearCity(YearCity const& city) {
    // A year city contributes only its default short name, recorded as NAME_TYPE_SHORT.
    if (ShortName* name = city.getDefaultName()) {
        addPoliticalObjectName(nameEntries, *name->getName(), &city, nullptr, NAME_TYPE_SHORT);
    }
}

void NamesList::visitPoliticalTerritory(PoliticalTerritory const& territory) {
    // A territory without a default name contributes nothing.
    if (!territory.hasDefaultName()) return;
    LongName* name = territory.getDefaultName();
    NameText const& shortText = *name->getShortName()->getName();
    addPoliticalObjectName(nameEntries, shortText, &territory, nullptr, NAME_TYPE_SHORT);
    // The long form is added only when its text differs from the short form. When the two texts
    // are identical, only the short entry is recorded.
    if (territory.hasDefaultLongName() && name->getName()->text != shortText.text) {
        addPoliticalObjectName(nameEntries, *name->getName(), &territory, nullptr, NAME_TYPE_LONG);
    }
    for (const NameText* variant : name->getVariants()) {
        // Variants whose text equals the short form are skipped, so that text keeps only its
        // short-form entry for this territory.
        if (variant->text != shortText.text) {
            addPoliticalObjectName(nameEntries, *variant, &territory, nullptr, NAME_TYPE_VARIANT);
        }
    }
}

void NamesList::buildTree(wxTreeCtrl& tree) {
    wxTreeItemId root = tree.AddRoot(wxGetTranslation("Names"));
    for (auto& entry : nameEntries) {
        // The label is the proper-noun part. The item's data holds the GeneralName and no bearer.
        wxTreeItemId item = tree.AppendItem(root, wxString::FromUTF8(entry.second->getNameText()->properNounPart),
                                            -1, -1, new NameTreeItem(entry.second, nullptr));
        // Each name item is flagged as having children even though none are appended here, so it
        // shows an expander at once.
        tree.SetItemHasChildren(item, true);
        tree.SortChildren(item);
    }
    tree.SortChildren(root);
}

// A city bearing its short name is labelled by its description alone. Every other bearer gets ", "
// and the text of its form, and the unknown text for any other form.
wxString getDescription(std::pair<const PoliticalObject*, OrvantisNameType> const& bearer) {
    std::string description = bearer.first->getDescription();
    if (bearer.first->getType() == POLITICAL_OBJECT_CITY && bearer.second == NAME_TYPE_SHORT) {
        return wxString::FromUTF8(description);
    }
    std::string const* typeText = &UNKNOWN_TEXT;
    if (bearer.second == NAME_TYPE_SHORT) typeText = &SHORT_FORM_TEXT;
    if (bearer.second == NAME_TYPE_LONG) typeText = &LONG_FORM_TEXT;
    if (bearer.second == NAME_TYPE_VARIANT) typeText = &VARIANT_TEXT;
    return wxString::FromUTF8(description + ", " + *typeText);
}
