#pragma once

#include <string>

// Orders keys longest first; keys of equal length in descending byte order.
struct StringLenComparator {
    bool operator()(std::string const& a, std::string const& b) const {
        if (a.size() != b.size()) return a.size() > b.size();
        return b < a;
    }
};
