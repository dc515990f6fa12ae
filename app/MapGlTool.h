#pragma once

class MapGlToolController;

// A control drawn over the main map (move pad, minimap, zoom slider, tool
// palette). glDraw runs in the view's pixel projection: origin at the
// bottom-left corner, y upwards. Tools place themselves by offsets from the
// view's edges, so they keep their place when the window is resized.
class MapGlTool {
public:
    virtual ~MapGlTool() = default;
    virtual void glDraw() = 0;
    // The tool's controller, owned by the tool.
    virtual MapGlToolController* getController() = 0;
};
