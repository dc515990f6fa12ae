#include "panels/NonSelectableRichTextCtrl.h"

// The wheel is not swallowed: a long description must stay scrollable.
wxBEGIN_EVENT_TABLE(NonSelectableRichTextCtrl, wxRichTextCtrl)
    EVT_LEFT_DOWN(NonSelectableRichTextCtrl::nullMouseEvent)
    EVT_RIGHT_DOWN(NonSelectableRichTextCtrl::nullMouseEvent)
    EVT_MOTION(NonSelectableRichTextCtrl::nullMouseEvent)
    EVT_LEFT_UP(NonSelectableRichTextCtrl::nullMouseEvent)
    EVT_RIGHT_UP(NonSelectableRichTextCtrl::nullMouseEvent)
wxEND_EVENT_TABLE()

void NonSelectableRichTextCtrl::nullMouseEvent(wxMouseEvent&) {}
