#pragma once

#include <memory>

#include <wx/glcanvas.h>

#include "data/Observer.h"

class GeneralDataRenderer;
class MapModel;
class UnitRectangle;

// The editor's preview canvas: the area of the editor model's view in the full
// map style, fitted into the canvas without distortion, with everything outside
// the area white. Layers only: no cities, labels, bookmarks or selection.
//
// OpenGL as the overview: a context sharing the main map view's display lists,
// current only while shown, the viewport set at every paint, nothing painted
// below one pixel or without a context.
class ControlMapPreview : public Observer, public wxGLCanvas {
public:
    // shared: the main map view's context (borrowed; must outlive this canvas).
    ControlMapPreview(wxWindow* parent, wxGLContext* shared, int id, wxPoint const& pos, wxSize const& size,
                      long style, GeneralDataRenderer& renderer, MapModel& mapModel);
    ~ControlMapPreview() override;

    void update(Observable* source, ChangedAspect const* aspect) override;
    // Draws with the context current; the argument is not used.
    void Render(bool);

    // The map rectangle projected on a cw x ch canvas: the view area with its
    // full height (bars left and right) or its full width (bars above and below).
    static UnitRectangle projection(double x, double y, double width, double height, int cw, int ch);

    wxGLContext* getContext() const { return context.get(); }

private:
    std::unique_ptr<wxGLContext> context;

public:
    GeneralDataRenderer& renderer;  // borrowed from the main map view
    MapModel& mapModel;             // the editor model; borrowed
    bool glInitialised;

private:
    bool makeCurrent();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
};
