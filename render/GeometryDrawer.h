#pragma once

class OrvantisRGBColor;

namespace geos {
namespace geom {
class Geometry;
}
}  // namespace geos

// Fills polygons, strokes lines and plays glOp streams, either straight into
// OpenGL or recorded as a glOp stream.
class GeometryDrawer {
public:
    virtual ~GeometryDrawer() {}

    // Plays the commands of data from *position while they start before
    // length; no operand is read at or past dataEnd, the end of the bytes the
    // buffer really holds. Returns the stop position, also left in *position.
    virtual int drawGlCommandsBuffer(char* data, int length, int* position, int dataEnd) = 0;
    int drawGlCommandsBuffer(char* data, int length, int* position) {
        return drawGlCommandsBuffer(data, length, position, length);
    }
    // A null colour keeps the current colour.
    virtual void glDrawFillPart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour) = 0;
    // A width of 0 or less keeps the current width; stipple 0 is a solid line.
    virtual void glDrawStrokePart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour,
                                  float width, unsigned short stipple) = 0;
};
