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
// A test states that it needs the atlas with REQUIRE_OPENED_ATLAS, which fails
// with the reason when the atlas is missing or could not be read.
class OpenedAtlasFixture {
public:
    // dataDir holds the atlas file (tamberin_<language>) and its drawing files.
    explicit OpenedAtlasFixture(std::string const& dataDir, bool writable = false);
    ~OpenedAtlasFixture();
    OpenedAtlasFixture(OpenedAtlasFixture const&) = delete;
    OpenedAtlasFixture& operator=(OpenedAtlasFixture const&) = delete;

    // Connected and holding at least one political entity.
    bool isOpen() const;
    // Why the atlas is not open; empty when it is.
    std::string problem() const;

    // The small test atlas (under $TAMBERIN_TEST_DATA), or the build's sample atlas
    // (under $TAMBERIN_RESOURCES_DIR).
    static std::string smallAtlasDirectory();
    static std::string sampleAtlasDirectory();
    // The atlas file's name in a data directory.
    static std::string atlasFileName();

    std::string dataDir;
    // Borrowed from the session; null when the atlas file is missing.
    SpatialiteReader* reader = nullptr;
    PoliticalData* political = nullptr;
    PhysicalData* physical = nullptr;
    std::map<int, OrvantisRGBColor> colours;
    std::unique_ptr<MapModel> model;

private:
    std::unique_ptr<AtlasSession> session;
};

// The build always makes the test atlases: a missing one is a failure.
#define REQUIRE_OPENED_ATLAS(atlas)                                               \
    do {                                                                          \
        if (!(atlas).isOpen())                                                    \
            GTEST_FAIL() << (atlas).problem();                                    \
    } while (0)

// A test suite that shares the small atlas, opened once for the suite.
class SmallAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static OpenedAtlasFixture* atlas;  // owned by the suite while it runs
};
