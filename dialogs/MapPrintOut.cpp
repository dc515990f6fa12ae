/*
 * Prints one page: GetPageInfo and HasPage fix the range at page 1 only. OnPrintPage checks the
 * device context, the page size and the model's device size, fits the map into the page and has
 * GetPrintImage draw it on the printer DC.
 */
#include "dialogs/MapPrintOut.h"

#include "core/Diagnostics.h"
#include "render/MapModel.h"
#include "render/OffscreenImage.h"

MapPrintOut::MapPrintOut(wxWindow* parent, MapModel const& model, CustomSites const& sites, LabelizedView const* view,
                         GeneralDataRenderer& renderer, wchar_t const* title)
    : wxPrintout(title ? wxString(title) : wxString()),
      parent(parent),
      model(model),
      sites(sites),
      view(view),
      renderer(renderer) {}

bool MapPrintOut::OnBeginDocument(int startPage, int endPage) {
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MapPrintOut::HasPage(int page) {
    return page == 1;
}

void MapPrintOut::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = 1;
    *maxPage = 1;
    *pageFrom = 1;
    *pageTo = 1;
}

MapPrintOut::Placement MapPrintOut::fitIntoPage(int w, int h, int pw, int ph) {
    // The side with the larger ratio fills the page. With an 800 x 400 map on a 1000 x 1000 page,
    // rw 0.8 beats rh 0.4, which gives y 250, width 1000 and height 500. Equal ratios take the
    // second branch, where x is 0.
    double const rw = double(w) / pw;
    double const rh = double(h) / ph;
    if (rw > rh) {
        return {0, int((ph - h / rw) * 0.5), pw, int(h / rw)};
    }
    return {int((pw - w / rh) * 0.5), 0, int(w / rh), ph};
}

bool MapPrintOut::OnPrintPage(int) {
    wxDC* dc = GetDC();
    if (!dc) {
        return false;
    }
    int pw = 0;
    int ph = 0;
    GetPageSizePixels(&pw, &ph);
    // A non-positive page size is refused here because fitIntoPage divides by both sides.
    if (pw <= 0 || ph <= 0) {
        logError("ERROR: a page of " + std::to_string(pw) + " x " + std::to_string(ph) +
                 " pixels cannot be printed");
        return false;
    }
    int const w = model.ctx.deviceWidth;
    int const h = model.ctx.deviceHeight;
    // Only sizes from 1 to MAX_DEVICE_SIZE on both sides are accepted.
    if (w < 1 || h < 1 || w > RenderingContext::MAX_DEVICE_SIZE || h > RenderingContext::MAX_DEVICE_SIZE) {
        logError("ERROR: a map of " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels cannot be printed");
        return false;
    }
    Placement const p = fitIntoPage(w, h, pw, ph);
    GetPrintImage(p.x, p.y, p.width, p.height, parent, model, sites, view, renderer, dc);
    return true;
}
