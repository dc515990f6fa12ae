#pragma once

class OrvantisRGBColor;

namespace geos {
namespace geom {
class Geometry;
class LineString;
class Polygon;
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
    // Fills every polygon of a geometry; a null colour keeps the current colour.
    virtual void glDrawFillPart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour);
    // Strokes every line and ring of a geometry; a width of 0 or less keeps the
    // current width; stipple 0 is a solid line.
    virtual void glDrawStrokePart(geos::geom::Geometry const* geometry, OrvantisRGBColor const* colour,
                                  float width, unsigned short stipple);

protected:
    virtual void drawFill(geos::geom::Polygon const& polygon, OrvantisRGBColor const* colour) = 0;
    virtual void drawStroke(geos::geom::LineString const& line, OrvantisRGBColor const* colour, float width,
                            unsigned short stipple) = 0;
};
