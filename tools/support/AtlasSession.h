#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/NamesList.h"
#include "core/OrvantisRGBColor.h"

class NameText;
class PhysicalData;
class PoliticalData;
class SpatialiteReader;

// The data an offline tool, benchmark or test works on, read the way the atlas
// reads it at start-up: reader, common words, name texts, political base data,
// labelled seas, entity colours and, on demand, the names list. While it lives,
// its directory is the data directory (drawing files are read from there).
class AtlasSession {
public:
    // Opens <dataDirectory>/tamberin_<language> (read-only unless writable); opens
    // nothing, with an error line, when the SQLite in use is not SQLCipher.
    explicit AtlasSession(std::string const& dataDirectory, bool writable = false);
    ~AtlasSession();
    AtlasSession(AtlasSession const&) = delete;
    AtlasSession& operator=(AtlasSession const&) = delete;

    bool isConnected() const;
    // Common words, name texts, political base data, labelled seas and entity colours.
    void loadBaseData();
    // Connected and holding at least one political entity.
    bool hasEntities() const;
    // Every name of every century.
    void fillNamesList(NamesList& list) const;

    std::string const& getDataDirectory() const { return dataDirectory; }
    SpatialiteReader& getReader() { return *reader; }
    PoliticalData& getPoliticalData() { return *political; }
    PhysicalData& getPhysicalData() { return *physical; }
    std::map<int, OrvantisRGBColor>& getColours() { return colours; }

private:
    std::string dataDirectory;
    std::string savedDataDirectory;
    std::unique_ptr<SpatialiteReader> reader;
    std::unique_ptr<NameText[]> nameTexts;
    std::unique_ptr<PoliticalData> political;
    std::unique_ptr<PhysicalData> physical;
    std::map<int, OrvantisRGBColor> colours;
};
