/*
 * Matches a search key against the short form first, then against the long name's own text or its
 * variants.
 */
#include "data/LongName.h"

const NameText* LongName::compareToSimpleName(std::string& searchKey) const {
    if (shortName) {
        // A null short form goes straight to the own text.
        if (const NameText* found = shortName->compareToSimpleName(searchKey)) return found;
    }
    return matchSimple(searchKey);
}

const NameText* LongName::compareToVariants(std::string& searchKey) const {
    if (shortName) {
        if (const NameText* found = shortName->compareToVariants(searchKey)) return found;
    }
    return matchVariants(searchKey);
}
