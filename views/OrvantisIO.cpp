/*
 * Saves and loads custom views: a GenericView with its bookmarks, its labels with their
 * replacement chains and custom displayed names, and each LabelizedView with its displayed names,
 * plus the bookmarks tied to no view. Writing walks the objects in the field order that the parse
 * functions read back. Reading has two phases: parse functions fill plain records, calling refuse
 * on out-of-range values and fail on structure they cannot follow; only a record whose parse did
 * not fail is turned into sites, labels and views. Stored ids are mapped to the ids given in this
 * run, so displayed names and site labels find their rebuilt objects.
 */
#include "views/OrvantisIO.h"

#include <cctype>
#include <cmath>
#include <istream>
#include <memory>
#include <utility>
#include <vector>

#include <wx/translation.h>

#include "core/Diagnostics.h"
#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"
#include "data/City.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/PoliticalTerritory.h"
#include "data/YearCity.h"
#include "render/RenderingContext.h"
#include "render/StyleTables.h"
#include "views/CityLabel.h"
#include "views/CustomLabel.h"
#include "views/CustomSiteLabel.h"
#include "views/CustomSites.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/LabelizedView.h"
#include "views/OrvantisReader.h"
#include "views/OrvantisWriter.h"
#include "views/OverlayViewManager.h"
#include "views/PoliticalTerritoryLabel.h"
#include "views/SeaLabel.h"
#include "views/Site.h"

namespace {

// Largest point size a stored label may ask for; beyond it a glyph would not
// fit the largest texture the renderer can make.
const int MAX_FONT_SIZE = 1000;
// Map units a stored area may stand out of the map's bounds: the text
// encoding keeps 6 significant digits, so coordinates of up to ten million
// units come back within 50 units.
const double AREA_ROUNDING_MARGIN = 100.0;

// A century from 0 to 2000: 1500 passes, while 1550, -100 and 2100 are refused.
bool isCentury(int year) { return year >= 0 && year <= 2000 && year % 100 == 0; }

// A zoom a rendering context can take.
bool isZoom(double upp) {
    // Both bounds are inclusive, with MAX_POSSIBLE_UPP as the lower end and DEFAULT_MAX_UPP as the
    // upper end.
    return std::isfinite(upp) && upp >= RenderingContext::MAX_POSSIBLE_UPP && upp <= RenderingContext::DEFAULT_MAX_UPP;
}

// An area inside the map's bounds that a rendering context can show at upp.
bool isArea(UnitRectangle const& area, double upp) {
    UnitRectangle bounds = RenderingContext::defaultBounds();
    // Written as a negation so that a NaN width or height, for which every comparison is false, is
    // refused too.
    if (!(area.width > 0.0 && area.height > 0.0)) return false;
    if (area.x < bounds.x - AREA_ROUNDING_MARGIN || area.y < bounds.y - AREA_ROUNDING_MARGIN) return false;
    if (area.x + area.width > bounds.x + bounds.width + AREA_ROUNDING_MARGIN) return false;
    if (area.y + area.height > bounds.y + bounds.height + AREA_ROUNDING_MARGIN) return false;
    // One pixel more for the rounding of the stored values.
    double const maxSide = RenderingContext::MAX_DEVICE_SIZE + 1.0;
    // The side in pixels is the side in map units divided by upp. An area 3000 units wide at 2
    // units per pixel needs 1500 pixels, so it passes only if MAX_DEVICE_SIZE + 1 is at least
    // 1500.
    return area.width / upp <= maxSide && area.height / upp <= maxSide;
}

bool isFontSize(int size) { return size >= 0 && size <= MAX_FONT_SIZE; }

// A symbol size the bookmark dialog offers. The size is also the hit radius
// and the labelling distance: a huge one covers the map and overflows there.
bool isSymbolSize(int size) { return size >= Site::MIN_SIZE && size <= Site::MAX_SIZE; }

// A colour component is a fraction of full intensity. One outside 0..1 is
// clamped rather than refused: only the colour was wrong, and the user keeps
// the bookmark or label (the next save writes the clamped colour).
void clampColour(OrvantisRGBColor& colour, char const* owner) {
    bool clamped = false;
    for (float* component : {&colour.red, &colour.green, &colour.blue}) {
        // A component above 1 becomes 1 and one below 0 becomes 0, so 1.2 gives 1.0 and -0.3 gives
        // 0.0. A NaN fails both comparisons and also becomes 0.
        float kept = *component > 1.0f ? 1.0f : (*component >= 0.0f ? *component : 0.0f);
        if (kept != *component) {
            *component = kept;
            clamped = true;
        }
    }
    // One warning per colour, however many of its components were clamped.
    if (clamped) logWarning(std::string("WARNING: ") + owner + " colour outside 0..1 in a view file, clamped");
}

// The records as read, before anything is made of them: a damaged record is
// dropped whole, so nothing half-read reaches the store or the views.

struct SiteRecord {
    std::string id;
    std::string name;
    int year = 0;
    UnitVector location;
    // These defaults stay in place for a version 1 record, which carries no symbol, size or
    // colour.
    SymbolType symbol = SYMBOL_BORDERED_CIRCLE;
    bool drawArrow = true;
    int size = 0;
    OrvantisRGBColor color;
};

struct DisplayedNameRecord {
    double upp = 1.0;
    FontSizeMode mode = FONT_SIZE_SMALL;
    int fontSize = 0;
    int baseFontSize = 0;
    double dimension[2] = {0.0, 0.0};
    std::vector<UnitVector> positions;
};

struct LabelRecord {
    std::string id;
    char classChar = 0;
    FtFontType font = FT_TIMES;
    OrvantisRGBColor color;
    LabelsLayer layer = LABELS_PROVINCES;
    std::unique_ptr<DisplayedNameRecord> customName;
    // Held by pointer so that a replacement can itself be a LabelRecord, nested as deep as
    // MAX_REPLACEMENT_DEPTH allows.
    std::unique_ptr<LabelRecord> replacement;
    // Class tails: 't' text overrides; 'm' text and point size.
    std::unique_ptr<std::string> text;
    std::unique_ptr<std::string> longText;
    int fontSize = 0;
};

struct LabelizedViewRecord {
    UnitRectangle area;
    double zoomUpp = 1.0;
    bool layers[LABELS_LAYER_COUNT] = {};
    FontSizeMode mode = FONT_SIZE_SMALL;
    int sitesLabelsVersion = 0;
    bool labelized = false;
    bool labelizing = false;
    // Key and name pairs in file order. The keys are stored label ids; they are mapped to this
    // run's ids only when the view is built.
    std::vector<std::pair<std::string, DisplayedNameRecord>> names;
};

struct GenericViewRecord {
    int year = 0;
    std::string name;
    bool registerHolderTerritory = false;
    bool isCustom = false;
    double zoom = 1.0;
    // Null when the file stored no custom area.
    std::unique_ptr<UnitRectangle> area;
    std::vector<SiteRecord> sites;
    std::vector<LabelRecord> labels;
    std::vector<LabelizedViewRecord> views;
};

// An element of a list must have at least one byte; without one the count
// was false and the end of the record cannot be found.
bool nextElement(OrvantisReader& reader) {
    if (reader.canRead()) return true;
    reader.fail();
    return false;
}

SiteRecord parseSite(OrvantisReader& reader, int version) {
    SiteRecord record;
    // Each check follows its read with no early return, so the whole record is read before the
    // caller looks at the reader's state.
    reader.readString(record.id);
    reader.readString(record.name);
    reader.readInt(record.year);
    if (!isCentury(record.year)) reader.refuse();
    // The stored view name is read only to step past it; the caller passes in the view the
    // bookmark belongs to.
    if (reader.beginReadOptional()) {
        std::string ignoredView;
        reader.readString(ignoredView);
    }
    reader.endReadOptional();
    reader.readUnitVector(record.location);
    // Version 1 stores the symbol as a plain int, which is skipped, and stores no size or colour.
    if (version <= 1) {
        int ignoredSymbol = 0;
        reader.readInt(ignoredSymbol);
        reader.readBoolean(record.drawArrow);
    } else {
        reader.readSymbolType(record.symbol);
        reader.readBoolean(record.drawArrow);
        reader.readInt(record.size);
        if (!isSymbolSize(record.size)) reader.refuse();
        reader.readOrvantisColor(record.color);
        clampColour(record.color, "Bookmark");
    }
    return record;
}

DisplayedNameRecord parseDisplayedName(OrvantisReader& reader) {
    DisplayedNameRecord record;
    std::string ignoredLabelId;
    // The label id is skipped, because the caller supplies the label that the name is built for.
    reader.readString(ignoredLabelId);
    reader.readDouble(record.upp);
    if (!isZoom(record.upp)) reader.refuse();
    reader.readFontSizeMode(record.mode);
    reader.readInt(record.fontSize);
    reader.readInt(record.baseFontSize);
    if (!isFontSize(record.fontSize) || !isFontSize(record.baseFontSize)) reader.refuse();
    reader.readDoubleArray(record.dimension, 2);
    // The count bounds the loop. nextElement stops it early, with a failure, when the bytes run
    // out before count positions have been read.
    int count = reader.beginReadList();
    for (int i = 0; i < count && nextElement(reader); ++i) {
        UnitVector position;
        reader.readUnitVector(position);
        record.positions.push_back(position);
    }
    reader.endReadList();
    return record;
}

void parseLabel(OrvantisReader& reader, int depth, LabelRecord& record) {
    // Nesting deeper than MAX_REPLACEMENT_DEPTH counts as damaged data, which also bounds the
    // recursion depth.
    if (depth > OrvantisIO::MAX_REPLACEMENT_DEPTH) {
        reader.fail();
        return;
    }
    reader.readString(record.id);
    reader.readChar(record.classChar);
    reader.readFtFontType(record.font);
    reader.readOrvantisColor(record.color);
    clampColour(record.color, "Label");
    reader.readLabelsLayer(record.layer);
    // beginReadOptional tells whether the value is present; endReadOptional is called in either
    // case to close it.
    if (reader.beginReadOptional()) {
        record.customName = std::make_unique<DisplayedNameRecord>(parseDisplayedName(reader));
    }
    reader.endReadOptional();
    if (reader.beginReadOptional()) {
        record.replacement = std::make_unique<LabelRecord>();
        parseLabel(reader, depth + 1, *record.replacement);
    }
    reader.endReadOptional();
    std::string ignoredObjectId;
    // Each class's writeCustom tail. The object id is skipped for 't', 'c', 'l' and 's', because
    // makeLabel finds the object by the record's own id.
    switch (record.classChar) {
    case 't':
        reader.readString(ignoredObjectId);
        // The short and the long text overrides are each optional, in that order.
        for (std::unique_ptr<std::string>* text : {&record.text, &record.longText}) {
            if (reader.beginReadOptional()) {
                *text = std::make_unique<std::string>();
                reader.readString(**text);
            }
            reader.endReadOptional();
        }
        break;
    case 'c':
    case 'l':
    case 's':
        reader.readString(ignoredObjectId);
        break;
    case 'm':
        // An 'm' label is a free custom label; its text and point size exist only in the file.
        record.text = std::make_unique<std::string>();
        reader.readString(*record.text);
        reader.readInt(record.fontSize);
        if (!isFontSize(record.fontSize)) reader.refuse();
        break;
    default:
        // No known tail: the end of the record cannot be found.
        reader.fail();
        break;
    }
}

LabelizedViewRecord parseLabelizedView(OrvantisReader& reader) {
    LabelizedViewRecord record;
    reader.readUnitRectangle(record.area);
    reader.readDouble(record.zoomUpp);
    // The area is checked at this view's own zoom, since its size in pixels depends on the zoom.
    if (!isZoom(record.zoomUpp) || !isArea(record.area, record.zoomUpp)) reader.refuse();
    reader.readBooleanArray(record.layers, LABELS_LAYER_COUNT);
    reader.readFontSizeMode(record.mode);
    reader.readInt(record.sitesLabelsVersion);
    reader.readBoolean(record.labelized);
    reader.readBoolean(record.labelizing);
    int count = reader.beginReadList();
    for (int i = 0; i < count && nextElement(reader); ++i) {
        std::string key;
        reader.readString(key);
        record.names.emplace_back(key, parseDisplayedName(reader));
    }
    reader.endReadList();
    return record;
}

void parseGenericView(OrvantisReader& reader, int version, GenericViewRecord& record) {
    reader.readInt(record.year);
    if (!isCentury(record.year)) reader.refuse();
    reader.readString(record.name);
    reader.readBoolean(record.registerHolderTerritory);
    reader.readBoolean(record.isCustom);
    reader.readDouble(record.zoom);
    // The custom area below is checked at this zoom, so the zoom is read and checked first.
    if (!isZoom(record.zoom)) reader.refuse();
    if (reader.beginReadOptional()) {
        record.area = std::make_unique<UnitRectangle>();
        reader.readUnitRectangle(*record.area);
        if (!isArea(*record.area, record.zoom)) reader.refuse();
    }
    reader.endReadOptional();
    // Sites, labels and labelized views follow as three counted lists, in the order
    // writeGenericView writes them.
    int count = reader.beginReadList();
    for (int i = 0; i < count && nextElement(reader); ++i) record.sites.push_back(parseSite(reader, version));
    reader.endReadList();
    count = reader.beginReadList();
    for (int i = 0; i < count && nextElement(reader); ++i) {
        record.labels.emplace_back();
        parseLabel(reader, 0, record.labels.back());
    }
    reader.endReadList();
    count = reader.beginReadList();
    for (int i = 0; i < count && nextElement(reader); ++i) record.views.push_back(parseLabelizedView(reader));
    reader.endReadList();
}

Site* addSite(SiteRecord const& record, std::string const* customView, CustomSites& sites, int version) {
    // Version 1 bookmarks take the symbol, size and colour that addDefaultSite gives; the record's
    // defaults for these fields go unused.
    if (version <= 1) {
        std::string name = record.name;
        UnitVector location = record.location;
        return sites.addDefaultSite(record.year, customView, name, location);
    }
    return sites.addSite(record.year, customView, record.name, record.location, record.symbol, record.drawArrow,
                         record.size, record.color);
}

DisplayedName* makeDisplayedName(DisplayedNameRecord const& record, Label const& label) {
    auto name = std::make_unique<DisplayedName>(record.upp, record.mode, label, record.fontSize, record.baseFontSize);
    name->dimension = std::make_pair(record.dimension[0], record.dimension[1]);
    name->labelizedPositions = record.positions;
    // The stored dimension is replaced: the text is measured again here.
    name->recomputeDimensions();
    // The caller takes ownership of the returned name.
    return name.release();
}

// What a label record is rebuilt against.
struct LabelContext {
    // References only: the context lives for one read and owns nothing.
    PhysicalData const& physical;
    PoliticalData const& political;
    CustomSites& sites;
    OrvantisIO::LabelTable& labels;
    OrvantisIO::IdTable& siteIds;
    OrvantisIO::IdTable& labelIds;
    GenericView& view;
};

// The label of a record, by class, with the defaults of its kind; null when
// the stored id designates nothing in the view's century.
std::unique_ptr<Label> makeLabel(LabelRecord const& record, LabelContext& context) {
    // Territories, cities and seas are looked up by the stored id, in the view's own year.
    int year = context.view.year;
    switch (record.classChar) {
    case 't': {
        PoliticalTerritory* territory = context.political.getTerritoryFromId(year, record.id);
        if (territory == nullptr) return nullptr;
        return std::unique_ptr<Label>(PoliticalTerritoryLabel::newPoliticalTerritoryLabel(territory));
    }
    case 'c': {
        YearCity* city = context.political.getCityFromId(year, record.id);
        if (city == nullptr) return nullptr;
        // A city label takes its layer from the city's importance, and its font and colour from
        // that layer; the stored font, colour and layer are not used.
        LabelsLayer layer = CityLabel::layerOf(city->getImportance());
        return std::make_unique<CityLabel>(city, LABEL_FONT_TYPE[layer], *GET_LABEL_FONT_COLOR(layer), layer);
    }
    case 'l': {
        LabelizedSea* sea = context.physical.getLabelizedSeaFromId(year, record.id);
        if (sea == nullptr) return nullptr;
        return std::make_unique<SeaLabel>(sea, FT_TIMES, *GET_LABEL_FONT_COLOR(LABELS_SEAS), LABELS_SEAS);
    }
    case 's': {
        // Only a bookmark read with this view: a stored id that is not in the
        // table would otherwise find an unrelated bookmark of this run.
        auto entry = context.siteIds.find(record.id);
        if (entry == context.siteIds.end()) return nullptr;
        Site* site = context.sites.getSiteFromId(year, entry->second);
        if (site == nullptr) return nullptr;
        auto label = std::make_unique<CustomSiteLabel>(site, FT_ARIAL_BOLD, *GET_LABEL_FONT_COLOR(LABELS_CUSTOM_SITES),
                                                       LABELS_CUSTOM_SITES);
        // Filing the label in sitesLabels means writeGenericView writes this bookmark with the
        // view again.
        context.view.sitesLabels[site] = label.get();
        return label;
    }
    case 'm': {
        // A custom label gets a fresh id from the running counter. The stored id is mapped to it,
        // so names keyed by the old id still find the label.
        auto label = std::make_unique<CustomLabel>(CustomLabel::getNextCustomLabelId(), record.font, record.color,
                                                   LABELS_CUSTOM, nullptr, *record.text, record.fontSize);
        context.labelIds[record.id] = label->getId();
        return label;
    }
    default:
        return nullptr;
    }
}

// Rebuilds a checked label record with its custom displayed name and its
// replacement chain, and files every label made in the label table.
std::unique_ptr<Label> buildLabel(LabelRecord const& record, LabelContext& context) {
    std::unique_ptr<Label> label = makeLabel(record, context);
    // When the object no longer exists, the label is dropped, and its replacement chain goes with
    // it.
    if (!label) return nullptr;
    if (record.classChar == 't') {
        // The overrides come before the custom displayed name is measured, so
        // that it is measured with the text it shows.
        auto* territoryLabel = static_cast<PoliticalTerritoryLabel*>(label.get());
        if (record.text) territoryLabel->setText(*record.text);
        if (record.longText) territoryLabel->setLongText(*record.longText);
    }
    if (record.customName) {
        std::unique_ptr<DisplayedName> name(makeDisplayedName(*record.customName, *label));
        label->setCustomDisplayedName(*name);
    }
    if (record.replacement) {
        // The replacement is built recursively and filed in the tables as well. If it cannot be
        // made, the chain ends at this label.
        std::unique_ptr<Label> replacement = buildLabel(*record.replacement, context);
        if (replacement) label->setReplacementLabel(replacement.release());
    }
    // Any label whose id differs from the stored one gets a mapping; for 'm' this repeats the
    // mapping made in makeLabel.
    if (record.id != label->getId()) context.labelIds[record.id] = label->getId();
    // Keyed by this run's id. Displayed names of labelized views are looked up here after their
    // keys are renamed.
    context.labels[label->getId()] = label.get();
    return label;
}

}  // namespace

const char* const OrvantisIO::CUSTOM_VIEW_FILE_EXTENSION = ".tcv";
// Marked for the catalogue: the file dialogs show it translated.
const char* const OrvantisIO::CUSTOM_VIEW_FILE_WILDCARD = wxTRANSLATE("Custom views (*.tcv)|*.tcv|All files (*)|*");

int OrvantisIO::customViewFileVersion(std::istream& stream) {
    // The position is saved and restored, so the caller reads the file from its start after this
    // probe.
    std::streampos start = stream.tellg();
    unsigned char head[4] = {0, 0, 0, 0};
    stream.read(reinterpret_cast<char*>(head), 4);
    std::streamsize got = stream.gcount();
    // clear drops the end-of-file state that a short file leaves, so that seekg can go back.
    stream.clear();
    stream.seekg(start);
    // A stream that cannot report or restore its position is refused, since the probe would have
    // moved it.
    if (start == std::streampos(-1) || !stream) return -1;
    // Text: the year's tag, then its first digit or sign.
    if (got >= 2 && head[0] == 'i' && (std::isdigit(head[1]) || head[1] == '-')) return 2;
    // Binary: the year as a little-endian int. No century's low byte is 'i'.
    if (got == 4) {
        // For example, year 1500 is 0x05DC and is stored as the bytes DC 05 00 00, which this
        // expression rebuilds into 1500.
        long year = static_cast<long>(head[0]) | static_cast<long>(head[1]) << 8 | static_cast<long>(head[2]) << 16 |
                    static_cast<long>(head[3]) << 24;
        if (isCentury(static_cast<int>(year))) return 1;
    }
    return -1;
}

// ---------------------------------------------------------------- writing

void OrvantisIO::writeGenericView(OrvantisWriter& writer, GenericView const& view) const {
    writer.writeInt("year", view.year);
    // A view with no name is written with an empty one, so the field is always present.
    writer.writeString("viewName", view.viewName != nullptr ? *view.viewName : std::string());
    writer.writeBoolean("registerHolderTerritory", view.registerHolderTerritory);
    writer.writeBoolean("isCustom", view.isCustom);
    writer.writeDouble("customZoomLevel", view.customZoomLevel);
    // The presence flag is written even when false, so the reader knows whether a rectangle
    // follows.
    writer.beginWriteOptional("customViewArea", view.customViewArea != nullptr);
    if (view.customViewArea != nullptr) writer.writeUnitRectangle("customViewArea", *view.customViewArea);
    writer.endWriteOptional();
    writer.beginWriteList("sitesLabels", static_cast<int>(view.sitesLabels.size()));
    // Only bookmarks that have a label in this view are written with it, taken from the keys of
    // sitesLabels.
    for (auto const& entry : view.sitesLabels) writeSite(writer, *entry.first);
    writer.endWriteList();
    writer.beginWriteList("labels", static_cast<int>(view.labels.size()));
    for (Label const* label : view.labels) writeLabel(writer, *label);
    writer.endWriteList();
    writer.beginWriteList("views", static_cast<int>(view.views.size()));
    // The map keys of views are not written, because readGenericView gets new ids from the
    // manager.
    for (auto const& entry : view.views) writeLabelizedView(writer, *entry.second);
    writer.endWriteList();
}

void OrvantisIO::writeLabelizedView(OrvantisWriter& writer, LabelizedView const& view) const {
    writer.writeUnitRectangle("viewArea", view.getViewArea());
    writer.writeDouble("zoomUpp", view.getZoomUpp());
    writer.writeBooleanArray("labelizedObjects", view.getLabelizedObjects(), LABELS_LAYER_COUNT);
    writer.writeFontSizeMode("fontSizeMode", view.getFontSizeMode());
    writer.writeInt("sitesLabelsVersion", view.getSitesLabelsVersion());
    writer.writeBoolean("labelized", view.isLabelized());
    writer.writeBoolean("labelizing", view.isLabelizing());
    // Names go out in the map's key order, each key followed by its name, as parseLabelizedView
    // reads them.
    auto const& names = view.getDisplayedNames();
    writer.beginWriteList("DisplayedNames", static_cast<int>(names.size()));
    for (auto const& entry : names) {
        writer.writeString("DisplayedName_Key", entry.first);
        writeDisplayedName(writer, *entry.second);
    }
    writer.endWriteList();
}

void OrvantisIO::writeDisplayedName(OrvantisWriter& writer, DisplayedName const& name) const {
    // The label id is written even though the reader skips it; the key or the owning label tells
    // which label the name belongs to.
    writer.writeString("label_id", name.label->getId());
    writer.writeDouble("upp", name.upp);
    writer.writeFontSizeMode("fontSizeMode", name.fontSizeMode);
    writer.writeInt("fontSize", name.fontSize);
    writer.writeInt("baseFontSize", name.baseFontSize);
    double const dimension[2] = {name.dimension.first, name.dimension.second};
    writer.writeDoubleArray("dimension", dimension, 2);
    writer.beginWriteList("labelizedPositions", static_cast<int>(name.labelizedPositions.size()));
    for (UnitVector const& position : name.labelizedPositions) writer.writeUnitVector("labelizedPosition", position);
    writer.endWriteList();
}

void OrvantisIO::writeLabel(OrvantisWriter& writer, Label const& label) const {
    writer.writeString("id", label.getId());
    writer.writeChar("ClassCharIdentifier", label.getClassCharIdentifier());
    writer.writeFtFontType("font", label.getFont());
    writer.writeOrvantisColor("color", label.getColor());
    writer.writeLabelsLayer("layer", label.getLayer());
    DisplayedName const* customName = label.getCustomDisplayedName();
    writer.beginWriteOptional("customDisplayedName", customName != nullptr);
    if (customName != nullptr) writeDisplayedName(writer, *customName);
    writer.endWriteOptional();
    Label const* replacement = label.getReplacementLabel();
    writer.beginWriteOptional("replacementLabel", replacement != nullptr);
    if (replacement != nullptr) writeLabel(writer, *replacement);
    writer.endWriteOptional();
    // The class tail that the switch in parseLabel reads back.
    label.writeCustom(writer);
}

void OrvantisIO::writeSite(OrvantisWriter& writer, Site const& site) const {
    writer.writeString("id", site.id);
    writer.writeString("name", site.name);
    writer.writeInt("year", site.year);
    writer.beginWriteOptional("customView", site.customView != nullptr);
    if (site.customView != nullptr) writer.writeString("customView", *site.customView);
    writer.endWriteOptional();
    writer.writeUnitVector("location", site.location);
    // version is this object's file version. Version 1 writes the symbol as an int and writes no
    // size or colour.
    if (version <= 1) {
        writer.writeInt("symbol", static_cast<int>(site.symbol));
        writer.writeBoolean("drawArrow", site.drawArrow);
    } else {
        writer.writeSymbolType("symbol", site.symbol);
        writer.writeBoolean("drawArrow", site.drawArrow);
        writer.writeInt("size", site.size);
        writer.writeOrvantisColor("color", site.color);
    }
}

void OrvantisIO::writeGeneralCustomSites(OrvantisWriter& writer, CustomSites const& sites) const {
    // Only bookmarks tied to no custom view are written, from every century slice. No count is
    // written, so readGeneralCustomSites reads until the data ends.
    for (int slice = 0; slice < CustomSites::CENTURY_COUNT; ++slice) {
        for (Site const* site : sites.yearSites[slice]) {
            if (site->customView == nullptr) writeSite(writer, *site);
        }
    }
}

// ---------------------------------------------------------------- reading

Site* OrvantisIO::readSite(std::string* customView, CustomSites& sites, OrvantisReader& reader,
                           std::string& storedId) {
    SiteRecord record = parseSite(reader, version);
    // storedId is set even for a damaged record, so the caller knows which record was lost.
    storedId = record.id;
    if (reader.hasFailed()) {
        logError("ERROR: Damaged bookmark record, not added");
        return nullptr;
    }
    return addSite(record, customView, sites, version);
}

int OrvantisIO::readGeneralCustomSites(OrvantisReader& reader, CustomSites& sites) {
    int dropped = 0;
    while (reader.canRead()) {
        // Each record starts with the refusal cleared, so a refusal left by an earlier record does
        // not drop this one.
        reader.clearRefusal();
        std::string storedId;
        if (readSite(nullptr, sites, reader, storedId) == nullptr) ++dropped;
    }
    // The flag tells the caller that the file was not read whole.
    if (dropped > 0) reader.refuse();
    return dropped;
}

DisplayedName* OrvantisIO::readDisplayedName(OrvantisReader& reader, Label const* label) {
    DisplayedNameRecord record = parseDisplayedName(reader);
    // The record is parsed before the null check, so the reader moves past it even when no label
    // takes it.
    if (reader.hasFailed() || label == nullptr) return nullptr;
    return makeDisplayedName(record, *label);
}

Label* OrvantisIO::readLabel(PhysicalData const& physical, PoliticalData const& political, CustomSites& sites,
                             OrvantisReader& reader, LabelTable& labels, IdTable& siteIds, IdTable& labelIds,
                             GenericView& view) {
    LabelRecord record;
    parseLabel(reader, 0, record);
    // A damaged record builds nothing, so no half-made label reaches the tables.
    if (reader.hasFailed()) return nullptr;
    LabelContext context{physical, political, sites, labels, siteIds, labelIds, view};
    return buildLabel(record, context).release();
}

GenericView* OrvantisIO::readGenericView(OverlayViewManager& manager, PhysicalData const& physical,
                                         PoliticalData const& political, CustomSites& sites, OrvantisReader& reader) {
    // Cleared first, so a refusal from earlier reading does not count against this view.
    reader.clearRefusal();
    GenericViewRecord record;
    parseGenericView(reader, version, record);
    if (reader.hasFailed()) {
        logError("ERROR: Damaged custom view record, nothing loaded");
        return nullptr;
    }

    auto view = std::make_unique<GenericView>();
    view->year = record.year;
    view->viewName = new std::string(record.name);
    view->registerHolderTerritory = record.registerHolderTerritory;
    view->isCustom = record.isCustom;
    view->customZoomLevel = record.zoom;
    if (record.area) view->customViewArea = new UnitRectangle(*record.area);
    // The name is settled before any bookmark refers to the view, so a refused
    // view leaves nothing behind.
    GenericView* target = view.get();
    // When the manager already holds a view under this name, it returns that view. The new view is
    // then destroyed with its unique_ptr, and the existing view is returned.
    if (GenericView* existing = manager.addCustomView(record.name, target)) return existing;
    view.release();  // the manager owns it now

    IdTable siteIds;
    // Added-site notifications are held back during the bulk add and sent once at the end. The
    // previous setting is restored rather than forced on.
    bool notifying = sites.notifyAdded;
    sites.notifyAdded = false;
    for (SiteRecord const& site : record.sites) {
        // A bookmark the store does not add gets no entry, so labels that refer to it are dropped
        // in makeLabel.
        if (Site* added = addSite(site, target->viewName, sites, version)) siteIds[site.id] = added->id;
    }
    sites.notifyAdded = notifying;

    LabelTable labels;
    IdTable labelIds;
    LabelContext context{physical, political, sites, labels, siteIds, labelIds, *target};
    for (LabelRecord const& label : record.labels) {
        // Labels whose object is missing are skipped; the rest keep their file order.
        if (std::unique_ptr<Label> built = buildLabel(label, context)) target->labels.push_back(built.release());
    }

    std::vector<LabelizedView*> labelized;
    for (LabelizedViewRecord const& stored : record.views) {
        // Each labelized view refers to the target's label list, which is complete by this point.
        auto labelizedView = std::make_unique<LabelizedView>(*target, target->labels);
        labelizedView->setViewArea(stored.area);
        labelizedView->setZoomUpp(stored.zoomUpp);
        for (int layer = 0; layer < LABELS_LAYER_COUNT; ++layer) {
            labelizedView->setLabelizedObject(static_cast<LabelsLayer>(layer), stored.layers[layer]);
        }
        labelizedView->setFontSizeMode(stored.mode);
        labelizedView->setSitesLabelsVersion(stored.sitesLabelsVersion);
        labelizedView->setLabelized(stored.labelized);
        labelizedView->setLabelizing(stored.labelizing);
        for (auto const& entry : stored.names) {
            std::string key = entry.first;
            auto renamed = labelIds.find(key);
            // A key stored for a custom label is replaced, before lookup, by the id that label got
            // in this run.
            if (renamed != labelIds.end()) key = renamed->second;
            auto label = labels.find(key);
            // A name whose label was not rebuilt is logged and skipped; the view's other names
            // still load.
            if (label == labels.end()) {
                logError("ERROR: BIG PROBLEM WHILE READING CUSTOM VIEW: NO LABEL FOR ID=" + key);
                continue;
            }
            labelizedView->putDisplayedName(key, makeDisplayedName(entry.second, *label->second));
        }
        labelized.push_back(labelizedView.release());
    }
    // Registration waits until every labelized view is built. Each one gets its id from the
    // manager and is filed under that id.
    for (LabelizedView* labelizedView : labelized) {
        int id = manager.registerAlreadyLabelizedView(*target, labelizedView);
        target->views[id] = labelizedView;
    }
    sites.notify(&CustomSites::CUSTOM_SITE_ADDED);
    // Null is returned both after a successful load and after a damaged record; only a clash with
    // an existing name returns a view.
    return nullptr;
}
