/*
 * Represents a level-2 territory that links itself into its owner's territory at construction and,
 * when given, into its diocese, holder, holder's diocese and supranational territory. Its name and
 * short-name tests go through those links. getName falls back to the main territory of the holder,
 * or else of the owner, for the territory's year. The two inherits tests compare the territory's
 * own short text with the short text of those main territories.
 */
#include "data/ProvinceTerritory.h"

#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/LongName.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/SupranationalTerritory.h"

ProvinceTerritory::ProvinceTerritory(int year, PoliticalEntity& owner, int num, DefinedEntityTerritory& parent,
                                     DioceseTerritory* parentDiocese, DefinedEntityTerritory* holder,
                                     DioceseTerritory* holderDiocese, SupranationalTerritory* supranational,
                                     geos::geom::Geometry* geometry)
    : PoliticalTerritory(year, owner, num, geometry),
      parent(&parent),
      holder(holder),
      parentDiocese(parentDiocese),
      holderDiocese(holderDiocese),
      supranational(supranational) {
    // The parent is always given and registered first; each optional link is registered only when
    // non-null.
    parent.addProvinceTerritory(this);
    if (parentDiocese) parentDiocese->registerProvinceTerritory(this);
    if (holder) holder->registerHoldedProvinceTerritory(this);
    if (holderDiocese) holderDiocese->registerHoldedProvinceTerritory(this);
    if (supranational) supranational->registerProvinceTerritory(this);
    setIdWithNum('p');
}

void ProvinceTerritory::accept(PoliticalDataVisitor& visitor, int) {
    visitor.visitProvinceTerritory(*this);
}

PoliticalEntity const* ProvinceTerritory::getHolder() const {
    return holder ? holder->getOwner() : nullptr;
}

LongName* ProvinceTerritory::getName(Language language) const {
    if (hasName(language)) return getOwnName(language);
    // A holder takes precedence over the owner, so a held province without its own name shows the
    // holder's main territory name.
    PoliticalEntity const* entity = getHolder() ? getHolder() : owner;
    EntityTerritory const* main = entity->getMainTerritory(year);
    return main ? main->getName(language) : nullptr;
}

std::string ProvinceTerritory::ownShortText(Language language) const {
    LongName* own = getOwnName(language);
    // A missing name and a name without a short form both give an empty string, the same as an
    // empty text.
    if (!own || !own->getShortName()) return std::string();
    return own->getShortName()->getName()->text;
}

bool ProvinceTerritory::mainTerritoryShortText(PoliticalEntity const* entity, Language language,
                                               std::string& text) const {
    // False when the entity is null, has no main territory for this year, or that territory has no
    // short name in the language.
    EntityTerritory const* main = entity ? entity->getMainTerritory(year) : nullptr;
    LongName const* name = main ? main->getName(language) : nullptr;
    if (!name || !name->getShortName()) return false;
    text = name->getShortName()->getName()->text;
    return true;
}

bool ProvinceTerritory::inheritsShortName(Language language) const {
    std::string own = ownShortText(language);
    // An empty own short text always counts as inherited.
    if (own.empty()) return true;
    std::string other;
    if (mainTerritoryShortText(owner, language, other) && other == own) return true;
    // Matching the holder's main short text is tested only when the owner's did not match.
    return getHolder() && mainTerritoryShortText(getHolder(), language, other) && other == own;
}

bool ProvinceTerritory::inheritsOwnerShortName(Language language) const {
    std::string own = ownShortText(language);
    // With a holder, an empty own text counts as inherited only when the owner's main short text
    // exists and is empty too.
    if (own.empty() && !getHolder()) return true;
    std::string other;
    return mainTerritoryShortText(owner, language, other) && other == own;
}
