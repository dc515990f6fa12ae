/*
 * Buffers a line's text; the destructor passes it with its level to diagnose.
 */
#include "pal/engineline.h"

#include <locale>

namespace pal {

void formatLikeEngineLines(std::ostringstream& stream) {
    stream.imbue(std::locale::classic());
    // Twelve significant digits: 1/3 prints as 0.333333333333.
    stream.precision(12);
}

EngineLine::EngineLine(DiagnosticLevel level) : level(level) { formatLikeEngineLines(text); }

EngineLine::~EngineLine() { diagnose(level, text.str()); }

}  // namespace pal
