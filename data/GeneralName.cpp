/*
 * Builds the names tree: each entry owns its children, which are keyed by display text, and
 * collects the objects that bear it.
 */
#include "data/GeneralName.h"

#include "data/NameText.h"

GeneralName::GeneralName(const NameText* nameText, GeneralName* parentName)
    : nameText(nameText), parentName(parentName) {}

GeneralName::~GeneralName() {
    for (auto& child : childNames) delete child.second;
}

void GeneralName::addChildren(NameText const& text, const PoliticalObject* object, OrvantisNameType type) {
    addPoliticalObjectName(childNames, text, object, this, type);
}

GeneralName* addPoliticalObjectName(GeneralName::Entries& entries, NameText const& text,
                                    const PoliticalObject* object, GeneralName* parent, OrvantisNameType type) {
    // operator[] inserts a null slot for a new text, so there is one entry per text; a second
    // bearer of the same text is appended to the existing entry.
    GeneralName*& entry = entries[text.text];
    if (!entry) entry = new GeneralName(&text, parent);
    entry->addBearer(object, type);
    return entry;
}
