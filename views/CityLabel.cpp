/*
 * Labels one city in one century, reading text, geometry and importance from the borrowed YearCity
 * on each call. Importance is clamped to one of five size indices, which
 * CITY_GENERAL_SIZE_FROM_SIZE_INDEX maps to a general size. That size chooses both the label layer
 * and the layer of the labelized feature. Text and variants come from the default short name, with
 * a shared empty string when there is none.
 */
#include "views/CityLabel.h"

#include <ostream>

#include "core/Texts.h"
#include "data/City.h"
#include "data/Constants.h"
#include "data/NameText.h"
#include "data/ShortName.h"
#include "data/YearCity.h"
#include "render/StyleTables.h"
#include "views/LabelRecordTails.h"

namespace {

// The function-local static lets getText and getVariantText return a reference that stays valid
// after the call.
std::string const& emptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

CityLabel::CityLabel(YearCity const* city, FtFontType labelFont, OrvantisRGBColor labelColor, LabelsLayer labelLayer)
    : Label(city->getCity()->getId(), labelFont, labelColor, labelLayer), yearCity(city) {}

int CityLabel::generalSizeOf(int importance) {
    // Importance 0 or below gives index 0, 1 to 5 give importance - 1, and above 5 gives 4; for
    // example 3 gives 2 and 9 gives 4.
    int index = importance <= 0 ? 0 : importance > 5 ? 4 : importance - 1;
    return CITY_GENERAL_SIZE_FROM_SIZE_INDEX[index];
}

LabelsLayer CityLabel::layerOf(int importance) {
    // Any general size other than 0 or 1 counts as big.
    switch (generalSizeOf(importance)) {
    case 0:
        return LABELS_SCITIES;
    case 1:
        return LABELS_MCITIES;
    default:
        return LABELS_BCITIES;
    }
}

int CityLabel::getFontSize(double upp) const {
    return LABEL_FONT_SIZE(getLayer(), upp);
}

geos::geom::Geometry const* CityLabel::getLabelizedGeometry() const {
    return yearCity->getCity()->getGeometry();
}

std::string const& CityLabel::getText(double) const {
    ShortName const* name = yearCity->getDefaultName();
    // upp is ignored; the default name's text is used at every zoom.
    return name ? name->getName()->text : emptyText();
}

std::string const& CityLabel::getLongText() const {
    return getText(1.0);
}

std::string CityLabel::getLabelTypeDescription() const {
    return CITY_TEXT;
}

int CityLabel::getFeatureDistance(double upp, FontSizeMode mode) const {
    // Adding 1.0 and truncating, a 6.4-pixel dot gives int(7.4) = 7.
    return int(GET_CITY_PIXEL_SIZE(generalSizeOf(yearCity->getImportance()), upp, mode) + 1.0);
}

OrvantisLayer CityLabel::labelizedLayer() const {
    switch (generalSizeOf(yearCity->getImportance())) {
    case 2:
        return LAYER_BIG_CITIES;
    case 1:
        return LAYER_MEDIUM_CITIES;
    default:
        return LAYER_SMALL_CITIES;
    }
}

PoliticalObject const* CityLabel::getLabelizedObject() const {
    return yearCity;
}

int CityLabel::getNumVariants() const {
    ShortName const* name = yearCity->getDefaultName();
    return name ? int(name->getVariants().size()) : 0;
}

std::string const& CityLabel::getVariantText(int i) const {
    ShortName const* name = yearCity->getDefaultName();
    // Returns the empty text when there is no default name or i lies outside its variants.
    if (!name || i < 0 || i >= int(name->getVariants().size())) {
        return emptyText();
    }
    return name->getVariants()[i]->text;
}

// Only the city's object id is written, the same id the label was constructed with.
void CityLabel::writeCustom(std::ostream& out) const {
    writeBinaryTailString(out, yearCity->getCity()->getId());
}
