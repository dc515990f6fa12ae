#pragma once

#include <string>
#include <vector>

#include <wx/log.h>

// The toolkit's error log, kept instead of shown, for its lifetime.
class KeptLog : public wxLog {
public:
    KeptLog() : previous(wxLog::SetActiveTarget(this)) {}
    ~KeptLog() override { wxLog::SetActiveTarget(previous); }
    std::vector<std::string> errors;

protected:
    void DoLogRecord(wxLogLevel level, wxString const& message, wxLogRecordInfo const&) override {
        if (level == wxLOG_Error) {
            errors.push_back(std::string(message.utf8_str()));
        }
    }

private:
    wxLog* previous;
};
