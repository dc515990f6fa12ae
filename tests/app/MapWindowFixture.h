#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "app/MainMapView.h"
#include "render/MapModel.h"
#include "tests/support/OpenedAtlasFixture.h"
#include "tests/support/GlTestSupport.h"
#include "views/CustomSites.h"

// A shown frame holding the main map view over the small atlas, 800 x 600
// pixels, at year 1300 and zoom level 0.5 around the middle of the map, after
// its first paint. Real input goes through the toolkit's UI action simulator.
class MapWindowTest : public SmallAtlasTest {
protected:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    void SetUp() override;
    void TearDown() override;

    // Runs the event loop for that long.
    static void pump(int milliseconds);
    // Runs the event loop until done() or the timeout; done()'s last answer.
    static bool pumpUntil(std::function<bool()> const& done, int timeoutMilliseconds);

    // Real pointer input at view pixels.
    void moveTo(int x, int y);
    void click(int x, int y);
    void doubleClick(int x, int y);
    void rightClick(int x, int y);
    // Press at the first point, move through the middle to the second, release.
    void drag(int x0, int y0, int x1, int y1);
    // The pointer away from the window, where no quick selection is drawn.
    void moveAway();
    // A wheel event as the toolkit sends it for a notch (rotation 120, delta 120).
    void wheel(int x, int y, int rotation, int delta);

    // The map point under a view pixel (y from the top).
    UnitVector mapPoint(double x, double y) const;
    // The window as drawn, bottom row first.
    RgbImage screenshot();
    // The labelled view of the current map is placed and is the one drawn.
    bool labelsShown();

    CustomSites sites;
    std::unique_ptr<MapModel> model;
    wxFrame* frame = nullptr;
    wxWindow* field = nullptr;  // a text field above the map
    MainMapView* view = nullptr;
    wxUIActionSimulator simulator;
};
