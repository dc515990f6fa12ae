/*
 * Maps a font or symbol value to its translated name by indexing a table of pointers into the text
 * strings, kept in value order.
 */
#include "dialogs/FontAndSymbolNames.h"

#include <string>

#include "core/Texts.h"

const char* GET_FT_FONT_NAME(FtFontType font) {
    static std::string const* const FT_FONT_NAMES[FT_FONT_TYPE_COUNT] = {
        &TIMES_TEXT, &TIMES_ITALIC_TEXT, &TIMES_BOLD_TEXT, &TIMES_BOLD_ITALIC_TEXT, &ARIAL_TEXT, &ARIAL_BOLD_TEXT};
    int index = static_cast<int>(font);
    // A negative or too-large value, such as one cast from bad file data, gives the empty literal
    // instead of reading past the table.
    return index >= 0 && index < FT_FONT_TYPE_COUNT ? FT_FONT_NAMES[index]->c_str() : "";
}

const char* GET_SYMBOL_TYPE_NAME(SymbolType symbol) {
    static std::string const* const SYMBOL_TYPE_NAMES[SYMBOL_TYPE_COUNT] = {
        &CONCENTRIC_CIRCLE_TEXT, &SIMPLE_CIRCLE_TEXT, &SQUARE_TEXT, &CROSS_TEXT, &TRIANGLE_TEXT};
    int index = static_cast<int>(symbol);
    return index >= 0 && index < SYMBOL_TYPE_COUNT ? SYMBOL_TYPE_NAMES[index]->c_str() : "";
}
