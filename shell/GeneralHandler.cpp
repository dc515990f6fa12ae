/*
 * Connects the main frame's command ids, the names-list events and the close event to the
 * application through a static event table. Most handlers only forward to MyApp. The close path is
 * in two steps: Quit forces a close, and the close event then runs the application's shutdown. The
 * help documents go through launchPdf to DocumentOpener.
 */
#include "shell/GeneralHandler.h"

#include <unistd.h>

#include <wx/textctrl.h>

#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "dialogs/DialogLayouts.h"
#include "dialogs/ViewInfoPane.h"
#include "panels/NamesListTree.h"
#include "shell/DocumentOpener.h"
#include "shell/MyApp.h"
#include "shell/MyFrame.h"
#include "shell/NonCloseDestroyableFrame.h"
#include "shell/ShellIds.h"

// clang-format off
wxBEGIN_EVENT_TABLE(GeneralHandler, wxEvtHandler)
    EVT_MENU(ORVANTIS_MENU_NAMES_LIST_ID, GeneralHandler::onNamesListMenu)
    EVT_MENU(ORVANTIS_MENU_EXPORT_ID, GeneralHandler::onExport)
    EVT_MENU(ORVANTIS_MENU_PRINT_ID, GeneralHandler::onPrint)
    EVT_MENU(ORVANTIS_MENU_MANAGE_VIEWS_ID, GeneralHandler::onManageViews)
    EVT_BUTTON(ORVANTIS_CUSTOMIZE_VIEW_ID, GeneralHandler::onCustomizeView)
    EVT_MENU(wxID_EXIT, GeneralHandler::onQuit)
    EVT_MENU(wxID_HELP, GeneralHandler::onHelp)
    EVT_MENU(ORVANTIS_MENU_BIBLIOGRAPHY_ID, GeneralHandler::onBiblio)
    EVT_MENU(ORVANTIS_MENU_LICENCE_ID, GeneralHandler::onLicence)
    EVT_MENU(wxID_ABOUT, GeneralHandler::onAbout)
    EVT_MOUSEWHEEL(GeneralHandler::onMouseWheel)
    EVT_BUTTON(ORVANTIS_NAMES_LIST_CLOSE_ID, GeneralHandler::onCloseNameList)
    EVT_TEXT(ORVANTIS_NAMES_LIST_SEARCHTXT_ID, GeneralHandler::onSearchNamesList)
    EVT_CLOSE(GeneralHandler::onClose)
wxEND_EVENT_TABLE()
// clang-format on

void GeneralHandler::onNamesListMenu(wxCommandEvent&) {
    app->showNamesFrame();
}

void GeneralHandler::onExport(wxCommandEvent&) {
    app->showExportDialog();
}

void GeneralHandler::onPrint(wxCommandEvent&) {
    app->print();
}

void GeneralHandler::onCustomizeView(wxCommandEvent&) {
    app->customizeView();
}

void GeneralHandler::onManageViews(wxCommandEvent&) {
    app->onManageViews();
}

void GeneralHandler::onMouseWheel(wxMouseEvent&) {}

void GeneralHandler::onQuit(wxCommandEvent&) {
    // Forcing the close sends the frame's close event, which the table routes to onClose below.
    app->getFrame()->Close(true);
}

// Neither Skip nor Veto is called, so the frame's default close handling does not run; the frame
// is destroyed by the application's shutdown instead.
void GeneralHandler::onClose(wxCloseEvent&) {
    app->onCloseMainFrame();
}

void GeneralHandler::onHelp(wxCommandEvent&) {
    launchPdf(HELP_FILENAME_RELATIVE);
}

void GeneralHandler::onBiblio(wxCommandEvent&) {
    launchPdf(BIBLIOGRAPHY_FILENAME_RELATIVE);
}

void GeneralHandler::onLicence(wxCommandEvent&) {
    launchPdf(LICENCE_FILENAME_RELATIVE);
}

void GeneralHandler::onAbout(wxCommandEvent&) {
    app->showAboutDialog();
}

void GeneralHandler::onCloseNameList(wxCommandEvent&) {
    // The names frame is null until the names list has been opened once, and it is hidden rather
    // than destroyed here, so it can be shown again as it was.
    if (app->getNamesFrame()) {
        app->getNamesFrame()->Hide();
    }
    app->getFrame()->SetFocus();
}

void GeneralHandler::onSearchNamesList(wxCommandEvent&) {
    // The toolkit's search by id does not descend into another top-level
    // window, so the field is looked up in the names-list window itself.
    NonCloseDestroyableFrame* names = app->getNamesFrame();
    wxTextCtrl* field =
        names ? dynamic_cast<wxTextCtrl*>(names->FindWindow(ORVANTIS_NAMES_LIST_SEARCHTXT_ID)) : nullptr;
    if (field && app->getNamesTree()) {
        // Runs on every text change of the field, so the selection follows each keystroke.
        app->getNamesTree()->selectFirstStartingWith(field->GetValue());
    }
}

void GeneralHandler::launchPdf(std::string const& path) {
    char directory[1024];
    // When the working directory cannot be read into the 1024-byte buffer, this returns before
    // anything is logged or opened.
    if (!getcwd(directory, sizeof directory)) {
        return;
    }
    logInfo(std::string("The current working directory is ") + directory);
    // The help paths are relative, so DocumentOpener resolves them against the directory just
    // logged.
    DocumentOpener::open(path, app->getFrame());
}
