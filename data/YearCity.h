#pragma once

#include "data/CityName.h"
#include "data/PoliticalObject.h"

class City;
class ShortName;

// A city in one century slice: its size class (importance 1 to 5) and names.
class YearCity : public PoliticalObject {
public:
    YearCity(int year, int importance, City* city);

    void accept(PoliticalDataVisitor& visitor, int level) override;
    std::string getDescription() const override;
    int getType() const override { return POLITICAL_OBJECT_CITY; }
    // The Language 2 name, whatever the century; null when none.
    virtual ShortName* getDefaultName() const;

    // Stores this year city in its city's slot, deleting the one stored there before.
    void addToOwnerCity();
    void addName(Language language, ShortName* name) { names.setShortName(language, name); }
    CityName const& getName() const { return names; }
    int getYear() const { return year; }
    int getImportance() const { return importance; }
    City* getCity() const { return city; }

private:
    int year;
    int importance;
    CityName names;
    City* city;
};
