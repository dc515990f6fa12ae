#pragma once

#include <memory>
#include <ostream>

#include "render/GeometryDrawer.h"

class GlWriter;

namespace geos {
namespace geom {
class LineString;
class Polygon;
}
}  // namespace geos

// Draws nothing: records the OpenGL calls of the drawing as a glOp stream on
// an output stream (not owned).
class BinaryGLGeometryDrawer : public GeometryDrawer {
public:
    explicit BinaryGLGeometryDrawer(std::ostream* stream);
    ~BinaryGLGeometryDrawer() override;
    BinaryGLGeometryDrawer(BinaryGLGeometryDrawer const&) = delete;
    BinaryGLGeometryDrawer& operator=(BinaryGLGeometryDrawer const&) = delete;

    using GeometryDrawer::drawGlCommandsBuffer;
    // Writes the commands again; colours are decoded and encoded anew.
    int drawGlCommandsBuffer(char* data, int length, int* position, int dataEnd) override;
    virtual void setStream(std::ostream* stream);

    // A fixed sample: one point primitive of two vertices.
    void testWriter();

private:
    void drawStroke(geos::geom::LineString const& line, OrvantisRGBColor const* colour, float width,
                    unsigned short stipple) override;
    void drawFill(geos::geom::Polygon const& polygon, OrvantisRGBColor const* colour) override;

    std::unique_ptr<GlWriter> writer;
};
