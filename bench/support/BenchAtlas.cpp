/*
 * Loads the atlas's base data and builds a map model only when it has entities; existsIn only
 * checks that the language's atlas file opens for reading.
 */
#include "support/BenchAtlas.h"

#include <fstream>

#include "data/Constants.h"
#include "render/MapModel.h"

BenchAtlas::BenchAtlas(std::string const& dataDirectory) : session(dataDirectory) {
    session.loadBaseData();
    if (session.hasEntities()) {
        model.reset(new MapModel(session.getPoliticalData(), session.getPhysicalData()));
    }
}

BenchAtlas::~BenchAtlas() = default;

bool BenchAtlas::existsIn(std::string const& dataDirectory) {
    return bool(std::ifstream(dataDirectory + "/tamberin_" + LANG_ABREV));
}
