// Start-up: the frame, its menus, the chain of event handlers and the order in
// which the windows observe the map model.

#include <algorithm>
#include <typeinfo>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/splash.h>

#include "mainmodel/MainMapModel.h"
#include "app/MainMapView.h"
#include "dialogs/CustomSitesPopupMenuHandler.h"
#include "dialogs/CustomViewsPopupMenuHandler.h"
#include "panels/InfoPane.h"
#include "panels/LayersCheckListBox.h"
#include "render/MapModel.h"
#include "shell/DisplayMenu.h"
#include "shell/DisplayMenuHandler.h"
#include "shell/GeneralHandler.h"
#include "shell/MyFrame.h"
#include "shell/ShellIds.h"
#include "shell/YearsMenu.h"
#include "shell/YearsMenuHandler.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/CollectingDiagnosticSink.h"

namespace {

// Returns the position of the first observer whose dynamic type is T, or -1 when there is none.
// For example, observers [YearsMenu, X, DisplayMenu] give 0 for YearsMenu and 2 for DisplayMenu.
template <class T>
int firstObserverIndex(Observable const& model) {
    int i = 0;
    for (Observer* o : model.getObservers()) {
        if (dynamic_cast<T*>(o)) return i;
        ++i;
    }
    return -1;
}

}  // namespace

TEST_F(ShellTest, StartUpBuildsTheFrameMenusHandlersAndObserversInOrder) {
    CollectingDiagnosticSink lines;
    ASSERT_TRUE(start());
    MyFrame* frame = app->getFrame();
    EXPECT_EQ(ORVANTIS_MAIN_FRAME_ID, frame->GetId());
    // The title goes through the catalogue, so the test passes with or without the German
    // translation loaded.
    EXPECT_EQ(wxGetTranslation("Orvantis Tamberin Vantor 1.1"), frame->GetTitle());
    EXPECT_EQ(wxSize(1000, 800), frame->GetSize());
    EXPECT_EQ("frame", frame->GetName());
    EXPECT_TRUE(frame->IsShown());

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(4u, bar->GetMenuCount());
    char const* titles[] = {"&File", "&Years", "&Display", "&Help"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wxGetTranslation(titles[i]), bar->GetMenuLabel(i)) << titles[i];
    }
    // The German check applies only when the "tamberin" catalogue is actually loaded.
    if (wxLocale* locale = wxGetLocale(); locale && locale->IsLoaded("tamberin")) {
        EXPECT_EQ("de", locale->GetCanonicalName().Left(2));
        EXPECT_NE("&File", bar->GetMenuLabel(0)) << "the catalogue is loaded but the menus are not German";
    }
    EXPECT_NE(nullptr, dynamic_cast<YearsMenu*>(bar->GetMenu(1)));
    EXPECT_NE(nullptr, dynamic_cast<DisplayMenu*>(bar->GetMenu(2)));
    EXPECT_EQ(6u, bar->GetMenu(0)->GetMenuItemCount());
    EXPECT_EQ(5u, bar->GetMenu(3)->GetMenuItemCount());

    // The last pushed sees the events first.
    wxEvtHandler* h = frame->GetEventHandler();
    // GetEventHandler returns the most recently pushed handler; each GetNextHandler step goes one
    // handler down the stack, towards the frame itself.
    EXPECT_EQ(static_cast<wxEvtHandler*>(app->getViewsMenuHandler()), h);
    h = h->GetNextHandler();
    EXPECT_EQ(static_cast<wxEvtHandler*>(app->getSitesMenuHandler()), h);
    h = h->GetNextHandler();
    EXPECT_EQ(static_cast<wxEvtHandler*>(app->getGeneralHandler()), h);
    h = h->GetNextHandler();
    EXPECT_NE(nullptr, dynamic_cast<DisplayMenuHandler*>(h));
    // The null guard lets a missing handler fail the expectations instead of crashing on the next
    // call.
    h = h ? h->GetNextHandler() : nullptr;
    EXPECT_NE(nullptr, dynamic_cast<YearsMenuHandler*>(h));
    h = h ? h->GetNextHandler() : nullptr;
    EXPECT_EQ(static_cast<wxEvtHandler*>(frame), h);

    MapModel const& model = *app->getMapModel();
    int years = firstObserverIndex<YearsMenu>(model);
    int display = firstObserverIndex<DisplayMenu>(model);
    int mainMap = firstObserverIndex<MainMapModel>(model);
    int info = firstObserverIndex<InfoPane>(model);
    int layers = firstObserverIndex<LayersCheckListBox>(model);
    // years must be found (not -1), and each index must be strictly greater than the one before.
    // As a result, a missing later observer (-1) also fails.
    EXPECT_LE(0, years);
    EXPECT_LT(years, display);
    EXPECT_LT(display, mainMap);
    EXPECT_LT(mainMap, info);
    EXPECT_LT(info, layers);

    // The PNG and JPEG image handlers are registered during start-up.
    EXPECT_TRUE(wxImage::FindHandler(wxBITMAP_TYPE_PNG) && wxImage::FindHandler(wxBITMAP_TYPE_JPEG));
    EXPECT_TRUE(app->getMainMapView()->glInitialised) << "the map was never painted";
    for (std::string const& line : lines.lines()) {
        // Any diagnostic line mentioning a GL error fails the test.
        EXPECT_EQ(std::string::npos, line.find("GL error")) << line;
    }
    // No splash image in these resources: one warning, and start-up went on.
    EXPECT_EQ(1, lines.count("WARNING: cannot read the splash image " + resources + "/data/splash.png"));
}

TEST_F(ShellTest, SplashImageIsShownDuringStartUpAndGoneAfter) {
    ASSERT_TRUE(writePng(resources + "/data/splash.png", 40, 30));
    CollectingDiagnosticSink lines;
    ASSERT_TRUE(start());
    EXPECT_FALSE(lines.contains("WARNING: cannot read the splash image " + resources + "/data/splash.png"));
    for (wxWindow* w : wxTopLevelWindows) {
        EXPECT_EQ(nullptr, dynamic_cast<wxSplashScreen*>(w)) << "the splash screen is still there";
    }
}

// The system cannot set German: start-up ends before any window, with the error logged.
TEST_F(ShellTest, StartUpEndsWithoutAWindowWhenTheLanguageCannotBeSet) {
    // Keeps only messages logged at error level.
    struct LogRecorder : wxLog {
        std::vector<wxString> errors;
        void DoLogRecord(wxLogLevel level, wxString const& message, wxLogRecordInfo const&) override {
            if (level == wxLOG_Error) errors.push_back(message);
        }
    };
    LogRecorder* recorder = new LogRecorder();
    // The previous target is put back before the recorder is deleted, so the log never points at a
    // deleted object.
    wxLog* previous = wxLog::SetActiveTarget(recorder);
    // The C library finds no locales at all in an empty directory.
    setenv("LOCPATH", scratch.path.c_str(), 1);
    // The window count is compared afterwards to show that start-up left no top-level window
    // behind.
    std::size_t windows = wxTopLevelWindows.size();
    bool started = start();
    unsetenv("LOCPATH");
    wxLog::SetActiveTarget(previous);
    EXPECT_FALSE(started);
    EXPECT_EQ(nullptr, app->getFrame());
    EXPECT_EQ(windows, wxTopLevelWindows.size());
    std::vector<wxString> errors = recorder->errors;
    delete recorder;
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("This language is not supported by the system.", errors[0]);
}
