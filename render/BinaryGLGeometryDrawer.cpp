/*
 * Records drawing as glOp commands instead of drawing: strokes and fills go through the GlWriter
 * onto the current stream, fills by way of a GLU tessellator started with that writer.
 * drawGlCommandsBuffer walks an existing command buffer and copies it to the stream, rewriting its
 * colour commands through the writer. setStream swaps the target stream between recordings, since
 * the writer keeps only a pointer to it.
 */
#include "render/BinaryGLGeometryDrawer.h"

#include <GL/gl.h>
#include <geos/geom/CoordinateSequence.h>
#include <geos/geom/Geometry.h>
#include <geos/geom/LineString.h>
#include <geos/geom/Polygon.h>

#include "core/OrvantisRGBColor.h"
#include "render/GlOpCodec.h"
#include "render/GlUtils.h"
#include "render/GlWriter.h"
#include "render/Tessellation.h"

BinaryGLGeometryDrawer::BinaryGLGeometryDrawer(std::ostream* stream) : writer(std::make_unique<GlWriter>(stream)) {}

BinaryGLGeometryDrawer::~BinaryGLGeometryDrawer() = default;

void BinaryGLGeometryDrawer::setStream(std::ostream* stream) {
    writer->stream = stream;
}

void BinaryGLGeometryDrawer::testWriter() {
    writer->writeBegin(GL_POINTS);
    writer->writeVertex(0.0f, 0.0f);
    writer->writeVertex(22.0f, 34.0f);
    writer->writeEnd();
}

int BinaryGLGeometryDrawer::drawGlCommandsBuffer(char* data, int length, int* position, int dataEnd) {
    std::ostream* out = writer->stream;
    GlWriter* w = writer.get();
    // The walk advances *position through the buffer; the returned value tells the caller where it
    // stopped.
    glop::walkCommands(data, length, position, dataEnd, [out, w](char op, char const* a) {
        // Colour commands of four or three 16-bit components are decoded to floats and encoded
        // again, so they are written as the codec encodes them, not byte for byte.
        if (op == 'a') {
            w->writeColor(glop::encodeComponent(glop::decodeComponent(glop::readInt16(a))),
                          glop::encodeComponent(glop::decodeComponent(glop::readInt16(a + 2))),
                          glop::encodeComponent(glop::decodeComponent(glop::readInt16(a + 4))),
                          glop::encodeComponent(glop::decodeComponent(glop::readInt16(a + 6))));
        } else if (op == 'c') {
            w->writeColor(glop::encodeComponent(glop::decodeComponent(glop::readInt16(a))),
                          glop::encodeComponent(glop::decodeComponent(glop::readInt16(a + 2))),
                          glop::encodeComponent(glop::decodeComponent(glop::readInt16(a + 4))));
        } else {
            // Every other command is copied unchanged. Because a points just past the op byte, the
            // copy starts at a - 1, the op itself.
            out->write(a - 1, glop::commandSize(op));
        }
        return true;
    });
    return *position;
}

void BinaryGLGeometryDrawer::drawStroke(geos::geom::LineString const& line, OrvantisRGBColor const* colour,
                                              float width, unsigned short stipple) {
    // A width of zero or less, or a zero stipple, writes no command, so the recorded state stays
    // as it was.
    if (width > 0) {
        writer->writeLineWidth(width);
    }
    if (stipple != 0) {
        writer->writeLineStipple(1, stipple);
        writer->writeEnable(GL_LINE_STIPPLE);
    }
    geos::geom::CoordinateSequence const* points = line.getCoordinatesRO();
    // An empty line writes no primitive, although its width and stipple commands are still
    // recorded.
    if (points->size() > 0) {
        writer->writeBegin(GL_LINE_STRIP);
        // The colour is written after the begin command, inside the primitive.
        if (colour) {
            writer->writeColor(*colour);
        }
        for (std::size_t i = 0; i < points->size(); ++i) {
            geos::geom::Coordinate const& c = points->getAt(i);
            writer->writeVertex(float(c.x), float(c.y));
        }
        writer->writeEnd();
    }
    if (stipple != 0) {
        writer->writeDisable(GL_LINE_STIPPLE);
    }
}

void BinaryGLGeometryDrawer::drawFill(geos::geom::Polygon const& polygon, OrvantisRGBColor const* colour) {
    GLUtesselator* tess = startBinaryGluPolygon(writer.get());
    std::size_t rings = polygon.getNumInteriorRing() + 1;
    for (std::size_t r = 0; r < rings; ++r) {
        geos::geom::LineString const* ring = r == 0 ? polygon.getExteriorRing() : polygon.getInteriorRingN(r - 1);
        gluTessBeginContour(tess);
        checkGlError("after gluTessBeginContour for binary writing", 0, glGetError());
        if (colour) {
            writer->writeColor(*colour);
        }
        geos::geom::CoordinateSequence const* points = ring->getCoordinatesRO();
        // Index 0 is skipped because a closed ring repeats its first coordinate as its last.
        for (std::size_t i = 1; i < points->size(); ++i) {
            geos::geom::Coordinate const& c = points->getAt(i);
            double* record = newTessVertex(c.x, c.y);
            gluTessVertex(tess, record, record);
        }
        gluTessEndContour(tess);
        checkGlError("after gluTessEndContour for binary writing", 0, glGetError());
    }
    stopGluPolygon(tess);
}

