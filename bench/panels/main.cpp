// bench_panels: timings of the search bar and the names list, printed.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench_panels [--resources DIR] [--large DIR]
//
// The panels are real windows in a shown frame over the atlas's map model;
// a time runs from the call to its return.

#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include "mainmodel/MainMapModel.h"
#include "data/NameText.h"
#include "data/NamesList.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/EntityTerritory.h"
#include "panels/MapSearchPane.h"
#include "panels/NamesListTree.h"
#include "render/MapModel.h"
#include "support/BenchAtlas.h"
#include "support/BenchEvents.h"
#include "support/BenchProgram.h"
#include "support/Timings.h"
#include "views/CustomSites.h"

namespace {

typedef Timings::Clock Clock;

// Prints one row: the label padded to 46 columns, then the median and the maximum in milliseconds
// and the run count. The goal clause is added only when goal is non-empty, so "" prints "(12
// runs)" and "< 20 ms" prints "(12 runs; goal < 20 ms)".
void print(Timings const& figures, char const* what, char const* goal) {
    std::printf("  %-46s median %8.2f ms  max %8.2f ms  (%zu runs%s%s)\n", what, figures.median(), figures.max(),
                figures.count(), *goal ? "; goal " : "", goal);
}

// Names made up in bulk, each borne by one real territory: the size of list
// the names window must stay usable with.
class SyntheticNamesList : public NamesList {
public:
    // The vector is reserved to its full size before any emplace_back so that it never
    // reallocates. The name entries hold the address of texts.back(), and a reallocation would
    // leave every earlier entry pointing at freed storage.
    SyntheticNamesList(int count, PoliticalObject const* bearer) {
        texts.reserve(count);
        static char const* const syllables[] = {"ka", "lo", "mi", "ra",  "ten", "vo", "sel", "dur", "an",  "bri",
                                                "co", "fe", "gu", "hal", "ir",  "jo", "ne",  "pa",  "qui", "st"};
        for (int i = 0; i < count; ++i) {
            std::string text;
            int n = i;
            // Each of the four syllables is picked by one base-20 digit of i, shifted by s * 7.
            // For example, i = 0 gives digits 0, 0, 0, 0 and indices 0, 7, 14, 1, which is "ka",
            // "dur", "ir", "lo".
            for (int s = 0; s < 4; ++s, n /= 20) text += syllables[(n + s * 7) % 20];
            // Every syllable begins with a lowercase ASCII letter, so this shift turns the first
            // letter into a capital. The typed prefixes ("K", "Ka" and so on) are capitalised, so
            // they can match these names.
            text[0] = static_cast<char>(text[0] - 'a' + 'A');
            // The " i" suffix makes every text distinct: i = 0 becomes "Kadurirlo 0".
            text += " " + std::to_string(i);
            texts.emplace_back(text, 2);
            // Every name is registered as the short name of the one bearer, in the nameEntries
            // that NamesList supplies.
            addPoliticalObjectName(nameEntries, texts.back(), bearer, nullptr, NAME_TYPE_SHORT);
        }
    }

private:
    std::vector<NameText> texts;  // the names point into it
};

// Opens the names window's tree over names and times one keystroke at a time.
void namesList(MapModel& model, NamesList& names, char const* label) {
    // The frame is shown and its events are pumped before the clock starts, so the open time
    // covers only the tree's construction over all the names.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "names", wxPoint(0, 0), wxSize(300, 600));
    frame->Show();
    BenchEvents::pump();
    Clock::time_point start = Clock::now();
    NamesListTree* tree = new NamesListTree(frame, wxDefaultPosition, wxSize(300, 600), model, names);
    double open = Timings::since(start);
    BenchEvents::pump();
    // GetChildrenCount with false counts only the root's direct children, and that figure is
    // printed as the number of names.
    std::printf("  %-46s %8.2f ms (%zu names; goal < 1000 ms)\n",
                (std::string("open the names list, ") + label).c_str(), open,
                tree->GetChildrenCount(tree->GetRootItem(), false));
    Timings keystroke;
    // The prefixes run in this order, so most of them extend the one before. No syllable starts
    // with "z", so in the synthetic list "Z" times a search that finds nothing.
    for (char const* typed : {"K", "Ka", "Kal", "Kalo", "M", "Mi", "S", "St", "Z", "Te", "Ten", "Tenv"}) {
        start = Clock::now();
        tree->selectFirstStartingWith(wxString::FromUTF8(typed));
        keystroke.add(Timings::since(start));
        // Pumping after each search, outside the timed span, handles the new selection's events
        // before the next keystroke without counting them.
        BenchEvents::pump();
    }
    print(keystroke, (std::string("one keystroke, ") + label).c_str(), "< 20 ms");
    // Destroy only schedules the deletion, and the pump lets it happen before the next benchmark
    // opens its own frame.
    frame->Destroy();
    BenchEvents::pump();
}

void searches(MainMapModel& mainModel) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "search", wxPoint(0, 0), wxSize(500, 60));
    MapSearchPane* pane = new MapSearchPane(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, mainModel);
    frame->Show();
    BenchEvents::pump();
    Timings search;
    for (char const* typed : {"a", "b", "ka", "m", "s", "t", "ra", "e", "o", "l"}) {
        // The text is put in the combo box outside the timed span, so only the controller's search
        // is measured.
        pane->comboBox->SetValue(wxString::FromUTF8(typed));
        Clock::time_point start = Clock::now();
        pane->controller.search(pane->comboBox->GetValue(), true);
        search.add(Timings::since(start));
    }
    print(search, "a new map search (one letter or two)", "< 50 ms on the large atlas");
    frame->Destroy();
    BenchEvents::pump();
}

void run(std::string const& dataDir, char const* name, bool synthetic) {
    BenchAtlas atlas(dataDir);
    if (!atlas.ok()) {
        std::printf("\n%s atlas: not opened (%s)\n", name, dataDir.c_str());
        return;
    }
    std::printf("\n%s atlas:\n", name);
    AtlasSession& session = atlas.getSession();
    MapModel& model = atlas.getModel();
    // The year is set before anything reads the model. The synthetic bearer below is looked up at
    // the same year, 1300.
    model.year = 1300;
    CustomSites sites;
    {
        // The MainMapModel lives only in this block, so it is destroyed before the names-list
        // timings begin.
        MainMapModel mainModel(model, sites, false);
        searches(mainModel);
    }
    Clock::time_point start = Clock::now();
    // The start-up figure covers both the construction of the empty list and the session's fill.
    NamesList names;
    session.fillNamesList(names);
    std::printf("  %-46s %8.2f ms\n", "fill the names list (start-up)", Timings::since(start));
    namesList(model, names, "atlas names");
    // main passes true only for the default sample, so the large atlas never gets the 100,000-name
    // run.
    if (!synthetic) return;
    PoliticalObject const* bearer = nullptr;
    // The first entity that has a main territory in 1300 bears all the synthetic names. If no
    // entity has one, bearer stays nullptr.
    for (PoliticalEntity const* entity : session.getPoliticalData().getEntities()) {
        if ((bearer = entity->getMainTerritory(1300))) break;
    }
    SyntheticNamesList many(100000, bearer);
    namesList(model, many, "100,000 names");
}

}  // namespace

int main(int argc, char** argv) {
    // When program.started() is false, the program exits with 1 and runs no benchmark.
    BenchProgram program(argc, argv, "bench_panels", BENCH_PANELS_RESOURCES, BENCH_PANELS_LARGE_ATLAS);
    if (!program.started()) {
        return 1;
    }
    run(program.getResources() + "/data", "default sample", true);
    // The large atlas is optional: when it is missing, a skip line is printed and the exit code
    // stays 0.
    if (BenchAtlas::existsIn(program.getLarge())) {
        run(program.getLarge(), "large", false);
    } else {
        std::printf("\nlarge atlas skipped: none in %s (target sample_atlas_large)\n", program.getLarge().c_str());
    }
    return 0;
}
