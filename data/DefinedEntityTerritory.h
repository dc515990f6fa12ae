#pragma once

#include <vector>

#include "data/EntityTerritory.h"
#include "data/HoldedSovereignEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/NonHoldedSovereignEntityTerritory.h"

class DioceseTerritory;
class PoliticalEntity;
class ProvinceTerritory;

// An entity's territory in one slice: owns its provinces and dioceses and
// embeds the three parts that describe its dependencies.
class DefinedEntityTerritory : public EntityTerritory {
public:
    // Becomes the owner's main territory of the slice (replacing an earlier one).
    DefinedEntityTerritory(int year, PoliticalEntity& owner, int num, geos::geom::Geometry* geometry = nullptr);
    ~DefinedEntityTerritory() override;

    void accept(PoliticalDataVisitor& visitor, int level) override;
    int getPoliticalLevel() const override { return 1; }
    bool containsSubTerritories() const override { return true; }
    void unsetGeometriesHierarchy() override;
    int getEntityType() const override;
    bool isSovereign() const override { return true; }
    bool isHolded() const override { return false; }
    // Names the entity territory and its three parts alike.
    void addName(Language language, LongName* name) override;

    virtual HolderEntityTerritory* getHoldedTerritory() const;
    virtual NonHoldedSovereignEntityTerritory* getNonHoldedSovereignEntityTerritory() const;
    virtual HoldedSovereignEntityTerritory* getHoldedSovereignEntityTerritory() const;
    // Gives the holder part a new plain geometry and its area.
    virtual void setHoldedTerritoryGeometry(geos::geom::Geometry* geometry);
    // The owner of every held province when they all have the same one; else null.
    virtual PoliticalEntity const* getUniqueSovereign() const;

    std::vector<ProvinceTerritory*> const& getProvinces() const { return provinces; }
    std::vector<DioceseTerritory*> const& getDioceses() const { return dioceses; }
    std::vector<ProvinceTerritory*> const& getHoldedProvinces() const { return holdedProvinces; }
    // The first province (diocese) with that number, or null.
    ProvinceTerritory* getProvince(int num) const;
    DioceseTerritory* getDiocese(int num) const;

    void addProvinceTerritory(ProvinceTerritory* province);
    void addDioceseTerritory(DioceseTerritory* diocese);
    void registerHoldedProvinceTerritory(ProvinceTerritory* province);

private:
    // mutable: the const accessors hand out the embedded parts, as callers expect.
    mutable HolderEntityTerritory holderTerritory;
    mutable NonHoldedSovereignEntityTerritory nonHoldedSovereignTerritory;
    mutable HoldedSovereignEntityTerritory holdedSovereignTerritory;
    std::vector<ProvinceTerritory*> provinces;
    std::vector<DioceseTerritory*> dioceses;
    std::vector<ProvinceTerritory*> holdedProvinces;
};
