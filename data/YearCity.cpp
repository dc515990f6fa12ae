/*
 * Holds one city's data for one year slice, dispatches it to visitors and attaches it to its City
 * only when addToOwnerCity is called.
 */
#include "data/YearCity.h"

#include "core/Texts.h"
#include "data/City.h"
#include "data/PoliticalDataVisitor.h"

YearCity::YearCity(int year, int importance, City* city) : year(year), importance(importance), city(city) {}

void YearCity::accept(PoliticalDataVisitor& visitor, int) {
    visitor.visitYearCity(*this);
}

std::string YearCity::getDescription() const {
    // A year of 0 is shown as 1, so year 0 gives the text for year 1 while 1500 stays 1500.
    return CITY_TEXT + " " + IN_TEXT + " " + std::to_string(year == 0 ? 1 : year);
}

ShortName* YearCity::getDefaultName() const {
    return names.getShortName(2);
}

void YearCity::addToOwnerCity() {
    city->addYearData(year, this);
}
