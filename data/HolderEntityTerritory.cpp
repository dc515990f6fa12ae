/*
 * Implements the holder part. Its owner, entity type and province list all come from the embedding
 * entity territory, whose held provinces it exposes.
 */
#include "data/HolderEntityTerritory.h"

#include "data/DefinedEntityTerritory.h"
#include "data/ProvinceTerritory.h"

HolderEntityTerritory::HolderEntityTerritory(int year, DefinedEntityTerritory& parent, int num)
    : EntityTerritory(year, *parent.getOwner(), num), parent(&parent) {
    setIdFromOwner('h');
}

int HolderEntityTerritory::getEntityType() const {
    return parent->getEntityType();
}

std::vector<ProvinceTerritory*> const& HolderEntityTerritory::getProvinces() const {
    return parent->getHoldedProvinces();
}

ProvinceTerritory* HolderEntityTerritory::getProvince(int num) const {
    for (ProvinceTerritory* province : parent->getHoldedProvinces()) {
        if (province->getNum() == num) return province;
    }
    return nullptr;
}
