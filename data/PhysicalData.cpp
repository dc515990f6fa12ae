/*
 * Holds the physical features read through the DBReader. Mountain isolines for five heights and
 * two sizes of year-independent rivers are loaded once. Seas and two sizes of year-dependent
 * rivers are loaded per century slice and freed again by unloadData, and labelled seas are loaded
 * for every slice. Each per-slice list is a heap vector whose null pointer means not read, so a
 * getter answers null for a slice not yet loaded or for a year outside 0 to 2099. Labelled sea
 * names are appended to the names vector passed in.
 */
#include "data/PhysicalData.h"

#include "data/DBReader.h"
#include "data/LabelizedSea.h"
#include "data/MountainIsoline.h"
#include "data/River.h"
#include "data/Sea.h"

// Heights that readFromDB() reads in this order; getMountains takes the index into this array,
// from 0 for 200 to 4 for 3500.
const int PhysicalData::MOUNTAIN_HEIGHTS[5] = {200, 500, 1000, 2000, 3500};

namespace {

template <typename T>
void deleteAll(std::vector<T*>& features) {
    for (T* feature : features) delete feature;
    features.clear();
}

// Frees the features and then the vector, and nulls the pointer so the slice reads as not loaded
// and a later read allocates afresh; a null pointer is left alone.
template <typename T>
void deleteVector(std::vector<T*>*& features) {
    if (!features) return;
    deleteAll(*features);
    delete features;
    features = nullptr;
}

}  // namespace

PhysicalData::PhysicalData(DBReader& reader, std::vector<Name*>& names)
    : reader(reader), names(names), baseDataLoaded(false), labelizedSeasLoaded(false) {
    for (int s = 0; s < CENTURY_SLICES; ++s) {
        yearDependentRivers[0][s] = yearDependentRivers[1][s] = nullptr;
        seas[s] = nullptr;
        labelizedSeas[s] = nullptr;
        sliceLoaded[s] = false;
    }
}

PhysicalData::~PhysicalData() {
    for (auto& rivers : yearIndependentRivers) deleteAll(rivers);
    for (auto& isolines : mountains) deleteAll(isolines);
    for (int s = 0; s < CENTURY_SLICES; ++s) {
        deleteVector(yearDependentRivers[0][s]);
        deleteVector(yearDependentRivers[1][s]);
        deleteVector(seas[s]);
        deleteVector(labelizedSeas[s]);
    }
}

void PhysicalData::readFromDB() {
    if (baseDataLoaded) return;
    for (int i = 0; i < 5; ++i) reader.readMountains(MOUNTAIN_HEIGHTS[i], mountains[i]);
    reader.readYearIndependentRivers(1, yearIndependentRivers[0]);
    reader.readYearIndependentRivers(2, yearIndependentRivers[1]);
    baseDataLoaded = true;
}

// The reader gets the year asked for, not the slice start, so whichever year of a slice is asked
// first is the one read: 1453 and 1499 both fall in slice 14.
void PhysicalData::readFromDB(int year) {
    int s = centurySlice(year);
    if (s < 0 || sliceLoaded[s]) return;
    if (!seas[s]) {
        seas[s] = new std::vector<Sea*>();
        reader.readSeas(year, *seas[s]);
    }
    // Size 1 goes to row 0 and size 2 to row 1; a vector already present is kept, not read again.
    for (int size = 1; size <= 2; ++size) {
        if (!yearDependentRivers[size - 1][s]) {
            yearDependentRivers[size - 1][s] = new std::vector<River*>();
            reader.readYearDependentRivers(year, size, *yearDependentRivers[size - 1][s]);
        }
    }
    sliceLoaded[s] = true;
}

void PhysicalData::readLabelizedSeasFromDB() {
    if (labelizedSeasLoaded) return;
    for (int s = 0; s < CENTURY_SLICES; ++s) {
        if (labelizedSeas[s]) continue;
        labelizedSeas[s] = new std::vector<LabelizedSea*>();
        // Each slice is read with its first year (slice 3 with 300) and size 2, and its names go
        // into the shared vector.
        reader.readLabelizedSeas(s * 100, 2, *labelizedSeas[s], names);
    }
    labelizedSeasLoaded = true;
}

LabelizedSea* PhysicalData::getLabelizedSeaFromId(int year, std::string const& id) const {
    int s = centurySlice(year);
    size_t underscore = id.find('_');
    // Null for a year outside 0 to 2099, labelled seas not read yet, an id without '_', or an id
    // ending with '_'. For example "x_b" returns the first sea in list order whose part id is 'b'.
    if (s < 0 || !labelizedSeas[s] || underscore == std::string::npos || underscore + 1 >= id.size()) {
        return nullptr;
    }
    const char part = id[underscore + 1];
    for (LabelizedSea* sea : *labelizedSeas[s]) {
        if (sea->getPartId() == part) return sea;
    }
    return nullptr;
}

// Only what readFromDB(year) built is freed; labelled seas, mountains and year-independent rivers
// stay loaded.
void PhysicalData::unloadData(int year) {
    int s = centurySlice(year);
    if (s < 0 || !sliceLoaded[s]) return;
    deleteVector(seas[s]);
    deleteVector(yearDependentRivers[0][s]);
    deleteVector(yearDependentRivers[1][s]);
    sliceLoaded[s] = false;
}

std::vector<River*> const* PhysicalData::getYearDependentRivers(int year, int size) const {
    int s = centurySlice(year);
    return s < 0 || size < 1 || size > 2 ? nullptr : yearDependentRivers[size - 1][s];
}

std::vector<Sea*> const* PhysicalData::getSeas(int year) const {
    int s = centurySlice(year);
    return s < 0 ? nullptr : seas[s];
}

std::vector<LabelizedSea*> const* PhysicalData::getLabelizedSeas(int year) const {
    int s = centurySlice(year);
    return s < 0 ? nullptr : labelizedSeas[s];
}
