/*
 * Declares the level-3 diocese territory. It keeps a back pointer to its entity territory and two
 * province lists, its own and held ones, that the register methods fill.
 */
#pragma once

#include <vector>

#include "data/PoliticalTerritory.h"

class DefinedEntityTerritory;
class PoliticalEntity;
class ProvinceTerritory;

// A first-level division: a group of its owner's provinces. Owned by the entity territory.
class DioceseTerritory : public PoliticalTerritory {
public:
    DioceseTerritory(int year, PoliticalEntity& owner, int num, DefinedEntityTerritory& parent, bool holded,
                     geos::geom::Geometry* geometry = nullptr);

    // The level argument is ignored; a diocese always visits itself.
    void accept(PoliticalDataVisitor& visitor, int level) override;
    int getPoliticalLevel() const override { return 3; }

    DefinedEntityTerritory* getParent() const { return parent; }
    std::vector<ProvinceTerritory*> const& getProvinces() const { return provinces; }
    std::vector<ProvinceTerritory*> const& getHoldedProvinces() const { return holdedProvinces; }
    // Held by another entity.
    bool isHolded() const { return holded; }

    // Only the pointers are stored; the parent entity territory deletes the provinces.
    void registerProvinceTerritory(ProvinceTerritory* province) { provinces.push_back(province); }
    void registerHoldedProvinceTerritory(ProvinceTerritory* province) { holdedProvinces.push_back(province); }

private:
    DefinedEntityTerritory* parent;
    std::vector<ProvinceTerritory*> provinces;
    std::vector<ProvinceTerritory*> holdedProvinces;
    // Fixed at construction, with no setter.
    bool holded;
};
