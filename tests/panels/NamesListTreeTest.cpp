#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "data/NameTreeItem.h"
#include "data/NamesList.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "panels/NamesListTree.h"
#include "render/MapModel.h"
#include "tests/support/CollectingDiagnosticSink.h"
#include "tests/support/OpenedAtlasFixture.h"

namespace {

// Answers every modal dialog with OK and counts the message boxes.
class MessageBoxAnswer : public wxModalDialogHook {
public:
    MessageBoxAnswer() { Register(); }
    ~MessageBoxAnswer() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        if (auto box = dynamic_cast<wxMessageDialogBase*>(dialog)) messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
};

// The names tree of every name of the small atlas in a shown frame, over a
// map model at year 1300.
class NamesListTreeTest : public SmallAtlasTest {
protected:
    void SetUp() override {
        REQUIRE_OPENED_ATLAS(*atlas);
        model.reset(new MapModel(*atlas->model));
        model->year = 1300;
        model->dependenciesMode = false;
        // As the application fills it at start-up.
        for (int year = 0; year <= 2000; year += 100) {
            for (int level : {2, 3, 1, 5}) atlas->political->visitPoliticalTerritories(year, names, level);
            for (int importance = 1; importance <= 5; ++importance) atlas->political->visitCities(year, importance, names);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "names", wxPoint(40, 40), wxSize(300, 400));
        tree = new NamesListTree(frame, wxDefaultPosition, wxSize(300, 400), *model, names);
        frame->Show();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        wxTheApp->Yield(true);
    }
    std::string selectedText() const {
        wxTreeItemId item = tree->GetSelection();
        return item.IsOk() ? tree->GetItemText(item).ToStdString(wxConvUTF8) : std::string("(none)");
    }
    wxTreeItemId topItem(std::string const& text) const {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item).ToStdString(wxConvUTF8) == text) return item;
        }
        return wxTreeItemId();
    }
    std::vector<std::string> children(wxTreeItemId parent) const {
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie)) {
            texts.push_back(tree->GetItemText(item).ToStdString(wxConvUTF8));
        }
        return texts;
    }
    void activate(wxTreeItemId item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    NamesList names;
    std::unique_ptr<MapModel> model;
    wxFrame* frame = nullptr;
    NamesListTree* tree = nullptr;
};

}  // namespace
