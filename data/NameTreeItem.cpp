/*
 * Orders the items of the names tree and tests name items against a typed key. Name items sort
 * before bearer items. Names are compared by the bytes of their search keys, and bearers by the
 * bytes of their descriptions.
 */
#include "data/NameTreeItem.h"

#include <algorithm>
#include <cstring>

#include "data/GeneralName.h"
#include "data/NameText.h"
#include "data/PoliticalObject.h"

namespace {
// Byte comparison with unsigned bytes (memcmp's order); a prefix sorts first.
// Sorting 100,000 names calls it some two million times.
int compareBytes(std::string const& a, std::string const& b) {
    // memcmp compares the bytes as unsigned values. With n equal to 0 the call is skipped. Example
    // "ab" against "abc": the first two bytes are equal, and the shorter string sorts first with
    // -1.
    size_t n = std::min(a.size(), b.size());
    if (int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n)) return order < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}
}  // namespace

int NameTreeItem::compare(NameTreeItem const& other) const {
    if (generalName && !other.generalName) return -1;
    if (!generalName && other.generalName) return 1;
    if (generalName) {
        // Both items are name items here, so both have a generalName.
        return compareBytes(generalName->getNameText()->searchKey, other.generalName->getNameText()->searchKey);
    }
    // A bearer item without an object compares as an empty description and sorts before any
    // non-empty one.
    std::string mine = bearerObject ? bearerObject->getDescription() : std::string();
    std::string theirs = other.bearerObject ? other.bearerObject->getDescription() : std::string();
    return compareBytes(mine, theirs);
}

bool NameTreeItem::startsWith(std::string const& key) const {
    return generalName && generalName->getNameText()->startsWith(key, true);
}
