/*
 * Holds a territory's per-language long names and its describing text, and builds object ids from
 * the owner's id and number. Whenever a name is added, the default-language long text is reduced
 * by its short form, and the result is cached for labelling.
 */
#include "data/PoliticalTerritory.h"

#include "core/Texts.h"
#include "data/LongName.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"

PoliticalTerritory::PoliticalTerritory(int year, PoliticalEntity const& owner, int num,
                                       geos::geom::Geometry* geometry)
    : GeometricalFeature(geometry), owner(&owner), year(year), num(num) {}

LongName* PoliticalTerritory::getName(Language language) const {
    return names.getLongName(language);
}

LongName* PoliticalTerritory::getDefaultName() const {
    return getName(getDefaultLanguage(year));
}

bool PoliticalTerritory::hasName(Language language) const {
    LongName* own = names.getLongName(language);
    // A name counts only when its short form exists and has non-empty text; hasLongName further
    // needs non-empty long text.
    return own && own->getShortName() && !own->getShortName()->getName()->text.empty();
}

bool PoliticalTerritory::hasLongName(Language language) const {
    return hasName(language) && !names.getLongName(language)->getName()->text.empty();
}

bool PoliticalTerritory::hasDefaultName() const {
    return hasName(getDefaultLanguage(year));
}

bool PoliticalTerritory::hasDefaultLongName() const {
    return hasLongName(getDefaultLanguage(year));
}

void PoliticalTerritory::addName(Language language, LongName* name) {
    names.setLongName(language, name);
    // The cached text is recomputed after every add, though only the default language of the
    // territory's year affects it.
    updateTransformedLongName();
}

// The long text without the short form, when the short form stands in it as a
// whole word: «Kingdom of France» with «France» gives «Kingdom of ».
void PoliticalTerritory::updateTransformedLongName() {
    // Without a default long name, the cached text keeps its previous value.
    if (!hasDefaultLongName()) return;
    LongName const* name = getDefaultName();
    std::string transformed = name->getName()->text;
    std::string const& shortText = name->getShortName()->getName()->text;
    const size_t length = transformed.size();
    transformedLongName = transformed;
    // Only the first occurrence is tested; when it is not a whole word, the full long text is
    // kept.
    size_t p = transformed.find(shortText);
    if (p == std::string::npos) return;
    const size_t end = p + shortText.size();
    bool wholeWord = (p == 0 || transformed[p - 1] == ' ') && (end == length || transformed[end] == ' ');
    if (!wholeWord) return;
    transformed.erase(p, shortText.size());
    // A comma is added only when text follows the removed word. "Duchy of Milan and Mantua" with
    // "Milan" has p 9, end 14 and length 25, giving "Duchy of , and Mantua". "Kingdom of France"
    // ends at the word and gives "Kingdom of ".
    if (p > 0 && end + 1 < length) transformed.insert(p, ",");
    transformedLongName = transformed;
}

std::string PoliticalTerritory::describeLevel(std::string const& levelText) const {
    return levelText + " " + IN_TEXT + " " + std::to_string(year == 0 ? 1 : year);
}

std::string PoliticalTerritory::getDescription() const {
    switch (getPoliticalLevel()) {
    case LEVEL_ENTITY: return describeLevel(SOVEREIGN_STATE_TEXT);
    case LEVEL_PROVINCE: return describeLevel(SECOND_LEVEL_DIVISION_TEXT);
    case LEVEL_DIOCESE: return describeLevel(FIRST_LEVEL_DIVISION_TEXT);
    case LEVEL_PEOPLE: return describeLevel(AUTONOMOUS_PEOPLE_TEXT);
    case LEVEL_SUPRANATIONAL: return describeLevel(SUPRANATIONAL_ENTITY_TEXT);
    default: return describeLevel(UNKNOWN_TEXT);
    }
}

void PoliticalTerritory::setIdFromOwner(char letter) {
    id = formatId(letter, owner->getEntityId());
}

void PoliticalTerritory::setIdWithNum(char letter) {
    // Joins two padded ids with an underscore; the number keeps its 10 digits without a letter, so
    // owner 12 and number 3 with 'p' give p0000000012_0000000003.
    id = formatId(letter, owner->getEntityId()) + "_" + formatId('_', static_cast<unsigned int>(num)).substr(1);
}
