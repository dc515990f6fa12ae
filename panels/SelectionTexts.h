#pragma once

// Pieces of the selection description that do not need a window.

#include <sstream>
#include <string>

class LongName;

// The long name's text, " (", the text of its short form, ")"; the null-name
// text stands for a missing short form.
void putCompleteNameInStream(std::stringstream& stream, LongName const& name);

// The complete name, or the null-name text when there is no name.
std::string completeNameText(LongName const* name);

// An area in square metres as the description shows it: square kilometres to 3
// significant digits, no decimals, "'" between thousands ("1'230'000"). Empty
// when the area is not a positive finite number (-1 means no areal geometry).
std::string approximateAreaValue(double squareMetres);
