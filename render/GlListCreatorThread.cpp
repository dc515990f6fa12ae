/*
 * Serves display lists for map layers, building missing ones on a worker thread in a GLX context
 * that shares lists with the canvas. A draw call looks up the list under listsSection; a missing
 * list draws nothing and its request is queued under queueMutex. Entry takes requests in order,
 * evicts a distant century when too many lists exist, compiles the list, publishes its number and
 * posts a notification to the GUI thread. Year-dependent layers keep one list per century slot,
 * other layers keep one. Code that holds both locks takes listsSection first, then queueMutex.
 */
#include "render/GlListCreatorThread.h"

#include <wx/app.h>
#include <wx/glcanvas.h>

#include "core/Diagnostics.h"
#include "render/CurrentGlContext.h"
#include "render/GlDataFile.h"
#include "render/GlUtils.h"
#include "render/StyleTables.h"

#include <GL/glx.h>

const ChangedAspect GlListCreatorThread::GL_LAYER_LIST_CREATED = {30};

GlListCreatorThread::GlListCreatorThread(PhysicalData&, PoliticalData&, wxGLCanvas* glCanvas,
                                         wxGLContext* mainContext)
    : wxThread(wxTHREAD_JOINABLE), canvas(glCanvas), drawer(std::make_unique<GLGeometryDrawer>()),
      builtLists(0), queueCondition(queueMutex), stopped(false), running(false), glxDisplay(nullptr),
      glxDrawable(0), glxContext(nullptr), alive(std::make_shared<bool>(true)) {
    // -1 marks a slot with no list; lookups, eviction and the destructor all test for it.
    for (auto& row : yearLists) {
        for (int& list : row) {
            list = -1;
        }
    }
    for (int& list : independentLists) {
        list = -1;
    }
    // The new context shares lists with mainContext, so lists the worker compiles can be called
    // while the canvas's context is current.
    context = std::make_unique<wxGLContext>(canvas, mainContext);
    // Learn the platform context here, on the GUI thread, so that the worker
    // never has to ask the toolkit for its window.
    CurrentGlContext previous;
    if (context->IsOK() && context->SetCurrent(*canvas)) {
        glxDisplay = glXGetCurrentDisplay();
        glxDrawable = glXGetCurrentDrawable();
        glxContext = glXGetCurrentContext();
    }
    previous.restore();
    // When no GLX context was captured or the thread fails to start, running stays false and the
    // destructor will not wait on the thread.
    if (!glxContext || Create() != wxTHREAD_NO_ERROR || Run() != wxTHREAD_NO_ERROR) {
        logError("Can't start glListsCreator thread!");
        return;
    }
    running = true;
}

GlListCreatorThread::~GlListCreatorThread() {
    *alive = false;
    // The worker is joined before any list is deleted, so it cannot still be compiling into or
    // evicting a slot.
    if (running) {
        setStopped();
        Wait();
    }
    for (auto& row : yearLists) {
        for (int list : row) {
            if (list >= 0) {
                glDeleteLists(GLuint(list), 1);
            }
        }
    }
    for (int list : independentLists) {
        if (list >= 0) {
            glDeleteLists(GLuint(list), 1);
        }
    }
    // The worker's context goes last, with the members.
}

// Returns a reference into the tables; callers must hold listsSection. Example: year 1450 gives
// slot 14, year 2500 gives 25 and is clamped to 20, year -30 gives 0.
int& GlListCreatorThread::listNumber(int year, OrvantisLayer layer) {
    if (!IS_YEAR_DEPENDENT[layer]) {
        return independentLists[layer];
    }
    int slice = year < 0 ? 0 : year / 100;
    return yearLists[layer][slice < CENTURY_COUNT ? slice : CENTURY_COUNT - 1];
}

// An out-of-range layer gets -1 and queues nothing.
int GlListCreatorThread::getGlListNum(int year, OrvantisLayer layer) {
    if (layer < 0 || layer >= ORVANTIS_LAYER_COUNT) {
        return -1;
    }
    wxCriticalSectionLocker lock(listsSection);
    int list = listNumber(year, layer);
    // Each call that finds the slot empty queues a request, so one list may be requested several
    // times; the worker skips requests that are already built.
    if (list == -1) {
        wxMutexLocker queueLock(queueMutex);
        bool wasEmpty = queue.empty();
        queue.push_back(GlLayer{year, layer});
        // The worker waits only when the queue is empty, so a signal is needed only for the first
        // request.
        if (wasEmpty) {
            queueCondition.Signal();
        }
    }
    return list;
}

void GlListCreatorThread::renderFillLayer(OrvantisLayer layer, int year) {
    int list = getGlListNum(year < 0 ? 0 : year, layer);
    if (list >= 0) {
        glCallList(GLuint(list));
    }
}

void GlListCreatorThread::renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year, bool scaleByZoom) {
    renderStrokeLayer(model, layer, year, layer, scaleByZoom);
}

void GlListCreatorThread::renderStrokeLayer(MapModel const& model, OrvantisLayer layer, int year,
                                            OrvantisLayer styleLayer, bool scaleByZoom) {
    int list = getGlListNum(year < 0 ? 0 : year, layer);
    if (list < 0) {
        return;
    }
    // The stroke style is set only when a list exists, and it is always cleared after the call.
    bool stippled = setStrokeLayerStyle(model, styleLayer, scaleByZoom);
    glCallList(GLuint(list));
    clearStrokeLayerStyle(stippled);
}

// Both locks are held so that the flag cannot change between the worker's test of stopped and its
// Wait, which would miss the signal.
void GlListCreatorThread::setStopped() {
    wxCriticalSectionLocker lock(listsSection);
    wxMutexLocker queueLock(queueMutex);
    stopped = true;
    queueCondition.Signal();
}

bool GlListCreatorThread::isStopped() {
    wxCriticalSectionLocker lock(listsSection);
    return stopped;
}

int GlListCreatorThread::getBuiltListCount() {
    wxCriticalSectionLocker lock(listsSection);
    return builtLists;
}

void GlListCreatorThread::createGlList(int list, int year, OrvantisLayer layer) {
    // Compiles into the current context; a year-independent layer reads its file with year -1.
    glNewList(GLuint(list), GL_COMPILE);
    drawGlDataFile(*drawer, IS_YEAR_DEPENDENT[layer] ? year : -1, layer);
    glEndList();
}

GlListCreatorThread::GlLayer GlListCreatorThread::getNextLayerToLoad() {
    wxMutexLocker lock(queueMutex);
    // Requests are served first in, first out; once stopped, a placeholder is returned and the
    // caller must check isStopped.
    while (!stopped) {
        if (!queue.empty()) {
            GlLayer next = queue.front();
            queue.erase(queue.begin());
            return next;
        }
        queueCondition.Wait();
    }
    return GlLayer{-1, LAYER_ENTITY_COLORS};
}

// Example: slice 10 with centuries 3 and 18 loaded returns 3 from the first loop. With only 11, 12
// and 18 loaded it returns 18. Centuries within two of slice are never chosen.
int GlListCreatorThread::centuryToEvict(bool const loaded[CENTURY_COUNT], int slice) {
    for (int c = 0; c < slice - 2 && c < CENTURY_COUNT; ++c) {
        if (loaded[c]) {
            return c;
        }
    }
    for (int c = CENTURY_COUNT - 1; c > slice + 2; --c) {
        if (loaded[c]) {
            return c;
        }
    }
    return -1;
}

void GlListCreatorThread::evictIfFull(int slice) {
    wxCriticalSectionLocker lock(listsSection);
    // Eviction runs only once builtLists has passed MAXIMUM_BUILT_LISTS.
    if (builtLists <= MAXIMUM_BUILT_LISTS) {
        return;
    }
    bool loaded[CENTURY_COUNT];
    // A century counts as loaded when its LAYER_SEAS list exists.
    for (int c = 0; c < CENTURY_COUNT; ++c) {
        loaded[c] = yearLists[LAYER_SEAS][c] >= 0;
    }
    int century = centuryToEvict(loaded, slice);
    if (century < 0) {
        return;
    }
    // Every layer's list for that century goes. Rows of year-independent layers are never filled,
    // because listNumber uses independentLists for them.
    for (auto& row : yearLists) {
        if (row[century] >= 0) {
            glDeleteLists(GLuint(row[century]), 1);
            row[century] = -1;
            --builtLists;
        }
    }
}

bool GlListCreatorThread::makeWorkerContextCurrent() {
    // Uses only the handles captured in the constructor, so the worker never calls the toolkit.
    return glXMakeContextCurrent(static_cast<Display*>(glxDisplay), glxDrawable, glxDrawable,
                                 static_cast<GLXContext>(glxContext)) == True;
}

wxThread::ExitCode GlListCreatorThread::Entry() {
    // Without a current context the thread exits with code 1 and no request is ever served.
    if (!makeWorkerContextCurrent()) {
        logError("Problem getting GLX context!");
        return reinterpret_cast<ExitCode>(1);
    }
    while (true) {
        GlLayer request = getNextLayerToLoad();
        if (isStopped()) {
            break;
        }
        // The slice is not clamped here; centuryToEvict bounds its loops by CENTURY_COUNT.
        // Example: year 2500 gives 25, so its first loop stops at 20 and its second loop never
        // runs.
        evictIfFull(request.year < 0 ? 0 : request.year / 100);
        {
            wxCriticalSectionLocker lock(listsSection);
            // Checks again under the lock, since the same layer may have been queued more than
            // once before its list was built.
            if (listNumber(request.year, request.layer) >= 0) {
                continue;  // duplicate requests are normal
            }
        }
        // Compiling happens outside listsSection, so draw calls on the GUI thread are not blocked
        // during the slow file read.
        int list = int(glGenLists(1));
        createGlList(list, request.year, request.layer);
        // The list must be complete before its number is published, because the GUI thread calls
        // it from another context.
        glFinish();
        {
            wxCriticalSectionLocker lock(listsSection);
            listNumber(request.year, request.layer) = list;
            ++builtLists;
        }
        // Observers draw: they hear of the new list on the GUI thread only.
        std::shared_ptr<bool> stillAlive = alive;
        if (wxTheApp) {
            wxTheApp->CallAfter([this, stillAlive] {
                if (*stillAlive) {
                    notify(&GL_LAYER_LIST_CREATED);
                }
            });
        }
    }
    // Releases the worker context before the thread ends.
    glXMakeContextCurrent(static_cast<Display*>(glxDisplay), None, None, nullptr);
    return 0;
}
