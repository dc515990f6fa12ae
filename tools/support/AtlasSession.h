#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/NamesList.h"

class NameText;
class PhysicalData;
class PoliticalData;
class SpatialiteReader;

// The data an offline tool or benchmark works on, read the way the atlas reads
// it at start-up: reader, common words, name texts, political base data,
// labelled seas and, on demand, the names list.
class AtlasSession {
public:
    // Opens <dataDirectory>/tamberin_<language> (read-only unless writable).
    AtlasSession(std::string const& dataDirectory, bool writable = false);
    ~AtlasSession();

    bool isConnected() const;
    // Common words, name texts, political base data and labelled seas.
    void loadBaseData();
    // Every name of every century.
    void fillNamesList(NamesList& list) const;

    SpatialiteReader& getReader() { return *reader; }
    PoliticalData& getPoliticalData() { return *political; }
    PhysicalData& getPhysicalData() { return *physical; }

private:
    std::unique_ptr<SpatialiteReader> reader;
    std::unique_ptr<NameText[]> nameTexts;
    std::unique_ptr<PoliticalData> political;
    std::unique_ptr<PhysicalData> physical;
};
