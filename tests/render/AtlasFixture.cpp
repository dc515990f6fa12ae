/*
 * Opens an atlas session from a data directory and keeps pointers into its reader, political and
 * physical data, a copy of its colours, and a map model built over that data. The session owns
 * everything the pointers and the model refer to.
 */
#include "tests/render/AtlasFixture.h"

#include <cstdlib>
#include <fstream>

#include "AtlasSession.h"
#include "data/Constants.h"
#include "render/MapModel.h"

namespace {

std::string environment(char const* name) {
    char const* value = std::getenv(name);
    // A null from getenv is turned into an empty string, since building a std::string from a null
    // pointer is undefined.
    return value ? value : "";
}

}  // namespace

AtlasFixture* SmallAtlasTest::atlas = nullptr;

std::string AtlasFixture::smallAtlasDirectory() {
    return environment("TAMBERIN_TEST_DATA") + "/small";
}

std::string AtlasFixture::sampleAtlasDirectory() {
    return environment("TAMBERIN_RESOURCES_DIR") + "/data";
}

AtlasFixture::AtlasFixture(std::string const& dir, bool writable) : dataDir(dir) {
    // Without the atlas file the session stays null, every pointer stays null and isOpen() reports
    // false.
    if (!std::ifstream(dir + "/tamberin_" + LANG_ABREV)) {
        return;
    }
    session.reset(new AtlasSession(dir, writable));
    session->loadBaseData();
    reader = &session->getReader();
    political = &session->getPoliticalData();
    physical = &session->getPhysicalData();
    colours = session->getColours();
    model.reset(new MapModel(*political, *physical));
}

// The model refers to the session's data but would be destroyed after the session, which is
// declared later, so it is released first.
AtlasFixture::~AtlasFixture() {
    model.reset();
}

bool AtlasFixture::isOpen() const {
    return session && session->hasEntities();
}
