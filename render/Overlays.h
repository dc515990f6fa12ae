#pragma once

// What a map view draws over the map layers: bookmarks and labels in map
// units, and in pixels (y up from the bottom-left corner) the scale bar with
// its texts, the notice, a custom view's frame and title, and the quick
// selection box. Functions named pp* draw geometry, ppte* draw text and need
// texturing enabled; callers draw all pp* parts first.

#include <string>
#include <utility>

class CustomSites;
class GeneralDataRenderer;
class Label;
class LabelizedView;
class MapModel;
class PoliticalTerritory;
class RenderingContext;
class UnitRectangle;

// Measured size of the notice; the first component is negative until the
// notice was measured once.
extern std::pair<double, double> COPYRIGHT_TEXT_SIZE;

void drawMapData(GeneralDataRenderer& renderer, MapModel const& model);
// The bookmarks of the model's century that belong to viewName (null: the
// main map's), when the Bookmarks display layer is on.
void drawCustomSites(MapModel const& model, CustomSites const& sites, std::string const* viewName);
void drawLabels(MapModel const& model, LabelizedView const& view);

// Ground length in metres of a segment of that many pixels at the view
// centre; negative when the projections cannot be set up.
double computeAverageScaleAtViewCenter(RenderingContext const& ctx, int pixels);
// The two texts under a scale bar of 150 pixels that is that many metres long.
std::pair<std::string, std::string> scaleTexts(double metres);

void ppDrawScaleBar(double metres);
// Nothing when metres is negative (no scale could be computed).
void ppteDrawScaleText(double metres);
std::pair<double, double> const& getCopyrightTextSize();
void ppDrawCopyrightBackground(MapModel const& model, std::pair<double, double> const& size);
void ppteDrawCopyrightText(MapModel const& model, std::pair<double, double> const& size);
void ppDrawCustomViewFrameBackground(RenderingContext const& ctx, std::string const* title,
                                     UnitRectangle const& area, std::pair<double, double> const& titleSize);
void ppteDrawCustomViewFrameText(RenderingContext const& ctx, std::string const* title,
                                 std::pair<double, double> const& titleSize);
// The name box at the mouse position (view pixels from the top-left corner):
// the tool tip when there is one, else the label or the territory under the
// cursor, brought to the finest visible level. Nothing when there is none.
void ppDrawQuickSelection(int x, int y, MapModel const& model, Label const* label,
                          PoliticalTerritory const* territory, std::string const& toolTip);
