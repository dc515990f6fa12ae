/*
 * Declares the double-dispatch interface over the political model. Each object's accept calls the
 * method for its own type, so a visitor implements all eight methods to handle territories, year
 * cities, entities and cities.
 */
#pragma once

class ProvinceTerritory;
class DioceseTerritory;
class DefinedEntityTerritory;
class PeopleTerritory;
class SupranationalTerritory;
class YearCity;
class PoliticalEntity;
class City;

// The visitor over the political model, reached through PoliticalObject::accept.
class PoliticalDataVisitor {
public:
    virtual ~PoliticalDataVisitor() = default;
    virtual void visitProvinceTerritory(ProvinceTerritory const& territory) = 0;
    virtual void visitDioceseTerritory(DioceseTerritory const& territory) = 0;
    // Takes defined entity territories; people and supranational territories have methods of their
    // own.
    virtual void visitEntityTerritory(DefinedEntityTerritory const& territory) = 0;
    virtual void visitPeopleTerritory(PeopleTerritory const& territory) = 0;
    virtual void visitSupranationalTerritory(SupranationalTerritory const& territory) = 0;
    virtual void visitYearCity(YearCity const& city) = 0;
    virtual void visitEntity(PoliticalEntity const& entity) = 0;
    virtual void visitCity(City const& city) = 0;
};
