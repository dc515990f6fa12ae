// Geometries filled through the GLU tessellator and stroked, recorded as the
// drawing-file tool records them, and the recording played again.
//
// Input: one geometry as WKT (polygons and multipolygons are filled, every
// kind is stroked). The tessellator's combine callback meets self-crossing
// rings and repeated vertices; far and tiny coordinates test the records.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <geos/geom/Geometry.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/io/WKTReader.h>
#include <geos/util/GEOSException.h>

#include "core/OrvantisRGBColor.h"
#include "fuzz/SilentDiagnosticSink.h"
#include "render/BinaryGLGeometryDrawer.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    SilentDiagnosticSink::installForProcess();
    static geos::geom::GeometryFactory::Ptr factory = geos::geom::GeometryFactory::create();
    std::unique_ptr<geos::geom::Geometry> geometry;
    try {
        geos::io::WKTReader reader(*factory);
        geometry = reader.read(std::string(reinterpret_cast<char const*>(data), size));
    } catch (geos::util::GEOSException const&) {
        return -1;
    }
    if (!geometry) {
        return -1;
    }
    OrvantisRGBColor colour(0.25f, 0.5f, 0.75f);
    std::ostringstream out;
    BinaryGLGeometryDrawer drawer(&out);
    drawer.glDrawFillPart(geometry.get(), &colour);
    drawer.glDrawStrokePart(geometry.get(), &colour, 1.5f, 0xF0F0);
    drawer.glDrawFillPart(geometry.get(), nullptr);

    std::string recorded = out.str();
    std::vector<char> bytes(recorded.begin(), recorded.end());
    std::ostringstream again;
    BinaryGLGeometryDrawer replay(&again);
    int position = 0;
    replay.drawGlCommandsBuffer(bytes.data(), int(bytes.size()), &position);
    return 0;
}
