#pragma once

// The OpenGL toolkit shared by every drawing path: the per-context registry,
// projections, state switches, primitive shapes and the error check.

#include <map>

#include <GL/gl.h>

#include "core/UnitVector.h"

class RenderingContext;

// What the toolkit keeps per OpenGL context.
struct GlUtilsData {
    int contextId = 0;
    GLuint circleList = 0;
    GLuint roundedRectangleList = 0;
    bool listsBuilt = false;
};

// Context id of the main window (whose lists the editor canvases share) and
// of the offscreen context of printing and export.
const int MAIN_GL_CONTEXT_ID = 0;
const int OFFSCREEN_GL_CONTEXT_ID = 1;

extern int currentId;
extern std::map<int, GlUtilsData> glUtils;
extern GlUtilsData* current;

void setGlContextId(int id);
void initGlUtils();
void destroyGlUtils();

void unitProjection(RenderingContext const& ctx);
// yUp: y grows upwards from the bottom edge, else downwards from the top edge.
void pixelProjection(RenderingContext const& ctx, bool yUp);

void glDisableDepthAndLight();
void glDisablePointLineSmooth();
void glEnablePointLineSmooth();
void glDisableTexture();
void glEnableTexture();
void glFillFrontPolygonMode();
void glEnableAlpha();

void drawCircle(UnitVector const& centre, double radius);
void drawRoundedRectangle(UnitVector const& origin, double width, double height);
void drawIsoceleTriangle(UnitVector const& origin, double width, double height);
void drawCross(UnitVector const& origin, double width, double height);
void drawSquare(UnitVector const& origin, double width, double height, bool filled);
void drawSquare(int x, int y, int width, int height, bool filled);

// Reports a non-zero OpenGL error code with the step it followed.
void checkGlError(char const* step, int number, int errorCode);

// Attributes of the canvases and extra contexts: RGBA, double buffer, depth
// buffer; zero-terminated, for the toolkit's canvas constructor.
int const* glCanvasAttributes();
