/*
 * Draws the mouse-tool palette and carries out the map-area behaviour of the current tool. Presses
 * and double clicks act according to currentTool. A left press with the hand, zoom, pin or label
 * tool opens a gesture, records it in state and answers CAPTURE, so MainMapController then sends
 * the moves and the release here alone. mouseMove feeds an open gesture to the model; when idle,
 * it hands the position to the quick-selection timer. mouseUp ends the gesture, resets state to
 * IDLE and answers RELEASE. The pin and label tools go through MapToolDialogs, and the label menu
 * reads nameMenuChoice, which the view's menu handlers set.
 */
#include "app/MainMapMouseControllerTool.h"

#include <GL/gl.h>
#include <wx/msgdlg.h>

#include "mainmodel/MainMapModel.h"
#include "app/MainMapView.h"
#include "app/MapToolDialogs.h"
#include "app/NamesPopupMenu.h"
#include "app/ToolIcons.h"
#include "core/Diagnostics.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "dialogs/CursorManager.h"
#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "render/XPMDataLoader.h"
#include "views/CustomSites.h"
#include "views/Label.h"
#include "views/OverlayViewManager.h"
#include "views/OverlayViewModel.h"
#include "views/Site.h"

const int ZOOM_LEVEL_TO_MIN_POLITICAL_LEVEL[3] = {1, 3, 2};
const int TOOLS_CURSOR[5] = {CURSOR_SELECT, CURSOR_MOVE, CURSOR_ZOOM, CURSOR_PIN, CURSOR_TEXT};

namespace {
// The wheel's zoom change per unit of rotation.
const float WHEEL_ZOOM_FACTOR = -0.005f;
}  // namespace

MainMapMouseControllerTool::MainMapMouseControllerTool(MainMapView& view, MainMapModel& model, int x, int y,
                                                       int iconSize, int gap)
    : state(IDLE),
      currentTool(HAND),
      nameMenuChoice(-1),
      quickSelectionTimer(view),
      view(view),
      model(model),
      paletteX(x),
      paletteY(y),
      iconSize(iconSize),
      iconGap(gap),
      paletteController(model, *this),
      dialogs(nullptr) {
    // A value of -1 marks an icon without a texture; glDraw loads the icons the first time it
    // runs.
    for (int& texture : textures) {
        texture = -1;
    }
}

MainMapMouseControllerTool::~MainMapMouseControllerTool() {
    quickSelectionTimer.Stop();
}

bool MainMapMouseControllerTool::customViewShown() const {
    return model.overlayViewModel.currentView != nullptr;
}

// LABEL is the only tool above PIN, so this moves the label tool, and only it, to INFORMATION once
// no custom view is shown.
void MainMapMouseControllerTool::checkTool() {
    if (currentTool > PIN && !customViewShown()) {
        currentTool = INFORMATION;
    }
}

// Icons run left to right, each iconSize wide with iconGap between them, and all bounds are
// strict. With paletteX 20, iconSize 30 and gap 7, icon 1 spans 57 to 87: x 60 hits it, while x 57
// or 90 hits nothing. With no custom view and all false, only the first four icons are tested.
int MainMapMouseControllerTool::hit(int x, int y, bool all) const {
    int count = customViewShown() || all ? NUMBER_STATES : NUMBER_STANDARD_STATES;
    for (int i = 0; i < count; ++i) {
        int left = paletteX + i * (iconSize + iconGap);
        if (left < x && x < left + iconSize && paletteY < y && y < paletteY + iconSize) {
            return i;
        }
    }
    return -1;
}

// Gives the palette icon's tool tip by index; a tool outside 0 to NUMBER_STATES - 1 gives an empty
// string.
std::string MainMapMouseControllerTool::getToolTipText(int tool) const {
    return tool >= 0 && tool < NUMBER_STATES ? MAINMAP_TOOLS_TOOLTIP_TXT[tool] : std::string();
}

std::string MainMapMouseControllerTool::getToolTipText(int, int) {
    return std::string();
}

// Finds the cursor slot through TOOLS_CURSOR, using the current tool's index.
wxCursor const& MainMapMouseControllerTool::getCursor() const {
    return *CursorManager::getCursorManager()->cursors[TOOLS_CURSOR[currentTool]];
}

// The palette: the icons are loaded as textures the first time (a failure is
// reported and the icon drawn untextured), then each is a textured unit square
// scaled to the icon size, tinted grey when it is the current tool and faded
// when it is the label tool outside a custom view, with an outline: red and
// thicker for the current tool, grey for the faded one, black otherwise.
void MainMapMouseControllerTool::glDraw() {
    glEnable(GL_TEXTURE_2D);
    // Loading is tried only while the first icon has no texture. Icons that already have one are
    // skipped, and an icon that fails keeps -1.
    if (textures[0] == -1) {
        for (int i = 0; i < NUMBER_STATES; ++i) {
            if (textures[i] != -1) {
                continue;
            }
            XPMDataLoader loader;
            GLuint texture = 0;
            XPMErrorCode code = loader.LoadOpenGLTexture(toolsIcons[i], &texture, 0);
            if (code == XPM_LOADED) {
                textures[i] = int(texture);
            } else {
                logError(std::string("ERROR: Erreur XPM : ") + XPMDataLoader::GetErrorString(code));
            }
        }
    }
    // The device height turns the palette's top-down pixel position into the y-up projection.
    int height = model.mapModel.ctx.deviceHeight;
    bool labelOffered = customViewShown();
    for (int i = 0; i < NUMBER_STATES; ++i) {
        if (textures[i] != -1) {
            glBindTexture(GL_TEXTURE_2D, GLuint(textures[i]));
        } else {
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glPushMatrix();
        bool greyed = i == LABEL && !labelOffered;
        if (greyed) {
            glColor4f(TRANSPARENT_LIGHT_WHITE_COLOR.red, TRANSPARENT_LIGHT_WHITE_COLOR.green,
                      TRANSPARENT_LIGHT_WHITE_COLOR.blue, TRANSPARENT_LIGHT_WHITE_COLOR.alpha);
        } else if (i == currentTool) {
            glColor3f(GRAY_80_COLOR.red, GRAY_80_COLOR.green, GRAY_80_COLOR.blue);
        } else {
            glColor3f(WHITE_COLOR.red, WHITE_COLOR.green, WHITE_COLOR.blue);
        }
        // With a device height of 600, paletteY 20 and iconSize 30, the icon's bottom edge sits at
        // y 550 and its top at 580, which is 20 pixels below the top. The unit quad is then scaled
        // to the icon size.
        glTranslated(paletteX + i * (iconSize + iconGap), height - paletteY - iconSize, 0.0);
        glScaled(iconSize, iconSize, 1.0);
        glBegin(GL_QUADS);
        glTexCoord2d(0.0, 0.0);
        glVertex2d(0.0, 0.0);
        glTexCoord2d(1.0, 0.0);
        glVertex2d(1.0, 0.0);
        glTexCoord2d(1.0, 1.0);
        glVertex2d(1.0, 1.0);
        glTexCoord2d(0.0, 1.0);
        glVertex2d(0.0, 1.0);
        glEnd();
        // Texturing is off while the outline is drawn and back on for the next icon; the disable
        // after the loop leaves it off.
        glDisable(GL_TEXTURE_2D);
        if (greyed) {
            glColor3f(GRAY_30_COLOR.red, GRAY_30_COLOR.green, GRAY_30_COLOR.blue);
            glLineWidth(1.5f);
        } else if (i == currentTool) {
            glColor3f(0.8f, 0.0f, 0.0f);
            glLineWidth(2.5f);
        } else {
            glColor3f(BLACK_COLOR.red, BLACK_COLOR.green, BLACK_COLOR.blue);
            glLineWidth(1.5f);
        }
        glBegin(GL_LINE_LOOP);
        glVertex2d(0.0, 0.0);
        glVertex2d(1.0, 0.0);
        glVertex2d(1.0, 1.0);
        glVertex2d(0.0, 1.0);
        glEnd();
        glEnable(GL_TEXTURE_2D);
        glPopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
}

// Presses are ignored while a gesture is open.
int MainMapMouseControllerTool::mouseLeftDown(int x, int y, bool) {
    if (state != IDLE) {
        return NOT_HANDLED;
    }
    PixelVector p(x, y);
    switch (currentTool) {
    case INFORMATION: {
        double upp = model.mapModel.ctx.upp;
        // If upp is at or above DISPLAY_DIOCESE_MAX_UPP, entry 0 is used; if it is at or above
        // DISPLAY_PROVINCE_MAX_UPP, entry 1; otherwise entry 2 of
        // ZOOM_LEVEL_TO_MIN_POLITICAL_LEVEL. The entry is passed as the selection level.
        int index = upp >= DISPLAY_DIOCESE_MAX_UPP ? 0 : upp >= DISPLAY_PROVINCE_MAX_UPP ? 1 : 2;
        model.mapModel.select(x, y, unsigned(ZOOM_LEVEL_TO_MIN_POLITICAL_LEVEL[index]));
        return HANDLED;
    }
    case HAND:
        model.beginMoveDrag(p);
        state = MAP_DRAG;
        return CAPTURE;
    case ZOOM:
        model.beginZoomRectangle(p);
        state = ZOOM_PRESSED;
        return CAPTURE;
    case PIN:
        // The pin and label tools capture only when the model finds something under the pointer to
        // move; otherwise the press passes on to the next controller.
        if (model.beginMoveCustomSite(p)) {
            state = SITE_DRAG;
            return CAPTURE;
        }
        return NOT_HANDLED;
    case LABEL:
        if (model.beginMoveLabel(p)) {
            state = LABEL_DRAG;
            return CAPTURE;
        }
        return NOT_HANDLED;
    }
    return NOT_HANDLED;
}

// Always answers HANDLED, so MainMapController takes this tool's cursor whenever no controller
// asked before it claims the move.
int MainMapMouseControllerTool::mouseMove(int x, int y, bool) {
    // Every move first clears any quick selection that is shown.
    view.noQuickSelection();
    PixelVector p(x, y);
    switch (state) {
    case ZOOM_PRESSED:
    case ZOOM_DRAGGED:
        // The first move after a zoom press turns the press into a drag; mouseUp ends both states
        // the same way.
        state = ZOOM_DRAGGED;
        model.sizeZoomRectangle(p);
        break;
    case MAP_DRAG:
        model.moveDrag(p);
        break;
    case LABEL_DRAG:
        model.moveLabel(p);
        break;
    case SITE_DRAG:
        model.moveCustomSite(p, false);
        break;
    default:
        quickSelectionTimer.startAt(QUICK_SELECTION_DELAY_MS, x, y);
        break;
    }
    return HANDLED;
}

// Ends whichever gesture is open, at the release position. The synthetic release from
// MainMapController::endCapture also lands here, at the last pointer position. A release while
// idle answers NOT_HANDLED.
int MainMapMouseControllerTool::mouseUp(int x, int y, bool) {
    PixelVector p(x, y);
    switch (state) {
    case ZOOM_PRESSED:
    case ZOOM_DRAGGED:
        model.endZoomRectangle(p);
        break;
    case MAP_DRAG:
        model.endMoveDrag(p);
        break;
    case LABEL_DRAG:
        model.endMoveLabel(p);
        break;
    case SITE_DRAG:
        model.endMoveCustomSite(p);
        break;
    default:
        return NOT_HANDLED;
    }
    state = IDLE;
    return RELEASE;
}

// Double clicks act only while idle: the zoom tool zooms in about the point, and the pin and label
// tools open the bookmark or custom-label dialog.
int MainMapMouseControllerTool::mouseLeftDClick(int x, int y, bool) {
    if (state != IDLE) {
        return NOT_HANDLED;
    }
    PixelVector p(x, y);
    switch (currentTool) {
    case ZOOM:
        model.zoomIn(p);
        return HANDLED;
    case PIN:
        createBookmark(p);
        return HANDLED;
    case LABEL:
        createCustomLabel(p);
        return HANDLED;
    default:
        return NOT_HANDLED;
    }
}

// The pin tool answers HANDLED even when no bookmark is under the pointer or no dialogs are set,
// so the click goes no further.
int MainMapMouseControllerTool::mouseRightDown(int x, int y, bool) {
    if (state != IDLE) {
        return NOT_HANDLED;
    }
    PixelVector p(x, y);
    switch (currentTool) {
    case INFORMATION:
        model.mapModel.selectTerritory(nullptr, 2);
        return HANDLED;
    case ZOOM:
        model.zoomOut(p);
        return HANDLED;
    case PIN:
        if (Site* site = model.getCustomSite(p)) {
            if (dialogs) {
                dialogs->showSiteMenu(view, *site, model.mapModel.year, model.overlayViewModel.currentView);
            }
        }
        return HANDLED;
    case LABEL:
        showCustomLabelMenu(p);
        return HANDLED;
    default:
        return NOT_HANDLED;
    }
}

int MainMapMouseControllerTool::mouseWheel(int x, int y, bool, int rotation) {
    RenderingContext const& ctx = model.mapModel.ctx;
    // Converts pixels to map units with y flipped. With ctx.x 100, ctx.y 0, ctx.height 400 and upp
    // 2, pixel (10, 50) becomes (120, 300). A positive rotation lowers the zoom level by 0.005 per
    // unit, about that point.
    UnitVector point(ctx.x + x * ctx.upp, ctx.y + ctx.height - y * ctx.upp);
    model.setZoomLevel(ctx.getZoomLevel() + float(rotation) * WHEEL_ZOOM_FACTOR, point);
    return HANDLED;
}

// Returns -1 when no custom view is shown.
double MainMapMouseControllerTool::customViewZoomUpp() const {
    std::string const* name = model.overlayViewModel.currentView;
    return name ? model.viewManager.getCustomViewZoomUpp(*name) : -1.0;
}

void MainMapMouseControllerTool::createBookmark(PixelVector const& p) {
    if (!dialogs) {
        return;
    }
    // These are the defaults shown in the dialog; a cancelled dialog adds nothing.
    SiteDialogData data = {wxString(), SymbolType(0), 4, CUSTOM_SITE_COLOR};
    if (!dialogs->editSite(_("Create bookmark"), data)) {
        return;
    }
    RenderingContext const& ctx = model.mapModel.ctx;
    // Uses the same pixel-to-unit conversion as mouseWheel; the site is tied to the current year
    // and the current custom view.
    UnitVector point(ctx.x + p.x * ctx.upp, ctx.y + ctx.height - p.y * ctx.upp);
    model.customSites.addSite(model.mapModel.year, model.overlayViewModel.currentView,
                              std::string(data.text.utf8_str()), point, data.symbol, true, data.size, data.colour);
}

void MainMapMouseControllerTool::createCustomLabel(PixelVector const& p) {
    // Neighbouring labels are gathered for the dialog; if the text is empty after the dialog, no
    // label is added.
    std::vector<Label const*> neighbours = model.getNeighbourLabels(p);
    if (!dialogs) {
        return;
    }
    LabelDialogData data = {wxString(), FtFontType(0), 12, BLACK_COLOR};
    if (!dialogs->editCustomLabel(customViewZoomUpp(), neighbours, data)) {
        return;
    }
    std::string text(data.text.utf8_str());
    if (!text.empty()) {
        model.addCustomLabel(p, text, data.font, data.colour, data.size);
    }
}

// Acts only on a custom label under the pointer. nameMenuChoice is reset, and the popup runs until
// it is dismissed; while it runs, onNameMenuModify or onNameMenuDelete in the view set the choice
// to 0 or 1. A menu dismissed without a choice leaves -1, and nothing happens.
void MainMapMouseControllerTool::showCustomLabelMenu(PixelVector const& p) {
    LabelCustomPositionDescriptor d = model.getCustomLabel(p);
    if (!d.first) {
        return;
    }
    nameMenuChoice = -1;
    NamesPopupMenu menu;
    view.PopupMenu(&menu);
    if (nameMenuChoice == 1) {
        model.removeLabel(p);
    } else if (nameMenuChoice == 0) {
        std::vector<Label const*> neighbours = model.getNeighbourLabels(p);
        if (!dialogs) {
            return;
        }
        Label const& label = *d.first;
        // The dialog starts from the label's current text, font, size and colour, read at scale
        // 1.0.
        LabelDialogData data = {wxString::FromUTF8(label.getText(1.0).c_str()), label.getFont(),
                                label.getFontSize(1.0), label.getColor()};
        if (!dialogs->editCustomLabel(customViewZoomUpp(), neighbours, data)) {
            return;
        }
        std::string text(data.text.utf8_str());
        // An emptied text does not modify the label; instead the user is asked whether to delete
        // it.
        if (!text.empty()) {
            model.modifyCustomLabel(d, text, data.font, data.colour, data.size);
        } else if (wxMessageBox(_("New text is empty. Would you like to delete this label?"), _("Delete label"),
                                wxYES_NO) == wxYES) {
            model.removeLabel(p);
        }
    }
}
