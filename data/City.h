#pragma once

#include "data/GeometricalFeature.h"
#include "data/PoliticalLevel.h"
#include "data/PoliticalObject.h"

class YearCity;

// A place with a fixed point across the centuries: one year city per slice in
// which it exists, owned.
class City : public PoliticalObject, public GeometricalFeature {
public:
    City(unsigned int id, geos::geom::Geometry* point);
    explicit City(unsigned int id);
    ~City() override;

    void accept(PoliticalDataVisitor& visitor, int level) override;
    std::string getDescription() const override;
    int getType() const override { return POLITICAL_OBJECT_CITY; }
    // The city's point, not a labelling geometry.
    const geos::geom::Geometry* getGeosGeometry() const override { return geometry; }

    unsigned int getCityId() const { return cityId; }
    // Deletes the year city stored for the year's slice, if any, and stores the new one.
    void addYearData(int year, YearCity* yearCity);
    // The year city of a slice (isSlice) or of a year's slice; null when none.
    YearCity* getYearData(int yearOrSlice, bool isSlice) const;

private:
    unsigned int cityId;
    YearCity* yearCities[CENTURY_SLICES];
};
