#pragma once

#include "render/GeometryDrawer.h"

namespace geos {
namespace geom {
class LineString;
class Polygon;
}
}  // namespace geos

// Draws at once with OpenGL immediate mode.
class GLGeometryDrawer : public GeometryDrawer {
public:
    using GeometryDrawer::drawGlCommandsBuffer;
    // Data is damaged, besides unreadable, when a colour command follows the
    // first vertex of a primitive: our writer never puts one there, and some
    // drivers read past their buffers when such a primitive is compiled into
    // a display list before another one. Playing then stops at that command
    // with an "ERROR: " line, the primitive closed, and *position stays on it
    // so that a file played in chunks ends there.
    int drawGlCommandsBuffer(char* data, int length, int* position, int dataEnd) override;

private:
    void drawStroke(geos::geom::LineString const& line, OrvantisRGBColor const* colour, float width,
                    unsigned short stipple) override;
    void drawFill(geos::geom::Polygon const& polygon, OrvantisRGBColor const* colour) override;
    void closeOpenPrimitive();

    // A glBegin played without its glEnd yet; closed when the data turns out
    // to be damaged or to end inside the primitive.
    bool primitiveOpen = false;
    // A vertex of the open primitive was played.
    bool vertexPlayed = false;
};

// Sets the colour with three components, or four when it has an alpha.
void setGlColor(OrvantisRGBColor const& colour);
