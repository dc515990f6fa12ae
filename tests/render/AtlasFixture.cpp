#include "tests/render/AtlasFixture.h"

#include <cstdlib>
#include <fstream>

#include "app/Paths.h"
#include "data/Constants.h"
#include "data/Name.h"
#include "data/NameText.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/SpatialiteReader.h"
#include "render/MapModel.h"

namespace {

std::string environment(char const* name) {
    char const* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string AtlasFixture::smallAtlasDirectory() {
    return environment("TAMBERIN_TEST_DATA") + "/small";
}

std::string AtlasFixture::sampleAtlasDirectory() {
    return environment("TAMBERIN_RESOURCES_DIR") + "/data";
}

AtlasFixture::AtlasFixture(std::string const& dir, bool writable) : dataDir(dir) {
    std::string path = dir + "/tamberin_" + LANG_ABREV;
    if (!std::ifstream(path)) {
        return;
    }
    savedDataDirectory = DATA_DIRECTORY_RELATIVE;
    DATA_DIRECTORY_RELATIVE = dir;
    reader.reset(new SpatialiteReader(path, writable));
    texts.reset(reader->readNamesTexts());
    Name::setNames(texts.get(), reader->getNamesTextsCount());
    political.reset(new PoliticalData(*reader));
    political->readBaseDataFromDB();
    physical.reset(new PhysicalData(*reader, political->getNames()));
    physical->readLabelizedSeasFromDB();
    reader->readRGBColors(colours);
    model.reset(new MapModel(*political, *physical));
}

AtlasFixture::~AtlasFixture() {
    if (!reader) {
        return;
    }
    model.reset();
    physical.reset();
    political.reset();
    Name::setNames(nullptr, 0);
    texts.reset();
    reader.reset();
    DATA_DIRECTORY_RELATIVE = savedDataDirectory;
}

bool AtlasFixture::isOpen() const {
    return reader && reader->isConnected() && political && !political->getEntities().empty();
}
