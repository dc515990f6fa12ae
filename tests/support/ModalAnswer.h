#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>

// Answers every modal dialog opened during its lifetime without showing it:
// answer() may fill in the dialog's controls and returns its end code. The
// titles of the dialogs seen are kept in order.
class ModalAnswer : public wxModalDialogHook {
public:
    explicit ModalAnswer(std::function<int(wxDialog&)> answer) : answer(std::move(answer)) { Register(); }
    ~ModalAnswer() override { Unregister(); }

    std::vector<std::string> titles;

protected:
    int Enter(wxDialog* dialog) override {
        titles.push_back(std::string(dialog->GetTitle().utf8_str()));
        return answer(*dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog&)> answer;
};
