/*
 * Rounding helpers, and a formatter that groups the digits of a number's text. None of them keeps
 * any state.
 */
#include "core/NumberTexts.h"

#include <cmath>
#include <limits>

double roundToSignificantDigits(double x, int n) {
    if (x == 0) {
        return 0;
    }
    // NaN fails every comparison, so NaN and negative x both end here; zero was returned first
    // because log10(0) is minus infinity.
    if (!(x > 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // p is the power of ten just above x. For x = 0.04567 and n = 2, p = 0.1, 100 * 0.04567 / 0.1
    // = 45.67 rounds to 46, and 0.1 / 100 * 46 gives 0.046.
    double p = std::pow(10.0, std::floor(std::log10(x)) + 1);
    double scale = std::pow(10.0, n);
    return p / scale * std::floor(scale * x / p + 0.5);
}

double roundToClosestInt(double x) {
    return std::floor(x + 0.5);
}

wxString addThousandsSeparators(wxString const& text, wxString const& separator) {
    size_t point = text.find('.');
    wxString integerPart = point == wxString::npos ? text : text.substr(0, point);
    wxString rest = point == wxString::npos ? wxString() : text.substr(point);
    wxString result;
    size_t length = integerPart.length();
    // Seven digits give a first group of 1, so "1234567" splits as "1", "234", "567"; an empty
    // integer part skips the loop and ".5" comes back as ".5".
    size_t firstGroup = length % 3 == 0 ? 3 : length % 3;
    for (size_t start = 0; start < length;) {
        size_t count = start == 0 ? firstGroup : 3;
        if (start > 0) {
            result += separator;
        }
        result += integerPart.substr(start, count);
        start += count;
    }
    return result + rest;
}
