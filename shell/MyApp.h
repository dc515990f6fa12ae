#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "data/NamesList.h"
#include "views/CustomSites.h"

class BookmarksFile;
class CustomSitesPopupMenuHandler;
class CustomViewsPopupMenuHandler;
class GeneralHandler;
class LabelizedView;
class ManageViewFrame;
class ViewCreationFrame;
class MainMapView;
class MapModel;
class MyFrame;
class NameText;
class NamesListTree;
class NonCloseDestroyableFrame;
class PhysicalData;
class PoliticalData;
class SpatialiteReader;
class wxFrame;
class wxSplashScreen;

// The application object: owns the data of the whole run (database reader,
// political and physical data, name texts, names list, bookmarks, main map
// model, entity colours), builds the main frame with its menus, panels, map
// view and event handlers in OnInit and takes it all down when the main frame
// closes. GUI thread only.
//
// Failure policy: a language the system cannot set ends start-up (OnInit
// false, one error line); a missing catalogue leaves the texts untranslated;
// a missing splash image is one WARNING line; database errors are the
// reader's lines, and start-up goes on with what could be read. The bookmarks
// file is read and written by BookmarksFile (an unreadable file is set aside,
// a failed write keeps the old file); a user data directory that cannot be
// made is one ERROR line, and shutdown goes on.
class MyApp : public wxApp {
public:
    MyApp();
    ~MyApp() override;

    bool OnInit() override;
    int OnExit() override;

    void onCloseMainFrame();
    void exit();

    void showNamesFrame();
    void onCloseNameList();
    void onManageViews();
    // Shows the view-creation window; a hidden one is replaced by a new one
    // over the main map's current state.
    void customizeView();
    void showAboutDialog();
    // The main map as the window shows it (century, area, zoom) with the labels
    // of its best finished labelling, on paper or into an image file; neither
    // moves the map.
    void print();
    void showExportDialog();

    // The drawing files, written from the application's data (see GlFileGenerator).
    bool generateYearDependentGlFiles(int year);
    bool generateYearIndependentGlFiles();
    bool generateSingleLayerGlFiles(int year, OrvantisLayer layer);

    // The bookmarks file: <user data directory>/bookmarks.obf.
    static std::string bookmarksPath();

    // The main frame; still set, though being deleted, after the shutdown.
    MyFrame* getFrame() const { return frame; }
    bool isShutDown() const { return shutDown; }
    MainMapView* getMainMapView() const { return mainMapView; }
    MapModel* getMapModel() const { return mapModel.get(); }
    CustomSites& getCustomSites() { return sites; }
    NonCloseDestroyableFrame* getNamesFrame() const { return namesFrame; }
    ManageViewFrame* getManageViewFrame() const { return manageViewFrame; }
    ViewCreationFrame* getViewCreationFrame() const { return viewCreationFrame; }
    NamesListTree* getNamesTree() const { return namesTree; }
    // The handlers pushed on the frame, in the order pushed.
    GeneralHandler* getGeneralHandler() const { return generalHandler.get(); }
    CustomSitesPopupMenuHandler* getSitesMenuHandler() const { return sitesMenuHandler; }
    CustomViewsPopupMenuHandler* getViewsMenuHandler() const { return viewsMenuHandler; }

private:
    void loadData();
    void readBookmarks();
    void writeBookmarks();
    void buildMenuBar();
    void buildLayout(std::vector<std::pair<int, int>> const& possibleDependencies);
    void showSplash();
    // The main map's latest finished labelling, or null.
    LabelizedView const* bestLabelizedView() const;

    wxLocale locale;
    std::unique_ptr<SpatialiteReader> reader;
    std::unique_ptr<PoliticalData> political;
    std::unique_ptr<PhysicalData> physical;
    std::unique_ptr<NameText[]> nameTexts;  // published in Name::names while it lives
    CustomSites sites;
    std::unique_ptr<BookmarksFile> bookmarksFile;  // read at start-up, written at shutdown
    std::unique_ptr<MapModel> mapModel;
    // The state the view-creation window started from; the window edits a copy
    // of its own, so replacing this never frees what a window still uses.
    std::unique_ptr<MapModel> viewCreationModel;
    std::map<int, OrvantisRGBColor> entityColours;
    MyFrame* frame;                             // top-level window; destroyed at shutdown
    ManageViewFrame* manageViewFrame;           // top-level window or null
    ViewCreationFrame* viewCreationFrame;       // top-level window or null; destroyed at shutdown
    MainMapView* mainMapView;                   // child window of the layout
    NonCloseDestroyableFrame* namesFrame;       // top-level window or null; destroyed at shutdown
    // Pushed on the frame until shutdown; deleted with the application, since
    // the shutdown runs inside one of its handlers.
    std::unique_ptr<GeneralHandler> generalHandler;
    CustomSitesPopupMenuHandler* sitesMenuHandler;  // owned while pushed on the frame
    CustomViewsPopupMenuHandler* viewsMenuHandler;  // owned while pushed on the frame
    NamesList namesList;
    NamesListTree* namesTree;  // child of the names-list window, or null
    wxSplashScreen* splash;    // shown during start-up only
    bool shutDown;
};
