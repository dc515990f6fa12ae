#pragma once

#include <string>

class wxCursor;

// Receives the main map's mouse events for one tool. Positions are view pixels,
// x from the left edge and y from the top edge. The results tell the main map
// controller what happened:
//   NOT_HANDLED: offer the event to the next controller;
//   HANDLED: no other controller gets it;
//   CAPTURE: handled, and every event goes to this controller alone until it
//            answers RELEASE;
//   RELEASE: handled, and the capture ends.
// For mouseMove, a non-zero result means the pointer is over the tool.
class MapGlToolController {
public:
    enum Result { NOT_HANDLED = 0, HANDLED = 1, CAPTURE = 2, RELEASE = 3 };

    virtual ~MapGlToolController() = default;
    virtual int mouseRightDown(int x, int y, bool controlDown) = 0;
    virtual int mouseLeftDown(int x, int y, bool controlDown) = 0;
    virtual int mouseLeftDClick(int x, int y, bool controlDown);
    virtual int mouseUp(int x, int y, bool controlDown) = 0;
    virtual int mouseMove(int x, int y, bool controlDown) = 0;
    virtual int mouseWheel(int x, int y, bool controlDown, int rotation) = 0;
    // Empty: no tool tip at that position.
    virtual std::string getToolTipText(int x, int y) = 0;
    // The toolkit's null cursor (the window's default) unless overridden.
    virtual wxCursor const& getCursor() const;
};
