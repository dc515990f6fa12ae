#pragma once

// Numbers as the side panels show them.

#include <wx/string.h>

// x rounded to n significant digits (n = 3: 1234567 gives 1230000, 99.96 gives
// 100); 0 gives 0. A negative x or NaN gives NaN.
double roundToSignificantDigits(double x, int n);

// floor(x + 0.5): halves round up.
double roundToClosestInt(double x);

// The text with the separator between groups of three characters of its
// integer part (everything before the first "."), counted from the right; the
// rest from the "." on is kept. "1234567.891" with "'" gives "1'234'567.891".
wxString addThousandsSeparators(wxString const& text, wxString const& separator);
