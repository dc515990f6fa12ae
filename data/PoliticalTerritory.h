#pragma once

#include <string>

#include "data/GeometricalFeature.h"
#include "data/Language.h"
#include "data/PoliticalName.h"
#include "data/PoliticalObject.h"

class LongName;
class PoliticalEntity;

// A territory of one century slice: a level, a number within its owner, names
// per language and the geometries of a feature.
class PoliticalTerritory : public PoliticalObject, public GeometricalFeature {
public:
    PoliticalTerritory(int year, PoliticalEntity const& owner, int num, geos::geom::Geometry* geometry = nullptr);

    std::string getDescription() const override;
    int getType() const override { return POLITICAL_OBJECT_TERRITORY; }

    virtual int getPoliticalLevel() const = 0;
    virtual LongName* getName(Language language) const;
    virtual LongName* getDefaultName() const;
    virtual std::string const& getDefaultTransformedLongName() const { return transformedLongName; }
    virtual bool hasName(Language language) const;
    virtual bool hasLongName(Language language) const;
    virtual bool hasDefaultName() const;
    virtual bool hasDefaultLongName() const;
    virtual void addName(Language language, LongName* name);

    PoliticalEntity const* getOwner() const { return owner; }
    int getYear() const { return year; }
    int getNum() const { return num; }
    // The own entry for a language, without any fallback.
    LongName* getOwnName(Language language) const { return names.getLongName(language); }

protected:
    // The text of a level, then " in " and the year (year 0 written as 1).
    std::string describeLevel(std::string const& levelText) const;
    void setIdFromOwner(char letter);
    void setIdWithNum(char letter);

    PoliticalEntity const* owner;
    int year;
    int num;
    PoliticalName names;
    std::string transformedLongName;

private:
    void updateTransformedLongName();
};
