#pragma once

// The one holder of the mouse cursors of the map tools and the editor, of the
// application icon and of the about-box image. Created on first use, destroyed
// by the application's shutdown; every cursor is made once and handed out by
// pointer, owned by the manager. GUI thread only.
//
// Failure policy: an image file (a cursor's, the icon's or the about image's)
// that cannot be read is reported with one WARNING line through the
// diagnostics sink and never through the toolkit's log, so no dialog opens; the
// cursor of that slot is then the slot's stock cursor, and the icon or bitmap
// stays empty (IsOk() false): callers set it only when it is ok.

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/image.h>

// The cursor slots; the value indexes CursorManager::cursors.
enum OrvantisCursor {
    CURSOR_DEFAULT = 0,
    CURSOR_WAIT = 1,
    CURSOR_MOVE = 2,
    CURSOR_ZOOM = 3,
    CURSOR_RESIZE_WE = 4,
    CURSOR_RESIZE_NS = 5,
    CURSOR_SELECT = 6,
    CURSOR_TEXT = 7,
    CURSOR_PIN = 8,
};

const int ORVANTIS_CURSOR_COUNT = 9;

// The toolkit's stock cursor of each slot, in slot order.
extern const int ORVANTIS_CURSOR_WX_ID[ORVANTIS_CURSOR_COUNT];

// The image file of a slot's cursor, or null for its stock cursor (every slot
// in this build).
char const* GET_ORVANTIS_CURSOR_FILE(OrvantisCursor slot);

class CursorManager {
public:
    static CursorManager* getCursorManager();
    // Deletes the manager; nothing when there is none. Cursors handed out are
    // invalid afterwards.
    static void destroy();

    // A new cursor for slot: made from the PNG image at file (kept in image),
    // or the slot's stock cursor when file is null or cannot be read.
    static wxCursor* makeCursor(OrvantisCursor slot, char const* file, wxImage& image);
    // Reads a PNG image; false, with a WARNING line naming what, when it cannot.
    static bool readImage(std::string const& path, char const* what, wxImage& image);

    // One per slot, never null. The icon comes right behind them.
    wxCursor* cursors[ORVANTIS_CURSOR_COUNT];
    wxIcon* icon;
    wxImage cursorImages[ORVANTIS_CURSOR_COUNT];
    wxBitmap* aboutBitmap;

private:
    CursorManager();
    ~CursorManager();
    CursorManager(CursorManager const&) = delete;
    CursorManager& operator=(CursorManager const&) = delete;

    static CursorManager* _singleton;
};
