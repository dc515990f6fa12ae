/*
 * Routes the custom-view menu's Rename and Delete commands through the event table to the borrowed
 * model. Before either handler acts, senderName checks that the event came from such a menu and
 * copies the view's name out of it.
 */
#include "dialogs/CustomViewsPopupMenuHandler.h"

#include <string>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textdlg.h>

#include "dialogs/CustomViewsPopupMenu.h"
#include "views/OverlayViewModel.h"

namespace {

// The name of the view the menu was opened for, copied; false after passing
// the event on when it came from something else.
bool senderName(wxCommandEvent& event, std::string& name) {
    auto* menu = dynamic_cast<CustomViewsPopupMenu*>(event.GetEventObject());
    if (!menu) {
        event.Skip();
        return false;
    }
    name = *menu->name;
    return true;
}

}  // namespace

wxBEGIN_EVENT_TABLE(CustomViewsPopupMenuHandler, wxEvtHandler)
    EVT_MENU(ORVANTIS_VIEW_MENU_DELETE_ID, CustomViewsPopupMenuHandler::onDelete)
    EVT_MENU(ORVANTIS_VIEW_MENU_RENAME_ID, CustomViewsPopupMenuHandler::onRename)
wxEND_EVENT_TABLE()

CustomViewsPopupMenuHandler::CustomViewsPopupMenuHandler(OverlayViewModel& model) : model(model) {}

void CustomViewsPopupMenuHandler::onRename(wxCommandEvent& event) {
    std::string name;
    if (!senderName(event, name)) {
        return;
    }
    // The prompt opens with the current name already filled in.
    wxString answer = wxGetTextFromUser(_("Enter a new name for this custom view:"), _("Rename custom view"),
                                        wxString::FromUTF8(name.c_str()), nullptr);
    // An empty answer, from Cancel or a cleared field, ends the rename with no change and no
    // message.
    if (answer.empty()) {
        return;
    }
    // The model refuses the rename by returning false, which is reported through wxLogError.
    if (!model.renameView(name, std::string(answer.utf8_str()))) {
        wxLogError("%s", _("An error occurred while renaming a custom view!"));
    }
}

void CustomViewsPopupMenuHandler::onDelete(wxCommandEvent& event) {
    std::string name;
    if (!senderName(event, name)) {
        return;
    }
    // A false result from the model means nothing was deleted.
    if (!model.deleteView(name)) {
        wxLogError("%s", _("An error occurred while deleting a custom view!"));
    }
}
