/*
 * Renders a model's map into an OpenGL framebuffer inside a fresh offscreen context, then hands
 * the pixels to a wxImage or to a device context as a scaled bitmap. GetImage and GetPrintImage
 * fill in a destination and call the generic routine. That routine checks the sizes, makes the
 * context current, sets up state, draws the scene and reads the pixels back. It then tears down
 * the per-context helpers before the previous context becomes current again.
 */
#include "render/OffscreenImage.h"

#include <memory>
#include <string>
#include <utility>

#include <GL/gl.h>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include "core/Diagnostics.h"
#include "render/GeneralDataRenderer.h"
#include "render/GlFontsManager.h"
#include "render/GlFramebuffer.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/OffscreenContext.h"
#include "render/Overlays.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"

namespace {

// Sides from 1 to RenderingContext::MAX_DEVICE_SIZE inclusive pass; zero or negative sides are
// refused.
bool acceptableSide(int side) {
    return side >= 1 && side <= RenderingContext::MAX_DEVICE_SIZE;
}

bool acceptableSize(int width, int height, char const* what) {
    if (acceptableSide(width) && acceptableSide(height)) {
        return true;
    }
    DiagnosticLine(DiagnosticLevel::Error)
        << "ERROR: " << what << " of " << width << " x " << height << " pixels refused";
    return false;
}

// Fresh state for a w x h framebuffer, with a white clear colour of zero alpha.
void prepareState(int w, int h) {
    glViewport(0, 0, w, h);
    glEnableAlpha();
    glEnablePointLineSmooth();
    glDisableTexture();
    glEnable(GL_BLEND);
    glDisableDepthAndLight();
    glFillFrontPolygonMode();
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawScene(MapModel const& model, CustomSites const& sites, LabelizedView const* view,
               GeneralDataRenderer& renderer, OrvantisRGBColor const** selectionColours) {
    RenderingContext const& ctx = model.ctx;
    // The map content is drawn in map units first; the overlays later switch to pixels, with y up
    // from the bottom-left corner.
    unitProjection(ctx);
    glLoadIdentity();
    drawMapData(renderer, model);
    if (selectionColours) {
        renderer.renderSelection(model, selectionColours);
    }
    std::string const* title = nullptr;
    std::pair<double, double> titleSize(0.0, 0.0);
    if (view) {
        title = view->view.viewName;
        drawCustomSites(model, sites, title);
        glPushAttrib(GL_ENABLE_BIT);
        drawLabels(model, *view);
        if (title) {
            titleSize = GlFontsManager::getFontManager()->getTextSize(FT_ARIAL_BOLD, 18, title->c_str());
        }
    } else {
        drawCustomSites(model, sites, nullptr);
        glPushAttrib(GL_ENABLE_BIT);
    }
    // getCopyrightTextSize measures only on its first call and returns the cached size afterwards.
    std::pair<double, double> notice = getCopyrightTextSize();
    glPopAttrib();

    pixelProjection(ctx, true);
    glLoadIdentity();
    if (title) {
        ppDrawCustomViewFrameBackground(ctx, title, view->getViewArea(), titleSize);
    }
    // All pp* geometry is drawn before texturing is enabled for the ppte* texts over it. The scale
    // is computed again for the text, with the same 150-pixel length as the bar.
    ppDrawScaleBar(computeAverageScaleAtViewCenter(ctx, 150));
    ppDrawCopyrightBackground(model, notice);
    glPushAttrib(GL_ENABLE_BIT);
    glEnableTexture();
    ppteDrawScaleText(computeAverageScaleAtViewCenter(ctx, 150));
    ppteDrawCopyrightText(model, notice);
    if (title) {
        ppteDrawCustomViewFrameText(ctx, title, titleSize);
    }
    glDisableTexture();
    glPopAttrib();
    glFlush();
}

// An image destination receives the rows as read, bottom row first. A device context instead gets
// a temporary picture at framebuffer size, scaled to the destination rectangle and flipped
// vertically so it appears upright.
void deliver(GlFramebuffer const& buffer, OffscreenImageDestinationInfo const& dest) {
    if (dest.image) {
        buffer.readRGB(dest.image->GetData());
        return;
    }
    wxImage picture(buffer.getWidth(), buffer.getHeight(), true);
    buffer.readRGB(picture.GetData());
    picture = picture.Scale(dest.width, dest.height).Mirror(false);
    wxBitmap bitmap(picture);
    dest.dc->DrawBitmap(bitmap, dest.x, dest.y, false);
}

}  // namespace

int GetOffscreenImageGeneric(wxWindow* window, MapModel const& model, CustomSites const& sites,
                             LabelizedView const* view, GeneralDataRenderer& renderer,
                             OffscreenImageDestinationInfo const& dest, OrvantisRGBColor const** selectionColours) {
    int w = model.ctx.deviceWidth;
    int h = model.ctx.deviceHeight;
    if (!acceptableSize(w, h, "offscreen image")) {
        return 0;
    }
    // Without an image, both a device context and an acceptable print rectangle are required.
    if (!dest.image && (!dest.dc || !acceptableSize(dest.width, dest.height, "printed image"))) {
        return 0;
    }
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(window);
    if (!context->isCurrent()) {
        return 0;  // the failure is reported; never draw into another context
    }
    // Checked only once a context is current, as OpenGL queries need one; a side over the limit is
    // reported and nothing is drawn.
    int maximum = GlFramebuffer::maximumSide();
    if (w > maximum || h > maximum) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: offscreen image of " << w << " x " << h
                                          << " pixels is larger than OpenGL renders (" << maximum << ")";
        return 0;
    }
    {
        // The inner block ends the framebuffer before context is destroyed, so the framebuffer
        // goes away while the offscreen context is still current.
        GlFramebuffer buffer(w, h);
        if (!buffer.isComplete()) {
            return 0;
        }
        buffer.bind();
        // The offscreen id is set before the helpers start and restored after they and the fonts
        // are destroyed. The context shares no textures or lists, so fonts made here are not kept
        // for the main context.
        setGlContextId(OFFSCREEN_GL_CONTEXT_ID);
        initGlUtils();
        prepareState(w, h);
        drawScene(model, sites, view, renderer, selectionColours);
        deliver(buffer, dest);
        destroyGlUtils();
        GlFontsManager::destroy();
        setGlContextId(MAIN_GL_CONTEXT_ID);
        GlFramebuffer::unbind();
    }
    return 0;
}

int GetImage(wxWindow* window, wxImage& image, MapModel const& model, CustomSites const& sites,
             LabelizedView const* view, GeneralDataRenderer& renderer, OrvantisRGBColor const** selectionColours) {
    if (!acceptableSize(model.ctx.deviceWidth, model.ctx.deviceHeight, "offscreen image")) {
        return 0;
    }
    // Created at the device size, so the RGB readback in deliver fills exactly width times height
    // pixels.
    image.Create(model.ctx.deviceWidth, model.ctx.deviceHeight, true);
    OffscreenImageDestinationInfo dest = {&image, 0, 0, 0, 0, nullptr};
    return GetOffscreenImageGeneric(window, model, sites, view, renderer, dest, selectionColours);
}

int GetPrintImage(int x, int y, int width, int height, wxWindow* window, MapModel const& model,
                  CustomSites const& sites, LabelizedView const* view, GeneralDataRenderer& renderer, wxDC* dc) {
    // Print images never get a selection highlight.
    OffscreenImageDestinationInfo dest = {nullptr, x, y, width, height, dc};
    return GetOffscreenImageGeneric(window, model, sites, view, renderer, dest, nullptr);
}
