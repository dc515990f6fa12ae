/*
 * Keeps a static table of name texts shared by all names and matches search keys by
 * case-insensitive prefix. A name stores only an index into the table; lookups outside it, or
 * before setNames, yield a shared empty text. Also joins variants and splits long texts onto two
 * lines.
 */
#include "data/Name.h"

#include <cmath>

NameText* Name::names = nullptr;
int Name::namesCount = 0;

namespace {
const NameText EMPTY_NAME_TEXT;
}

void Name::setNames(NameText* table, int count) {
    names = table;
    // A null table forces the count to zero, so every index then falls back to the empty text.
    namesCount = table ? count : 0;
}

Name::Name(int textIndex, Language language) : textIndex(textIndex), language(language) {}

const NameText* Name::getNameText(int index) {
    if (!names || !isValidTextIndex(index)) {
        return &EMPTY_NAME_TEXT;
    }
    return &names[index];
}

const NameText* Name::getName() const {
    return getNameText(textIndex);
}

bool cmpChar(char a, char b) {
    // Only ASCII A–Z is folded; any other byte must match exactly.
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return fold(a) == fold(b);
}

bool Name::findTextInName(std::string const& text, std::string& search) {
    // Prefix test: "par" matches "Paris", an empty search matches any text, and a search longer
    // than the text never matches.
    if (search.size() > text.size()) return false;
    for (size_t i = 0; i < search.size(); ++i) {
        if (!cmpChar(text[i], search[i])) return false;
    }
    return true;
}

const NameText* Name::matchSimple(std::string& searchKey) const {
    const NameText* own = getName();
    // An empty own key never matches, even an empty search.
    if (!own->searchKey.empty() && findTextInName(own->searchKey, searchKey)) {
        return own;
    }
    return nullptr;
}

const NameText* Name::matchVariants(std::string& searchKey) const {
    // The first matching variant in stored order wins.
    for (const NameText* variant : variants) {
        if (findTextInName(variant->searchKey, searchKey)) {
            return variant;
        }
    }
    return nullptr;
}

const NameText* Name::compareToSimpleName(std::string& searchKey) const {
    return matchSimple(searchKey);
}

const NameText* Name::compareToVariants(std::string& searchKey) const {
    return matchVariants(searchKey);
}

std::string Name::getVariantsText() const {
    std::string joined;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += variants[i]->text;
    }
    return joined;
}

std::string* Name::createWellSizedMultineText(std::string const& text) {
    const size_t length = text.size();
    // Texts under 8 characters stay on one line.
    if (length < 8) return nullptr;
    double best = 1.0;
    size_t breakAt = std::string::npos;
    for (size_t p = 0; p < length; ++p) {
        if (text[p] != ' ' && text[p] != '-') continue;
        // Distance from the middle as a fraction of the length. In "North Sea Coast" (15
        // characters) the spaces at 5 and 9 give 0.167 and 0.1, so 9 is chosen.
        double distance = std::fabs(0.5 - static_cast<double>(p) / static_cast<double>(length));
        if (distance < best) {
            best = distance;
            breakAt = p;
        }
    }
    // Breaks 25% or more from the middle are refused; the caller owns the returned string.
    if (breakAt == std::string::npos || best >= 0.25) return nullptr;
    std::string* result = new std::string(text.substr(0, breakAt));
    // A hyphen stays at the end of the first line, while a space is dropped.
    if (text[breakAt] == '-') *result += '-';
    *result += '\n';
    *result += text.substr(breakAt + 1);
    return result;
}
