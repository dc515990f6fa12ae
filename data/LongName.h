#pragma once

#include "data/Name.h"
#include "data/ShortName.h"

// The long form of a territory name with its short form (not owned).
class LongName : public Name {
public:
    LongName(int textIndex, Language language, ShortName* shortName)
        : Name(textIndex, language), shortName(shortName) {}

    ShortName* getShortName() const { return shortName; }

    // A match on the short form is reported with the short form's entry.
    const NameText* compareToSimpleName(std::string& searchKey) const override;
    const NameText* compareToVariants(std::string& searchKey) const override;

private:
    ShortName* shortName;
};
