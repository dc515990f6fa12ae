#pragma once

#include <string>

#include "app/MapGlTool.h"
#include "app/MapGlToolController.h"
#include "app/MouseControllerToolController.h"
#include "app/NotifyMapQuickSelectionTimer.h"
#include "core/PixelVector.h"

class MainMapModel;
class MainMapView;
class MapToolDialogs;

// The political level the information tool selects, by zoom: entities when
// zoomed out beyond the dioceses' display limit, first-level divisions down to
// the provinces' limit, second-level divisions below it.
extern const int ZOOM_LEVEL_TO_MIN_POLITICAL_LEVEL[3];
// The cursor slot of each tool.
extern const int TOOLS_CURSOR[5];

// The palette of the five mouse tools at the top left of the main map and the
// map-area behaviour of the chosen tool: information, hand (the initial
// tool), zoom, pin (bookmarks) and label (custom labels, offered only while a
// custom view is shown). Its own controller side is the map-area behaviour;
// getController() is the palette's. An icon that cannot be loaded is reported
// with an ERROR line and drawn untextured.
class MainMapMouseControllerTool : public MapGlTool, public MapGlToolController {
public:
    enum Tool { INFORMATION = 0, HAND = 1, ZOOM = 2, PIN = 3, LABEL = 4 };
    enum State { IDLE = 0, ZOOM_PRESSED = 1, ZOOM_DRAGGED = 2, MAP_DRAG = -1, LABEL_DRAG = -10, SITE_DRAG = -20 };
    static const int NUMBER_STATES = 5;
    static const int NUMBER_STANDARD_STATES = 4;
    // How long the mouse must rest before the quick selection shows.
    static const int QUICK_SELECTION_DELAY_MS = 1200;

    // x, y: the palette's left and top edges in view pixels; iconSize, gap: the
    // side of an icon and the space between icons.
    MainMapMouseControllerTool(MainMapView& view, MainMapModel& model, int x, int y, int iconSize, int gap);
    ~MainMapMouseControllerTool() override;

    void glDraw() override;
    MapGlToolController* getController() override { return &paletteController; }

    int mouseRightDown(int x, int y, bool controlDown) override;
    int mouseLeftDown(int x, int y, bool controlDown) override;
    int mouseLeftDClick(int x, int y, bool controlDown) override;
    int mouseUp(int x, int y, bool controlDown) override;
    int mouseMove(int x, int y, bool controlDown) override;
    int mouseWheel(int x, int y, bool controlDown, int rotation) override;
    wxCursor const& getCursor() const override;
    // The map area has no tool tip.
    std::string getToolTipText(int x, int y) override;
    // The palette icon under a view pixel, or -1; the label icon counts only
    // while a custom view is shown, unless all is true.
    virtual int hit(int x, int y, bool all) const;

    // The label tool falls back to the information tool without a custom view.
    void checkTool();
    std::string getToolTipText(int tool) const;
    bool customViewShown() const;
    // Borrowed; null leaves out the dialog steps of the pin and label tools.
    void setDialogs(MapToolDialogs* dialogs) { this->dialogs = dialogs; }

    int state;
    int currentTool;
    // Choice made in the names popup menu: -1 none, 0 Modify, 1 Delete.
    int nameMenuChoice;
    NotifyMapQuickSelectionTimer quickSelectionTimer;

private:
    void createBookmark(PixelVector const& p);
    void createCustomLabel(PixelVector const& p);
    void showCustomLabelMenu(PixelVector const& p);
    double customViewZoomUpp() const;

    MainMapView& view;
    MainMapModel& model;
    int paletteX;
    int paletteY;
    int iconSize;
    int iconGap;
    MouseControllerToolController paletteController;
    int textures[NUMBER_STATES];  // -1 until loaded; kept for the whole run
    MapToolDialogs* dialogs;      // borrowed, may be null
};
