#pragma once

// Window and command ids of the application shell. The ids of the side
// panels, the dialogs and the map view are defined beside those windows.

// The Years menu item of century i (year i * 100) has id i.
const int ORVANTIS_MENU_YEARS_ID[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

const int ORVANTIS_MENU_NAMES_LIST_ID = 11000;
const int ORVANTIS_MENU_EXPORT_ID = 11002;
const int ORVANTIS_MAIN_FRAME_ID = 11015;
const int ORVANTIS_MENU_MANAGE_VIEWS_ID = 11018;
const int ORVANTIS_MENU_BIBLIOGRAPHY_ID = 11023;
const int ORVANTIS_MENU_LICENCE_ID = 11025;
const int ORVANTIS_MENU_PRINT_ID = 11532;

// Display menu: item n of each group has the group's id + n.
const int ORVANTIS_MENU_DISPLAY_LAYER_ID = 11026;      // 15 display layers
const int ORVANTIS_MENU_LABELIZED_OBJECT_ID = 11126;   // 10 label switches
const int ORVANTIS_MENU_MOUNTAINS_SHADED_ID = 11226;
const int ORVANTIS_MENU_MOUNTAINS_CONTOUR_ID = 11227;
const int ORVANTIS_MENU_DEPENDENCIES_MODE_ID = 11326;
const int ORVANTIS_MENU_FONT_SIZE_ID = 11426;          // 3 font sizes
