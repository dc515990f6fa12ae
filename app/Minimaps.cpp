/*
 * Gathers the generated century images into the table the header declares, one entry per century
 * slice, so that the minimap's image for slice i is entry i.
 */
#include "app/Minimaps.h"

// Written by tools/minimaps into the build's generated folder.
#include "minimaps/minimap_1.xpm"
#include "minimaps/minimap_100.xpm"
#include "minimaps/minimap_200.xpm"
#include "minimaps/minimap_300.xpm"
#include "minimaps/minimap_400.xpm"
#include "minimaps/minimap_500.xpm"
#include "minimaps/minimap_600.xpm"
#include "minimaps/minimap_700.xpm"
#include "minimaps/minimap_800.xpm"
#include "minimaps/minimap_900.xpm"
#include "minimaps/minimap_1000.xpm"
#include "minimaps/minimap_1100.xpm"
#include "minimaps/minimap_1200.xpm"
#include "minimaps/minimap_1300.xpm"
#include "minimaps/minimap_1400.xpm"
#include "minimaps/minimap_1500.xpm"
#include "minimaps/minimap_1600.xpm"
#include "minimaps/minimap_1700.xpm"
#include "minimaps/minimap_1800.xpm"
#include "minimaps/minimap_1900.xpm"
#include "minimaps/minimap_2000.xpm"

// The order of the initialiser is the rule: entry 0 is the year-1 image standing for slice 0, then
// one per hundred years up to 2000; the 21 entries must match the header's size and the included
// files.
char const** const minimaps[21] = {
    minimap_1_xpm,    minimap_100_xpm,  minimap_200_xpm,  minimap_300_xpm,  minimap_400_xpm,  minimap_500_xpm,
    minimap_600_xpm,  minimap_700_xpm,  minimap_800_xpm,  minimap_900_xpm,  minimap_1000_xpm, minimap_1100_xpm,
    minimap_1200_xpm, minimap_1300_xpm, minimap_1400_xpm, minimap_1500_xpm, minimap_1600_xpm, minimap_1700_xpm,
    minimap_1800_xpm, minimap_1900_xpm, minimap_2000_xpm,
};
