#pragma once

#include <wx/print.h>

class CustomSites;
class GeneralDataRenderer;
class LabelizedView;
class MapModel;

// One page holding one map view, fitted into the page with its proportions
// kept and centred. With a labelled view, printing the page first brings the
// model to the century, size, zoom and centre at which that view was labelled
// (notifying each change); without one the model's current view is printed
// without labels. The creator keeps the printout alive during the print and
// restores what it wants of the model afterwards.
//
// Failure policy: no device context, a page of size 0 or a view size the
// renderer refuses print nothing and OnPrintPage returns false, so the print
// stops instead of reporting a blank page as printed.
class MapPrintOut : public wxPrintout {
public:
    // Every argument is borrowed for the printout's life; view may be null,
    // title may be null (an empty title).
    MapPrintOut(wxWindow* parent, MapModel& model, CustomSites const& sites, LabelizedView const* view,
                GeneralDataRenderer& renderer, wchar_t const* title);

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Where a w x h image goes on a pw x ph page: as large as fits, centred
    // across the other direction.
    struct Placement {
        int x;
        int y;
        int width;
        int height;
    };
    static Placement fitIntoPage(int w, int h, int pw, int ph);

private:
    wxWindow* parent;
    MapModel& model;
    CustomSites const& sites;
    LabelizedView const* view;
    GeneralDataRenderer& renderer;
};
