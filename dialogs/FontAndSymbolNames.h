#pragma once

#include "core/OrvantisLayer.h"
#include "views/SymbolType.h"

// The translated names of the label fonts and bookmark symbols as the dialogs
// list them, in value order. They point into the user-interface text table,
// which is filled by initTexts() and kept for the whole run. Values outside the
// tables give an empty name.
const char* GET_FT_FONT_NAME(FtFontType font);
const char* GET_SYMBOL_TYPE_NAME(SymbolType symbol);


