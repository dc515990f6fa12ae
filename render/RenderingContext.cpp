/*
 * Models one map view as a rectangle in map units (x, y, width, height) together with its size in
 * device pixels, tied by upp, the units per pixel. The constructors take one of the two sizes and
 * derive the other; if upp is not finite and positive, they fall back to minUpp or
 * DEFAULT_MIN_UPP. Zoom, resize and view-size calls pass through setAndCheckMapping, which clamps
 * upp. It then rescales the area while keeping the pixel size, or the reverse, and finishes with
 * checkSize. Most of these calls then recentre or call checkPosition, which moves the view back
 * inside bounds. Zoom levels put upp on a log scale where minUpp reads 0 and a chosen maximum upp
 * reads 1.
 */
#include "render/RenderingContext.h"

#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"

namespace {

// A device side the context can hold: 1 to MAX_DEVICE_SIZE pixels. Anything
// else (a zero-sized view, an absurd zoom) is reported and brought back into range.
int checkedDeviceSide(double pixels, char const* side) {
    // NaN fails isfinite here; int() truncates, so 800.9 pixels gives 800.
    if (std::isfinite(pixels) && pixels >= 1.0 && pixels <= RenderingContext::MAX_DEVICE_SIZE) {
        return int(pixels);
    }
    // Finite sides above the limit become MAX_DEVICE_SIZE, so 20000 gives 16384; zero, negatives,
    // NaN and both infinities give 1.
    int kept = (std::isfinite(pixels) && pixels > RenderingContext::MAX_DEVICE_SIZE)
                   ? RenderingContext::MAX_DEVICE_SIZE
                   : 1;
    DiagnosticLine(DiagnosticLevel::Error) << "ERROR: device " << side << " of " << pixels << " pixels refused, using "
                                      << kept;
    return kept;
}

// A NaN or non-positive minUpp also falls through to DEFAULT_MIN_UPP, because the comparison is
// false.
double fallbackUpp(double minUpp) {
    return minUpp > 0.0 ? minUpp : RenderingContext::DEFAULT_MIN_UPP;
}

}  // namespace

UnitRectangle RenderingContext::defaultBounds() {
    return UnitRectangle(DEFAULT_BBOX_X, DEFAULT_BBOX_Y, DEFAULT_BBOX_W, DEFAULT_BBOX_H);
}

// The device size and the width are given, and upp and height follow; a 1000 x 500 device showing
// 400000 units gets upp 400 and height 200000.
RenderingContext::RenderingContext(int dw, int dh, UnitVector const& origin, double w, double minU,
                                   UnitRectangle const& b)
    : x(origin.x), y(origin.y), width(w), height(0.0), deviceWidth(checkedDeviceSide(dw, "width")),
      deviceHeight(checkedDeviceSide(dh, "height")), upp(0.0), minUpp(minU), bounds(b) {
    upp = width / deviceWidth;
    // A zero or negative width makes upp unusable; width is rebuilt from the fallback so width ==
    // upp * deviceWidth still holds, e.g. 200 * 1000 = 200000.
    if (!acceptUpp(upp)) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: rendering context of " << upp << " units per pixel refused";
        upp = fallbackUpp(minUpp);
        width = upp * deviceWidth;
    }
    // Height is derived last in both branches, so the area always takes the device's aspect ratio.
    height = upp * deviceHeight;
}

// The view and upp are given here; deviceWidth and deviceHeight start at 1 and are replaced once
// upp has been validated.
RenderingContext::RenderingContext(UnitRectangle view, double u, double minU, UnitRectangle const& b)
    : x(view.x), y(view.y), width(view.width), height(view.height), deviceWidth(1), deviceHeight(1),
      upp(u), minUpp(minU), bounds(b) {
    if (!acceptUpp(upp)) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: rendering context of " << upp << " units per pixel refused";
        upp = fallbackUpp(minUpp);
    }
    // Truncation means a 400500-unit width at upp 400 gives 1001 pixels; the area is not adjusted
    // to match, so it can exceed pixels * upp by less than one pixel.
    deviceWidth = checkedDeviceSide(std::trunc(width / upp), "width");
    deviceHeight = checkedDeviceSide(std::trunc(height / upp), "height");
}

bool RenderingContext::acceptUpp(double u) const {
    return std::isfinite(u) && u > 0.0;
}

// This is the upp at which the whole bounds fit on the tighter axis: bounds 8058268 x 6500000 on
// 1000 x 500 pixels give min(8058.268, 13000) = 8058.268.
double RenderingContext::fitUpp() const {
    return std::min(bounds.width / deviceWidth, bounds.height / deviceHeight);
}

// With minUpp 200, maxUpp 15000 and upp 7600, the level is log10(9 * 7400 / 14800 + 1) =
// log10(5.5), about 0.74.
double RenderingContext::zoomLevelFor(double maxUpp) const {
    // An upp within one unit of minUpp, or below it, reads as level 0.
    if (upp - minUpp > 1.0) {
        if (maxUpp - minUpp <= 0.0) {
            return 1.0;  // the bounds fit at the finest zoom: there is no range to measure in
        }
        return std::log10(9.0 * (upp - minUpp) / (maxUpp - minUpp) + 1.0);
    }
    return 0.0;
}

// This inverts zoomLevelFor: level 1 gives maxUpp and level 0.74 gives about 7600. Levels above 1
// go beyond maxUpp and are then clamped by setAndCheckMapping.
double RenderingContext::uppForZoomLevel(double level, double maxUpp) const {
    if (level <= 0.0) {
        return minUpp;
    }
    return minUpp + (std::pow(10.0, level) - 1.0) / 9.0 * (maxUpp - minUpp);
}

// This level is measured against the upp that fits the bounds, so it depends on the device size;
// the absolute level below always uses DEFAULT_MAX_UPP.
double RenderingContext::getZoomLevel() const {
    return zoomLevelFor(fitUpp());
}

double RenderingContext::getAbsoluteZoomLevel() const {
    return zoomLevelFor(DEFAULT_MAX_UPP);
}

void RenderingContext::setZoomLevel(double level, UnitVector centre) {
    setAndCheckMapping(uppForZoomLevel(level, fitUpp()), true);
    center(centre);
}

void RenderingContext::setAbsoluteZoomLevel(double level, UnitVector centre, bool keepDevice) {
    setAndCheckMapping(uppForZoomLevel(level, DEFAULT_MAX_UPP), keepDevice);
    center(centre);
}

// x and y are left alone, so the area grows or shrinks away from its low corner until a caller
// recentres it.
void RenderingContext::deriveAreaFromDevice() {
    width = deviceWidth * upp;
    height = deviceHeight * upp;
}

void RenderingContext::setAndCheckMapping(double u, bool keepDevice) {
    // Clamps to [minUpp, DEFAULT_MAX_UPP]: with minUpp 200, 50 becomes 200 and 20000 becomes
    // 15000.
    u = std::min(std::max(u, minUpp), DEFAULT_MAX_UPP);
    // A NaN passes through std::min and std::max unchanged and is refused here; the context is
    // then left exactly as it was.
    if (!acceptUpp(u)) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: " << u << " units per pixel refused, keeping " << upp;
        return;
    }
    upp = u;
    // With keepDevice the pixel size stays fixed and the area follows upp. Otherwise the area
    // stays and the device follows: 400000 units at upp 500 give 800 pixels.
    if (keepDevice) {
        deriveAreaFromDevice();
    } else {
        deviceWidth = checkedDeviceSide(std::trunc(width / upp), "width");
        deviceHeight = checkedDeviceSide(std::trunc(height / upp), "height");
    }
    checkSize(keepDevice);
}

// Width is checked before height. With keepDevice, a height fix can lower upp a second time, which
// shrinks the width too. A 1000-pixel device at upp 15000 spans 15000000 units, so upp drops to
// 8058.268.
void RenderingContext::checkSize(bool keepDevice) {
    if (width > bounds.width) {
        if (keepDevice) {
            upp = bounds.width / deviceWidth;
            deriveAreaFromDevice();
        } else {
            width = bounds.width;
        }
    }
    if (height > bounds.height) {
        if (keepDevice) {
            upp = bounds.height / deviceHeight;
            deriveAreaFromDevice();
        } else {
            height = bounds.height;
        }
    }
}

// Only the position changes here, never the size; each axis is moved so its low edge or its high
// edge lies on the bounds.
void RenderingContext::checkPosition() {
    if (x < bounds.x) {
        x = bounds.x;
    } else if (x + width > bounds.x + bounds.width) {
        x = bounds.x + bounds.width - width;
    }
    if (y < bounds.y) {
        y = bounds.y;
    } else if (y + height > bounds.y + bounds.height) {
        y = bounds.y + bounds.height - height;
    }
}

// Because of the clamp, near the edge of the bounds the resulting centre can differ from p.
void RenderingContext::center(UnitVector const& p) {
    x = p.x - width / 2;
    y = p.y - height / 2;
    checkPosition();
}

// The factor scales upp: 2 doubles the units per pixel (zooms out) and 0.5 halves them.
void RenderingContext::setZoom(UnitVector const& centre, double factor, bool keepDevice) {
    setAndCheckMapping(factor * upp, keepDevice);
    center(centre);
}

void RenderingContext::setZoom(double factor, bool keepDevice) {
    setZoom(getCenter(), factor, keepDevice);
}

void RenderingContext::setZoomUpp(UnitVector const& centre, double u, bool keepDevice) {
    setAndCheckMapping(u, keepDevice);
    center(centre);
}

void RenderingContext::setZoomUpp(double u, bool keepDevice) {
    setZoomUpp(getCenter(), u, keepDevice);
}

void RenderingContext::zoomIn(UnitVector const& centre, double w) {
    // This upp makes the visible width about w: a 400000-unit view at upp 400 with w 100000 gives
    // upp 100, which is then clamped up to minUpp.
    setAndCheckMapping(w / width * upp, true);
    center(centre);
}

void RenderingContext::setViewWidth(double w) {
    // The centre is read before the mapping changes, because deriveAreaFromDevice rescales from
    // the low corner.
    UnitVector c = getCenter();
    setAndCheckMapping(w / deviceWidth, true);
    center(c);
}

void RenderingContext::setViewHeight(double h) {
    UnitVector c = getCenter();
    setAndCheckMapping(h / deviceHeight, true);
    center(c);
}

void RenderingContext::increaseViewWidth(double delta, int edge, bool keepDevice) {
    if (edge == 0) {
        return;
    }
    // The other axis's centre is saved, since a keepDevice change of upp resizes both axes.
    double oldCentreY = y + height / 2;
    // edge only sets the sign of the change here; requested is the wanted size in map units.
    double requested = width + edge * delta;
    double centre = x + width / 2 + delta / 2;
    if (keepDevice) {
        setAndCheckMapping(requested / deviceWidth, true);
    } else {
        // int() truncates, and setDeviceSize raises the result to at least MIN_DEVICE_WIDTH
        // pixels.
        setDeviceSize(int(requested / upp), deviceHeight);
        centre += edge * (width - requested) / 2;
    }
    x = centre - width / 2;
    y = oldCentreY - height / 2;
    checkPosition();
}

void RenderingContext::increaseViewHeight(double delta, int edge, bool keepDevice) {
    if (edge == 0) {
        return;
    }
    double oldCentreX = x + width / 2;
    double requested = height + edge * delta;
    double centre = y + height / 2 + delta / 2;
    if (keepDevice) {
        setAndCheckMapping(requested / deviceHeight, true);
    } else {
        setDeviceSize(deviceWidth, int(requested / upp));
        centre += edge * (height - requested) / 2;
    }
    y = centre - height / 2;
    x = oldCentreX - width / 2;
    checkPosition();
}

void RenderingContext::setDeviceSize(int w, int h) {
    // Each side is first raised to at least 50 pixels and then capped at MAX_DEVICE_SIZE.
    deviceWidth = checkedDeviceSide(std::max(w, MIN_DEVICE_WIDTH), "width");
    deviceHeight = checkedDeviceSide(std::max(h, MIN_DEVICE_HEIGHT), "height");
    // The top edge (y + height) is held fixed, so a device resize adds or removes map area at the
    // bottom.
    double top = y + height;
    width = upp * deviceWidth;
    height = upp * deviceHeight;
    y = top - height;
    // When the new pixel size at the current upp would overflow the bounds, upp is lowered, as
    // checkSize does with keepDevice.
    if (width > bounds.width) {
        upp = bounds.width / deviceWidth;
        deriveAreaFromDevice();
    }
    if (height > bounds.height) {
        upp = bounds.height / deviceHeight;
        deriveAreaFromDevice();
    }
    checkPosition();
}

void RenderingContext::translate(PixelVector const& v) {
    // Pixel offsets become map units through upp: 10 pixels at upp 400 move the view by 4000
    // units.
    x += v.x * upp;
    y += v.y * upp;
    checkPosition();
}

void RenderingContext::translate(UnitVector const& v) {
    x += v.x;
    y += v.y;
    checkPosition();
}

// A width of 1000 pixels gives upp 8058.268 and a height of trunc(6500000 / 8058.268) = 806
// pixels.
void RenderingContext::setWholeMapView(int w) {
    deviceWidth = checkedDeviceSide(w, "width");
    deviceHeight = checkedDeviceSide(std::trunc(DEFAULT_BBOX_H / (DEFAULT_BBOX_W / deviceWidth)), "height");
    x = DEFAULT_BBOX_X;
    y = DEFAULT_BBOX_Y;
    // The device is set first, so with keepDevice true the area is rebuilt from it, starting at
    // the box's corner.
    setAndCheckMapping(DEFAULT_BBOX_W / deviceWidth, true);
}

void RenderingContext::setSelvarinMapView(int w) {
    deviceWidth = checkedDeviceSide(w, "width");
    deviceHeight =
        checkedDeviceSide(std::trunc(SELVARIN_BBOX_H / (SELVARIN_BBOX_W / deviceWidth)), "height");
    x = SELVARIN_BBOX_X;
    y = SELVARIN_BBOX_Y;
    setAndCheckMapping(SELVARIN_BBOX_W / deviceWidth, true);
}

// With anchor (100, 100), margin 2 (m 3), w 40 and h 10: t 0 gives (103, 113), t 0.125 gives (80,
// 113) with the box centred above, and t 0.5 gives (57, 97). Each quarter's formula meets the next
// one at its boundary.
PixelVector namePosition(double t, PixelVector const& anchor, int margin, int w, int h) {
    int m = margin + 1;
    double px;
    double py;
    if (t < 0.25) {
        px = (anchor.x + m) - 4 * t * (w + 2 * m);
        py = anchor.y + m + h;
    } else if (t < 0.5) {
        px = anchor.x - m - w;
        py = (anchor.y + m + h) - 4 * (t - 0.25) * (h + 2 * m);
    } else if (t < 0.75) {
        px = (anchor.x - m - w) + 4 * (t - 0.5) * (w + 2 * m);
        py = anchor.y - m;
    } else {
        px = anchor.x + m;
        py = (anchor.y - m) + 4 * (t - 0.75) * (h + 2 * m);
    }
    return PixelVector(int(px), int(py));
}
