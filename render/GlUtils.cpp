/*
 * Keeps one registry entry per OpenGL context id, holding the two display lists this toolkit
 * builds, and draws from the entry currently selected. setGlContextId, or the first initGlUtils
 * when none was chosen, selects an entry and creates it on first use. initGlUtils then compiles a
 * unit circle and a unit rounded rectangle once per entry. drawCircle and drawRoundedRectangle
 * replay those lists under a translate and scale, and do nothing until the lists exist. The
 * remaining functions set projections, toggle fixed-function state and draw immediate-mode shapes.
 */
#include "render/GlUtils.h"

#include <cmath>

#include <GL/glu.h>
#include <wx/glcanvas.h>

#include "core/Diagnostics.h"
#include "render/GlFontsManager.h"
#include "render/RenderingContext.h"

// -1 means no entry has been selected yet, and current is then null; the draw functions test this
// before touching current.
int currentId = -1;
// A std::map keeps the address of each entry fixed when other ids are added, so current stays
// valid across later selections.
std::map<int, GlUtilsData> glUtils;
GlUtilsData* current = nullptr;

namespace {

const double PI = 3.14159265;

// operator[] creates a default entry for an unseen id, so any id can be selected before its lists
// exist.
void selectEntry(int id) {
    currentId = id;
    GlUtilsData& entry = glUtils[id];
    entry.contextId = id;
    current = &entry;
    GlFontsManager::_current = nullptr;
}

// Forty vertices on the circle of radius 1 around the origin, 9 degrees apart and starting at
// angle 0; callers scale it to their radius.
void compileCircle(GLuint list) {
    glNewList(list, GL_COMPILE);
    glBegin(GL_POLYGON);
    glVertex2f(1.0f, 0.0f);
    for (int i = 1; i < 40; ++i) {
        double angle = i * 2 * PI / 40;
        glVertex2f(float(std::cos(angle)), float(std::sin(angle)));
    }
    glEnd();
    glEndList();
}

// Fills the unit square with corners rounded by arcs of radius 0.08, centred 0.08 in from both
// edges. Arcs run counter-clockwise from the top-right corner, 11 vertices each from k*90 to
// (k+1)*90 degrees. For k = 1 (centre 0.08, 0.92) that goes from (0.08, 1.0) to (0.0, 0.92).
// Straight edges join one arc's end to the next arc's start. Since drawRoundedRectangle scales x
// and y separately, the corners become elliptical when width and height differ.
void compileRoundedRectangle(GLuint list) {
    const float r = 0.08f;
    const float far = 0.92f;
    const float centres[4][2] = {{far, far}, {r, far}, {r, r}, {far, r}};
    glNewList(list, GL_COMPILE);
    glBegin(GL_POLYGON);
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j <= 10; ++j) {
            double degrees = j < 10 ? k * 90.0 + j * 9.0 : (k + 1) * 90.0;
            double angle = degrees * PI / 180.0;
            glVertex2f(float(centres[k][0] + r * std::cos(angle)), float(centres[k][1] + r * std::sin(angle)));
        }
    }
    glEnd();
    glEndList();
}

}  // namespace

void setGlContextId(int id) {
    selectEntry(id);
}

void initGlUtils() {
    if (currentId == -1) {
        selectEntry(MAIN_GL_CONTEXT_ID);
    }
    // Makes repeated calls in the same context no-ops until destroyGlUtils clears the flag.
    if (current->listsBuilt) {
        return;
    }
    current->circleList = glGenLists(1);
    checkGlError("after circle genlist", int(current->circleList), glGetError());
    compileCircle(current->circleList);
    current->roundedRectangleList = glGenLists(1);
    checkGlError("after rounded rect genlist", int(current->roundedRectangleList), glGetError());
    compileRoundedRectangle(current->roundedRectangleList);
    current->listsBuilt = true;
}

// Must run while the context that built the lists is current. The list names are kept but no
// longer drawn, because listsBuilt is false.
void destroyGlUtils() {
    if (currentId == -1) {
        return;
    }
    glDeleteLists(current->roundedRectangleList, 1);
    glDeleteLists(current->circleList, 1);
    current->listsBuilt = false;
}

// Maps the rectangle the context shows, in map units, onto the viewport with y growing upwards.
void unitProjection(RenderingContext const& ctx) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(ctx.x, ctx.x + ctx.width, ctx.y, ctx.y + ctx.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

// Maps device pixels one to one onto the viewport.
void pixelProjection(RenderingContext const& ctx, bool yUp) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (yUp) {
        glOrtho(0.0, ctx.deviceWidth, 0.0, ctx.deviceHeight, -1.0, 1.0);
    } else {
        glOrtho(0.0, ctx.deviceWidth, ctx.deviceHeight, 0.0, -1.0, 1.0);
    }
    glMatrixMode(GL_MODELVIEW);
}

void glDisableDepthAndLight() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

void glDisablePointLineSmooth() {
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
}

void glEnablePointLineSmooth() {
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

void glDisableTexture() {
    glDisable(GL_TEXTURE_2D);
}

void glEnableTexture() {
    glEnable(GL_TEXTURE_2D);
}

void glFillFrontPolygonMode() {
    glPolygonMode(GL_FRONT, GL_FILL);
}

void glEnableAlpha() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Scaling z as well has no effect on these flat vertices.
void drawCircle(UnitVector const& centre, double radius) {
    if (currentId == -1 || !current->listsBuilt) {
        return;
    }
    glPushMatrix();
    glTranslatef(float(centre.x), float(centre.y), 0.0f);
    glScalef(float(radius), float(radius), float(radius));
    glCallList(current->circleList);
    glPopMatrix();
}

void drawRoundedRectangle(UnitVector const& origin, double width, double height) {
    if (currentId == -1 || !current->listsBuilt) {
        return;
    }
    glPushMatrix();
    glTranslatef(float(origin.x), float(origin.y), 0.0f);
    glScalef(float(width), float(height), 1.0f);
    glCallList(current->roundedRectangleList);
    glPopMatrix();
}

// Immediate mode needs no display list, so only a selected context is required. The apex sits
// above the middle of the base.
void drawIsoceleTriangle(UnitVector const& origin, double width, double height) {
    if (currentId == -1) {
        return;
    }
    glPushMatrix();
    glTranslatef(float(origin.x), float(origin.y), 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(float(width), 0.0f);
    glVertex2f(float(width / 2), float(height));
    glEnd();
    glPopMatrix();
}

void drawCross(UnitVector const& origin, double width, double height) {
    if (currentId == -1) {
        return;
    }
    glPushMatrix();
    glTranslatef(float(origin.x), float(origin.y), 0.0f);
    glBegin(GL_LINES);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(float(width), float(height));
    glVertex2f(0.0f, float(height));
    glVertex2f(float(width), 0.0f);
    glEnd();
    glPopMatrix();
}

// Takes absolute corners and uses no matrix push or context check. Filled draws a quad; unfilled
// draws the outline, going up the left side first.
void drawSquare(UnitVector const& origin, double width, double height, bool filled) {
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex2f(float(origin.x), float(origin.y));
    glVertex2f(float(origin.x), float(origin.y + height));
    glVertex2f(float(origin.x + width), float(origin.y + height));
    glVertex2f(float(origin.x + width), float(origin.y));
    glEnd();
}

void drawSquare(int x, int y, int width, int height, bool filled) {
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex2i(x, y);
    glVertex2i(x, y + height);
    glVertex2i(x + width, y + height);
    glVertex2i(x + width, y);
    glEnd();
}

// number is printed after the step name, for example a list name, to tell one call site's values
// apart.
void checkGlError(char const* step, int number, int errorCode) {
    if (errorCode != 0) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: GL error " << step << " " << number << ":"
                                          << gluErrorString(GLenum(errorCode));
    }
}

int const* glCanvasAttributes() {
    static const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 1, 0};
    return attributes;
}
