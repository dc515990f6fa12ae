/*
 * Builds the map labels of political territories. A factory picks the label layer from the first
 * character of the territory id. Each label takes its text, long text, name variants, font size
 * and bordered layer from the territory's default name and political level. The text and the long
 * text are optional strings owned by the label: while null they fall back to the default name;
 * once set they are freed on replacement and in the destructor. Both constructors reflow the texts
 * into several lines. writeCustom stores the id and both optional texts.
 */
#include "views/PoliticalTerritoryLabel.h"

#include <ostream>
#include <stdexcept>

#include "core/Texts.h"
#include "data/DioceseTerritory.h"
#include "data/EntityTerritory.h"
#include "data/HoldedSovereignEntityTerritory.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/PoliticalLevel.h"
#include "data/PoliticalTerritory.h"
#include "data/ShortName.h"
#include "render/StyleTables.h"
#include "views/LabelRecordTails.h"

namespace {

// A function-local static, so the methods returning references have an object that outlives the
// call when a name is missing.
std::string const& emptyText() {
    static const std::string empty;
    return empty;
}

PoliticalTerritoryLabel* standardLabel(PoliticalTerritory const* territory, LabelsLayer layer) {
    return new PoliticalTerritoryLabel(territory, LABEL_FONT_TYPE[layer], *GET_LABEL_FONT_COLOR(layer), layer);
}

}  // namespace

// Both texts start null, so the reflow step below reads the default names; it stores copies only
// when it splits them.
PoliticalTerritoryLabel::PoliticalTerritoryLabel(PoliticalTerritory const* t, FtFontType labelFont,
                                                 OrvantisRGBColor labelColor, LabelsLayer labelLayer)
    : Label(t->getId(), labelFont, labelColor, labelLayer), territory(t), text(nullptr), longText(nullptr) {
    setToMultiLineText();
}

PoliticalTerritoryLabel::PoliticalTerritoryLabel(HoldedSovereignEntityTerritory const& t)
    : Label(t.getId(), FT_ARIAL_BOLD, *GET_LABEL_FONT_COLOR(LABELS_HSCOUNTRIES), LABELS_HSCOUNTRIES), territory(&t),
      text(nullptr), longText(nullptr) {
    // Both texts are built while longText is still null, so getLongText reads the default name.
    // Each result is "(", then TO_TEXT, a space, the name and ")".
    std::string shortText = "(" + TO_TEXT + " " + defaultShortText() + ")";
    std::string longForm = "(" + TO_TEXT + " " + getLongText() + ")";
    text = new std::string(shortText);
    longText = new std::string(longForm);
    setToMultiLineText();
}

PoliticalTerritoryLabel::~PoliticalTerritoryLabel() {
    delete text;
    delete longText;
}

PoliticalTerritoryLabel* PoliticalTerritoryLabel::newPoliticalTerritoryLabel(PoliticalTerritory const* t) {
    // at(0) throws std::out_of_range for an empty id. The result is null for an unknown first
    // character and for an 'o' territory of another type. The caller owns the returned label.
    switch (t->getId().at(0)) {
    case 'p':
        return standardLabel(t, LABELS_PROVINCES);
    case 'd': {
        auto diocese = dynamic_cast<DioceseTerritory const*>(t);
        // A held diocese goes on LABELS_HIOCESES. A 'd' territory that is not a DioceseTerritory
        // goes on LABELS_DIOCESES.
        return standardLabel(t, diocese && diocese->isHolded() ? LABELS_HIOCESES : LABELS_DIOCESES);
    }
    case 'e':
        return standardLabel(t, LABELS_SCOUNTRIES);
    case 'h':
        return standardLabel(t, LABELS_HCOUNTRIES);
    case 'o': {
        auto held = dynamic_cast<HoldedSovereignEntityTerritory const*>(t);
        return held ? new PoliticalTerritoryLabel(*held) : nullptr;
    }
    case 'n':
        return standardLabel(t, LABELS_NHSCOUNTRIES);
    case 'a':
        return standardLabel(t, LABELS_PEOPLES);
    case 'u':
        return standardLabel(t, LABELS_SUPRANATIONALS);
    default:
        return nullptr;
    }
}

std::string const& PoliticalTerritoryLabel::defaultShortText() const {
    LongName const* name = territory->getDefaultName();
    // Empty when there is no default name or no short name.
    if (!name || !name->getShortName()) {
        return emptyText();
    }
    return name->getShortName()->getName()->text;
}

int PoliticalTerritoryLabel::getFontSize(double upp) const {
    return LABEL_FONT_SIZE(getLayer(), upp);
}

geos::geom::Geometry const* PoliticalTerritoryLabel::getLabelizedGeometry() const {
    return territory->getGeosGeometry();
}

// The scale is ignored: the text is the same at every zoom.
std::string const& PoliticalTerritoryLabel::getText(double) const {
    return text ? *text : defaultShortText();
}

std::string const& PoliticalTerritoryLabel::getLongText() const {
    // Order: the label's own long text, then the default full name when it is not empty, then the
    // short name, then empty.
    if (longText) {
        return *longText;
    }
    LongName const* name = territory->getDefaultName();
    if (name && !name->getName()->text.empty()) {
        return name->getName()->text;
    }
    return defaultShortText();
}

std::string PoliticalTerritoryLabel::getLabelTypeDescription() const {
    switch (territory->getPoliticalLevel()) {
    case LEVEL_ENTITY: {
        auto entity = dynamic_cast<EntityTerritory const*>(territory);
        // An entity that contains sub-territories is described as sovereign; any other entity is
        // described as dependent.
        return entity && entity->containsSubTerritories() ? SOVEREIGN_STATE_TEXT : DEPENDENT_STATE_TEXT;
    }
    case LEVEL_PROVINCE:
        return SECOND_LEVEL_DIVISION_TEXT;
    case LEVEL_DIOCESE:
        return FIRST_LEVEL_DIVISION_TEXT;
    case LEVEL_PEOPLE:
        return AUTONOMOUS_PEOPLE_TEXT;
    case LEVEL_SUPRANATIONAL:
        return SUPRANATIONAL_ENTITY_TEXT;
    default:
        return std::string();
    }
}

int PoliticalTerritoryLabel::getFeatureDistance(double, FontSizeMode) const {
    return -1;
}

OrvantisLayer PoliticalTerritoryLabel::labelizedLayer() const {
    switch (territory->getPoliticalLevel()) {
    case LEVEL_ENTITY:
        return LAYER_SOVEREIGN_BORDERS;
    case LEVEL_PROVINCE:
        return LAYER_PROVINCE_BORDERS;
    case LEVEL_DIOCESE:
        return LAYER_DIOCESE_BORDERS;
    case LEVEL_PEOPLE:
        return LAYER_PEOPLE_OUTLINES;
    case LEVEL_SUPRANATIONAL:
        return LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS;
    default:
        // Levels without a layer give OrvantisLayer(-1).
        return OrvantisLayer(-1);
    }
}

PoliticalObject const* PoliticalTerritoryLabel::getLabelizedObject() const {
    return territory;
}

int PoliticalTerritoryLabel::getNumVariants() const {
    LongName const* name = territory->getDefaultName();
    // 0 without a default name, which matches the range check in getVariantText.
    return name ? int(name->getVariants().size()) : 0;
}

std::string const& PoliticalTerritoryLabel::getVariantText(int i) const {
    LongName const* name = territory->getDefaultName();
    // An index out of range gives the empty text instead of throwing.
    if (!name || i < 0 || i >= int(name->getVariants().size())) {
        return emptyText();
    }
    return name->getVariants()[i]->text;
}

void PoliticalTerritoryLabel::setText(std::string newText) {
    // The new string is built before the old one is freed.
    std::string* replaced = text;
    text = new std::string(std::move(newText));
    delete replaced;
}

void PoliticalTerritoryLabel::setLongText(std::string newText) {
    std::string* replaced = longText;
    longText = new std::string(std::move(newText));
    delete replaced;
}

void PoliticalTerritoryLabel::setToMultiLineText() {
    // When a default name is split, the label owns the split copy from then on, so later changes
    // to that name no longer show. A null result keeps the current text.
    if (std::string* split = Name::createWellSizedMultineText(getText(1.0))) {
        delete text;
        text = split;
    }
    if (std::string* split = Name::createWellSizedMultineText(getLongText())) {
        delete longText;
        longText = split;
    }
}

void PoliticalTerritoryLabel::writeCustom(std::ostream& out) const {
    // The order id, text, long text is the order a reader must follow.
    writeBinaryTailString(out, territory->getId());
    writeBinaryTailOptional(out, text);
    writeBinaryTailOptional(out, longText);
}
