/*
 * Implements the parts shared by every label: the owned id copy, the owned custom displayed name
 * and replacement chain, and text measurement through the font manager. Subclasses supply the
 * text, font size, geometry and layer that these methods read.
 */
#include "views/Label.h"

#include <cstring>

#include "render/GlFontsManager.h"
#include "views/DisplayedName.h"

Label::Label(std::string const& labelId, FtFontType labelFont, OrvantisRGBColor labelColor, LabelsLayer labelLayer)
    : id(new char[labelId.size() + 1]), font(labelFont), color(labelColor), layer(labelLayer),
      customDisplayedName(nullptr), replacementLabel(nullptr) {
    // Copies size()+1 bytes so the terminating zero comes along; "abc" takes 4 bytes.
    std::memcpy(id, labelId.c_str(), labelId.size() + 1);
}

Label::~Label() {
    delete[] id;
    delete customDisplayedName;
    delete replacementLabel;
}

// A negative font size is measured as 0 rather than being converted to a huge unsigned size (-1
// would become 4294967295).
std::pair<double, double> Label::getSize(double upp) const {
    std::string const& text = getText(upp);
    int size = getFontSize(upp);
    return GlFontsManager::getFontManager()->getTextSize(getFont(), unsigned(size < 0 ? 0 : size), text.c_str());
}

std::string const& Label::getVariantText(int) const {
    static const std::string none;
    return none;
}

// The copy is made before the old name is deleted, so passing the label's own current custom name
// still works.
DisplayedName* Label::setCustomDisplayedName(DisplayedName const& d) {
    DisplayedName* copy = new DisplayedName(d);
    delete customDisplayedName;
    customDisplayedName = copy;
    return copy;
}

void Label::setReplacementLabel(Label* replacement) {
    // Setting the replacement already held is a no-op, so it is not deleted and then kept as a
    // dangling pointer.
    if (replacement == replacementLabel) {
        return;
    }
    delete replacementLabel;
    replacementLabel = replacement;
}
