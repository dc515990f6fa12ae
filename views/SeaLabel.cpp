/*
 * Draws a sea part's label from the sea part it borrows. The font size comes from the label's
 * layer and the scale, the geometry is the sea's own, and the text is the sea's default name, or
 * empty when it has none.
 */
#include "views/SeaLabel.h"

#include <ostream>

#include "core/Texts.h"
#include "data/LabelizedSea.h"
#include "data/Name.h"
#include "data/NameText.h"
#include "render/StyleTables.h"
#include "views/LabelRecordTails.h"

SeaLabel::SeaLabel(LabelizedSea const* seaPart, FtFontType labelFont, OrvantisRGBColor labelColor,
                   LabelsLayer labelLayer)
    : Label(seaPart->getId(), labelFont, labelColor, labelLayer), sea(seaPart) {}

int SeaLabel::getFontSize(double upp) const {
    return LABEL_FONT_SIZE(getLayer(), upp);
}

geos::geom::Geometry const* SeaLabel::getLabelizedGeometry() const {
    return sea->getGeosGeometry();
}

// The scale is ignored. A static empty string stands in for a missing name, so the returned
// reference stays valid after the call.
std::string const& SeaLabel::getText(double) const {
    static const std::string empty;
    Name const* name = sea->getDefaultName();
    return name ? name->getName()->text : empty;
}

// Long and short texts are the same default name.
std::string const& SeaLabel::getLongText() const {
    return getText(1.0);
}

std::string SeaLabel::getLabelTypeDescription() const {
    return SEA_TEXT;
}

// The binary record's tail holds only the sea part's object id.
void SeaLabel::writeCustom(std::ostream& out) const {
    writeBinaryTailString(out, sea->getId());
}
