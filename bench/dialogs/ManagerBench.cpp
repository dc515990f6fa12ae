/*
 * Times the custom-view manager window by pressing its buttons from code. ManagerBench opens a
 * ManageViewFrame over the main frame, makes labelled custom views on the main map model, selects
 * one in the view list and sends button events straight to the frame's event handler. For the span
 * of each press, a FixedPath answers every file dialog with a prepared path in a temporary
 * directory. NoMessages intercepts and counts modal dialogs, so the run needs no user. Each
 * written file is recorded and deleted, with the directory, when the bench is destroyed.
 */
#include "ManagerBench.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/FilePathChooser.h"
#include "dialogs/ManageViewFrame.h"
#include "dialogs/MapImageExport.h"
#include "dialogs/OffscreenMapRenderer.h"
#include "dialogs/ViewListBox.h"
#include "render/MapModel.h"
#include "support/Timings.h"
#include "views/CustomSites.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"

namespace {

typedef Timings::Clock Clock;

// Timings::since gives milliseconds; this converts them to seconds for the step figures.
double secondsSince(Clock::time_point start) {
    return Timings::since(start) / 1000.0;
}

// Every file choice answered with one path.
class FixedPath : public FilePathChooser {
public:
    // The constructor installs the object as the file chooser and the destructor uninstalls it, so
    // the path answers only while the object lives. The request's filter index is passed back, so
    // the format stays the dialog's default.
    explicit FixedPath(std::string const& path) : path(wxString::FromUTF8(path.c_str())) { install(this); }
    ~FixedPath() override { install(nullptr); }
    FilePathChoice choose(FilePathRequest const& request) override { return {path, request.filterIndex}; }

private:
    wxString path;
};

// Message boxes would stop the run: counted and answered.
class NoMessages : public wxModalDialogHook {
public:
    // Registered for the object's lifetime. Because Enter returns wxID_OK and not wxID_NONE, wx
    // skips showing each modal dialog and returns wxID_OK from it.
    NoMessages() { Register(); }
    ~NoMessages() override { Unregister(); }
    // The number of dialogs intercepted. A non-zero value is reported at the end of run.
    int shown = 0;

protected:
    int Enter(wxDialog*) override {
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

class ManagerBench {
public:
    // The manager window is created with new and ends through Destroy in the destructor.
    // CreateTempFileName creates a file to reserve a unique name; the body turns that name into a
    // directory.
    ManagerBench(wxFrame& mainFrame, MainMapModel& main, CustomSites& sites, std::map<int, OrvantisRGBColor>& colours)
        : main(main),
          manager(new ManageViewFrame(&mainFrame, ORVANTIS_MANAGE_VIEW_FRAME_ID, "Manage custom views",
                                      wxPoint(50, 50), wxSize(600, 230),
                                      wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, main, sites, colours)),
          directory(wxFileName::CreateTempFileName("bench_dialogs")) {
        wxRemoveFile(directory);
        wxMkdir(directory);
        manager->Show();
    }
    // Order matters: the files are removed first, because wxRmdir removes only an empty directory,
    // and the window goes last.
    ~ManagerBench() {
        for (std::string const& file : written) wxRemoveFile(wxString::FromUTF8(file.c_str()));
        wxRmdir(directory);
        manager->Destroy();
    }

    void run() {
        std::printf("\ncustom-view manager, default sample atlas:\n");
        // The goal strings are only printed next to the figures; nothing checks them.
        exportView("Export 4000", 4000, 3000, 1500.0, "export 4000 x 3000 (render and PNG)", "under 1.5 s");
        exportView("Export 6999", 6999, 6999, 1000.0, "export 6999 x 6999 (render and PNG)", "under 5 s");
        saveAndLoad();
        // A dialog during a press may mean that press stopped early, so its time may not be an
        // export or save.
        if (messages.shown) std::printf("  (%d message boxes were shown: a figure above may be void)\n", messages.shown);
    }

private:
    // Records the path for deletion in the destructor. Each name is used once per bench, so each
    // file is listed once.
    std::string file(char const* name) {
        std::string path = std::string(directory.utf8_str()) + "/" + name;
        written.push_back(path);
        return path;
    }
    // A labelled custom view of width x height pixels at upp over the middle of the map, year 1300.
    bool makeView(std::string const& name, int width, int height, double upp) {
        // The work is done on a copy, so the main map's own year and context stay unchanged. The
        // view is centred on the middle of the context's bounds.
        MapModel settings(main.mapModel);
        settings.year = 1300;
        settings.ctx.setDeviceSize(width, height);
        UnitRectangle const& b = settings.ctx.bounds;
        settings.ctx.setZoomUpp(UnitVector(b.x + b.width / 2, b.y + b.height / 2), upp, true);
        main.createNewView(name, &settings);
        // Success means a labelled view under that name exists after creation.
        return main.viewManager.getCustomLabelizedView(main.mapModel, name) != nullptr;
    }
    // Deselecting first leaves at most the named view selected. If no entry has that name, nothing
    // is selected and the press acts on no view.
    void select(std::string const& name) {
        ViewListBox& list = *manager->viewList;
        list.DeselectAll();
        for (unsigned i = 0; i < list.GetCount(); ++i) {
            if (*list.clientNames[i] == name) list.SetSelection(int(i));
        }
    }
    void press(int id) {
        // ProcessEvent runs the button handler synchronously, so the press returns only when the
        // handler has finished. That is the span that timedPress measures.
        wxCommandEvent event(wxEVT_BUTTON, id);
        manager->GetEventHandler()->ProcessEvent(event);
    }
    void timedPress(Timings& times, int id, std::string const& path) {
        // The chooser lives only for this call, so the path answers the dialogs of this press
        // alone.
        FixedPath chooser(path);
        times.time([&] { press(id); });
    }
    void exportView(std::string const& name, int width, int height, double upp, char const* what, char const* goal) {
        if (!makeView(name, width, height, upp)) {
            std::printf("  %-44s no labelled view\n", what);
            return;
        }
        Timings times;
        std::string path = file("export.png");
        // All three runs write the same export.png, overwriting it, and file() is called once, so
        // it is deleted once.
        for (int run = 0; run < 3; ++run) {
            select(name);
            timedPress(times, ID_MANAGE_VIEW_BITMAP_EXPORT_BUTTON, path);
        }
        std::printf("  %-44s median %5.2f s  max %5.2f s  (3 runs; goal %s)\n", what, times.median() / 1000.0,
                    times.max() / 1000.0, goal);
        exportSteps(name, path);
    }
    // The two steps of an export on their own: the offscreen rendering and the save.
    void exportSteps(std::string const& name, std::string const& path) {
        // makeView succeeded in exportView, so the view is found again here.
        LabelizedView const* view = main.viewManager.getCustomLabelizedView(main.mapModel, name);
        UnitRectangle const& area = view->getViewArea();
        double const upp = view->getZoomUpp();
        MapModel copy(main.mapModel);
        copy.setYear(view->view.year);
        // The device size is the area divided by units per pixel. For example, an area 6,000,000
        // units wide at 1500 gives 4000 pixels.
        copy.ctx.setDeviceSize(int(area.width / upp), int(area.height / upp));
        copy.ctx.setZoomUpp(upp, true);
        copy.ctx.center(UnitVector(area.x + area.width / 2, area.y + area.height / 2));
        // Rendering and saving are timed apart here, outside the button's handler, so the two can
        // be compared with the press times above.
        OffscreenMapRenderer offscreen(manager->entityColours);
        Clock::time_point start = Clock::now();
        wxImage image = renderUprightMapImage(manager, copy, manager->sites, view, offscreen.renderer());
        double const render = secondsSince(start);
        start = Clock::now();
        saveExportedImage(image, wxString::FromUTF8(path.c_str()));
        std::printf("  %-44s render %5.2f s  PNG save %5.2f s\n", "  of which", render, secondsSince(start));
    }
    void saveAndLoad() {
        std::string const name = "Labels 2000";
        if (!makeView(name, 1200, 900, 5000.0)) {
            std::printf("  save and load: no labelled view\n");
            return;
        }
        // Custom labels make up the rest of the 2,000.
        LabelizedView* view = main.viewManager.getCustomLabelizedView(main.mapModel, name);
        UnitRectangle const area = view->getViewArea();
        int labels = int(view->view.labels.size());
        // The loop runs from the view's current label count up to 2000. Positions sit at cell
        // centres of a 100 x 100 grid, spread by the multipliers 37 and 61. For example, i = 3
        // gives 111 % 100 = 11 and 183 % 100 = 83, which is 11.5 % across and 83.5 % down the
        // area.
        for (int i = 0; labels < 2000; ++i, ++labels) {
            UnitVector at(area.x + area.width * ((i * 37) % 100 + 0.5) / 100.0,
                          area.y + area.height * ((i * 61) % 100 + 0.5) / 100.0);
            main.overlayViewModel.addCustomLabel(at, "Ort " + std::to_string(i), FtFontType(0),
                                                 OrvantisRGBColor(0.0f, 0.0f, 0.0f), 12);
        }
        // The count is read again after the additions, so the printed number is what the view
        // actually holds.
        labels = int(main.viewManager.getCustomLabelizedView(main.mapModel, name)->view.labels.size());
        std::string const path = file("views.tcv");
        Timings saves;
        Timings loads;
        for (int run = 0; run < 3; ++run) {
            select(name);
            // Each save starts with no file at the path.
            wxRemoveFile(wxString::FromUTF8(path.c_str()));
            timedPress(saves, ID_MANAGE_VIEW_EXPORT_BUTTON, path);
            // Loaded under its own name, after the view it was saved from has gone.
            main.selectView(nullptr);
            if (!main.overlayViewModel.deleteView(name)) {
                std::printf("  save and load: the view could not be deleted before loading\n");
                return;
            }
            timedPress(loads, ID_MANAGE_VIEW_IMPORT_BUTTON, path);
        }
        // Pairs each printed label with its Timings, so both figures go through one format.
        for (auto const& figure : {std::make_pair("save of one view", &saves), std::make_pair("load of one view", &loads)}) {
            std::printf("  %-44s median %5.3f s  max %5.3f s  (%d labels, 3 runs; goal under 0.5 s)\n", figure.first,
                        figure.second->median() / 1000.0, figure.second->max() / 1000.0, labels);
        }
    }

    MainMapModel& main;
    ManageViewFrame* manager;
    wxString directory;
    std::vector<std::string> written;
    NoMessages messages;
};

}  // namespace

void runManagerBench(wxFrame& mainFrame, MainMapModel& main, CustomSites& sites,
                     std::map<int, OrvantisRGBColor>& colours) {
    ManagerBench bench(mainFrame, main, sites, colours);
    bench.run();
}
