// bench_view_files: timings of the view files on the sample atlas, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_view_files [--resources DIR]
// A custom view of the whole map at 1000 x 800, year 1300, placed by the
// worker and saved to a file and loaded back; 1,000 bookmarks written to the
// bookmarks file and read back.

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include <unistd.h>

#include "data/Constants.h"
#include "render/MapModel.h"
#include "support/BenchAtlas.h"
#include "support/BenchGlWindow.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"
#include "views/BookmarksFile.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/OrvantisIO.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewObserver.h"
#include "views/TextOrvantisReader.h"
#include "views/TextOrvantisWriter.h"

namespace {

typedef Timings::Clock Clock;

// Told by the worker when the custom view is placed.
class PlacedObserver : public OverlayViewObserver {
public:
    // Called when the view is placed; setting the flag under the lock means wait cannot miss a
    // notification sent before it starts waiting.
    void update() override {
        std::lock_guard<std::mutex> lock(mutex);
        placed = true;
        changed.notify_all();
    }
    // True once update has run, false after a minute without it; a call after update returns at
    // once.
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), [&] { return placed; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool placed = false;
};

// The process id keeps concurrent runs from sharing a file; P_tmpdir is the C library's temporary
// directory.
std::string temporaryPath(char const* name) {
    return std::string(P_tmpdir) + "/bench_view_files_" + std::to_string(getpid()) + "_" + name;
}

bool benchCustomView(BenchAtlas& atlas) {
    AtlasSession& session = atlas.getSession();
    MapModel& model = atlas.getModel();
    model.year = 1300;
    model.ctx.setWholeMapView(1000);
    model.ctx.setDeviceSize(1000, 800);
    // The area copies the context's extent after both settings are applied, so the view covers
    // exactly the whole-map view at this device size.
    UnitRectangle area(model.ctx.x, model.ctx.y, model.ctx.width, model.ctx.height);

    CustomSites sites;
    OverlayViewManager manager(session.getPhysicalData(), session.getPoliticalData(), sites, nullptr);
    // The returned name is the key that addSite, updateCustomSites and registerObserver use below
    // to reach this view.
    std::string const* name = manager.createCustomView(1300, "Whole map", area, model.ctx.upp);
    for (int i = 0; i < 20; ++i) {
        // Twenty sites along the area's horizontal middle at x = area.x + area.width * i / 20, so
        // i = 10 lands at the centre.
        sites.addSite(1300, name, "bookmark " + std::to_string(i),
                      UnitVector(area.x + area.width * i / 20, area.y + area.height / 2), SYMBOL_CIRCLE, true, 4,
                      CUSTOM_SITE_COLOR);
    }
    manager.updateCustomSites(1300, name, true);
    PlacedObserver observer;
    // Registering hands the view to the worker; the observer's update ends the wait below.
    manager.registerObserver(&observer, model, name);
    if (!observer.wait()) {
        std::printf("the custom view was not placed within a minute\n");
        return false;
    }
    // The worker is stopped before the view is read, so the count reads the view with no worker
    // running.
    manager.stopLabelizationThread();
    int names = 0;
    // Counts the placed positions of every displayed name over all of the view's sub-views.
    GenericView* view = manager.getOrBuildCustomView(1300, name, area, model.ctx.upp);
    for (auto const& entry : view->views) {
        for (auto const& named : entry.second->getDisplayedNames()) {
            names += int(named.second->labelizedPositions.size());
        }
    }

    std::string path = temporaryPath("view.tcv");
    Timings save, load;
    long bytes = 0;
    for (int round = 0; round < 5; ++round) {
        // The save time covers opening, writing, closing and reading back the file's size.
        Clock::time_point start = Clock::now();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            TextOrvantisWriter writer(out);
            manager.saveCustomView("Whole map", writer);
            out.close();
            // Checked after close, so a failure while flushing counts too.
            if (!out) {
                std::printf("cannot write %s\n", path.c_str());
                return false;
            }
            // Opening at the end (ate) makes tellg return the file's size.
            bytes = long(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
        }
        save.add(Timings::since(start));

        CustomSites readSites;
        // Each round loads into a new manager and site set, so no round reads into state left by
        // another.
        OverlayViewManager reading(session.getPhysicalData(), session.getPoliticalData(), readSites, nullptr, false);
        start = Clock::now();
        std::ifstream in(path, std::ios::binary);
        TextOrvantisReader reader(in);
        // The file version is read from the stream first and picks how readGenericView parses the
        // rest through the reader.
        OrvantisIO(OrvantisIO::customViewFileVersion(in))
            .readGenericView(reading, session.getPhysicalData(), session.getPoliticalData(), readSites, reader);
        load.add(Timings::since(start));
        // A load fails when the reader reports failure or no view named "Whole map" exists
        // afterwards.
        if (reader.hasFailed() || reading.getCustomView("Whole map") == nullptr) {
            std::printf("the saved view did not load\n");
            return false;
        }
    }
    std::remove(path.c_str());
    std::printf("custom view: %zu labels, %d placed names, %ld bytes\n", view->labels.size(), names, bytes);
    // Goals are 100 ms to save and 200 ms to load.
    Timings::report("custom view of the whole map saved (median of 5)", save.median(), 100);
    Timings::report("custom view of the whole map loaded (median of 5)", load.median(), 200);
    return true;
}

void benchBookmarks() {
    CustomSites sites;
    for (int i = 0; i < 1000; ++i) {
        // Years cycle 0, 100, ..., 2000 through i % 21; positions step by 7919 and 3301 from
        // (-2000000, 2500000); symbol types cycle, and 4 + i % 5 runs from 4 to 8.
        sites.addSite(100 * (i % 21), nullptr, "bookmark number " + std::to_string(i),
                      UnitVector(-2000000.0 + 7919.0 * i, 2500000.0 + 3301.0 * i), SymbolType(i % SYMBOL_TYPE_COUNT),
                      true, 4 + i % 5, CUSTOM_SITE_COLOR);
    }
    // Named after the user-data bookmarks file but placed in the temporary directory.
    std::string path = temporaryPath(BOOKMARK_FILENAME_USERDATA_RELATIVE.c_str());
    Timings write, read;
    for (int round = 0; round < 5; ++round) {
        Clock::time_point start = Clock::now();
        // Each round writes with a new BookmarksFile and reads into a fresh CustomSites, so a read
        // never adds to an earlier round's sites.
        BookmarksFile(path).write(sites);
        write.add(Timings::since(start));
        CustomSites loaded;
        start = Clock::now();
        BookmarksFile(path).read(loaded);
        read.add(Timings::since(start));
    }
    std::remove(path.c_str());
    Timings::report("1,000 bookmarks written (median of 5)", write.median(), 50);
    Timings::report("1,000 bookmarks read (median of 5)", read.median(), 50);
}

}  // namespace

int main(int argc, char** argv) {
    // BENCH_VIEWS_RESOURCES is the default directory that --resources replaces.
    BenchProgram program(argc, argv, "bench_view_files", BENCH_VIEWS_RESOURCES);
    if (!program.started()) {
        return 1;
    }
    std::string const& resources = program.getResources();
    int result = 0;
    // Names are measured with the main context current, as in the map window.
    BenchGlWindow window;
    // The atlas is made after the window, so the context is current while the model is built, and
    // the atlas is destroyed before the window.
    BenchAtlas atlas(resources + "/data");
    if (!atlas.ok()) {
        std::printf("the default sample atlas in %s/data could not be read\n", resources.c_str());
        result = 1;
    } else if (!benchCustomView(atlas)) {
        result = 1;
    }
    // Bookmarks need no atlas, so they are measured whatever the atlas gave, and their figures
    // never change the exit status.
    benchBookmarks();
    return result;
}
