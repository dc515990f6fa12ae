#pragma once

#include "core/PixelVector.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"

// One view of the map: the rectangle it shows in map units and its size on the
// device in pixels. Units per pixel (upp) is the zoom measure of the system.
// Zoom operations keep upp within [minUpp, 15000] and the view inside bounds.
class RenderingContext {
public:
    static constexpr double DEFAULT_BBOX_X = -2240000.0;
    static constexpr double DEFAULT_BBOX_Y = 2000000.0;
    static constexpr double DEFAULT_BBOX_W = 8058268.0;
    static constexpr double DEFAULT_BBOX_H = 6500000.0;
    static constexpr double DEFAULT_MIN_UPP = 200.0;
    static constexpr double DEFAULT_MAX_UPP = 15000.0;
    static constexpr double MAX_POSSIBLE_UPP = 1.0;
    static constexpr double SELVARIN_BBOX_X = -1250000.0;
    static constexpr double SELVARIN_BBOX_Y = 3350000.0;
    static constexpr double SELVARIN_BBOX_W = 6250000.0;
    static constexpr double SELVARIN_BBOX_H = 5050000.0;
    static constexpr int MIN_DEVICE_WIDTH = 50;
    static constexpr int MIN_DEVICE_HEIGHT = 50;
    // Largest device side a context accepts; what OpenGL can render at most.
    static constexpr int MAX_DEVICE_SIZE = 16384;

    static UnitRectangle defaultBounds();

    RenderingContext(int deviceWidth, int deviceHeight, UnitVector const& origin, double width,
                     double minUpp, UnitRectangle const& bounds);
    RenderingContext(UnitRectangle view, double upp, double minUpp, UnitRectangle const& bounds);
    RenderingContext(RenderingContext const&) = default;
    RenderingContext& operator=(RenderingContext const&) = default;

    double getZoomLevel() const;
    double getAbsoluteZoomLevel() const;
    void setZoomLevel(double level, UnitVector centre);
    void setAbsoluteZoomLevel(double level, UnitVector centre, bool keepDevice);

    void setAndCheckMapping(double upp, bool keepDevice);
    void setZoom(UnitVector const& centre, double factor, bool keepDevice);
    void setZoom(double factor, bool keepDevice);
    void setZoomUpp(UnitVector const& centre, double upp, bool keepDevice);
    void setZoomUpp(double upp, bool keepDevice);
    void zoomIn(UnitVector const& centre, double width);
    void setViewWidth(double w);
    void setViewHeight(double h);
    void increaseViewWidth(double delta, int edge, bool keepDevice);
    void increaseViewHeight(double delta, int edge, bool keepDevice);
    void setDeviceSize(int w, int h);
    void center(UnitVector const& p);
    void translate(PixelVector const& v);
    void translate(UnitVector const& v);
    void checkSize(bool keepDevice);
    void checkPosition();
    void setWholeMapView(int deviceWidth);
    void setSelvarinMapView(int deviceWidth);

    UnitVector getCenter() const { return UnitVector(x + width / 2, y + height / 2); }

    double x;
    double y;
    double width;
    double height;
    int deviceWidth;
    int deviceHeight;
    double upp;
    double minUpp;
    UnitRectangle bounds;

private:
    double fitUpp() const;
    double zoomLevelFor(double maxUpp) const;
    double uppForZoomLevel(double level, double maxUpp) const;
    void deriveAreaFromDevice();
    void clampBoundsKeepingDevice();
    bool acceptUpp(double u) const;
};

// Top-left corner (y up) of a w x h pixel box travelling counter-clockwise
// around anchor at margin + 1 pixels as t runs from 0 to 1, starting above right.
PixelVector namePosition(double t, PixelVector const& anchor, int margin, int w, int h);
