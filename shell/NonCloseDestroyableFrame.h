#pragma once

#include <wx/frame.h>

// A frame that its close box only hides; it is destroyed by its owner.
class NonCloseDestroyableFrame : public wxFrame {
public:
    NonCloseDestroyableFrame(wxWindow* parent, wxWindowID id, wxString const& title, wxPoint const& pos,
                             wxSize const& size, long style = wxDEFAULT_FRAME_STYLE,
                             wxString const& name = wxFrameNameStr)
        : wxFrame(parent, id, title, pos, size, style, name) {}

    virtual void onClose(wxCloseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
