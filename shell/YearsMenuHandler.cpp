#include "shell/YearsMenuHandler.h"

#include "shell/ShellIds.h"
#include "shell/YearsMenu.h"
#include "shell/YearsMenuController.h"

// clang-format off
wxBEGIN_EVENT_TABLE(YearsMenuHandler, wxEvtHandler)
    EVT_MENU_RANGE(ORVANTIS_MENU_YEARS_ID[0], ORVANTIS_MENU_YEARS_ID[20], YearsMenuHandler::onChangeYear)
wxEND_EVENT_TABLE()
// clang-format on

void YearsMenuHandler::onChangeYear(wxCommandEvent& event) {
    controller->changeYear(event.GetId() * 100);
    // The toolkit has toggled the chosen item; choosing the century already
    // shown sends no notification, which would leave no item checked.
    menu->checkModelYear();
}
