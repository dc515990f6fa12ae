/*
 * Points the process-wide data directory at the session's directory and opens that language's
 * database. loadBaseData must run before the political and physical getters are used, because it
 * creates both. The destructor releases everything in dependency order and puts the previous
 * directory back.
 */
#include "AtlasSession.h"

#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "data/Constants.h"
#include "data/Name.h"
#include "data/NameNormalizer.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/SpatialiteReader.h"

AtlasSession::AtlasSession(std::string const& dataDirectory, bool writable)
    : dataDirectory(dataDirectory), savedDataDirectory(DATA_DIRECTORY_RELATIVE) {
    DATA_DIRECTORY_RELATIVE = dataDirectory;
    std::string problem;
    // On failure the reader stays null, so isConnected is false, but the directory switch still
    // stands until destruction.
    if (!SpatialiteReader::checkSqlCipher(problem)) {
        logError("ERROR: " + problem);
        return;
    }
    reader.reset(new SpatialiteReader(dataDirectory + "/tamberin_" + LANG_ABREV, writable));
}

AtlasSession::~AtlasSession() {
    // physical is released first because it was built from political's names.
    physical.reset();
    political.reset();
    // Name's global table is cleared only if it still holds this session's texts, so a table set
    // by someone else is left alone.
    if (Name::names == nameTexts.get()) Name::setNames(nullptr, 0);
    DATA_DIRECTORY_RELATIVE = savedDataDirectory;
}

bool AtlasSession::isConnected() const {
    return reader && reader->isConnected();
}

void AtlasSession::loadBaseData() {
    // Requires a connected reader. The name texts are installed before PoliticalData is built, and
    // PhysicalData needs political's names.
    NameNormalizer::initCommonWordsList(*reader);
    nameTexts.reset(reader->readNamesTexts());
    Name::setNames(nameTexts.get(), reader->getNamesTextsCount());
    political.reset(new PoliticalData(*reader));
    physical.reset(new PhysicalData(*reader, political->getNames()));
    political->readBaseDataFromDB();
    physical->readLabelizedSeasFromDB();
    reader->readRGBColors(colours);
}

bool AtlasSession::hasEntities() const {
    // This is false before loadBaseData, while political is still null.
    return isConnected() && political && !political->getEntities().empty();
}

void AtlasSession::fillNamesList(NamesList& list) const {
    // Covers 21 centuries. For each one it visits the territory levels in the order 2, 3, 1, 5,
    // then cities of importance 1 to 5.
    for (int year = 0; year <= 2000; year += 100) {
        for (int level : {2, 3, 1, 5}) political->visitPoliticalTerritories(year, list, level);
        for (int importance = 1; importance <= 5; ++importance) political->visitCities(year, importance, list);
    }
}
