/*
 * Builds each cursor, the application icon and the about-box bitmap once, and frees them together.
 * getCursorManager creates the single instance on its first call. The constructor registers the
 * image handlers, then asks makeCursor for one cursor per slot; makeCursor tries readImage and
 * otherwise falls back to the slot's stock cursor. destroy deletes the instance, and a later
 * getCursorManager call builds a fresh one.
 */
#include "dialogs/CursorManager.h"

#include <string>

#include <wx/filefn.h>
#include <wx/log.h>

#include "core/Diagnostics.h"
#include "core/Paths.h"

// One stock cursor id per slot, indexed by the slot's value; the select slot shares the plain
// arrow with the default slot.
const int ORVANTIS_CURSOR_WX_ID[ORVANTIS_CURSOR_COUNT] = {
    wxCURSOR_ARROW, wxCURSOR_WAIT, wxCURSOR_HAND, wxCURSOR_MAGNIFIER, wxCURSOR_SIZEWE,
    wxCURSOR_SIZENS, wxCURSOR_ARROW, wxCURSOR_IBEAM, wxCURSOR_PENCIL,
};

namespace {
// The empty braces make every entry null, so each slot gets its stock cursor.
char const* const CURSOR_FILES[ORVANTIS_CURSOR_COUNT] = {};
}  // namespace

char const* GET_ORVANTIS_CURSOR_FILE(OrvantisCursor slot) {
    // A value outside the table yields null rather than reading past its end.
    return slot >= 0 && slot < ORVANTIS_CURSOR_COUNT ? CURSOR_FILES[slot] : nullptr;
}

CursorManager* CursorManager::_singleton = nullptr;

CursorManager* CursorManager::getCursorManager() {
    if (!_singleton) {
        _singleton = new CursorManager();
    }
    return _singleton;
}

void CursorManager::destroy() {
    delete _singleton;
    _singleton = nullptr;
}

bool CursorManager::readImage(std::string const& path, char const* what, wxImage& image) {
    wxString file = wxString::FromUTF8(path.c_str());
    bool read = false;
    // A missing file skips loading and goes straight to the warning.
    if (wxFileExists(file)) {
        // The toolkit would show its own failure in a dialog.
        wxLogNull quiet;
        // The file is loaded as PNG whatever its extension, and both the load result and IsOk must
        // hold.
        read = image.LoadFile(file, wxBITMAP_TYPE_PNG) && image.IsOk();
    }
    if (!read) {
        // Destroy leaves the caller's image empty, so no half-read pixels remain in it.
        image.Destroy();
        logWarning("WARNING: cannot read the " + std::string(what) + " image " + path + ", not set");
    }
    return read;
}

wxCursor* CursorManager::makeCursor(OrvantisCursor slot, char const* file, wxImage& image) {
    if (file && readImage(file, "cursor", image)) {
        return new wxCursor(image);
    }
    // Reached when file is null or unreadable; slot indexes the stock table directly, so it must
    // be a valid slot.
    return new wxCursor(wxStockCursor(ORVANTIS_CURSOR_WX_ID[slot]));
}

CursorManager::CursorManager() : icon(nullptr), aboutBitmap(nullptr) {
    // A handler is added only when none of that type is registered yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler());
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) {
        wxImage::AddHandler(new wxICOHandler());
    }
    for (int slot = 0; slot < ORVANTIS_CURSOR_COUNT; ++slot) {
        OrvantisCursor cursor = OrvantisCursor(slot);
        cursors[slot] = makeCursor(cursor, GET_ORVANTIS_CURSOR_FILE(cursor), cursorImages[slot]);
    }
    // The icon is allocated before the read, so icon is never null; on a failed read it stays an
    // empty icon.
    icon = new wxIcon();
    wxImage iconImage;
    if (readImage(GET_ORVANTIS_TAMBERIN_ICON_FILE(), "application icon", iconImage)) {
        icon->CopyFromBitmap(wxBitmap(iconImage));
    }
    wxImage about;
    // On a failed read an empty bitmap is allocated instead, so aboutBitmap is never null either.
    aboutBitmap = readImage(GET_ORVANTIS_ABOUT_FILE(), "about", about) ? new wxBitmap(about, wxBITMAP_SCREEN_DEPTH)
                                                                         : new wxBitmap();
}

CursorManager::~CursorManager() {
    for (wxCursor* cursor : cursors) {
        delete cursor;
    }
    delete icon;
    delete aboutBitmap;
}
