/*
 * Builds the name and area texts of the selection description as plain UTF-8 strings: complete
 * names are assembled in a string stream, and areas are converted to square kilometres, rounded
 * and grouped.
 */
#include "panels/SelectionTexts.h"

#include <cmath>

#include "core/NumberTexts.h"
#include "data/Constants.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/ShortName.h"

void putCompleteNameInStream(std::stringstream& stream, LongName const& name) {
    stream << name.getName()->text << " (";
    if (ShortName const* shortName = name.getShortName()) {
        stream << shortName->getName()->text;
    } else {
        stream << NULL_NAME_TEXT.utf8_string();
    }
    stream << ")";
}

std::string completeNameText(LongName const* name) {
    if (name == nullptr) {
        return NULL_NAME_TEXT.utf8_string();
    }
    std::stringstream stream;
    putCompleteNameInStream(stream, *name);
    return stream.str();
}

std::string approximateAreaValue(double squareMetres) {
    double squareKilometres = squareMetres / 1000000.0;
    // The negated comparison also rejects NaN, which fails every comparison, and zero or negative
    // areas; isfinite rejects infinities.
    if (!(squareKilometres > 0) || !std::isfinite(squareKilometres)) {
        return std::string();
    }
    // For 1'234'567'890 m²: 1234.56789 km², rounded to 1230, printed as "1230" and grouped as
    // "1'230".
    double rounded = roundToSignificantDigits(squareKilometres, 3);
    return addThousandsSeparators(wxString::Format("%.0f", rounded), "'").utf8_string();
}
