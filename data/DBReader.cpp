#include "data/DBReader.h"

#include <iostream>

#include <geos/geom/Geometry.h>
#include <geos/util/GEOSException.h>

DBReader::DBReader() = default;

DBReader::~DBReader() = default;

geos::geom::Geometry* DBReader::parseWKBString(std::string const& bytes) {
    std::istringstream stream(bytes);
    try {
        return wkbReader.read(stream).release();
    } catch (geos::util::GEOSException const& e) {
        std::cerr << "ERROR: invalid geometry value (" << bytes.size() << " bytes): " << e.what() << std::endl;
        return nullptr;
    }
}
