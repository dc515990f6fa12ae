/*
 * Lists the bookmarks of every century slice and drives the main map model from them. A double
 * click goes to the bookmark's year, custom view and place. Delete removes the selected bookmark,
 * and a right click opens a menu built by menuFactory. Each row keeps a year and site id in lines,
 * parallel to the rows, so a row is looked up again by id. The list is rebuilt on year and
 * bookmark changes, and after view changes only when a text differs.
 */
#include "panels/CustomSitesCheckBoxList.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include "mainmodel/MainMapModel.h"
#include "dialogs/CustomSitesPopupMenu.h"
#include "render/MapModel.h"
#include "views/CustomSites.h"
#include "views/OverlayViewModel.h"
#include "views/Site.h"

wxBEGIN_EVENT_TABLE(CustomSitesCheckBoxList, wxListBox)
    EVT_LISTBOX_DCLICK(ORVANTIS_BOOKMARKS_LIST_ID, CustomSitesCheckBoxList::onItemActivated)
    EVT_KEY_DOWN(CustomSitesCheckBoxList::OnKeyDown)
    EVT_RIGHT_DOWN(CustomSitesCheckBoxList::OnRightDown)
wxEND_EVENT_TABLE()

CustomSitesCheckBoxList::CustomSitesCheckBoxList(wxWindow* parent, wxPoint const& pos, wxSize const& size,
                                                 MainMapModel& model, CustomSites& sites)
    : wxListBox(parent, ORVANTIS_BOOKMARKS_LIST_ID, pos, size, 0, nullptr, 0), mainModel(model), sites(sites),
      menuFactory(&CustomSitesCheckBoxList::bookmarkMenu) {
    observe(model);
    observe(sites);
    resetList();
}

wxString CustomSitesCheckBoxList::itemText(Site const& site, int year) {
    wxString text;
    // The year shown is the slice's first year, with 0 shown as 1: slice 3 shows 300.
    text << wxString::FromUTF8(site.name) << " [" << _("year") << ": " << (year == 0 ? 1 : year);
    if (site.customView) text << ", " << wxString::FromUTF8(*site.customView);
    text << "]";
    return text;
}

std::unique_ptr<wxMenu> CustomSitesCheckBoxList::bookmarkMenu(Site const& site, int year, std::string const* view) {
    return std::unique_ptr<wxMenu>(new CustomSitesPopupMenu(site, year, view));
}

std::vector<wxString> CustomSitesCheckBoxList::currentTexts(std::vector<Line>* lines) const {
    std::vector<wxString> result;
    for (int slice = 0; slice < CustomSites::CENTURY_COUNT; ++slice) {
        for (Site const* site : sites.yearSites[slice]) {
            // Rows follow slice order, then the slice's own order; texts and lines grow together,
            // so row i matches lines[i].
            result.push_back(itemText(*site, slice * 100));
            if (lines) lines->push_back({slice * 100, site->id});
        }
    }
    return result;
}

void CustomSitesCheckBoxList::resetList() {
    std::vector<Line> newLines;
    // Texts and lines are replaced before the box is cleared, so they always match the rows
    // appended below.
    texts = currentTexts(&newLines);
    lines.swap(newLines);
    // Freeze and Thaw keep the box from redrawing for each appended row.
    Freeze();
    Clear();
    for (wxString const& text : texts) Append(text);
    Thaw();
}

void CustomSitesCheckBoxList::update(Observable*, ChangedAspect const* aspect) {
    if (aspect == &MapModel::MAP_YEAR_CHANGED || aspect == &CustomSites::CUSTOM_SITE_ADDED ||
        aspect == &CustomSites::CUSTOM_SITE_REMOVED || aspect == &CustomSites::CUSTOM_SITE_CHANGED) {
        resetList();
    } else if (aspect == &OverlayViewModel::OVERLAY_VIEW_CHANGED) {
        // Sent on every pan as well: rebuild (losing the selection) only when
        // a renamed custom view changed the texts.
        if (currentTexts(nullptr) != texts) resetList();
    }
}

Site* CustomSitesCheckBoxList::siteOf(int item, int* year) {
    // GetSelection gives -1 when nothing is selected, which this check rejects.
    if (item < 0 || item >= static_cast<int>(lines.size())) return nullptr;
    Line const& line = lines[item];
    int slice = CustomSites::sliceOf(line.year);
    if (slice < 0) return nullptr;
    // No match means the bookmark left this slice since the last rebuild, and null is returned.
    for (Site* site : sites.yearSites[slice]) {
        if (site->id == line.siteId) {
            if (year) *year = line.year;
            return site;
        }
    }
    return nullptr;
}

void CustomSitesCheckBoxList::onItemActivated(wxCommandEvent&) {
    int year = 0;
    Site* site = siteOf(GetSelection(), &year);
    if (!site) return;
    MapModel& map = mainModel.mapModel;
    // The year is set first; selectView may then change it to the chosen view's own year.
    if (year != map.year) map.setYear(year);
    // Views are compared by pointer, so the view is only selected again when it is a different
    // object.
    if (site->customView != mainModel.overlayViewModel.currentView) mainModel.selectView(site->customView);
    map.zoomOn(*site);
}

void CustomSitesCheckBoxList::OnKeyDown(wxKeyEvent& event) {
    // Delete is consumed only when a bookmark is selected; other keys pass on through Skip.
    if (event.GetKeyCode() == WXK_DELETE) {
        if (Site* site = siteOf(GetSelection(), nullptr)) {
            mainModel.removeCustomSite(*site);
            return;
        }
    }
    event.Skip();
}

void CustomSitesCheckBoxList::OnRightDown(wxMouseEvent& event) {
    int item = HitTest(event.GetPosition());
    if (item == wxNOT_FOUND) return;
    // The clicked row is selected first, so the menu acts on the row shown as selected; the menu
    // is destroyed when the pointer leaves scope after PopupMenu returns.
    SetSelection(item);
    Site* site = siteOf(item, nullptr);
    if (!site || !menuFactory) return;
    std::unique_ptr<wxMenu> menu = menuFactory(*site, mainModel.mapModel.year, mainModel.overlayViewModel.currentView);
    if (menu) PopupMenu(menu.get(), event.GetPosition());
}
