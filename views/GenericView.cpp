/*
 * Builds the label set for one year's map view and manages the labelled views made from it. The
 * constructor creates one owned Label per named political territory (visited level by level), per
 * city (by importance), per bookmark of this view, and per named sea. Provinces named after their
 * holder do not get their own label; instead they are hung as replacement labels on the holder's
 * label. LabelizedViews are stored by id, all built over these labels, and are chosen again by
 * matching score. Custom labels and bookmark labels are added or retired later; retired labels
 * stay owned until the view is destroyed.
 */
#include "views/GenericView.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "data/City.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/HoldedSovereignEntityTerritory.h"
#include "data/HolderEntityTerritory.h"
#include "data/Language.h"
#include "data/LabelizedSea.h"
#include "data/LongName.h"
#include "data/NameText.h"
#include "data/NonHoldedSovereignEntityTerritory.h"
#include "data/PeopleTerritory.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/PoliticalEntity.h"
#include "data/ProvinceTerritory.h"
#include "data/ShortName.h"
#include "data/SupranationalTerritory.h"
#include "data/YearCity.h"
#include "render/StyleTables.h"
#include "views/CityLabel.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/DisplayedName.h"
#include "views/LabelizedView.h"
#include "views/PoliticalTerritoryLabel.h"
#include "views/SeaLabel.h"
#include "views/Site.h"

namespace {

// Cities are visited for importances 1 through this count.
const int CITY_IMPORTANCE_COUNT = 5;

// Font and colour come from the per-layer style tables; the caller owns the returned label.
Label* standardLabel(PoliticalTerritory const& territory, LabelsLayer layer) {
    return new PoliticalTerritoryLabel(&territory, LABEL_FONT_TYPE[layer], *GET_LABEL_FONT_COLOR(layer), layer);
}

// Returns empty text when the territory has no default name or no short name, so warning lines can
// still be built.
std::string shortNameText(PoliticalTerritory const& territory) {
    LongName const* name = territory.getDefaultName();
    return name && name->getShortName() ? name->getShortName()->getName()->text : std::string();
}

// Compares pointers, not text. A bookmark with a null customView matches only a view whose
// viewName is null.
bool belongsTo(Site const* site, std::string const* viewName) {
    return site->customView == viewName;
}

}  // namespace

// An empty view: year -1, not custom, and no labels or labelled views.
GenericView::GenericView()
    : year(-1), viewName(nullptr), registerHolderTerritory(false), sitesLabelsVersion(0), isCustom(false),
      customZoomLevel(1.0), customViewArea(nullptr) {}

// A non-null area makes the view custom. zoomUpp is kept as customZoomLevel and used to size
// bookmark labels added later.
GenericView::GenericView(PhysicalData const& physical, PoliticalData const& political,
                         std::vector<Site*> const& sites, int viewYear, std::string* name, UnitRectangle const* area,
                         double zoomUpp)
    : year(viewYear), viewName(nullptr), registerHolderTerritory(false), sitesLabelsVersion(0),
      isCustom(area != nullptr), customZoomLevel(zoomUpp), customViewArea(nullptr) {
    // Entities first, then their dependency parts, so that held provinces
    // (visited later) find the holder labels they stand in for.
    political.visitPoliticalTerritories(year, *this, LEVEL_ENTITY);
    // With the flag set, the second entity pass makes visitEntityTerritory label the holder,
    // non-held and held sovereign parts instead of the defined territory itself.
    registerHolderTerritory = true;
    political.visitPoliticalTerritories(year, *this, LEVEL_ENTITY);
    political.visitPoliticalTerritories(year, *this, LEVEL_DIOCESE);
    political.visitPoliticalTerritories(year, *this, LEVEL_PEOPLE);
    political.visitPoliticalTerritories(year, *this, LEVEL_PROVINCE);
    political.visitPoliticalTerritories(year, *this, LEVEL_SUPRANATIONAL);
    // Cities are visited by rising importance, so they are appended to labels in that order.
    for (int importance = 1; importance <= CITY_IMPORTANCE_COUNT; ++importance) {
        political.visitCities(year, importance, *this);
    }
    // The name is copied here, and the view owns the copy.
    if (name) {
        viewName = new std::string(*name);
    }
    // Bookmark labels are also indexed by site in sitesLabels; updateSitesLabels later compares
    // that index with the store's list.
    for (Site* site : sites) {
        if (belongsTo(site, viewName)) {
            Label* label = createSiteLabel(*site);
            labels.push_back(label);
            sitesLabels[site] = label;
        }
    }
    std::vector<LabelizedSea*> const* seas = physical.getLabelizedSeas(year);
    // A missing sea list is reported, and the view keeps all of its other labels.
    if (!seas) {
        logError("Error: No labelized seas.");
    } else {
        for (LabelizedSea const* sea : *seas) {
            if (!sea->getDefaultName()) {
                DiagnosticLine(DiagnosticLevel::Warning)
                    << "WARNING: sea part without a default name, no label: " << sea->getId();
                continue;
            }
            labels.push_back(new SeaLabel(sea, LABEL_FONT_TYPE[LABELS_SEAS], *GET_LABEL_FONT_COLOR(LABELS_SEAS),
                                          LABELS_SEAS));
        }
    }
    if (area) {
        customViewArea = new UnitRectangle(*area);
    }
}

// Both active labels and retired bookmark labels are freed only here. Until then, pointers to
// retired labels still refer to live objects.
GenericView::~GenericView() {
    for (Label* label : labels) {
        delete label;
    }
    for (Label* label : removedSiteLabels) {
        delete label;
    }
    delete customViewArea;
    delete viewName;
}

// A label needs a default name that has a short name. Otherwise a warning with the territory id is
// logged and false is returned.
bool GenericView::isNamed(PoliticalTerritory const& territory) const {
    if (territory.getDefaultName() && territory.getDefaultName()->getShortName()) {
        return true;
    }
    DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: territory without a default name, no label: "
                                             << territory.getId();
    return false;
}

// Null results are dropped, so a creator's result can be passed straight in.
void GenericView::addLabel(Label* label) {
    if (label) {
        labels.push_back(label);
    }
}

// Each entity is visited twice. The first pass (flag off) labels the defined territory; the second
// labels its three parts. In both passes a territory is labelled only if it has geometry and a
// short name.
void GenericView::visitEntityTerritory(DefinedEntityTerritory const& territory) {
    if (!registerHolderTerritory) {
        if (territory.getGeosGeometry() && isNamed(territory)) {
            addLabel(createTerritoryLabel(territory));
        }
        return;
    }
    // Not checked for null: every defined entity territory visited here must provide all three
    // parts.
    HolderEntityTerritory const& holder = *territory.getHoldedTerritory();
    if (holder.getGeosGeometry() && isNamed(holder)) {
        addLabel(createTerritoryLabel(holder));
    }
    NonHoldedSovereignEntityTerritory const& nonHeld = *territory.getNonHoldedSovereignEntityTerritory();
    if (nonHeld.getGeosGeometry() && isNamed(nonHeld)) {
        addLabel(createTerritoryLabel(nonHeld));
    }
    HoldedSovereignEntityTerritory const& held = *territory.getHoldedSovereignEntityTerritory();
    if (held.getGeosGeometry() && isNamed(held)) {
        addLabel(createTerritoryLabel(held));
    }
}

void GenericView::visitDioceseTerritory(DioceseTerritory const& territory) {
    if (territory.getGeosGeometry() && isNamed(territory)) {
        addLabel(createTerritoryLabel(territory));
    }
}

// Unlike a diocese, a people territory without geometry is an error, logged with its owner's
// entity id.
void GenericView::visitPeopleTerritory(PeopleTerritory const& territory) {
    if (!territory.getGeosGeometry()) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: Missing GEOS geometry for people territories :"
                                               << territory.getOwner()->getEntityId();
        return;
    }
    if (isNamed(territory)) {
        addLabel(createTerritoryLabel(territory));
    }
}

void GenericView::visitSupranationalTerritory(SupranationalTerritory const& territory) {
    if (!territory.getGeosGeometry()) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: Missing GEOS geometry for Supranational territories :"
                                               << territory.getOwner()->getEntityId();
        return;
    }
    if (isNamed(territory)) {
        addLabel(createTerritoryLabel(territory));
    }
}

// There are three cases, decided by the year's default language. A province with its own short
// name gets a normal label. One that inherits its owner's name gets no label. One that inherits
// its holder's name replaces the holder's label.
void GenericView::visitProvinceTerritory(ProvinceTerritory const& province) {
    Language language = getDefaultLanguage(year);
    if (!province.inheritsShortName(language)) {
        if (province.getGeosGeometry() && isNamed(province)) {
            addLabel(createTerritoryLabel(province));
        }
        return;
    }
    if (province.inheritsOwnerShortName(language)) {
        return;  // the owner's label names it
    }
    // Named after its holder: its label stands in for the holder's.
    PoliticalEntity const* holder = province.getHolder();
    // Only a holder whose main territory that year is a defined entity territory qualifies. The
    // replacement is attached to its holder part, which was labelled in the second entity pass.
    auto holderTerritory =
        holder ? dynamic_cast<DefinedEntityTerritory const*>(holder->getMainTerritory(year)) : nullptr;
    if (!holderTerritory) {
        DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: holder of province " << province.getId()
                                                 << " has no territory in year " << year << ", no label";
        return;
    }
    addReplacementLabel(province, *holderTerritory->getHoldedTerritory());
}

void GenericView::visitYearCity(YearCity const& city) {
    if (!city.getDefaultName()) {
        logWarning("City without name: " + city.getCity()->getId());
        return;
    }
    addLabel(createCityLabel(city));
}

// Entities and cities as such get no labels; only their year territories and year cities do.
void GenericView::visitEntity(PoliticalEntity const&) {}

void GenericView::visitCity(City const&) {}

Label* GenericView::createTerritoryLabel(ProvinceTerritory const& territory) const {
    return standardLabel(territory, LABELS_PROVINCES);
}

Label* GenericView::createTerritoryLabel(DioceseTerritory const& territory) const {
    // Held dioceses go to a layer of their own.
    return standardLabel(territory, territory.isHolded() ? LABELS_HIOCESES : LABELS_DIOCESES);
}

Label* GenericView::createTerritoryLabel(DefinedEntityTerritory const& territory) const {
    return standardLabel(territory, LABELS_SCOUNTRIES);
}

Label* GenericView::createTerritoryLabel(HolderEntityTerritory const& territory) const {
    return standardLabel(territory, LABELS_HCOUNTRIES);
}

// The only creator here that does not take its font and colour from the style tables.
Label* GenericView::createTerritoryLabel(HoldedSovereignEntityTerritory const& territory) const {
    return new PoliticalTerritoryLabel(territory);
}

Label* GenericView::createTerritoryLabel(NonHoldedSovereignEntityTerritory const& territory) const {
    return standardLabel(territory, LABELS_NHSCOUNTRIES);
}

Label* GenericView::createTerritoryLabel(PeopleTerritory const& territory) const {
    return standardLabel(territory, LABELS_PEOPLES);
}

Label* GenericView::createTerritoryLabel(SupranationalTerritory const& territory) const {
    return standardLabel(territory, LABELS_SUPRANATIONALS);
}

Label* GenericView::createCityLabel(YearCity const& city) const {
    // The city's importance picks the layer, and the layer picks the font and colour.
    LabelsLayer layer = CityLabel::layerOf(city.getImportance());
    return new CityLabel(&city, LABEL_FONT_TYPE[layer], *GET_LABEL_FONT_COLOR(layer), layer);
}

Label* GenericView::createSiteLabel(Site const& site) const {
    return new CustomSiteLabel(&site, LABEL_FONT_TYPE[LABELS_CUSTOM_SITES], *GET_LABEL_FONT_COLOR(LABELS_CUSTOM_SITES),
                               LABELS_CUSTOM_SITES);
}

// Each custom label takes a fresh id from CustomLabel::getNextCustomLabelId. source ties it to the
// label it was made from.
CustomLabel* GenericView::createCustomLabel(Label const* source, std::string text, FtFontType font,
                                            OrvantisRGBColor color, int fontSize) const {
    return new CustomLabel(CustomLabel::getNextCustomLabelId(), font, color, LABELS_CUSTOM, source, text, fontSize);
}

// The first label whose labelled object is the territory is taken. If that label already has a
// replacement, a warning is logged, and the replacement is still overwritten when the province is
// named.
void GenericView::addReplacementLabel(ProvinceTerritory const& province, PoliticalTerritory const& territory) {
    PoliticalObject const* object = &territory;
    auto found = std::find_if(labels.begin(), labels.end(),
                              [object](Label const* label) { return label->getLabelizedObject() == object; });
    if (found == labels.end()) {
        logWarning("Label requiring replacement not found: " + shortNameText(territory));
        return;
    }
    Label* label = *found;
    if (label->getReplacementLabel()) {
        logWarning("Label requiring replacement label already have one: " + label->getText(1.0) + " " +
                   shortNameText(province));
    }
    if (isNamed(province)) {
        label->setReplacementLabel(createTerritoryLabel(province));
    }
}

// A custom view never reuses another view. Only views that are labelled or being labelled are
// scored, on the first value from computeMatching. The score must be positive, and the first view
// met keeps a tie.
int GenericView::getBestLabelizedView(MapModel const& model) const {
    if (isCustom) {
        return -1;
    }
    int best = -1;
    double bestScore = -1.0;
    for (auto const& entry : views) {
        LabelizedView const* view = entry.second;
        if (!view->isLabelized() && !view->isLabelizing()) {
            continue;
        }
        double score = view->computeMatching(model).first;
        if (score > 0 && score > bestScore) {
            best = entry.first;
            bestScore = score;
        }
    }
    return best;
}

// Unlike getBestLabelizedView, every view is scored whatever its labelling state, using the second
// matching value.
int GenericView::getOptimalExistingView(MapModel const& model) const {
    if (views.empty()) {
        return -1;
    }
    if (isCustom) {
        return views.begin()->first;  // a custom view is labelled once
    }
    int best = -1;
    double bestScore = -1.0;
    for (auto const& entry : views) {
        double score = entry.second->computeMatching(model).second;
        if (score > 0 && score > bestScore) {
            best = entry.first;
            bestScore = score;
        }
    }
    return best;
}

// Every view is built over this view's labels. An id already in use is reported, and the old view
// is deleted and replaced, so pointers held to the old view must not be used again.
LabelizedView* GenericView::createLabelizedView(MapModel const& model, int id) {
    LabelizedView* view = new LabelizedView(*this, model, labels);
    auto found = views.find(id);
    if (found != views.end()) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERR: Found existing LabelizedView with new id " << id;
        delete found->second;
        found->second = view;
    } else {
        views[id] = view;
    }
    return view;
}

LabelizedView* GenericView::getLabelizedView(int id) {
    auto found = views.find(id);
    return found == views.end() ? nullptr : found->second;
}

// Returns false for an unknown id; otherwise frees the view and drops its entry.
bool GenericView::deleteLabelizedView(int id) {
    auto found = views.find(id);
    if (found == views.end()) {
        return false;
    }
    delete found->second;
    views.erase(found);
    return true;
}

// Walks each label and its chain of replacement labels, so a replacement label named by a
// descriptor is found too. Returns the stored non-const pointer.
Label* GenericView::findChainLabel(Label const* wanted) const {
    if (!wanted) {
        return nullptr;
    }
    for (Label* label : labels) {
        for (Label* link = label; link; link = link->getReplacementLabel()) {
            if (link == wanted) {
                return link;
            }
        }
    }
    return nullptr;
}

// The label is appended to labels, and so owned by the view, before the view places it. Without a
// displayed name from the view, it gets one measured at the view's zoom and mode, with position as
// its only drawn copy.
Label* GenericView::addCustomLabel(Label const* source, LabelizedView& view, UnitVector const& position,
                                   std::string const& text, FtFontType font, OrvantisRGBColor color, int fontSize) {
    Label* label = createCustomLabel(source, text, font, color, fontSize);
    labels.push_back(label);
    if (DisplayedName* shown = view.addDisplayedName(*label, position)) {
        label->setCustomDisplayedName(*shown);
    } else {
        // The view does not label the custom layer; the label keeps its place for later views.
        DisplayedName own(view.getZoomUpp(), view.getFontSizeMode(), *label);
        own.labelizedPositions.push_back(position);
        label->setCustomDisplayedName(own);
    }
    return label;
}

// Looks the label up through replacement chains, and only a CustomLabel is changed. Afterwards its
// own displayed name, if it has one, is measured again so that sizes follow the new text, font and
// size.
void GenericView::modifyCustomLabel(LabelCustomPositionDescriptor const& d, std::string const& text,
                                    FtFontType font, OrvantisRGBColor color, int fontSize) {
    Label* label = findChainLabel(d.first);
    if (!label) {
        return;
    }
    auto custom = dynamic_cast<CustomLabel*>(label);
    if (!custom) {
        DiagnosticLine(DiagnosticLevel::Error) << "Try to modify non-custom label "
                                               << static_cast<void const*>(label) << " " << label->getId();
        return;
    }
    custom->setText(text);
    custom->setFont(font);
    custom->setColor(color);
    custom->setFontSize(fontSize);
    if (DisplayedName* name = custom->getCustomDisplayedName()) {
        name->updateDimensions();
    }
}

// Uses the label's own displayed name first, then the view's. d.second indexes one drawn copy; an
// index out of range is reported and nothing is erased.
void GenericView::removeDisplayedName(LabelizedView& view, LabelCustomPositionDescriptor d) {
    Label* label = findChainLabel(d.first);
    DisplayedName* name = nullptr;
    if (label) {
        name = label->getCustomDisplayedName() ? label->getCustomDisplayedName()
                                               : view.getDisplayedName(label->getId());
    }
    if (!name) {
        logError("ERROR: Custom displayed name not found");
        return;
    }
    std::vector<UnitVector>& positions = name->labelizedPositions;
    if (d.second < 0 || std::size_t(d.second) >= positions.size()) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: no displayed position " << d.second << " for label "
                                               << label->getId();
        return;
    }
    positions.erase(positions.begin() + d.second);
}

// Unlike removeDisplayedName, this searches labels only, not replacement chains, and moves only
// labels with their own displayed name. Example: the copy at (10, 5) moved by (2, -1) ends at (12,
// 4).
void GenericView::moveCustomDisplayedNameLocations(LabelizedView&, LabelCustomPositionDescriptor d,
                                                   UnitVector delta) const {
    auto found = std::find(labels.begin(), labels.end(), d.first);
    if (found == labels.end()) {
        return;
    }
    DisplayedName* name = (*found)->getCustomDisplayedName();
    if (!name) {
        return;  // placed by the engine: not moved
    }
    if (d.second < 0 || std::size_t(d.second) >= name->labelizedPositions.size()) {
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: no displayed position " << d.second << " for label "
                                               << (*found)->getId();
        return;
    }
    UnitVector& p = name->labelizedPositions[d.second];
    p = UnitVector(p.x + delta.x, p.y + delta.y);
}

// Linear search; the first label with the id wins.
Label* GenericView::getObjectLabel(std::string const& id) const {
    for (Label* label : labels) {
        if (id == label->getId()) {
            return label;
        }
    }
    return nullptr;
}

// Only a named view can be renamed. The string is changed in place, so pointers to it stay valid.
bool GenericView::rename(std::string const& name) {
    if (!viewName) {
        return false;
    }
    *viewName = name;
    return true;
}

// Retires the bookmark label and every custom label made from it. Matches are collected first,
// because erasing from labels inside that loop would invalidate its iterators. In a custom view,
// their drawn copies in every labelled view and their own displayed names are cleared. Each label
// then moves to removedSiteLabels and stays owned.
void GenericView::retireSiteLabel(Label* siteLabel) {
    std::vector<Label*> retired;
    for (Label* label : labels) {
        auto custom = dynamic_cast<CustomLabel*>(label);
        if (label == siteLabel || (custom && custom->getSourceLabel() == siteLabel)) {
            retired.push_back(label);
        }
    }
    for (Label* label : retired) {
        if (isCustom) {
            for (auto const& entry : views) {
                if (DisplayedName* shown = entry.second->getDisplayedName(label->getId())) {
                    shown->labelizedPositions.clear();
                }
            }
            if (DisplayedName* own = label->getCustomDisplayedName()) {
                own->labelizedPositions.clear();
            }
        }
        labels.erase(std::find(labels.begin(), labels.end(), label));
        removedSiteLabels.push_back(label);
    }
}

// Brings bookmark labels in line with the store's list: it adds labels for new bookmarks of this
// view, then retires labels whose bookmark is gone or no longer belongs here. changed may already
// arrive true, and the version rises at most once per call.
void GenericView::updateSitesLabels(std::vector<Site*> const& sites, bool changed) {
    for (Site* site : sites) {
        if (!belongsTo(site, viewName) || sitesLabels.count(site)) {
            continue;
        }
        Label* label = createSiteLabel(*site);
        labels.push_back(label);
        sitesLabels[site] = label;
        if (isCustom) {
            // A custom view is labelled once: the new bookmark's label joins
            // each labelled view as a label placed by hand beside the site.
            for (auto const& entry : views) {
                LabelizedView& view = *entry.second;
                // The feature distance is multiplied by the zoom upp and added to both axes. A
                // distance of 5 at upp 2 places the label 10 units right of and 10 units above the
                // site.
                double offset = label->getFeatureDistance(view.getZoomUpp(), view.getFontSizeMode()) *
                                view.getZoomUpp();
                addCustomLabel(label, view, UnitVector(site->location.x + offset, site->location.y + offset),
                               label->getText(1.0), label->getFont(), label->getColor(),
                               label->getFontSize(customZoomLevel));
            }
        }
        changed = true;
    }
    // The scan below runs only when sitesLabels does not hold exactly as many entries as this view
    // has bookmarks.
    std::size_t own = std::count_if(sites.begin(), sites.end(),
                                    [this](Site const* site) { return belongsTo(site, viewName); });
    if (sitesLabels.size() != own) {
        for (auto entry = sitesLabels.begin(); entry != sitesLabels.end();) {
            bool kept = entry->second && std::find(sites.begin(), sites.end(), entry->first) != sites.end() &&
                        belongsTo(entry->first, viewName);
            if (kept) {
                ++entry;
                continue;
            }
            // Only a label still active is retired, but the map entry is dropped either way. erase
            // returns the next entry, so this path does not advance the loop itself.
            if (entry->second && std::find(labels.begin(), labels.end(), entry->second) != labels.end()) {
                retireSiteLabel(entry->second);
            }
            entry = sitesLabels.erase(entry);
            changed = true;
        }
    }
    if (changed) {
        ++sitesLabelsVersion;
    }
}
