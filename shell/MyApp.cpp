/*
 * The application object builds everything in OnInit: it reads the style, resources and atlas,
 * forces the German locale, loads the political and physical data, builds the map model, bookmarks
 * and names list, and then creates the main frame with its menus, layout and pushed event
 * handlers. Secondary windows (names list, view management, view creation) are created on first
 * use, kept through the pointers held here, and reused. Shutdown runs once, through
 * onCloseMainFrame, which tears these down in a fixed order and destroys the frame. Print and
 * export render the main map through an offscreen renderer, and the GL file generators each get a
 * fresh generator over the shared data.
 */
#include "shell/MyApp.h"

#include <GL/gl.h>

#include <wx/busyinfo.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splash.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/MainMapView.h"
#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/Name.h"
#include "data/NameNormalizer.h"
#include "data/NameText.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/SpatialiteReader.h"
#include "dialogs/CursorManager.h"
#include "dialogs/CustomSitesPopupMenuHandler.h"
#include "dialogs/CustomViewsPopupMenuHandler.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/FilePathChooser.h"
#include "dialogs/MapImageExport.h"
#include "dialogs/MapPrintOut.h"
#include "core/HeapTrimming.h"
#include "dialogs/ManageViewFrame.h"
#include "dialogs/ViewCreationFrame.h"
#include "dialogs/ViewInfoPane.h"
#include "dialogs/OffscreenMapRenderer.h"
#include "panels/CustomSitesCheckBoxList.h"
#include "panels/InfoPane.h"
#include "panels/LayersCheckListBox.h"
#include "panels/MapSearchPane.h"
#include "panels/NamesListTree.h"
#include "render/GlFileGenerator.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "shell/DisplayMenu.h"
#include "shell/GeneralHandler.h"
#include "shell/MyFrame.h"
#include "shell/NonCloseDestroyableFrame.h"
#include "shell/PrintRunner.h"
#include "shell/ShellIds.h"
#include "shell/YearsMenu.h"
#include "views/BookmarksFile.h"

namespace {

// glGetError returns a pending error and clears it, so each check reports what was raised since an
// earlier read, labelled with the step name.
void checkGlAfter(char const* step) {
    checkGlError(step, 0, glGetError());
}

// The label layer whose font and colour each legend line takes, in LEGENDS_TEXTS order.
const LabelsLayer LEGEND_LAYERS[7] = {LABELS_SUPRANATIONALS, LABELS_SCOUNTRIES, LABELS_DIOCESES, LABELS_PROVINCES,
                                      LABELS_HCOUNTRIES,     LABELS_PEOPLES,    LABELS_BCITIES};

}  // namespace

// Every window and handler pointer starts null; the shutdown and the lazy show methods test them
// before use.
MyApp::MyApp()
    : frame(nullptr),
      manageViewFrame(nullptr),
      viewCreationFrame(nullptr),
      mainMapView(nullptr),
      namesFrame(nullptr),
      sitesMenuHandler(nullptr),
      viewsMenuHandler(nullptr),
      namesTree(nullptr),
      splash(nullptr),
      shutDown(false) {}

MyApp::~MyApp() {
    // The global names are cleared only when they still point at this application's texts, so Name
    // is not left pointing at the texts freed on the next line.
    if (nameTexts && Name::names == nameTexts.get()) {
        Name::setNames(nullptr, 0);
    }
    nameTexts.reset();
    // Released in dependency order: the model (built on political and physical) first, physical
    // (given political's names) before political, and the reader that fed them all last.
    mapModel.reset();
    physical.reset();
    political.reset();
    reader.reset();
}

std::string MyApp::bookmarksPath() {
    // The user data directory depends on the application name, so this must not run before OnInit
    // has set it.
    return toFileNameBytes(wxStandardPaths::Get().GetUserDataDir()) + "/" + BOOKMARK_FILENAME_USERDATA_RELATIVE;
}

// Returning false ends the application; the only such return is a locale that cannot be set, and a
// failing SQLCipher check or atlas only gets logged.
bool MyApp::OnInit() {
    // Before the first window: the software OpenGL driver frees and takes back
    // large blocks every frame.
    limitHeapTrimming();
    // Before any standard path is asked for: it names the user data directory.
    SetAppName("tamberin");
    // A relative path, so it is resolved against the current working directory.
    readStyleFile("../style.csv");
    std::string resources = findResourcesDirectory();
    setResourcesDirectory(resources);

    std::string problem;
    if (!SpatialiteReader::checkSqlCipher(problem)) {
        logError("ERROR: " + problem);
    }
    // Unconnected when the atlas cannot be opened: its statements then fail
    // with their lines and the window shows an empty atlas.
    reader.reset(new SpatialiteReader());

    // German is used whatever the system language is; wxLOCALE_DONT_LOAD_DEFAULT keeps the
    // toolkit's own catalog out, leaving only the catalog added below.
    if (!locale.Init(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT)) {
        wxLogError("This language is not supported by the system.");
        return false;
    }
    locale.AddCatalogLookupPathPrefix(fromFileNameBytes(resources + "/locale"));
    locale.AddCatalog("tamberin");
    initTexts();

    // Each handler is added only when missing, so no format is registered twice; the PNG handler
    // must exist before showSplash loads its image.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    showSplash();

    // The data must exist before the model, which takes the political and physical data by
    // reference.
    loadData();
    std::vector<std::pair<int, int>> possibleDependencies;
    mapModel.reset(new MapModel(*political, *physical));
    reader->readRGBColors(entityColours);
    // From the territories just read, without scanning the whole territory table.
    political->getAllPossibleDependencies(possibleDependencies);
    readBookmarks();
    // For each of the 21 years 0, 100, ..., 2000, namesList is handed to the territory visits at
    // levels 2, 3, 1 and 5 in that order, then to the city visits at importances 1 to 5.
    for (int year = 0; year <= 2000; year += 100) {
        for (int level : {2, 3, 1, 5}) political->visitPoliticalTerritories(year, namesList, level);
        for (int importance = 1; importance <= 5; ++importance) political->visitCities(year, importance, namesList);
    }

    frame = new MyFrame(nullptr, ORVANTIS_MAIN_FRAME_ID, wxGetTranslation("Orvantis Tamberin Vantor 1.1"),
                        wxPoint(50, 50), wxSize(1000, 800), wxDEFAULT_FRAME_STYLE, "frame");
    wxIcon const* icon = CursorManager::getCursorManager()->icon;
    if (icon && icon->IsOk()) {
        frame->SetIcon(*icon);
    }
    // The menu bar comes after the frame and the model because the Years and Display menus take
    // both; DisplayMenu pushes its own handler here, before the three below.
    buildMenuBar();
    buildLayout(possibleDependencies);
    namesFrame = nullptr;

    generalHandler.reset(new GeneralHandler(this));
    checkGlAfter("after general handler creation");
    // PushEventHandler puts each new handler first in the chain, so events reach viewsMenuHandler,
    // then sitesMenuHandler, then generalHandler, then the handlers pushed by the menus, and the
    // frame last.
    frame->PushEventHandler(generalHandler.get());
    sitesMenuHandler = new CustomSitesPopupMenuHandler(sites);
    checkGlAfter("after CustomSitesPopupMenuHandler creation");
    frame->PushEventHandler(sitesMenuHandler);
    viewsMenuHandler = new CustomViewsPopupMenuHandler(mainMapView->mainMapModel.overlayViewModel);
    checkGlAfter("after CustomViewsPopupMenuHandler creation");
    frame->PushEventHandler(viewsMenuHandler);

    frame->Show();
    SetTopWindow(frame);
    checkGlAfter("after Frame Show");
    manageViewFrame = nullptr;
    // The splash is destroyed only after the main frame is shown, so the screen is never empty
    // between the two.
    if (splash) {
        splash->Destroy();
        splash = nullptr;
    }
    // The application's event loop then ends when the top window, the main frame, is deleted.
    SetExitOnFrameDelete(true);
    return true;
}

int MyApp::OnExit() {
    return 0;
}

void MyApp::showSplash() {
    std::string path = DATA_DIRECTORY_RELATIVE + "/splash.png";
    wxImage image;
    wxString name = fromFileNameBytes(path);
    bool loaded = false;
    // The file check and wxLogNull keep the toolkit from reporting a missing or bad image; either
    // case only logs a warning and leaves splash null.
    if (wxFileName::FileExists(name)) {
        wxLogNull quiet;
        loaded = image.LoadFile(name, wxBITMAP_TYPE_PNG);
    }
    if (!loaded) {
        logWarning("WARNING: cannot read the splash image " + path);
        return;
    }
    // wxSPLASH_NO_TIMEOUT keeps it up until OnInit destroys it.
    splash = new wxSplashScreen(wxBitmap(image), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr,
                                wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    // The event loop does not run yet: paint it now, or it stays blank.
    splash->Update();
    // Lets pending events be handled so the splash appears before the long data loading.
    wxYield();
}

void MyApp::loadData() {
    NameNormalizer::initCommonWordsList(*reader);
    nameTexts.reset(reader->readNamesTexts());
    // With no texts the count is 0, so Name is never given a count without an array.
    Name::setNames(nameTexts.get(), nameTexts ? reader->getNamesTextsCount() : 0);
    political.reset(new PoliticalData(*reader));
    // Physical data takes political's names, so political must be built first.
    physical.reset(new PhysicalData(*reader, political->getNames()));
    political->readBaseDataFromDB();
    physical->readLabelizedSeasFromDB();
}

void MyApp::readBookmarks() {
    // The file object is kept so writeBookmarks can reuse it.
    bookmarksFile.reset(new BookmarksFile(bookmarksPath()));
    bookmarksFile->read(sites);
}

void MyApp::writeBookmarks() {
    wxString directory = wxStandardPaths::Get().GetUserDataDir();
    // The directory is created with all missing parents and owner-only access (0700); if that
    // fails the bookmarks are skipped and only an error is logged.
    if (!wxFileName::DirExists(directory)) {
        wxLogNull quiet;
        if (!wxFileName::Mkdir(directory, 0700, wxPATH_MKDIR_FULL)) {
            logError("ERROR: cannot create the user data directory " + toFileNameBytes(directory) +
                     "; the bookmarks are not saved");
            return;
        }
    }
    // Null when readBookmarks never ran, so the file object is created on demand.
    if (!bookmarksFile) {
        bookmarksFile.reset(new BookmarksFile(bookmarksPath()));
    }
    bookmarksFile->write(sites);
}

// The items' ids are the ones GeneralHandler's table dispatches; wxID_EXIT, wxID_HELP and
// wxID_ABOUT are the toolkit's standard ids. The bar takes ownership of each appended menu, and
// the frame takes the bar.
void MyApp::buildMenuBar() {
    wxMenuBar* bar = new wxMenuBar();
    wxMenu* file = new wxMenu();
    file->Append(ORVANTIS_MENU_NAMES_LIST_ID, wxGetTranslation("Names &list"), wxEmptyString);
    file->Append(ORVANTIS_MENU_MANAGE_VIEWS_ID, wxGetTranslation("Manage custom views"), wxEmptyString);
    file->Append(ORVANTIS_MENU_EXPORT_ID, wxGetTranslation("&Export current area"), wxEmptyString);
    file->Append(ORVANTIS_MENU_PRINT_ID, wxGetTranslation("&Print current area"), wxEmptyString);
    file->AppendSeparator();
    file->Append(wxID_EXIT, wxGetTranslation("&Quit"), wxEmptyString);
    bar->Append(file, wxGetTranslation("&File"));
    bar->Append(new YearsMenu(*frame, *mapModel), wxGetTranslation("&Years"));
    bar->Append(new DisplayMenu(*frame, *mapModel), wxGetTranslation("&Display"));
    wxMenu* help = new wxMenu();
    help->Append(wxID_HELP, wxGetTranslation("User &guide"), wxEmptyString);
    help->Append(ORVANTIS_MENU_BIBLIOGRAPHY_ID, wxGetTranslation("&Bibliography"), wxEmptyString);
    help->Append(ORVANTIS_MENU_LICENCE_ID, wxGetTranslation("&License"), wxEmptyString);
    help->AppendSeparator();
    help->Append(wxID_ABOUT, wxGetTranslation("&About"), wxEmptyString);
    bar->Append(help, wxGetTranslation("&Help"));
    frame->SetMenuBar(bar);
}

// Builds a main panel with the search row above the outer splitter. The outer splitter puts the
// inner splitter on the left and the map on the right; the inner one stacks the info pane over a
// three-page notebook (Information, Bookmarks, Legend). Both sashes start at 100 pixels.
void MyApp::buildLayout(std::vector<std::pair<int, int>> const& possibleDependencies) {
    wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
    wxPanel* mainPanel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    wxSplitterWindow* outer = new wxSplitterWindow(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                   wxSP_3DSASH | wxSP_3DBORDER, "splitter");
    mainMapView = new MainMapView(outer, wxID_ANY, wxPoint(20, 0), wxSize(380, 400), wxNO_BORDER, *mapModel, sites,
                                  entityColours);
    checkGlAfter("after MainMap creation");
    wxSplitterWindow* inner =
        new wxSplitterWindow(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH, "splitter");
    inner->SetMinSize(wxSize(200, 400));
    InfoPane* infoPane = new InfoPane(inner, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxNO_BORDER, *mapModel,
                                      entityColours, possibleDependencies);
    infoPane->SetMinSize(wxSize(-1, 400));
    checkGlAfter("after InfoPane creation");

    wxNotebook* notebook = new wxNotebook(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    LayersCheckListBox* layers =
        new LayersCheckListBox(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, *mapModel);
    checkGlAfter("after LayersCheckListBox creation");
    layers->SetToolTip(wxGetTranslation(
        "Choose which information to display. Increase zoom level to make grayed items visible"));
    notebook->AddPage(layers, wxGetTranslation("Information"), false);
    CustomSitesCheckBoxList* bookmarks =
        new CustomSitesCheckBoxList(notebook, wxDefaultPosition, wxDefaultSize, mainMapView->mainMapModel, sites);
    checkGlAfter("after CustomSitesCheckBoxList creation");
    bookmarks->SetToolTip(wxGetTranslation("See and modify all the bookmarks that you have defined"));
    notebook->AddPage(bookmarks, wxGetTranslation("Bookmarks"), false);
    wxPanel* legend = new wxPanel(notebook, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxNO_BORDER, "panel");
    wxBoxSizer* legendSizer = new wxBoxSizer(wxVERTICAL);
    // Seven legend lines: line i shows LEGENDS_TEXTS[i] in the colour and font (at 8 points) of
    // LEGEND_LAYERS[i], each preceded by a 3-pixel spacer.
    for (int i = 0; i < 7; ++i) {
        wxStaticText* text = new wxStaticText(legend, wxID_ANY, LEGENDS_TEXTS[i], wxDefaultPosition, wxDefaultSize,
                                              wxNO_BORDER, "staticText");
        wxFont font = InfoPane::GET_LABEL_WX_FONT(LEGEND_LAYERS[i]);
        text->SetForegroundColour(InfoPane::GET_LABEL_WX_COLOR(LEGEND_LAYERS[i]));
        font.SetPointSize(8);
        text->SetFont(font);
        legendSizer->Add(3, 3);
        legendSizer->Add(text, 0, wxEXPAND | wxALL, 2);
    }
    legend->SetSizer(legendSizer);
    legend->SetToolTip(wxGetTranslation("Descriptions of the labels convention used in the maps"));
    notebook->AddPage(legend, wxGetTranslation("Legend"), false);

    inner->SetMinimumPaneSize(5);
    inner->SplitHorizontally(infoPane, notebook, 100);
    inner->Layout();
    outer->SetMinimumPaneSize(50);
    outer->SplitVertically(inner, mainMapView, 100);

    wxPanel* searchRow = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    MapSearchPane* search =
        new MapSearchPane(searchRow, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, mainMapView->mainMapModel);
    checkGlAfter("after MapSearchPane creation");
    ViewInfoPane* viewBar =
        new ViewInfoPane(searchRow, wxID_ANY, wxPoint(0, 0), wxSize(-1, 25), wxBORDER_NONE, mainMapView->mainMapModel);
    checkGlAfter("after ViewInfoPane creation");
    wxBoxSizer* searchSizer = new wxBoxSizer(wxHORIZONTAL);
    // Equal proportions (5 and 5), so the search pane and the view bar share the row's width
    // evenly.
    searchSizer->Add(search, 5, wxALL, 1);
    searchSizer->Add(viewBar, 5, wxALL, 1);
    searchRow->SetSizer(searchSizer);

    wxBoxSizer* mainSizer = new wxBoxSizer(wxVERTICAL);
    // The search row has proportion 0 and keeps its height; the splitters (proportion 10) take all
    // the remaining height.
    mainSizer->Add(searchRow, 0, wxEXPAND | wxALL, 2);
    mainSizer->Add(outer, 10, wxEXPAND | wxALL, 4);
    mainPanel->SetSizer(mainSizer);
    frameSizer->Add(mainPanel, 1, wxEXPAND, 0);
    frame->SetSizer(frameSizer);
}

void MyApp::onCloseMainFrame() {
    // A later close event returns at once, so the teardown below runs only once.
    if (shutDown) {
        return;
    }
    shutDown = true;
    if (namesFrame) {
        namesFrame->Destroy();
        namesFrame = nullptr;
        namesTree = nullptr;
    }
    if (manageViewFrame) {
        manageViewFrame->Destroy();
        manageViewFrame = nullptr;
    }
    if (viewCreationFrame) {
        viewCreationFrame->Destroy();
        viewCreationFrame = nullptr;
    }
    // The bookmarks are written before the map's threads and rendering are stopped and the windows
    // go away.
    writeBookmarks();
    mainMapView->mainMapModel.viewManager.stopLabelizationThread();
    mainMapView->finishRendering();
    mainMapView->mouseTool.quickSelectionTimer.Stop();
    frame->RemoveEventHandler(viewsMenuHandler);
    delete viewsMenuHandler;
    viewsMenuHandler = nullptr;
    frame->RemoveEventHandler(sitesMenuHandler);
    delete sitesMenuHandler;
    sitesMenuHandler = nullptr;
    // The lists and fonts belong to the main context: release them in it.
    if (mainMapView->IsShownOnScreen() && mainMapView->getContext()->SetCurrent(*mainMapView)) {
        destroyGlUtils();
        GlFontsManager::destroy();
    }
    CursorManager::destroy();
    // The toolkit wants every pushed handler gone before the frame is deleted;
    // the menus take theirs with them. The command handler is running this
    // shutdown, so it is only unhooked here and deleted with the application.
    frame->RemoveEventHandler(generalHandler.get());
    // The frame is destroyed here because onClose does not let the default close handling run;
    // with exit on frame delete set, this ends the application.
    frame->Destroy();
}

void MyApp::exit() {
    // Close(true) cannot be vetoed and goes through the close event, so the shutdown above always
    // runs.
    if (frame) {
        frame->Close(true);
    }
}

void MyApp::showNamesFrame() {
    // Built once with a busy cursor; later calls only show the same frame again, which
    // onCloseNameList merely hides.
    if (!namesFrame) {
        wxBusyCursor busy;
        namesFrame = new NonCloseDestroyableFrame(frame, wxID_ANY, wxGetTranslation("Names list"), wxPoint(50, 50),
                                                  wxSize(400, 600), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT,
                                                  "frame");
        namesFrame->SetIcon(frame->GetIcon());
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        wxPanel* panel = new wxPanel(namesFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
        namesTree = new NamesListTree(panel, wxDefaultPosition, wxDefaultSize, *mapModel, namesList);
        namesListDialog(panel, false, true);
        // The search field is created by namesListDialog; if it is not found, the tooltip is
        // simply not set.
        if (wxWindow* field = namesFrame->FindWindow(ORVANTIS_NAMES_LIST_SEARCHTXT_ID)) {
            field->SetToolTip(wxGetTranslation("Enter the beginning of a name to search in the list"));
        }
        sizer->Add(panel, 1, wxEXPAND, 0);
        namesFrame->SetSizer(sizer);
    }
    namesFrame->Show();
}

void MyApp::onCloseNameList() {
    if (namesFrame) {
        namesFrame->Hide();
    }
    frame->SetFocus();
}

void MyApp::onManageViews() {
    // Created on first use and kept, so later calls show the same window with its state.
    if (!manageViewFrame) {
        manageViewFrame = new ManageViewFrame(frame, ORVANTIS_MANAGE_VIEW_FRAME_ID,
                                              wxGetTranslation("Manage custom views"), wxPoint(50, 50),
                                              wxSize(600, 230), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT,
                                              mainMapView->mainMapModel, sites, entityColours);
    }
    manageViewFrame->Show();
}

void MyApp::customizeView() {
    if (viewCreationFrame) {
        // A shown window is only brought to the front; a hidden one is destroyed and replaced.
        if (viewCreationFrame->IsShown()) {
            viewCreationFrame->Show();
            viewCreationFrame->Raise();
            return;
        }
        viewCreationFrame->Destroy();
        viewCreationFrame = nullptr;
    }
    // The window edits a copy of its own, made from this one and freed after
    // its children; so a new window always starts from the map as it is now.
    viewCreationModel = std::make_unique<MapModel>(*mapModel);
    viewCreationFrame = new ViewCreationFrame(
        frame, ORVANTIS_VIEW_CREATION_FRAME_ID, wxGetTranslation("View creation"), wxPoint(50, 50), wxSize(600, 230),
        wxCAPTION | wxSYSTEM_MENU | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, mainMapView->getContext(),
        *viewCreationModel, mainMapView->dataRenderer, mainMapView->mainMapModel);
    viewCreationFrame->Show();
}

void MyApp::showAboutDialog() {
    // A modal dialog on the stack, destroyed when ShowModal returns; without a valid about bitmap
    // it shows wxNullBitmap.
    wxDialog dialog(frame, wxID_ANY, wxGetTranslation("About"), wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog");
    wxBitmap const* image = CursorManager::getCursorManager()->aboutBitmap;
    wxStaticBitmap* bitmap = new wxStaticBitmap(&dialog, wxID_ANY, image && image->IsOk() ? *image : wxNullBitmap,
                                                wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bitmap, 20, wxEXPAND, 0);
    dialog.SetSizerAndFit(sizer);
    dialog.ShowModal();
}

LabelizedView const* MyApp::bestLabelizedView() const {
    MainMapModel& main = mainMapView->mainMapModel;
    // The view manager picks the view using the overlay model.
    return main.viewManager.getBestLabelizedView(&main.overlayViewModel);
}

void MyApp::print() {
    wxPrintData settings;
    wxPrintDialogData dialogSettings(settings);
    wxPrinter printer(&dialogSettings);
    LabelizedView const* view = bestLabelizedView();
    OffscreenMapRenderer offscreen(entityColours);
    // The main map itself, as the window shows it and export writes it.
    PrintRunner::Result result;
    {
        MapPrintOut printout(mainMapView, *mapModel, sites, view, offscreen.renderer(),
                             wxGetTranslation("Tamberin map").wc_str());
        result = PrintRunner::current().run(printer, mainMapView, printout);
    }
    // Only FAILED is reported; any other result shows nothing.
    if (result == PrintRunner::FAILED) {
        wxMessageBox(wxGetTranslation("There was a problem printing.\nPerhaps your current printer is not set correctly?"),
                     wxGetTranslation("Printing"), wxOK);
    }
}

void MyApp::showExportDialog() {
    FilePathRequest request{frame,           wxGetTranslation("Export view"),      wxString(),
                            wxGetTranslation("TamberinView.png"), exportWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                            0};
    FilePathChoice choice = FilePathChooser::current().choose(request);
    // An empty path means the user cancelled the dialog.
    if (choice.path.empty()) {
        return;
    }
    // The extension is chosen from the selected filter index.
    wxString path = withExportExtension(choice.path, choice.filterIndex);
    wxImage image;
    {
        // The busy cursor and offscreen renderer last only for rendering and are released before
        // the file is saved.
        wxBusyCursor busy;
        OffscreenMapRenderer offscreen(entityColours);
        image = renderUprightMapImage(mainMapView, *mapModel, sites, bestLabelizedView(), offscreen.renderer());
    }
    saveExportedImage(image, path);
}

bool MyApp::generateYearDependentGlFiles(int year) {
    // Each generator call builds a fresh generator over the shared reader, data, model and colours
    // and returns its success.
    GlFileGenerator generator(*reader, *political, *physical, *mapModel, entityColours);
    return generator.generateYearDependentGlFiles(year);
}

bool MyApp::generateYearIndependentGlFiles() {
    GlFileGenerator generator(*reader, *political, *physical, *mapModel, entityColours);
    return generator.generateYearIndependentGlFiles();
}

bool MyApp::generateSingleLayerGlFiles(int year, OrvantisLayer layer) {
    GlFileGenerator generator(*reader, *political, *physical, *mapModel, entityColours);
    return generator.generateSingleLayerGlFiles(year, layer);
}
