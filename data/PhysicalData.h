#pragma once

#include <string>
#include <vector>

#include "data/PoliticalLevel.h"

class DBReader;
class LabelizedSea;
class MountainIsoline;
class Name;
class River;
class Sea;

// The physical geography: labelled sea parts for every slice, and the seas,
// rivers and mountains that the drawing-file writer reads on demand. Owns every feature.
class PhysicalData {
public:
    static const int MOUNTAIN_HEIGHTS[5];

    // names: the political store's name vector, which owns the names appended to it.
    PhysicalData(DBReader& reader, std::vector<Name*>& names);
    ~PhysicalData();
    PhysicalData(PhysicalData const&) = delete;
    PhysicalData& operator=(PhysicalData const&) = delete;

    // Mountains and rivers of every century, once.
    void readFromDB();
    // Seas and rivers of the year's slice, once until unloaded.
    void readFromDB(int year);
    // Labelled seas of all slices with their Language 2 names, once.
    void readLabelizedSeasFromDB();
    // The labelled sea of the year's slice whose part is the character after the first "_" of id.
    LabelizedSea* getLabelizedSeaFromId(int year, std::string const& id) const;
    // Frees the seas and rivers of the year's slice.
    void unloadData(int year);

    std::vector<River*> const& getYearIndependentRivers(int size) const { return yearIndependentRivers[size - 1]; }
    std::vector<River*> const* getYearDependentRivers(int year, int size) const;
    std::vector<Sea*> const* getSeas(int year) const;
    std::vector<LabelizedSea*> const* getLabelizedSeas(int year) const;
    std::vector<MountainIsoline*> const& getMountains(int heightIndex) const { return mountains[heightIndex]; }

private:
    DBReader& reader;
    std::vector<Name*>& names;
    std::vector<River*> yearIndependentRivers[2];
    std::vector<River*>* yearDependentRivers[2][CENTURY_SLICES];
    std::vector<Sea*>* seas[CENTURY_SLICES];
    std::vector<LabelizedSea*>* labelizedSeas[CENTURY_SLICES];
    std::vector<MountainIsoline*> mountains[5];
    bool baseDataLoaded;
    bool sliceLoaded[CENTURY_SLICES];
    bool labelizedSeasLoaded;
};
