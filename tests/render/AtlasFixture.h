#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/OrvantisRGBColor.h"

class MapModel;
class NameText;
class PhysicalData;
class PoliticalData;
class SpatialiteReader;

// An atlas opened as the application opens it: reader, names, political and
// physical data, entity colours and a map model. Its data directory is the
// one the drawing files are read from while it is open.
class AtlasFixture {
public:
    // dataDir holds tamberin_de and its drawing files.
    explicit AtlasFixture(std::string const& dataDir, bool writable = false);
    ~AtlasFixture();
    AtlasFixture(AtlasFixture const&) = delete;
    AtlasFixture& operator=(AtlasFixture const&) = delete;

    bool isOpen() const;

    // The small test atlas, or the default sample atlas of the build.
    static std::string smallAtlasDirectory();
    static std::string sampleAtlasDirectory();

    std::string dataDir;
    std::unique_ptr<SpatialiteReader> reader;
    std::unique_ptr<NameText[]> texts;
    std::unique_ptr<PoliticalData> political;
    std::unique_ptr<PhysicalData> physical;
    std::map<int, OrvantisRGBColor> colours;
    std::unique_ptr<MapModel> model;

private:
    std::string savedDataDirectory;
};

#define SKIP_WITHOUT_ATLAS(atlas)                                                 \
    do {                                                                          \
        if (!(atlas).isOpen())                                                    \
            GTEST_SKIP() << "no atlas in " << (atlas).dataDir;                    \
    } while (0)
