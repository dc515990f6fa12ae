#pragma once

class ControlMapModel;
class wxCursor;
class wxString;

// Unit of a zoom value sent by the editor's zoom controls.
enum ZoomUnit {
    ZOOM_UNIT_UPP = 0,    // map units (metres) per pixel
    ZOOM_UNIT_LEVEL = 1,  // zoom level
};

// Turns the overview's mouse events into drags of the view rectangle and hover
// cursors, and applies the values typed or slid in the editor's controls.
// GUI thread only. Bad values (a text that is not an integer, an unknown zoom
// unit) change nothing, without a message.
class ControlMapController {
public:
    enum DragState { IDLE = 0, MOVING = -1 };  // -2 to -5: edge drag on hit code 2 to 5

    ControlMapController(ControlMapModel& controlMapModel, bool derivedPixelSize);

    void mouseLeftDown(int x, int y, bool controlDown);
    // The cursor the canvas must show; &wxNullCursor for its ordinary one.
    // Cursors belong to the cursor manager.
    wxCursor* mouseMove(int x, int y, bool controlDown);
    void mouseUp(int x, int y, bool controlDown);
    bool isDragging() const { return dragState != IDLE; }

    void setZoomLevelText(ZoomUnit unit, int value);
    void setPixelSizeText(bool width, wxString text);

    ControlMapModel& controlMapModel;
    int dragState;
    // True in the creation window: a typed zoom keeps the view area and the
    // image size follows from it.
    bool derivedPixelSize;
};
