#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/thread.h>

#include "app/MainMapController.h"
#include "mainmodel/MainMapModel.h"
#include "app/MainMapMouseControllerTool.h"
#include "app/MapMoveGlTool.h"
#include "app/MiniMapGlTool.h"
#include "app/ModalMapToolDialogs.h"
#include "app/ZoomGlTool.h"
#include "core/OrvantisRGBColor.h"
#include "data/Observer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlListOrvantisLayerRenderer.h"
#include "views/LabelizationThread.h"

class CustomSites;
class LabelizedView;
class MapGlTool;
class MapModel;

// The OpenGL canvas of the main window. Every paint draws the layers of the
// century, the selection, the bookmarks, the labels of the current labelled
// view, the overlays, the zoom rectangle, the tools and the quick-selection
// box. It owns the interaction model, the four tools and the controller that
// dispatches its mouse and key events to them, and receives the labelling
// worker's command event 11527.
//
// OpenGL: the canvas has its own context, the main one, which other canvases
// share (getContext). It is made current only while the canvas is shown on
// screen, and the viewport is set at every paint. A paint without a context,
// off screen or after finishRendering draws nothing.
//
// Threads: everything runs on the GUI thread; the worker only posts its event.
// currentLabelizedView is written and drawn under labelizedViewSection.
class MainMapView : public Observer, public wxGLCanvas {
    // First, so that it goes last: the display lists of the layer renderer are
    // deleted in it.
    std::unique_ptr<wxGLContext> context;

public:
    MainMapView(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size, long style, MapModel& mapModel,
                CustomSites& sites, std::map<int, OrvantisRGBColor>& entityColours);
    ~MainMapView() override;

    void update(Observable* source, ChangedAspect const* aspect) override;
    void glInit();
    // Later paints draw nothing; waits for a paint in progress.
    void finishRendering();
    // Clears the tool tip and the quick selection (every mouse event).
    void noQuickSelection();
    // The mouse rested at (x, y): a tool's tool tip there, else what the map shows there.
    void quickSelectionAt(int x, int y);
    void registerGlTool(MapGlTool* tool);
    void recomputeCurrentScale();
    void updateCurrentLabelizedView();
    wxGLContext* getContext() const { return context.get(); }

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void onUpdateOverlay(wxCommandEvent& event);
    void onNameMenuModify(wxCommandEvent& event);
    void onNameMenuDelete(wxCommandEvent& event);

    GlListOrvantisLayerRenderer layerRenderer;
    GeneralDataRenderer dataRenderer;
    MainMapModel mainMapModel;
    std::vector<MapGlTool*> tools;  // borrowed: the members below, in drawing order
    MapMoveGlTool moveTool;
    MiniMapGlTool miniMapTool;
    ZoomGlTool zoomTool;
    // Ahead of the mouse tool, which borrows it.
    ModalMapToolDialogs toolDialogs;
    MainMapMouseControllerTool mouseTool;
    MainMapController controller;
    bool glInitialised;
    double currentScale;
    std::string toolTipText;
    bool renderingFinished;
    wxMutex paintMutex;
    LabelizedView const* currentLabelizedView;
    wxCriticalSection labelizedViewSection;

private:
    bool makeCurrent();
    // Captures the mouse while a tool controller holds the capture, releases it after.
    void syncMouseCapture();
    // A quick selection may point into a labelled view that is about to be replaced.
    void forgetQuickSelection();
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnShow(wxShowEvent& event);
};
