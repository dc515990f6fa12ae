#pragma once

// The icons of the main map's tool palette (information, hand, zoom, pin,
// label): XPM data of 64 x 64 pixels, drawn by tools/icons.
extern char const** const toolsIcons[5];
