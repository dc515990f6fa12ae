#pragma once

#include <memory>
#include <vector>

#include <wx/thread.h>

#include "data/ChangedAspect.h"
#include "data/Observable.h"
#include "render/GLGeometryDrawer.h"
#include "render/OrvantisLayerRenderer.h"

class PhysicalData;
class PoliticalData;
class wxGLCanvas;
class wxGLContext;

// A layer renderer that compiles the display lists of the drawing files on a
// worker thread, in a context of its own that shares its lists with the main
// canvas's. A layer whose list is missing draws nothing and is queued; once
// built, GL_LAYER_LIST_CREATED is notified on the GUI thread.
class GlListCreatorThread : public wxThread, public Observable, public OrvantisLayerRenderer {
public:
    static const ChangedAspect GL_LAYER_LIST_CREATED;
    static const int CENTURY_COUNT = 21;
    // Above this many built lists the worker drops a distant century.
    static const int MAXIMUM_BUILT_LISTS = 60;

    struct GlLayer {
        int year;
        OrvantisLayer layer;
    };

    // mainContext: the canvas's context, whose lists the worker's context shares.
    GlListCreatorThread(PhysicalData& physical, PoliticalData& political, wxGLCanvas* canvas,
                        wxGLContext* mainContext);
    // Stops and joins the worker, then deletes every built list: the main
    // context (or one sharing its lists) must be current.
    ~GlListCreatorThread() override;

    int getGlListNum(int year, OrvantisLayer layer);
    void renderFillLayer(OrvantisLayer layer, int year) override;
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, bool scaleByZoom) override;
    void renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, OrvantisLayer styleLayer,
                           bool scaleByZoom) override;
    void setStopped();
    bool isStopped();
    void createGlList(int list, int year, OrvantisLayer layer);
    bool isRunning() const { return running; }
    int getBuiltListCount();

    // The century whose lists go when slice is requested: the lowest loaded
    // one below slice - 2, else the highest loaded one above slice + 2; -1 when none.
    static int centuryToEvict(bool const loaded[CENTURY_COUNT], int slice);

protected:
    ExitCode Entry() override;

private:
    GlLayer getNextLayerToLoad();
    void evictIfFull(int slice);
    int& listNumber(int year, OrvantisLayer layer);
    bool makeWorkerContextCurrent();

    wxGLCanvas* canvas;
    std::unique_ptr<wxGLContext> context;
    std::unique_ptr<GLGeometryDrawer> drawer;
    int yearLists[ORVANTIS_LAYER_COUNT][CENTURY_COUNT];
    int independentLists[ORVANTIS_LAYER_COUNT];
    int builtLists;
    wxCriticalSection listsSection;
    wxMutex queueMutex;
    wxCondition queueCondition;
    std::vector<GlLayer> queue;
    bool stopped;
    bool running;
    // The worker's context, as the platform knows it, captured on the GUI thread.
    void* glxDisplay;
    unsigned long glxDrawable;
    void* glxContext;
    // Cleared when the object goes, so that notifications queued for the GUI
    // thread after that do nothing.
    std::shared_ptr<bool> alive;
};
