/*
 * Defines the reader's constructor, destructor and WKB decoding through GEOS. A decoding error
 * becomes one diagnostics line and a null result.
 */
#include "data/DBReader.h"

#include <geos/geom/Geometry.h>
#include <geos/util/GEOSException.h>

#include "core/Diagnostics.h"

DBReader::DBReader() = default;

DBReader::~DBReader() = default;

geos::geom::Geometry* DBReader::parseWKBString(std::string const& bytes) {
    std::istringstream stream(bytes);
    try {
        // release hands ownership to the caller; the reader keeps nothing.
        return wkbReader.read(stream).release();
    } catch (geos::util::GEOSException const& e) {
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: invalid geometry value (" << bytes.size() << " bytes): " << e.what();
        return nullptr;
    }
}
