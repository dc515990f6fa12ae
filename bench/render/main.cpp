// bench_render: timings of the map rendering on the sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_render [--resources DIR] [--large DIR]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFileGenerator.h"
#include "render/GlFontsManager.h"
#include "render/GlFramebuffer.h"
#include "render/GlListOrvantisLayerRenderer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/OffscreenImage.h"
#include "render/Overlays.h"
#include "render/StyleTables.h"
#include "views/CustomSites.h"

namespace {

typedef std::chrono::steady_clock Clock;

double millisecondsOf(std::function<void()> const& work) {
    Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Median of n runs, in milliseconds, after a few runs that warm the driver up.
double median(int n, std::function<void()> const& work) {
    for (int i = 0; i < 5; ++i) {
        work();
    }
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        times.push_back(millisecondsOf(work));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// An atlas opened as the application opens it, with a map model over it.
struct Atlas {
    explicit Atlas(std::string const& dir) : session(dir) {
        session.loadBaseData();
        political = &session.getPoliticalData();
        physical = &session.getPhysicalData();
        colours = session.getColours();
        model.reset(new MapModel(*political, *physical));
    }
    bool ok() const { return session.hasEntities(); }

    AtlasSession session;
    PoliticalData* political = nullptr;
    PhysicalData* physical = nullptr;
    std::map<int, OrvantisRGBColor> colours;
    std::unique_ptr<MapModel> model;
};

// What the main window paints, without labels and tools, into a framebuffer.
void paint(GeneralDataRenderer& renderer, MapModel const& model, double metres) {
    RenderingContext const& ctx = model.ctx;
    glViewport(0, 0, ctx.deviceWidth, ctx.deviceHeight);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnableAlpha();
    glEnablePointLineSmooth();
    glDisableDepthAndLight();
    glFillFrontPolygonMode();
    glDisableTexture();
    unitProjection(ctx);
    glLoadIdentity();
    drawMapData(renderer, model);
    pixelProjection(ctx, true);
    glLoadIdentity();
    std::pair<double, double> notice = getCopyrightTextSize();
    ppDrawScaleBar(metres);
    ppDrawCopyrightBackground(model, notice);
    glEnableTexture();
    ppteDrawScaleText(metres);
    ppteDrawCopyrightText(model, notice);
    glDisableTexture();
    glFinish();
}

void report(char const* what, double ms, double goal = -1) {
    if (goal > 0) {
        std::printf("%-58s %9.2f ms  (goal < %.0f ms: %s)\n", what, ms, goal, ms < goal ? "met" : "MISSED");
    } else {
        std::printf("%-58s %9.2f ms\n", what, ms);
    }
}

void benchPaints(Atlas& atlas, wxGLCanvas* canvas, wxGLContext& context, bool withSwitches) {
    context.SetCurrent(*canvas);
    initGlUtils();
    GlListOrvantisLayerRenderer lists;
    GeneralDataRenderer renderer(&lists, &atlas.colours, new GLGeometryDrawer());
    MapModel model(*atlas.model);

    double build = millisecondsOf([&] {
        lists.createGlLists(1300);
        glFinish();
    });
    report("cold build of the display lists of 1300", build);

    struct Size {
        int w;
        int h;
    } const sizes[] = {{1000, 800}, {1920, 1080}};
    for (Size const& size : sizes) {
        GlFramebuffer buffer(size.w, size.h);
        buffer.bind();
        model.ctx.setDeviceSize(size.w, size.h);
        model.ctx.setWholeMapView(size.w);
        model.ctx.setDeviceSize(size.w, size.h);
        double metres = computeAverageScaleAtViewCenter(model.ctx, 150);
        paint(renderer, model, metres);
        char label[128];
        std::snprintf(label, sizeof label, "warm paint, whole map, %d x %d", size.w, size.h);
        report(label, median(15, [&] { paint(renderer, model, metres); }), size.w == 1000 && withSwitches ? 16 : -1);
        model.ctx.setZoomUpp(UnitVector(1500000, 5000000), 500, true);
        metres = computeAverageScaleAtViewCenter(model.ctx, 150);
        paint(renderer, model, metres);
        std::snprintf(label, sizeof label, "warm paint, 500 units per pixel, %d x %d", size.w, size.h);
        report(label, median(15, [&] { paint(renderer, model, metres); }));
        GlFramebuffer::unbind();
    }

    if (!withSwitches) {
        destroyGlUtils();
        return;
    }
    // Each switch asks for a century that is not among the three kept.
    GlFramebuffer buffer(1000, 800);
    buffer.bind();
    model.ctx.setDeviceSize(1000, 800);
    model.ctx.setWholeMapView(1000);
    double metres = computeAverageScaleAtViewCenter(model.ctx, 150);
    int const years[] = {1400, 1500, 1600, 1300};
    std::vector<double> switches;
    for (int round = 0; round < 3; ++round) {
        for (int year : years) {
            model.setYear(year);
            switches.push_back(millisecondsOf([&] { paint(renderer, model, metres); }));
        }
    }
    std::sort(switches.begin(), switches.end());
    report("century switch to the first complete paint (median)", switches[switches.size() / 2], 150);
    report("century switch to the first complete paint (slowest)", switches.back());
    GlFramebuffer::unbind();
    destroyGlUtils();
}

void benchOffscreen(Atlas& atlas, wxGLCanvas* canvas) {
    MapModel model(*atlas.model);
    model.ctx.setDeviceSize(4000, 3000);
    model.ctx.setWholeMapView(4000);
    model.ctx.setDeviceSize(4000, 3000);
    CustomSites sites;
    double ms = median(3, [&] {
        DirectOrvantisLayerRenderer layers;
        GeneralDataRenderer renderer(&layers, &atlas.colours, new GLGeometryDrawer());
        wxImage image;
        GetImage(canvas, image, model, sites, nullptr, renderer, nullptr);
    });
    report("offscreen image of 4000 x 3000", ms, 1500);
}

void benchGeneration(std::string const& dir, wxGLCanvas* canvas, wxGLContext& context) {
    if (!std::ifstream(dir + "/tamberin_" + LANG_ABREV)) {
        std::printf("%-58s skipped: no atlas in %s (target sample_atlas_large)\n",
                    "drawing files of one century of the large atlas", dir.c_str());
        return;
    }
    Atlas atlas(dir);
    if (!atlas.ok()) {
        std::printf("the large atlas could not be read\n");
        return;
    }
    GlFileGenerator generator(atlas.session.getReader(), *atlas.political, *atlas.physical, *atlas.model,
                              atlas.colours);
    report("drawing files of the year-independent layers, large atlas",
           millisecondsOf([&] { generator.generateYearIndependentGlFiles(); }));
    report("drawing files of one century (1300), large atlas",
           millisecondsOf([&] { generator.generateYearDependentGlFiles(1300); }));
    std::printf("large atlas, 1300: %zu entities\n", atlas.political->getEntities().size());
    benchPaints(atlas, canvas, context, false);
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = BENCH_RENDER_RESOURCES;
    std::string large = BENCH_RENDER_LARGE_ATLAS;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--resources") {
            resources = argv[i + 1];
        } else if (arg == "--large") {
            large = argv[i + 1];
        }
    }
    setenv("GDK_BACKEND", "x11", 0);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_render: no display (run it under xvfb-run)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    readStyleFile("../style.csv");
    setResourcesDirectory(resources);
    initTexts();
    int result = 0;
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(320, 240));
        wxGLCanvas* canvas = new wxGLCanvas(frame, wxID_ANY, glCanvasAttributes(), wxDefaultPosition, wxSize(300, 200));
        frame->Show();
        for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        wxTheApp->Yield(true);
        wxGLContext context(canvas);
        {
            Atlas atlas(resources + "/data");
            if (atlas.ok()) {
                std::printf("sample atlas: %s/data, %zu entities\n", resources.c_str(),
                            atlas.political->getEntities().size());
                benchPaints(atlas, canvas, context, true);
                benchOffscreen(atlas, canvas);
            } else {
                std::fprintf(stderr, "bench_render: no sample atlas in %s/data\n", resources.c_str());
                result = 1;
            }
        }
        benchGeneration(large, canvas, context);
        context.SetCurrent(*canvas);
        GlFontsManager::destroy();
        frame->Destroy();
        wxTheApp->Yield(true);
    }
    wxEntryCleanup();
    return result;
}
