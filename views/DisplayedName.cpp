/*
 * Sizes one label for one zoom (upp) and one font size mode. The base font size and the pixel
 * dimension come from the label at upp, then both are scaled by the mode's entry in
 * FONT_SIZE_MODE_SCALE_FACTOR.
 */
#include "views/DisplayedName.h"

#include "render/StyleTables.h"
#include "views/Label.h"

namespace {

float factorOf(FontSizeMode mode) {
    // A mode outside 0 to 2 falls back to medium, so the table index stays within 0 to 2.
    int m = (mode < 0 || mode > 2) ? FONT_SIZE_MEDIUM : mode;
    return FONT_SIZE_MODE_SCALE_FACTOR[m];
}

}  // namespace

DisplayedName::DisplayedName(double sizedUpp, FontSizeMode mode, Label const& shown)
    : label(&shown), upp(sizedUpp), fontSizeMode(mode), fontSize(0), baseFontSize(0), dimension(0.0, 0.0) {
    updateDimensions();
}

DisplayedName::DisplayedName(double sizedUpp, FontSizeMode mode, Label const& shown, int size, int baseSize)
    : label(&shown), upp(sizedUpp), fontSizeMode(mode), fontSize(size), baseFontSize(baseSize),
      dimension(0.0, 0.0) {}

geos::geom::Geometry const* DisplayedName::getGeosGeometry() const {
    return label->getLabelizedGeometry();
}

int DisplayedName::scaledFontSize(int base, FontSizeMode mode) {
    // Truncates toward zero: with a factor of 1.5, base 11 gives 16.5, so the size is 16.
    return int(float(base) * factorOf(mode));
}

void DisplayedName::updateDimensions() {
    // The base size must be set first, because fontSize is derived from it.
    baseFontSize = label->getFontSize(upp);
    fontSize = scaledFontSize(baseFontSize, fontSizeMode);
    recomputeDimensions();
}

void DisplayedName::recomputeDimensions() {
    std::pair<double, double> size = label->getSize(upp);
    // Same factor as the font, but kept in double precision, so the dimension is not truncated.
    double factor = double(factorOf(fontSizeMode));
    dimension = std::make_pair(size.first * factor, size.second * factor);
}
