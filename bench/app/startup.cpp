// bench_app_startup: the atlas program's start-up, export and shutdown, each
// run in a process of its own, printed as medians.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_app_startup [--resources DIR] [--large DIR] [--runs N]
//
// A run starts the application object as main does and times, from the
// process's start (as the kernel records it, so loading the libraries counts):
// the first painted map and the first map painted with its labels. Then the
// export of the window's map to a PNG file, and the shutdown from the close
// command to the deleted frame, either idle or while a placement runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/MainMapView.h"
#include "dialogs/FilePathChooser.h"
#include "render/MapModel.h"
#include "shell/MyApp.h"
#include "shell/MyFrame.h"
#include "views/OverlayViewManager.h"

namespace {

typedef std::chrono::steady_clock Clock;

// Milliseconds since the process started, from /proc (clock ticks since boot).
double processAgeMs() {
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (starttime) counts from the field after the command's closing parenthesis.
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    double startSeconds = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return (uptime - startSeconds) * 1000.0;
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool pumpUntil(std::function<bool()> const& done, int timeoutMs) {
    Clock::time_point start = Clock::now();
    while (!done()) {
        if (since(start) > timeoutMs) return false;
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    return true;
}

bool labelsShown(MainMapView& view) {
    OverlayViewManager& manager = view.mainMapModel.viewManager;
    OverlayViewModel* overlay = &view.mainMapModel.overlayViewModel;
    if (!manager.isCurrentViewLabelized(overlay)) return false;
    LabelizedView const* best = manager.getBestLabelizedView(overlay);
    wxCriticalSectionLocker lock(view.labelizedViewSection);
    return best && view.currentLabelizedView == best;
}

// One figure for the parent, in whole milliseconds: the program's German
// locale would print a decimal comma.
void report(char const* name, double milliseconds) {
    std::printf("BENCH %s %lld\n", name, static_cast<long long>(milliseconds + 0.5));
}

// Answers the export's file choice with one path.
class FixedPathChooser : public FilePathChooser {
public:
    explicit FixedPathChooser(wxString path) : path(std::move(path)) { install(this); }
    ~FixedPathChooser() override { install(nullptr); }
    FilePathChoice choose(FilePathRequest const&) override { return FilePathChoice{path, 0}; }

private:
    wxString path;
};

// One run in this process; prints "BENCH name value" lines.
int runOnce(int argc, char** argv, bool busyShutdown) {
    Clock::time_point mainStart = Clock::now();
    double ageAtMain = processAgeMs();
    MyApp* app = new MyApp();
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    double toolkitReady = ageAtMain + since(mainStart);
    if (!app->OnInit()) return 1;
    double initialised = ageAtMain + since(mainStart);
    report("process_to_main", ageAtMain);
    report("toolkit_started", toolkitReady);
    report("start_up_done", initialised);
    MainMapView& view = *app->getMainMapView();
    pumpUntil([&] { return view.IsShownOnScreen(); }, 20000);
    double shown = ageAtMain + since(mainStart);
    bool painted = pumpUntil([&] { return view.glInitialised; }, 20000);
    double firstPaint = ageAtMain + since(mainStart);
    bool labelled = pumpUntil([&] { return labelsShown(view); }, 30000);
    double firstLabels = ageAtMain + since(mainStart);
    if (!painted || !labelled) {
        std::fprintf(stderr, "the map was not %s\n", painted ? "labelled" : "painted");
        return 1;
    }
    report("map_shown", shown);
    report("first_paint", firstPaint);
    report("first_labels", firstLabels);

    if (!busyShutdown) {
        std::string file = std::string(std::getenv("HOME")) + "/export.png";
        FixedPathChooser chooser(wxString::FromUTF8(file));
        Clock::time_point exporting = Clock::now();
        app->showExportDialog();
        report("export_png", since(exporting));
        std::remove(file.c_str());
    }
    if (busyShutdown) {
        // A century whose labels are not placed yet: the worker is busy when the close comes.
        app->getMapModel()->setYear(app->getMapModel()->year == 1300 ? 1400 : 1300);
        wxTheApp->Yield(true);
    }
    wxWeakRef<wxFrame> frame(app->getFrame());
    Clock::time_point closing = Clock::now();
    app->getFrame()->Close(true);
    pumpUntil([&] { return !frame; }, 20000);
    report(busyShutdown ? "shutdown_busy" : "shutdown_idle", since(closing));
    std::fflush(stdout);
    // The toolkit's clean-up deletes the application object.
    wxEntryCleanup();
    return 0;
}

std::map<std::string, std::vector<double>> runChildren(std::string const& self, std::string const& resources,
                                                       std::string const& mode, int runs) {
    std::map<std::string, std::vector<double>> figures;
    for (int i = 0; i < runs; ++i) {
        std::string command = "TAMBERIN_RESOURCES_DIR='" + resources + "' '" + self + "' --once " + mode;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        // The engine prints its own lines on the same stream: only ours count.
        char line[512];
        char name[64];
        double value;
        while (std::fgets(line, sizeof line, pipe)) {
            if (std::sscanf(line, "BENCH %63s %lf", name, &value) == 2) figures[name].push_back(value);
        }
        pclose(pipe);
    }
    return figures;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void summarise(char const* atlas, std::map<std::string, std::vector<double>> const& figures) {
    for (auto const& [name, values] : figures) {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-8s %-14s median %7.1f ms  (min %.1f, max %.1f, %zu runs)\n", atlas, name.c_str(),
                    median(values), sorted.front(), sorted.back(), values.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = BENCH_APP_RESOURCES;
    std::string large = BENCH_APP_LARGE_ATLAS;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--once" && i + 1 < argc) {
            // The home directory of the runs: no bookmarks of the user's are read or written.
            return runOnce(1, argv, std::string(argv[i + 1]) == "busy");
        }
        if (arg == "--resources" && i + 1 < argc) resources = argv[++i];
        if (arg == "--large" && i + 1 < argc) large = argv[++i];
        if (arg == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
    }
    char home[] = "/tmp/bench_app_startup_XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("HOME", home, 1);
    setenv("GDK_BACKEND", "x11", 0);
    std::string self = argv[0];
    auto merge = [](std::map<std::string, std::vector<double>> a, std::map<std::string, std::vector<double>> b) {
        for (auto& [name, values] : b) a[name].insert(a[name].end(), values.begin(), values.end());
        return a;
    };
    summarise("default", merge(runChildren(self, resources, "idle", runs), runChildren(self, resources, "busy", runs)));
    struct stat info;
    if (stat((large + "/data/tamberin_de").c_str(), &info) == 0) {
        summarise("large", merge(runChildren(self, large, "idle", runs), runChildren(self, large, "busy", runs)));
    } else {
        std::printf("large atlas: no %s/data/tamberin_de (a resources directory whose data holds it)\n",
                    large.c_str());
    }
    std::string cleanup = std::string("rm -rf '") + home + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
