#pragma once

class MainMapView;
class wxFrame;

// The end of a benchmark's main map window.
class BenchMapWindow {
public:
    // Stops the view's labelling worker and its rendering, frees the GL
    // resources made in its context and destroys the frame that holds it.
    static void close(MainMapView& view, wxFrame* frame);
};
