/*
 * Opens an atlas session over a data directory when its atlas file exists. It loads the base data,
 * borrows the reader and data stores, copies the colour map and builds a MapModel over the stores.
 * When the file is missing everything stays null and problem() says why. SmallAtlasTest opens the
 * small atlas once for a whole suite and deletes it afterwards.
 */
#include "tests/support/OpenedAtlasFixture.h"

#include <cstdlib>
#include <fstream>

#include "AtlasSession.h"
#include "data/Constants.h"
#include "render/MapModel.h"

namespace {

std::string environment(char const* name) {
    char const* value = std::getenv(name);
    // An unset variable yields an empty string, so smallAtlasDirectory() becomes "/small".
    return value ? value : "";
}

}  // namespace

OpenedAtlasFixture* SmallAtlasTest::atlas = nullptr;

void SmallAtlasTest::SetUpTestSuite() {
    atlas = new OpenedAtlasFixture(OpenedAtlasFixture::smallAtlasDirectory());
}

void SmallAtlasTest::TearDownTestSuite() {
    delete atlas;
    atlas = nullptr;
}

std::string OpenedAtlasFixture::smallAtlasDirectory() {
    return environment("TAMBERIN_TEST_DATA") + "/small";
}

std::string OpenedAtlasFixture::sampleAtlasDirectory() {
    return environment("TAMBERIN_RESOURCES_DIR") + "/data";
}

std::string OpenedAtlasFixture::atlasFileName() {
    return "tamberin_" + LANG_ABREV;
}

OpenedAtlasFixture::OpenedAtlasFixture(std::string const& dir, bool writable) : dataDir(dir) {
    // A missing file leaves the session null, so isOpen() is false and problem() reports the
    // missing file.
    if (!std::ifstream(dir + "/" + atlasFileName())) {
        return;
    }
    session.reset(new AtlasSession(dir, writable));
    // Base data is loaded before the stores are borrowed and the model is built on them.
    session->loadBaseData();
    reader = &session->getReader();
    political = &session->getPoliticalData();
    physical = &session->getPhysicalData();
    colours = session->getColours();
    model.reset(new MapModel(*political, *physical));
}

OpenedAtlasFixture::~OpenedAtlasFixture() {
    // The model observes the data stores of the session: it goes first.
    model.reset();
}

bool OpenedAtlasFixture::isOpen() const {
    // A session alone is not enough; it must hold at least one political entity.
    return session && session->hasEntities();
}

std::string OpenedAtlasFixture::problem() const {
    std::string file = dataDir + "/" + atlasFileName();
    // A missing file is reported before an unreadable or empty one.
    if (!session) {
        return "no atlas " + file +
               " (the build makes the test atlases with the target test_atlases; TAMBERIN_TEST_DATA and "
               "TAMBERIN_RESOURCES_DIR name the directories the tests look in)";
    }
    if (!isOpen()) {
        return "the atlas " + file + " could not be read or holds no political entity";
    }
    return std::string();
}
