#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/Language.h"

class NameText;
class PoliticalObject;

// One entry of the names list: a display text and every object bearing it, by role.
class GeneralName {
public:
    typedef std::pair<const PoliticalObject*, OrvantisNameType> Bearer;
    typedef std::map<std::string, GeneralName*> Entries;

    GeneralName(const NameText* nameText, GeneralName* parentName);
    ~GeneralName();
    GeneralName(GeneralName const&) = delete;
    GeneralName& operator=(GeneralName const&) = delete;

    void addChildren(NameText const& text, const PoliticalObject* object, OrvantisNameType type);

    const NameText* getNameText() const { return nameText; }
    GeneralName* getParentName() const { return parentName; }
    std::vector<Bearer> const& getBearers() const { return bearers; }
    Entries const& getChildNames() const { return childNames; }
    void addBearer(const PoliticalObject* object, OrvantisNameType type) { bearers.emplace_back(object, type); }

private:
    const NameText* nameText;
    GeneralName* parentName;
    std::vector<Bearer> bearers;
    Entries childNames;
};

// Finds or creates the entry of text's display text in entries, then adds the bearer.
GeneralName* addPoliticalObjectName(GeneralName::Entries& entries, NameText const& text,
                                    const PoliticalObject* object, GeneralName* parent, OrvantisNameType type);
