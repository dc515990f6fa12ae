#pragma once

#include <memory>

#include "core/PixelVector.h"
#include "core/UnitVector.h"
#include "data/ChangedAspect.h"
#include "data/Observable.h"

class MapModel;

// Geometry of the editor's overview canvas and the state of a drag on it. The
// overview shows the editor model's bounds with a margin of 5 % of their width
// on every side; the view rectangle is the editor model's RenderingContext
// itself, changed in place, each change notified on the editor model.
//
// Failure policy: misuse of the drag protocol (a step or end without a drag, a
// drag begun over another) gives one ERROR line and changes nothing else. A
// canvas size below one pixel is ignored: the previous size stays, and a model
// built without area hits nothing and moves nothing.
class ControlMapModel : public Observable {
public:
    // Notified on this model whenever `fixed` changes.
    static const ChangedAspect CONTROL_MAP_FIXED_PARAM_CHANGED;

    // Hit codes of hit().
    enum Hit { HIT_NONE = 0, HIT_INSIDE = 1, HIT_UPPER = 2, HIT_LEFT = 3, HIT_RIGHT = 4, HIT_LOWER = 5 };

    ControlMapModel(MapModel& mapModel, int overviewWidth, int overviewHeight);
    ~ControlMapModel() override;

    void setSize(int width, int height);
    bool hasArea() const { return overviewWidth >= 1 && overviewHeight >= 1; }

    // Overview scales in map units per overview pixel, and the 5 % margin.
    double margin() const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    // The map point under overview pixel p (y counted from the top).
    UnitVector mapPoint(PixelVector const& p) const;

    int hit(PixelVector const& p) const;

    void beginMoveDrag(PixelVector const& p);
    void beginSizeDrag(PixelVector const& p, int edge);
    void moveDrag(PixelVector const& p);
    void sizeDrag(PixelVector const& p);
    void endMoveDrag(PixelVector const& p);
    void endSizeDrag(PixelVector const& p);
    bool isDragging() const { return dragStart != nullptr; }

    MapModel& mapModel;  // the editor model; borrowed
    // True until the overview of the creation window makes it false: edge drags
    // then keep units per pixel and change the image size.
    bool fixed;
    int overviewWidth;
    int overviewHeight;
    std::unique_ptr<PixelVector> dragStart;  // null while no drag is in progress
    int dragEdge;

private:
    void beginDrag(PixelVector const& p);
    bool checkDragInProgress() const;
};
