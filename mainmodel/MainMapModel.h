#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mainmodel/ZoomRectangle.h"
#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "core/PixelVector.h"
#include "core/UnitVector.h"
#include "data/ChangedAspect.h"
#include "data/Observable.h"
#include "data/Observer.h"
#include "data/Constants.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

class CustomSites;
class MapModel;
class PoliticalTerritory;
class Site;

// The interaction model of the main map window: between the mouse tools and
// the models they change (map model, custom-view model, bookmarks). Owns the
// view manager, which starts the labelling worker, and the custom-view model.
// Holds the transient state of the gestures and turns pixels into map points:
// pixel (px, py), py from the top edge, is the map point
// (x + px * upp, y + height - py * upp) of the rendering context of the moment.
//
// It passes every aspect of the models it observes on to its own observers,
// except while a gesture suspends forwarding to replace a burst of map-model
// notifications by one of its own. GUI thread only.
//
// Failure policy: a misused drag protocol (an end without a begin, a begin
// during a drag) writes one "ERROR: " line and is otherwise ignored.
class MainMapModel : public Observable, public Observer {
public:
    static const ChangedAspect MAIN_MAP_ZOOM_RECTANGLE_CHANGED;
    static const ChangedAspect MAIN_MAP_TEMPORARY_VIEW_POSITION_CHANGED;
    static const ChangedAspect MAIN_MAP_VIEW_POSITION_CHANGED;
    static const ChangedAspect MAIN_MAP_QUICK_SELECTION_CHANGED;
    static const ChangedAspect MAIN_MAP_GL_TOOL_CHANGED;

    // startWorker false: the view manager's worker never runs (see OverlayViewManager).
    MainMapModel(MapModel& mapModel, CustomSites& customSites, bool startWorker = true);
    // Stops the labelling worker first.
    ~MainMapModel() override;

    void update(Observable* source, ChangedAspect const* aspect) override;

    UnitVector mapPoint(PixelVector const& p) const;

    void beginZoomRectangle(PixelVector const& p);
    void sizeZoomRectangle(PixelVector const& p);
    // True when it zoomed.
    bool endZoomRectangle(PixelVector const& p);

    void beginMoveDrag(PixelVector const& p);
    void moveDrag(PixelVector const& p);
    void endMoveDrag(PixelVector const& p);

    void zoomIn(PixelVector const& p);
    void zoomOut(PixelVector const& p);
    // level 0 to 1; the map point stays under the same pixel.
    void setZoomLevel(double level, UnitVector point);

    void selectView(std::string const* name);
    void createNewView(std::string name, MapModel const* settings);

    LabelCustomPositionDescriptor getCustomLabel(PixelVector const& p);
    bool beginMoveLabel(PixelVector const& p);
    void moveLabel(PixelVector const& p);
    void endMoveLabel(PixelVector const& p);
    void addCustomLabel(PixelVector const& p, std::string const& text, FtFontType font, OrvantisRGBColor colour,
                        int size);
    void modifyCustomLabel(LabelCustomPositionDescriptor const& d, std::string const& text, FtFontType font,
                           OrvantisRGBColor colour, int size);
    void removeLabel(PixelVector const& p);
    std::vector<Label const*> getNeighbourLabels(PixelVector const& p) const;

    Site* getCustomSite(PixelVector const& p);
    bool beginMoveCustomSite(PixelVector const& p);
    void moveCustomSite(PixelVector const& p, bool last);
    void endMoveCustomSite(PixelVector const& p);
    void removeCustomSite(Site const& site);
    void removeCustomSite(PixelVector const& p);

    void quickSelectionAt(int x, int y);
    void endQuickSelection();

    OverlayViewManager viewManager;
    MapModel& mapModel;        // borrowed
    CustomSites& customSites;  // borrowed
    OverlayViewModel overlayViewModel;
    std::unique_ptr<ZoomRectangle> zoomRectangle;  // null when no zoom rectangle is drawn
    std::unique_ptr<UnitVector> dragAnchor;        // null when no drag runs
    LabelCustomPositionDescriptor quickSelectionLabel;
    PoliticalTerritory const* quickSelectionTerritory;  // borrowed from the political data
    int movedSiteIndex;
    LabelCustomPositionDescriptor movedLabel;
    bool forwarding;

private:
    bool customViewShown() const { return overlayViewModel.currentView != nullptr; }
    // Zooms the main map onto the centre and width of area.
    void zoomOnto(UnitRectangle const& area);
    void labelStep(PixelVector const& p);
};
