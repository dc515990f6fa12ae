#pragma once

#include <wx/frame.h>

// The main frame: the menu bar, the window layout and the chain of event
// handlers are put on it at start-up; its children go with it.
//
// The frame is shown at once, not deferred until the window manager reports
// its decorations: the toolkit's deferred first show lays the window out at a
// placeholder width of 2 pixels, which the menu bar (over 200 pixels at least)
// cannot fit in, and GTK complains at every start under a window manager.
class MyFrame : public wxFrame {
public:
    MyFrame(wxWindow* parent, wxWindowID id, wxString const& title, wxPoint const& pos, wxSize const& size,
            long style = wxDEFAULT_FRAME_STYLE, wxString const& name = wxFrameNameStr)
        : wxFrame(parent, id, title, pos, size, style, name) {
        m_deferShow = false;
    }
};
