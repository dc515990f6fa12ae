/*
 * Holds a user-placed text label whose text and point size belong to it, with ids from a counter
 * shared by the process.
 */
#include "views/CustomLabel.h"

#include <ostream>

#include "core/Texts.h"
#include "views/LabelRecordTails.h"

int CustomLabel::CustomLabelCounter = 0;

// Post-increment: the first call returns "custom_0" and leaves the counter at 1.
std::string CustomLabel::getNextCustomLabelId() {
    return "custom_" + std::to_string(CustomLabelCounter++);
}

CustomLabel::CustomLabel(std::string const& labelId, FtFontType labelFont, OrvantisRGBColor labelColor,
                         LabelsLayer labelLayer, Label const* source, std::string const& labelText, int size)
    : Label(labelId, labelFont, labelColor, labelLayer), sourceLabel(source), text(labelText), fontSize(size) {}

std::string CustomLabel::getLabelTypeDescription() const {
    return CUSTOM_LABEL_TEXT;
}

// Text is written before size, so a reader takes them in that order.
void CustomLabel::writeCustom(std::ostream& out) const {
    writeBinaryTailString(out, text);
    writeBinaryTailInt(out, fontSize);
}
