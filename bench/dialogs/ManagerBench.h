#pragma once

#include <map>

#include "core/OrvantisRGBColor.h"

class CustomSites;
class MainMapModel;
class wxFrame;

// Timings of the custom-view manager, printed: export of custom views of
// 4000 x 3000 and 6999 x 6999 pixels through the "Export as image" button, and
// "Save" and "Load" of a view with 2,000 labels. The main map's labelling
// worker must run (the views are labelled when made).
void runManagerBench(wxFrame& mainFrame, MainMapModel& main, CustomSites& sites,
                     std::map<int, OrvantisRGBColor>& colours);
