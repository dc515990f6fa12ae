// bench_render: timings of the map rendering on the sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_render [--resources DIR] [--large DIR]

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/image.h>

#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "render/DirectOrvantisLayerRenderer.h"
#include "render/GLGeometryDrawer.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFileGenerator.h"
#include "render/GlFramebuffer.h"
#include "render/GlListOrvantisLayerRenderer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/OffscreenImage.h"
#include "render/Overlays.h"
#include "support/BenchAtlas.h"
#include "support/BenchGlWindow.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"
#include "views/CustomSites.h"

namespace {

// Median of n runs, in milliseconds, after a few runs that warm the driver up.
double median(int n, std::function<void()> const& work) {
    // Five untimed calls come first, so median(15, ...) makes 20 calls in all and times the last
    // 15.
    for (int i = 0; i < 5; ++i) {
        work();
    }
    Timings times;
    for (int i = 0; i < n; ++i) {
        times.time(work);
    }
    return times.median();
}

// What the main window paints, without labels and tools, into a framebuffer.
void paint(GeneralDataRenderer& renderer, MapModel const& model, double metres) {
    // The map is drawn in unit projection, then the scale bar and the notice in pixel projection.
    // Texturing is switched on only around the two text calls.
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
    // The notice size is measured once and shared by the background and the text, so both cover
    // the same box.
    std::pair<double, double> notice = getCopyrightTextSize();
    ppDrawScaleBar(metres);
    ppDrawCopyrightBackground(model, notice);
    glEnableTexture();
    ppteDrawScaleText(metres);
    ppteDrawCopyrightText(model, notice);
    glDisableTexture();
    // glFinish makes each timing include the GPU work. Without it, a paint would measure only how
    // long the commands take to submit.
    glFinish();
}

void benchPaints(BenchAtlas& atlas, wxGLCanvas* canvas, wxGLContext& context, bool withSwitches) {
    // The context must be current before initGlUtils and any other GL call. destroyGlUtils is
    // called on both exit paths.
    context.SetCurrent(*canvas);
    initGlUtils();
    GlListOrvantisLayerRenderer lists;
    GeneralDataRenderer renderer(&lists, &atlas.getSession().getColours(), new GLGeometryDrawer());
    // The model is a copy, so the changes to the view and the year below leave the atlas's own
    // model untouched.
    MapModel model(atlas.getModel());

    // The glFinish inside the timed lambda makes the cold build include the driver's work on the
    // 1300 lists.
    double build = Timings::millisecondsOf([&] {
        lists.createGlLists(1300);
        glFinish();
    });
    Timings::report("cold build of the display lists of 1300", build);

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
        // One untimed paint at the new size comes before the median's own five warm-up calls.
        paint(renderer, model, metres);
        char label[128];
        std::snprintf(label, sizeof label, "warm paint, whole map, %d x %d", size.w, size.h);
        Timings::report(label, median(15, [&] { paint(renderer, model, metres); }),
                        size.w == 1000 && withSwitches ? 16 : -1);
        // The view is then zoomed to 500 units per pixel and the scale is measured again, because
        // the scale bar depends on the zoom.
        model.ctx.setZoomUpp(UnitVector(1500000, 5000000), 500, true);
        metres = computeAverageScaleAtViewCenter(model.ctx, 150);
        paint(renderer, model, metres);
        std::snprintf(label, sizeof label, "warm paint, 500 units per pixel, %d x %d", size.w, size.h);
        Timings::report(label, median(15, [&] { paint(renderer, model, metres); }));
        // The framebuffer is unbound before it goes out of scope at the end of the iteration.
        GlFramebuffer::unbind();
    }

    // The large atlas (withSwitches false) gets only the warm paints and skips the century
    // switches.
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
    // The four years are cycled for three rounds, giving 12 timed paints. Each year was last
    // requested four switches earlier, and the first 1400 follows the cold build of 1300.
    int const years[] = {1400, 1500, 1600, 1300};
    Timings switches;
    for (int round = 0; round < 3; ++round) {
        for (int year : years) {
            // setYear runs outside the timed lambda, so each figure is the first paint after the
            // switch.
            model.setYear(year);
            switches.time([&] { paint(renderer, model, metres); });
        }
    }
    Timings::report("century switch to the first complete paint (median)", switches.median(), 150);
    Timings::report("century switch to the first complete paint (slowest)", switches.max());
    GlFramebuffer::unbind();
    destroyGlUtils();
}

void benchOffscreen(BenchAtlas& atlas, wxGLCanvas* canvas) {
    MapModel model(atlas.getModel());
    model.ctx.setDeviceSize(4000, 3000);
    model.ctx.setWholeMapView(4000);
    model.ctx.setDeviceSize(4000, 3000);
    CustomSites sites;
    // The layer renderer and the general renderer are built inside the lambda, so each of the 3
    // timed and 5 warm-up runs pays for their construction.
    double ms = median(3, [&] {
        DirectOrvantisLayerRenderer layers;
        GeneralDataRenderer renderer(&layers, &atlas.getSession().getColours(), new GLGeometryDrawer());
        wxImage image;
        GetImage(canvas, image, model, sites, nullptr, renderer, nullptr);
    });
    Timings::report("offscreen image of 4000 x 3000", ms, 1500);
}

void benchGeneration(std::string const& dir, wxGLCanvas* canvas, wxGLContext& context) {
    // A missing atlas prints a skip line, while an atlas that is present but cannot be read prints
    // a different message.
    if (!BenchAtlas::existsIn(dir)) {
        std::printf("%-58s skipped: no atlas in %s (target sample_atlas_large)\n",
                    "drawing files of one century of the large atlas", dir.c_str());
        return;
    }
    BenchAtlas atlas(dir);
    if (!atlas.ok()) {
        std::printf("the large atlas could not be read\n");
        return;
    }
    AtlasSession& session = atlas.getSession();
    // The generator writes the drawing files of the large atlas; the year-independent ones are
    // timed first, then the files of 1300.
    GlFileGenerator generator(session.getReader(), session.getPoliticalData(), session.getPhysicalData(),
                              atlas.getModel(), session.getColours());
    Timings::report("drawing files of the year-independent layers, large atlas",
                    Timings::millisecondsOf([&] { generator.generateYearIndependentGlFiles(); }));
    Timings::report("drawing files of one century (1300), large atlas",
                    Timings::millisecondsOf([&] { generator.generateYearDependentGlFiles(1300); }));
    std::printf("large atlas, 1300: %zu entities\n", session.getPoliticalData().getEntities().size());
    // After generation, the large atlas gets the warm paints without century switches.
    benchPaints(atlas, canvas, context, false);
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv, "bench_render", BENCH_RENDER_RESOURCES, BENCH_RENDER_LARGE_ATLAS);
    if (!program.started()) {
        return 1;
    }
    std::string const& resources = program.getResources();
    int result = 0;
    // The GL window outlives the inner block. The sample atlas is released at the block's end,
    // before the large atlas is opened.
    BenchGlWindow window;
    {
        BenchAtlas atlas(resources + "/data");
        if (atlas.ok()) {
            std::printf("sample atlas: %s/data, %zu entities\n", resources.c_str(),
                        atlas.getSession().getPoliticalData().getEntities().size());
            benchPaints(atlas, window.getCanvas(), window.getContext(), true);
            benchOffscreen(atlas, window.getCanvas());
        } else {
            std::fprintf(stderr, "bench_render: no sample atlas in %s/data\n", resources.c_str());
            // A missing sample atlas sets the exit code to 1, but the large-atlas generation below
            // still runs.
            result = 1;
        }
    }
    benchGeneration(program.getLarge(), window.getCanvas(), window.getContext());
    return result;
}
