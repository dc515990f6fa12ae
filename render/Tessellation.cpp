/*
 * Sets up GLU tessellators that turn polygon outlines into filled primitives. One kind draws them
 * at once through glBegin, glVertex2d and glEnd; the other, through the _DATA callbacks, writes
 * them to the GlWriter given as polygon data. A caller opens a polygon with startGluPolygon or
 * startBinaryGluPolygon, feeds its contours, and closes it with stopGluPolygon. Vertices that GLU
 * creates where edges cross come from newTessVertex. They stay in the global tessTempCoords until
 * stopGluPolygon frees them, so only one polygon can be open at a time.
 */
#include "render/Tessellation.h"

#include "core/Diagnostics.h"
#include "render/GlUtils.h"
#include "render/GlWriter.h"

std::vector<double*> tessTempCoords;

namespace {

// GLU takes every callback as this argument-less function type, so each handler is cast to it, and
// GLU calls it back with its real signature.
typedef void(GLAPIENTRY* TessCallback)();

TessCallback callback(void (*f)(GLenum)) {
    return reinterpret_cast<TessCallback>(f);
}

}  // namespace

void beginCallback(GLenum type) {
    glBegin(type);
}

void vertexCallback(GLdouble* vertex) {
    glVertex2d(vertex[0], vertex[1]);
}

void endCallback() {
    glEnd();
}

// With the _DATA callbacks, GLU passes the pointer given to gluTessBeginPolygon as the last
// argument, which here is the writer.
void binaryBeginCallback(GLenum type, GlWriter* writer) {
    writer->writeBegin(int(type));
}

void binaryVertexCallback(GLdouble* vertex, GlWriter* writer) {
    writer->writeVertex(float(vertex[0]), float(vertex[1]));
}

void binaryEndCallback(GlWriter* writer) {
    writer->writeEnd();
}

// Only the position of a crossing is kept; the weights and neighbour data are ignored, because the
// records hold no attributes besides the location.
void combineCallback(GLdouble coords[3], void* /*data*/[4], GLfloat /*weight*/[4], void** outData) {
    *outData = newTessVertex(coords[0], coords[1]);
}

void errorCallback(GLenum code) {
    DiagnosticLine(DiagnosticLevel::Error) << "ERROR: Tesselation error(" << code << ") : " << gluErrorString(code);
}

double* newTessVertex(double x, double y) {
    double* record = new double[3]{x, y, 0.0};
    tessTempCoords.push_back(record);
    return record;
}

void freeTessVertices() {
    for (double* record : tessTempCoords) {
        delete[] record;
    }
    tessTempCoords.clear();
}

GLUtesselator* startGluPolygon() {
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, callback(beginCallback));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(vertexCallback));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(endCallback));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<TessCallback>(combineCallback));
    gluTessCallback(tess, GLU_TESS_ERROR, callback(errorCallback));
    gluTessBeginPolygon(tess, nullptr);
    return tess;
}

GLUtesselator* startBinaryGluPolygon(GlWriter* writer) {
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(binaryBeginCallback));
    checkGlError("after gluTessCallback for binary writing", 0, glGetError());
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(binaryVertexCallback));
    checkGlError("after gluTessCallback for binary writing", 1, glGetError());
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(binaryEndCallback));
    checkGlError("after gluTessCallback for binary writing", 2, glGetError());
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<TessCallback>(combineCallback));
    checkGlError("after gluTessCallback for binary writing", 3, glGetError());
    gluTessCallback(tess, GLU_TESS_ERROR, callback(errorCallback));
    checkGlError("after gluTessCallback for binary writing", 4, glGetError());
    gluTessBeginPolygon(tess, writer);
    checkGlError("after gluTessBeginPolygon for binary writing", 0, glGetError());
    return tess;
}

// The records are freed only after gluTessEndPolygon, because GLU emits the tessellated vertices,
// crossing vertices included, during that call.
void stopGluPolygon(GLUtesselator* tess) {
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    freeTessVertices();
}
