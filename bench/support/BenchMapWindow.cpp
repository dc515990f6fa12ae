/*
 * Shuts a map view down in order: labelling worker, rendering, GL resources in the view's own
 * context, then the frame.
 */
#include "support/BenchMapWindow.h"

#include <wx/frame.h>

#include "app/MainMapView.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "support/BenchEvents.h"
#include "views/OverlayViewManager.h"

void BenchMapWindow::close(MainMapView& view, wxFrame* frame) {
    view.mainMapModel.viewManager.stopLabelizationThread();
    view.finishRendering();
    // When the context cannot be made current, the GL resources are not freed here.
    if (view.getContext()->SetCurrent(view)) {
        destroyGlUtils();
        GlFontsManager::destroy();
    }
    frame->Destroy();
    BenchEvents::pump();
}
