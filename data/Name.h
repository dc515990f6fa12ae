#pragma once

#include <string>
#include <vector>

#include "data/Language.h"
#include "data/NameText.h"

// A name: an index into the table of name texts, its variants and its language.
class Name {
public:
    // The table of every name text, indexed by name text id; entry 0 is empty.
    static NameText* names;
    // Number of entries of names (rows + 1); indexes outside it give the empty entry.
    static int namesCount;
    // Publishes a table read from the database (the caller keeps owning it).
    static void setNames(NameText* table, int count);

    Name(int textIndex, Language language);
    virtual ~Name() = default;

    // The text entry of this name; the empty entry for an index outside the table.
    const NameText* getName() const;
    int getTextIndex() const { return textIndex; }
    Language getLanguage() const { return language; }
    std::vector<const NameText*> const& getVariants() const { return variants; }
    void addVariant(const NameText* variant) { variants.push_back(variant); }

    // The own entry when its key begins with searchKey; else null.
    virtual const NameText* compareToSimpleName(std::string& searchKey) const;
    // The first variant whose key begins with searchKey; else null.
    virtual const NameText* compareToVariants(std::string& searchKey) const;

    // The variant texts joined by ", ".
    std::string getVariantsText() const;

    // A text begins with search, ASCII case folded (cmpChar).
    static bool findTextInName(std::string const& text, std::string& search);

    // Two-line form of a label text, owned by the caller; null when not to be split.
    static std::string* createWellSizedMultineText(std::string const& text);

    // Entry i of the table, or the empty entry when i lies outside it.
    static const NameText* getNameText(int index);
    static bool isValidTextIndex(int index) { return index >= 0 && index < namesCount; }

protected:
    const NameText* matchSimple(std::string& searchKey) const;
    const NameText* matchVariants(std::string& searchKey) const;

private:
    int textIndex;
    std::vector<const NameText*> variants;
    Language language;
};

// Two bytes equal with ASCII letters folded to one case; every other byte must match.
bool cmpChar(char a, char b);
