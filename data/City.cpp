/*
 * A city owns one year city per century slice, indexed by centurySlice of a year. Replacing a
 * slice deletes the old entry, and the destructor deletes them all.
 */
#include "data/City.h"

#include "core/Texts.h"
#include "data/PoliticalDataVisitor.h"
#include "data/YearCity.h"

City::City(unsigned int id, geos::geom::Geometry* point) : GeometricalFeature(point), cityId(id) {
    // Every slot starts null so that addYearData and the destructor can delete without checking.
    for (YearCity*& yearCity : yearCities) yearCity = nullptr;
    this->id = formatId('c', id, point ? '0' : ' ');
}

City::City(unsigned int id) : City(id, nullptr) {}

City::~City() {
    for (YearCity* yearCity : yearCities) delete yearCity;
}

void City::accept(PoliticalDataVisitor& visitor, int) {
    visitor.visitCity(*this);
}

std::string City::getDescription() const {
    return CITY_TEXT;
}

void City::addYearData(int year, YearCity* yearCity) {
    int slice = centurySlice(year);
    if (slice < 0) return;
    // Storing the same pointer again keeps it, instead of deleting the object that is stored.
    if (yearCities[slice] != yearCity) delete yearCities[slice];
    yearCities[slice] = yearCity;
}

YearCity* City::getYearData(int yearOrSlice, bool isSlice) const {
    int slice = isSlice ? yearOrSlice : centurySlice(yearOrSlice);
    if (slice < 0 || slice >= CENTURY_SLICES) return nullptr;
    return yearCities[slice];
}
