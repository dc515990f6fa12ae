#pragma once

#include <wx/richtext/richtextctrl.h>

// A read-only rich text box that takes no clicks or drags: no caret is placed
// and no text is selected. Wheel events go on to the control so it still scrolls.
class NonSelectableRichTextCtrl : public wxRichTextCtrl {
public:
    using wxRichTextCtrl::wxRichTextCtrl;

private:
    void nullMouseEvent(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
