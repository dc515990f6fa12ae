#pragma once

#include <wx/print.h>

class CustomSites;
class GeneralDataRenderer;
class LabelizedView;
class MapModel;

// One page holding the map of a model as it stands (its century, area, zoom
// and device size) with a labelled view's labels: the image that image export
// renders, fitted into the page with its proportions kept and centred. The
// printout never changes the model; to print another area, such as a custom
// view's own, the creator hands it a model brought there (a copy).
//
// Failure policy: no device context, a page of size 0 or a map size the
// renderer refuses print nothing and OnPrintPage returns false, so the print
// stops instead of reporting a blank page as printed.
class MapPrintOut : public wxPrintout {
public:
    // Every argument is borrowed for the printout's life; view may be null
    // (no labels), title may be null (an empty title).
    MapPrintOut(wxWindow* parent, MapModel const& model, CustomSites const& sites, LabelizedView const* view,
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
    MapModel const& model;
    CustomSites const& sites;
    LabelizedView const* view;
    GeneralDataRenderer& renderer;
};
