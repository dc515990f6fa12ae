/*
 * Implements an entity's main territory for one slice. It owns heap-allocated provinces and
 * dioceses and embeds holder, non-held-sovereign and held-sovereign parts built with the same year
 * and owner. Dioceses add themselves on construction, and held provinces arrive through
 * registerHoldedProvinceTerritory. Visits are dispatched by level either to the children or to the
 * territory itself, and names and geometry unsetting are passed down the hierarchy.
 */
#include "data/DefinedEntityTerritory.h"

#include "data/DioceseTerritory.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"
#include "data/ProvinceTerritory.h"

// The three parts get the fixed numbers -3, -4 and -5 and read the owner through this object,
// which works because the EntityTerritory base is initialized before the members.
DefinedEntityTerritory::DefinedEntityTerritory(int year, PoliticalEntity& owner, int num,
                                               geos::geom::Geometry* geometry)
    : EntityTerritory(year, owner, num, geometry),
      holderTerritory(year, *this, -3),
      nonHoldedSovereignTerritory(year, *this, -4),
      holdedSovereignTerritory(year, *this, -5) {
    owner.addMainTerritory(year, this);
    setIdFromOwner('e');
}

// Only provinces and dioceses are deleted; held provinces are only listed here, and the embedded
// parts go with this object.
DefinedEntityTerritory::~DefinedEntityTerritory() {
    for (ProvinceTerritory* province : provinces) delete province;
    for (DioceseTerritory* diocese : dioceses) delete diocese;
}

// Province and diocese levels forward to each child with level -1, people and supranational levels
// visit nothing, and any other level visits this territory.
void DefinedEntityTerritory::accept(PoliticalDataVisitor& visitor, int level) {
    switch (level) {
    case LEVEL_PROVINCE:
        for (ProvinceTerritory* province : provinces) province->accept(visitor, -1);
        break;
    case LEVEL_DIOCESE:
        for (DioceseTerritory* diocese : dioceses) diocese->accept(visitor, -1);
        break;
    case LEVEL_PEOPLE:
    case LEVEL_SUPRANATIONAL:
        break;
    default:
        visitor.visitEntityTerritory(*this);
    }
}

// Frees the drawn geometry of every child, of itself and of the holder part; the two sovereign
// parts keep theirs.
void DefinedEntityTerritory::unsetGeometriesHierarchy() {
    for (ProvinceTerritory* province : provinces) province->unsetGeometry();
    for (DioceseTerritory* diocese : dioceses) diocese->unsetGeometry();
    unsetGeometry();
    holderTerritory.unsetGeometry();
}

// An empty province list gives ENTITY_TYPE_DEPENDENT (2); one or more provinces give
// ENTITY_TYPE_SOVEREIGN (1).
int DefinedEntityTerritory::getEntityType() const {
    return provinces.empty() ? ENTITY_TYPE_DEPENDENT : ENTITY_TYPE_SOVEREIGN;
}

// The same LongName pointer is shared by all four territories.
void DefinedEntityTerritory::addName(Language language, LongName* name) {
    EntityTerritory::addName(language, name);
    holderTerritory.addName(language, name);
    nonHoldedSovereignTerritory.addName(language, name);
    holdedSovereignTerritory.addName(language, name);
}

// The pointer stays valid only while this territory lives.
HolderEntityTerritory* DefinedEntityTerritory::getHoldedTerritory() const {
    return &holderTerritory;
}

NonHoldedSovereignEntityTerritory* DefinedEntityTerritory::getNonHoldedSovereignEntityTerritory() const {
    return &nonHoldedSovereignTerritory;
}

HoldedSovereignEntityTerritory* DefinedEntityTerritory::getHoldedSovereignEntityTerritory() const {
    return &holdedSovereignTerritory;
}

void DefinedEntityTerritory::setHoldedTerritoryGeometry(geos::geom::Geometry* geometry) {
    holderTerritory.setGeometry(geometry);
}

// Owners are compared by pointer: held provinces owned by A, A, A give A; A, A, B give null; no
// held provinces give null.
PoliticalEntity const* DefinedEntityTerritory::getUniqueSovereign() const {
    if (holdedProvinces.empty()) return nullptr;
    PoliticalEntity const* sovereign = holdedProvinces.front()->getOwner();
    for (ProvinceTerritory* province : holdedProvinces) {
        if (province->getOwner() != sovereign) return nullptr;
    }
    return sovereign;
}

ProvinceTerritory* DefinedEntityTerritory::getProvince(int num) const {
    for (ProvinceTerritory* province : provinces) {
        if (province->getNum() == num) return province;
    }
    return nullptr;
}

DioceseTerritory* DefinedEntityTerritory::getDiocese(int num) const {
    for (DioceseTerritory* diocese : dioceses) {
        if (diocese->getNum() == num) return diocese;
    }
    return nullptr;
}

// The destructor deletes every pointer added here, so each province must be added once.
void DefinedEntityTerritory::addProvinceTerritory(ProvinceTerritory* province) {
    provinces.push_back(province);
}

void DefinedEntityTerritory::addDioceseTerritory(DioceseTerritory* diocese) {
    dioceses.push_back(diocese);
}

// Stored without ownership; the destructor does not delete these.
void DefinedEntityTerritory::registerHoldedProvinceTerritory(ProvinceTerritory* province) {
    holdedProvinces.push_back(province);
}
