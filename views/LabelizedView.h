#pragma once

#include "core/UnitRectangle.h"

class GenericView;
class MapModel;

// One labelling of a label set for one map configuration.
class LabelizedView {
public:
    LabelizedView(GenericView& view, UnitRectangle const& viewArea) : view(view), viewArea(viewArea) {}
    virtual ~LabelizedView();
    LabelizedView(LabelizedView const&) = delete;
    LabelizedView& operator=(LabelizedView const&) = delete;

    // Draws the placed labels with a projection of its own, skipping labels
    // whose map layer is off or not displayable in model.
    virtual void render(MapModel const& model) const = 0;
    virtual UnitRectangle const& getViewArea() const { return viewArea; }

    GenericView& view;

protected:
    UnitRectangle viewArea;
};
