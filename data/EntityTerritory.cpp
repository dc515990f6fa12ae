/*
 * Describes entity territories and registers them as their owner's main territory.
 */
#include "data/EntityTerritory.h"

#include "core/Texts.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"

std::string EntityTerritory::getDescription() const {
    // At the entity level, sovereign or dependent picks the text; other levels use the base
    // description.
    if (getPoliticalLevel() == LEVEL_ENTITY) {
        return describeLevel(getEntityType() == ENTITY_TYPE_SOVEREIGN ? SOVEREIGN_STATE_TEXT : DEPENDENT_STATE_TEXT);
    }
    return PoliticalTerritory::getDescription();
}

void EntityTerritory::addToOwner(PoliticalEntity& entity) {
    entity.addMainTerritory(year, this);
}
