#pragma once

#include <memory>
#include <string>

#include "AtlasSession.h"

class MapModel;

// An atlas opened as the application opens it (base data loaded) with a map
// model over it at the model's first year. When the directory holds no
// readable atlas, ok() is false and there is no model; the program says so
// in its own words.
class BenchAtlas {
public:
    explicit BenchAtlas(std::string const& dataDirectory);
    ~BenchAtlas();
    BenchAtlas(BenchAtlas const&) = delete;
    BenchAtlas& operator=(BenchAtlas const&) = delete;

    // The atlas file of the language is in the directory: the large atlas is
    // built on demand, so its absence is a skipped measurement, not a fault.
    static bool existsIn(std::string const& dataDirectory);

    bool ok() const { return model != nullptr; }
    AtlasSession& getSession() { return session; }
    MapModel& getModel() { return *model; }

private:
    AtlasSession session;
    std::unique_ptr<MapModel> model;
};
