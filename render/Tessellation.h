#pragma once

// The GLU tessellator of the polygon fills. One polygon is tessellated at a
// time: its vertex records live in tessTempCoords until the polygon ends.

#include <vector>

#include <GL/glu.h>

class GlWriter;

extern std::vector<double*> tessTempCoords;

void beginCallback(GLenum type);
void vertexCallback(GLdouble* vertex);
void endCallback();
void binaryBeginCallback(GLenum type, GlWriter* writer);
void binaryVertexCallback(GLdouble* vertex, GlWriter* writer);
void binaryEndCallback(GlWriter* writer);
void combineCallback(GLdouble coords[3], void* data[4], GLfloat weight[4], void** outData);
void errorCallback(GLenum code);

// A new location record (x, y, 0) listed in tessTempCoords.
double* newTessVertex(double x, double y);
// Frees every record of the finished polygon.
void freeTessVertices();

// Tessellators set up for drawing with OpenGL and for recording to a writer.
GLUtesselator* startGluPolygon();
GLUtesselator* startBinaryGluPolygon(GlWriter* writer);
void stopGluPolygon(GLUtesselator* tess);
