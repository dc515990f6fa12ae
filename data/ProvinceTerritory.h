#pragma once

#include "data/PoliticalTerritory.h"

class DefinedEntityTerritory;
class DioceseTerritory;
class PoliticalEntity;
class SupranationalTerritory;

// A second-level division: owned by one entity, possibly held by another and
// member of a supranational territory. Owned by its owner's entity territory.
class ProvinceTerritory : public PoliticalTerritory {
public:
    // Registers itself with the parent (which owns it), the diocese, the holder,
    // the holder's diocese and the supranational territory, skipping null ones.
    ProvinceTerritory(int year, PoliticalEntity& owner, int num, DefinedEntityTerritory& parent,
                      DioceseTerritory* parentDiocese, DefinedEntityTerritory* holder,
                      DioceseTerritory* holderDiocese, SupranationalTerritory* supranational,
                      geos::geom::Geometry* geometry = nullptr);

    void accept(PoliticalDataVisitor& visitor, int level) override;
    int getPoliticalLevel() const override { return 2; }
    // Its own name, else its holder's, else its owner's.
    LongName* getName(Language language) const override;

    virtual bool inheritsOwnerShortName(Language language) const;
    virtual bool inheritsShortName(Language language) const;

    DefinedEntityTerritory* getParent() const { return parent; }
    DioceseTerritory* getParentDiocese() const { return parentDiocese; }
    DioceseTerritory* getParentHolderDiocese() const { return holderDiocese; }
    DefinedEntityTerritory* getHolderTerritory() const { return holder; }
    SupranationalTerritory* getSupranational() const { return supranational; }
    // The entity that holds the province, null when none.
    PoliticalEntity const* getHolder() const;

private:
    // The short text of an entity's main territory's name in a language; false when it has none.
    bool mainTerritoryShortText(PoliticalEntity const* entity, Language language, std::string& text) const;
    std::string ownShortText(Language language) const;

    DefinedEntityTerritory* parent;
    DefinedEntityTerritory* holder;
    DioceseTerritory* parentDiocese;
    DioceseTerritory* holderDiocese;
    SupranationalTerritory* supranational;
};
