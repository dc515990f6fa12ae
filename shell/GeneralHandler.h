#pragma once

#include <string>

#include <wx/event.h>

class MyApp;

// The command handler of the main frame: the File and Help menus, the
// "Customize view" button of the current-view bar, the
// names-list window's search field and "Close" button (their events travel up
// to the main frame), and the frame's close event, which starts the shutdown.
// Every event it handles is consumed; a mouse wheel event reaching the
// frame's chain is swallowed.
class GeneralHandler : public wxEvtHandler {
public:
    explicit GeneralHandler(MyApp* app) : app(app) {}

    virtual void onNamesListMenu(wxCommandEvent& event);
    virtual void onExport(wxCommandEvent& event);
    virtual void onPrint(wxCommandEvent& event);
    virtual void onMouseWheel(wxMouseEvent& event);
    virtual void onQuit(wxCommandEvent& event);
    virtual void onClose(wxCloseEvent& event);
    virtual void onHelp(wxCommandEvent& event);
    virtual void onBiblio(wxCommandEvent& event);
    virtual void onLicence(wxCommandEvent& event);
    virtual void onAbout(wxCommandEvent& event);

    void onManageViews(wxCommandEvent& event);
    void onCustomizeView(wxCommandEvent& event);
    void onCloseNameList(wxCommandEvent& event);
    void onSearchNamesList(wxCommandEvent& event);
    // Opens the document with the desktop's opener; a failure is shown (see DocumentOpener).
    void launchPdf(std::string const& path);

private:
    MyApp* app;  // borrowed: the application outlives the frame

    wxDECLARE_EVENT_TABLE();
};
