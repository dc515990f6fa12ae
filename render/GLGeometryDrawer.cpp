/*
 * Draws directly with immediate-mode OpenGL: strokes become line strips, fills go through a GLU
 * tessellator, and glOp command buffers are played call by call. Buffers may arrive in chunks, so
 * primitiveOpen and vertexPlayed carry the state of a primitive from one call to the next.
 * closeOpenPrimitive ends a primitive that the data left open. GL errors are checked only outside
 * a primitive.
 */
#include "render/GLGeometryDrawer.h"

#include <GL/gl.h>
#include <geos/geom/CoordinateSequence.h>
#include <geos/geom/Geometry.h>
#include <geos/geom/LineString.h>
#include <geos/geom/Polygon.h>

#include "core/Diagnostics.h"
#include "core/OrvantisRGBColor.h"
#include "render/GlOpCodec.h"
#include "render/GlUtils.h"
#include "render/Tessellation.h"

void setGlColor(OrvantisRGBColor const& colour) {
    // A negative alpha means the colour has none, so only three components are set.
    if (colour.alphaValue() < 0) {
        glColor3f(colour.red, colour.green, colour.blue);
    } else {
        glColor4f(colour.red, colour.green, colour.blue, colour.alphaValue());
    }
}

void GLGeometryDrawer::closeOpenPrimitive() {
    // Ending only an open primitive avoids a glEnd without a glBegin; both flags are reset for the
    // next primitive.
    if (primitiveOpen) {
        glEnd();
        primitiveOpen = false;
        vertexPlayed = false;
    }
}

int GLGeometryDrawer::drawGlCommandsBuffer(char* data, int length, int* position, int dataEnd) {
    glop::WalkEnd end = glop::walkCommands(data, length, position, dataEnd, [this, data](char op, char const* a) {
        // A colour after the first vertex of its primitive counts as damage; returning false stops
        // the walk at that command.
        if ((op == 'a' || op == 'c') && vertexPlayed) {
            DiagnosticLine(DiagnosticLevel::Error)
                << "ERROR: glOp data damaged: colour command '" << op << "' at byte " << (a - 1 - data)
                << " follows the first vertex of its primitive";
            return false;
        }
        switch (op) {
        case 'a':
            glColor4f(glop::decodeComponent(glop::readInt16(a)), glop::decodeComponent(glop::readInt16(a + 2)),
                      glop::decodeComponent(glop::readInt16(a + 4)), glop::decodeComponent(glop::readInt16(a + 6)));
            break;
        case 'b':
            // Only the classic modes up to GL_POLYGON: the writer begins nothing
            // else, and Mesa reads past its buffer when a display list holds a
            // short primitive of an adjacency mode.
            if (glop::readInt16(a) < GL_POINTS || glop::readInt16(a) > GL_POLYGON) {
                DiagnosticLine(DiagnosticLevel::Error) << "ERROR: glOp data damaged: primitive mode "
                                                       << glop::readInt16(a) << " at byte " << (a - 1 - data);
                return false;
            }
            glBegin(GLenum(glop::readInt16(a)));
            primitiveOpen = true;
            vertexPlayed = false;
            break;
        case 'c':
            glColor3f(glop::decodeComponent(glop::readInt16(a)), glop::decodeComponent(glop::readInt16(a + 2)),
                      glop::decodeComponent(glop::readInt16(a + 4)));
            break;
        case 'd':
            glDisable(GLenum(glop::readInt32(a)));
            break;
        case 'e':
            glEnd();
            primitiveOpen = false;
            vertexPlayed = false;
            break;
        case 'n':
            glEnable(GLenum(glop::readInt32(a)));
            break;
        case 's':
            glLineStipple(glop::readInt32(a), glop::readUInt16(a + 4));
            break;
        case 'v':
            glVertex2d(double(glop::readFloat32(a)), double(glop::readFloat32(a + 4)));
            // A vertex outside any primitive leaves vertexPlayed false, so colours may still
            // follow.
            vertexPlayed = primitiveOpen;
            break;
        case 'w':
            glLineWidth(glop::readFloat32(a));
            break;
        }
        return true;
    });
    // At a marker the position is returned at once, with no closing and no error check.
    if (end == glop::WalkEnd::Marker) {
        return *position;
    }
    // Any end other than the buffer limit, such as a stopped walk, closes an open primitive. At
    // the limit the primitive stays open only if the chunk ends before dataEnd, so it can continue
    // in the next call. For example, with dataEnd 100, stopping at 60 keeps it open, while
    // stopping at 100 closes it with a message.
    if (end != glop::WalkEnd::Limit) {
        closeOpenPrimitive();
    } else if (*position >= dataEnd && primitiveOpen) {
        logError("ERROR: glOp data ends inside a primitive, closing it");
        closeOpenPrimitive();
    }
    // Reading the error state inside glBegin/glEnd is itself an error: a
    // primitive that goes on in the next chunk is checked when it is closed.
    if (!primitiveOpen) {
        checkGlError("after drawGlCommandsBuffer", 0, glGetError());
    }
    return *position;
}

void GLGeometryDrawer::drawStroke(geos::geom::LineString const& line, OrvantisRGBColor const* colour,
                                  float width, unsigned short stipple) {
    // Width and stipple are set only when given; a zero stipple leaves the stipple state
    // untouched.
    if (width > 0) {
        glLineWidth(width);
    }
    if (stipple != 0) {
        glLineStipple(1, stipple);
        glEnable(GL_LINE_STIPPLE);
    }
    geos::geom::CoordinateSequence const* points = line.getCoordinatesRO();
    if (points->size() > 0) {
        glBegin(GL_LINE_STRIP);
        // The colour is set after glBegin, so it applies to this strip's vertices.
        if (colour) {
            setGlColor(*colour);
        }
        for (std::size_t i = 0; i < points->size(); ++i) {
            geos::geom::Coordinate const& c = points->getAt(i);
            glVertex2d(c.x, c.y);
        }
        glEnd();
    }
    if (stipple != 0) {
        glDisable(GL_LINE_STIPPLE);
    }
}

void GLGeometryDrawer::drawFill(geos::geom::Polygon const& polygon, OrvantisRGBColor const* colour) {
    GLUtesselator* tess = startGluPolygon();
    std::size_t rings = polygon.getNumInteriorRing() + 1;
    for (std::size_t r = 0; r < rings; ++r) {
        geos::geom::LineString const* ring = r == 0 ? polygon.getExteriorRing() : polygon.getInteriorRingN(r - 1);
        gluTessBeginContour(tess);
        if (colour) {
            setGlColor(*colour);
        }
        geos::geom::CoordinateSequence const* points = ring->getCoordinatesRO();
        // Starting at index 1 skips the first coordinate, which a closed ring repeats as its last.
        for (std::size_t i = 1; i < points->size(); ++i) {
            geos::geom::Coordinate const& c = points->getAt(i);
            // Each vertex gets its own coordinate record, which is passed to the tessellator as
            // both the location and the per-vertex data.
            double* record = newTessVertex(c.x, c.y);
            gluTessVertex(tess, record, record);
        }
        gluTessEndContour(tess);
    }
    stopGluPolygon(tess);
}
