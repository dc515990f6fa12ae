#pragma once

#include <vector>

#include "data/EntityTerritory.h"

class ProvinceTerritory;

// A supranational entity's territory in one slice, with its member provinces (not owned).
class SupranationalTerritory : public EntityTerritory {
public:
    // Becomes the owner's main territory of the slice (replacing an earlier one).
    SupranationalTerritory(int year, PoliticalEntity& owner, int num, geos::geom::Geometry* geometry = nullptr);

    void accept(PoliticalDataVisitor& visitor, int level) override;
    int getPoliticalLevel() const override { return 10; }
    int getEntityType() const override { return ENTITY_TYPE_SUPRANATIONAL; }
    bool isSovereign() const override { return true; }
    bool isHolded() const override { return false; }

    std::vector<ProvinceTerritory*> const& getProvinces() const { return provinces; }
    void registerProvinceTerritory(ProvinceTerritory* province) { provinces.push_back(province); }

private:
    std::vector<ProvinceTerritory*> provinces;
};
