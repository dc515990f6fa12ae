#pragma once

#include <string>
#include <vector>

class MainMapModel;
class MainMapView;
class MapGlToolController;
class wxCursor;

// Distributes the main map's mouse and key events over the tools' controllers,
// from the last registered to the first; a controller that answers CAPTURE
// gets every event alone until it answers RELEASE.
//
// A capture whose release never came (the window lost the mouse capture or the
// focus, or a new press arrived) is ended by endCapture: the captured
// controller gets its release at the last pointer position, so no drag is left
// hanging.
class MainMapController {
public:
    MainMapController(MainMapModel& model, MainMapView& view);

    int mouseLeftDown(int x, int y, bool controlDown);
    int mouseRightDown(int x, int y, bool controlDown);
    int mouseLeftDClick(int x, int y, bool controlDown);
    int mouseUp(int x, int y, bool controlDown);
    int mouseWheel(int x, int y, bool controlDown, int rotation);
    // The cursor for the canvas: that of the first controller over which the
    // pointer is, or the toolkit's null cursor.
    wxCursor const& mouseMove(int x, int y, bool controlDown);
    void keyDown(int keyCode);
    // Sets the map model's device size and notifies it.
    void sizeChanged(int width, int height);
    // The first non-empty tool tip of the controllers, asked from the last
    // registered; empty when none.
    std::string getToolsToolTipText(int x, int y);

    void registerController(MapGlToolController* controller);
    bool isCaptured() const { return capturedIndex >= 0; }
    void endCapture();

    int capturedIndex;
    std::vector<MapGlToolController*> controllers;  // borrowed, in registration order
    int lastMouseX;
    int lastMouseY;

private:
    enum Button { LEFT_DOWN, RIGHT_DOWN, LEFT_DCLICK, UP };
    int dispatch(Button button, int x, int y, bool controlDown);
    static int deliver(MapGlToolController& controller, Button button, int x, int y, bool controlDown);

    MainMapModel& model;
    MainMapView& view;
    // Last position of any mouse event, where a release that never came is delivered.
    int pointerX;
    int pointerY;
};
