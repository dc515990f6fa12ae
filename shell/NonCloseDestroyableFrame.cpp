#include "shell/NonCloseDestroyableFrame.h"

// clang-format off
wxBEGIN_EVENT_TABLE(NonCloseDestroyableFrame, wxFrame)
    EVT_CLOSE(NonCloseDestroyableFrame::onClose)
wxEND_EVENT_TABLE()
// clang-format on

void NonCloseDestroyableFrame::onClose(wxCloseEvent&) {
    // Not skipped: the default handler would destroy the window.
    Hide();
}
