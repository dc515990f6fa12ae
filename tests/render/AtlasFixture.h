#pragma once

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/OrvantisRGBColor.h"

class AtlasSession;
class MapModel;
class PhysicalData;
class PoliticalData;
class SpatialiteReader;

// An atlas opened as the application opens it, with a map model over it. Its
// data directory is the one the drawing files are read from while it is open.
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
    SpatialiteReader* reader = nullptr;
    PoliticalData* political = nullptr;
    PhysicalData* physical = nullptr;
    std::map<int, OrvantisRGBColor> colours;
    std::unique_ptr<MapModel> model;

private:
    std::unique_ptr<AtlasSession> session;
};

// The build always makes the test atlases: a missing one is a failure.
#define SKIP_WITHOUT_ATLAS(atlas)                                                 \
    do {                                                                          \
        if (!(atlas).isOpen())                                                    \
            GTEST_FAIL() << "no atlas in " << (atlas).dataDir;                    \
    } while (0)

// A test suite that shares the small atlas, opened once for the suite.
class SmallAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() { atlas = new AtlasFixture(AtlasFixture::smallAtlasDirectory()); }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    static AtlasFixture* atlas;
};
