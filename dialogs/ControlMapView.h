#pragma once

#include <memory>

#include <wx/glcanvas.h>

#include "data/Observer.h"
#include "dialogs/ControlMapController.h"
#include "dialogs/ControlMapModel.h"

class FontSizeModeRadioBox;
class GeneralDataRenderer;
class ImportSettingsComboBox;
class LabelsCheckListBox;
class MapModel;
class OverlayViewManager;
class PixelSizeText;
class ZoomLevelSlider;
class ZoomLevelText;

// The editor's overview canvas: the whole map in the mini-map style with the
// editor model's view rectangle on it, the bounds outside the rectangle greyed
// and a white margin of 5 % of the bounds' width around them. The user moves
// the rectangle or drags its edges with the left button; a drag captures the
// mouse, so a release outside the canvas ends it. It also builds the editor's
// setting controls bound to its models.
//
// OpenGL: its own context shares display lists with the main map view's
// context and draws through the main view's renderer; it is made current only
// while the canvas is shown on screen, the viewport is set at every paint, and
// a client area below one pixel paints nothing. Without a context nothing is
// drawn and no message is given.
class ControlMapView : public Observer, public wxGLCanvas {
public:
    // shared: the main map view's context (borrowed; must outlive this canvas).
    ControlMapView(wxWindow* parent, wxGLContext* shared, int id, wxPoint const& pos, wxSize const& size, long style,
                   GeneralDataRenderer& renderer, MapModel& mapModel, OverlayViewManager const& viewManager,
                   bool derivedPixelSize);
    ~ControlMapView() override;

    void update(Observable* source, ChangedAspect const* aspect) override;
    // The editor model's aspects on which the overview and the preview repaint.
    static bool repaintsOn(ChangedAspect const* aspect);

    // Controls bound to the editor model (and the controller); the parent owns them.
    LabelsCheckListBox* newLabelsList(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style);
    ZoomLevelSlider* newZoomLevelSlider(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style);
    ZoomLevelText* newZoomLevelText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                                    ZoomUnit unit);
    PixelSizeText* newPixelSizeText(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style,
                                    bool isWidth);
    FontSizeModeRadioBox* newFontSizeModeRadioBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                                                  long style);
    void linkImportSettingsComboBox(ImportSettingsComboBox* box, MapModel const& mainModel);

    wxGLContext* getContext() const { return context.get(); }

private:
    std::unique_ptr<wxGLContext> context;

public:
    GeneralDataRenderer& renderer;        // borrowed from the main map view
    MapModel& mapModel;                   // the editor model; borrowed
    OverlayViewManager const& viewManager;  // borrowed; handed to the import combo box
    ControlMapModel controlMapModel;
    ControlMapController controller;
    bool derivedPixelSize;

private:
    bool makeCurrent();
    void endDrag(int x, int y);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    PixelVector lastPointer;  // where a drag ends when the capture is taken away
};
