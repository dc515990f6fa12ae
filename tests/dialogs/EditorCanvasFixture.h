#pragma once

#include <functional>
#include <memory>

#include <wx/frame.h>

#include "app/MainMapView.h"
#include "dialogs/ControlMapPreview.h"
#include "dialogs/ControlMapView.h"
#include "render/MapModel.h"
#include "tests/support/GlTestSupport.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "views/CustomSites.h"

// A shown frame over the small atlas with a main map view (whose context and
// renderer the editor shares), and the editor's overview and preview, 160 x 130
// pixels each, over an editor copy of the main map's model at year 1300.
class EditorCanvasTest : public SmallAtlasTest {
protected:
    static constexpr int SIDE_W = 160;
    static constexpr int SIDE_H = 130;

    void SetUp() override;
    void TearDown() override;

    static void pump(int milliseconds);
    static bool pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds);

    // The canvas as drawn after a repaint, bottom row first.
    RgbImage capture(wxGLCanvas* canvas, wxGLContext* context);
    // Sets the editor model's view rectangle and tells the canvases.
    void setEditorView(double x, double y, double width, double height);

    CustomSites sites;
    std::unique_ptr<MapModel> mainModel;
    std::unique_ptr<MapModel> editorModel;
    wxFrame* frame = nullptr;
    MainMapView* mainView = nullptr;
    ControlMapView* overview = nullptr;
    ControlMapPreview* preview = nullptr;
};
