/*
 * Labels a bookmark by asking the borrowed Site for its name, geometry and size on each call. An
 * edit to the bookmark therefore shows without rebuilding the label.
 */
#include "views/CustomSiteLabel.h"

#include <ostream>

#include "core/Texts.h"
#include "views/LabelRecordTails.h"
#include "views/Site.h"

CustomSiteLabel::CustomSiteLabel(Site const* bookmark, FtFontType labelFont, OrvantisRGBColor labelColor,
                                 LabelsLayer labelLayer)
    : Label(bookmark->id, labelFont, labelColor, labelLayer), site(bookmark) {}

geos::geom::Geometry const* CustomSiteLabel::getLabelizedGeometry() const {
    return site->getGeosGeometry();
}

std::string const& CustomSiteLabel::getText(double) const {
    return site->name;
}

std::string const& CustomSiteLabel::getLongText() const {
    return site->name;
}

std::string CustomSiteLabel::getLabelTypeDescription() const {
    return BOOKMARK_TEXT;
}

// Zoom and mode play no part: a symbol size of 4 gives 5.
int CustomSiteLabel::getFeatureDistance(double, FontSizeMode) const {
    return site->size + 1;
}

// Only the bookmark's id is written.
void CustomSiteLabel::writeCustom(std::ostream& out) const {
    writeBinaryTailString(out, site->id);
}
