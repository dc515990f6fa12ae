#pragma once

#include <wx/frame.h>

// The main frame: the menu bar, the window layout and the chain of event
// handlers are put on it at start-up; its children go with it.
class MyFrame : public wxFrame {
public:
    MyFrame(wxWindow* parent, wxWindowID id, wxString const& title, wxPoint const& pos, wxSize const& size,
            long style = wxDEFAULT_FRAME_STYLE, wxString const& name = wxFrameNameStr)
        : wxFrame(parent, id, title, pos, size, style, name) {}
};
