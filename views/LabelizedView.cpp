/*
 * Holds one snapshot of a generic view's labels for a given area, zoom, font size mode and set of
 * enabled label layers, as one displayed name per label id. The labelling worker registers the
 * engine layers and the names that still need placing, then stores the placed anchor corners back
 * through setLabelsPositions. computeMatching scores how well this snapshot can stand in for
 * another map model, render draws the stored positions, and the two hit tests find a position
 * under a point. useDisplayedNameLocations turns an automatic position into a hand-placed custom
 * label through the generic view. The displayedNames map, keyed by label id, is owned here and
 * shared by all of these steps.
 */
#include "views/LabelizedView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <GL/gl.h>

#include "core/Diagnostics.h"
#include "pal/label.h"
#include "pal/layer.h"
#include "pal/pal.h"
#include "render/GlFontsManager.h"
#include "render/GlUtils.h"
#include "render/MapModel.h"
#include "render/RenderingContext.h"
#include "render/StyleTables.h"
#include "views/DisplayedName.h"
#include "views/GenericView.h"
#include "views/Label.h"
#include "views/LabelsLayerTables.h"

namespace {

// Metres per inch, used to turn units per pixel at a dpi into the engine's scale.
const double METRES_PER_INCH = 0.0254;

// Guards every index into the per-layer tables and labelizedObjects.
bool isLabelsLayer(int layer) {
    return layer >= 0 && layer < LABELS_LAYER_COUNT;
}

// A scale bound of the engine: none (-1) unless positive.
double scaleBound(int dpi, double upp) {
    // Example: dpi 96 and upp 100 give about 377952.8. A zero or negative result, such as when upp
    // is 0, becomes -1 (no bound).
    float bound = float(dpi * upp / METRES_PER_INCH);
    return bound > 0 ? double(bound) : -1.0;
}

// With edges included the box is closed: a point exactly on p.x counts as inside. Without them it
// is open and that point misses.
bool inBox(double x, double y, UnitVector const& p, double w, double h, bool edgesIncluded) {
    if (edgesIncluded) {
        return p.x <= x && x <= p.x + w && p.y <= y && y <= p.y + h;
    }
    return x > p.x && y > p.y && x < p.x + w && y < p.y + h;
}

}  // namespace

// labelizedObjects must be filled before the names are created, because createAndAddDisplayedName
// consults it to pick each label or one of its replacements.
LabelizedView::LabelizedView(GenericView& generic, MapModel const& model, std::vector<Label*> const& viewLabels)
    : view(generic), labels(viewLabels),
      viewArea(model.ctx.x, model.ctx.y, model.ctx.width, model.ctx.height), zoomUpp(model.ctx.upp),
      fontSizeMode(model.fontSizeMode), sitesLabelsVersion(generic.sitesLabelsVersion), labelized(false),
      labelizing(false) {
    for (int layer = 0; layer < LABELS_LAYER_COUNT; ++layer) {
        labelizedObjects[layer] = isLabelsLayerWanted(model, layer);
    }
    for (Label const* label : labels) {
        createAndAddDisplayedName(zoomUpp, fontSizeMode, label);
    }
}

// Every layer starts off and no displayed names are made, on a unit area at zoom 1. Layers are
// switched on with setLabelizedObject and names added afterwards.
LabelizedView::LabelizedView(GenericView& generic, std::vector<Label*> const& viewLabels)
    : view(generic), labels(viewLabels), viewArea(0, 0, 1, 1), zoomUpp(1.0), fontSizeMode(FONT_SIZE_SMALL),
      sitesLabelsVersion(generic.sitesLabelsVersion), labelized(false), labelizing(false) {
    std::fill(labelizedObjects, labelizedObjects + LABELS_LAYER_COUNT, false);
}

// The view owns its displayed names; the labels they point to belong to the generic view.
LabelizedView::~LabelizedView() {
    for (auto& entry : displayedNames) {
        delete entry.second;
    }
}

// Out-of-range layers are ignored rather than written outside the array.
void LabelizedView::setLabelizedObject(LabelsLayer layer, bool value) {
    if (isLabelsLayer(layer)) {
        labelizedObjects[layer] = value;
    }
}

// operator[] makes a null slot for a new key, and deleting null does nothing. Putting the same
// pointer back keeps it alive.
void LabelizedView::putDisplayedName(std::string const& key, DisplayedName* name) {
    DisplayedName*& slot = displayedNames[key];
    if (slot != name) {
        delete slot;
    }
    slot = name;
}

double LabelizedView::getScale(int dpi) const {
    return dpi * zoomUpp / METRES_PER_INCH;
}

// The replacement chain is followed until a label sits on an in-range, enabled layer. For example,
// a territory label on a disabled layer hands over to its province replacement if that layer is
// on. A hand-placed label's own name is copied, so this view's copy can change independently.
DisplayedName* LabelizedView::createAndAddDisplayedName(double upp, FontSizeMode mode, Label const* label) {
    while (label && !(isLabelsLayer(label->getLayer()) && labelizedObjects[label->getLayer()])) {
        label = label->getReplacementLabel();
    }
    if (!label) {
        return nullptr;
    }
    DisplayedName* name = label->getCustomDisplayedName() ? new DisplayedName(*label->getCustomDisplayedName())
                                                          : new DisplayedName(upp, mode, *label);
    // A duplicate id is reported with both label addresses, and the older name is deleted and
    // replaced.
    auto found = displayedNames.find(label->getId());
    if (found != displayedNames.end()) {
        DiagnosticLine(DiagnosticLevel::Error) << "Err: Add a display name for an already existing label: "
                                               << label->getId();
        DiagnosticLine(DiagnosticLevel::Error) << "\t" << static_cast<void const*>(label) << " "
                                               << static_cast<void const*>(found->second->label);
        delete found->second;
        found->second = name;
    } else {
        displayedNames[label->getId()] = name;
    }
    return name;
}

// Returns null, adding nothing, when no label of the chain is on an enabled layer.
DisplayedName* LabelizedView::addDisplayedName(Label const& label, UnitVector const& position) {
    DisplayedName* name = createAndAddDisplayedName(zoomUpp, fontSizeMode, &label);
    if (name) {
        name->labelizedPositions.push_back(position);
    }
    return name;
}

DisplayedName* LabelizedView::getDisplayedName(char const* id) {
    // A std::string cannot be built from a null pointer, so null is answered before the lookup.
    if (!id) {
        return nullptr;
    }
    auto found = displayedNames.find(id);
    return found == displayedNames.end() ? nullptr : found->second;
}

// Any existing layer of the same name is removed first, so registering twice on one engine does
// not stack layers.
void LabelizedView::registerPalLayers(pal::Pal* pal) {
    int dpi = pal->getDpi();
    for (int l = 0; l < LABELS_LAYER_COUNT; ++l) {
        char const* name = LABELS_LAYER_NAMES[l];
        if (pal::Layer* old = pal->getLayer(name)) {
            pal->removeLayer(old);
        }
        pal::Layer* layer = pal->addLayer(name, scaleBound(dpi, LABELS_LAYER_MIN_UPP[l]),
                                          scaleBound(dpi, LABELS_LAYER_MAX_UPP[l]), pal::ARRANGE_HORIZONTAL,
                                          pal::PIXEL, LABELS_LAYER_PRIORITY[l], false, true, true);
        layer->setPolygonCandidatesGridLabelRatio(double(LABELS_LAYER_POLYGON_LABEL_RATIO[l]));
        layer->setPolygonCandidatesGridBoxRatio(double(LABELS_LAYER_POLYGON_BOX_RATIO[l]));
        layer->setBoxLabelMinAreaRatio(double(LABELS_LAYER_POLYGON_MIN_AREA_RATIO[l]));
        if (LABELS_LAYER_USE_UNIQUE_LABEL[l]) {
            layer->setUniqueLabelFactor(1.0);
        }
    }
}

// registerPalLayers must run first: a label whose layer name has no engine layer is skipped.
// Hand-placed labels are left out, so the engine never moves them.
void LabelizedView::registerPalNames(pal::Pal* pal) {
    for (auto const& entry : displayedNames) {
        DisplayedName* name = entry.second;
        Label const* label = name->label;
        if (!label->mustBeLabelized()) {
            continue;
        }
        char const* layerName = GET_LABELS_LAYER_NAME(label->getLayer());
        pal::Layer* layer = layerName ? pal->getLayer(layerName) : nullptr;
        if (!layer) {
            continue;
        }
        // The displayed name is passed as the feature's user data, with its pixel width and
        // height.
        layer->registerFeature(label->getId(), name, name->dimension.first, name->dimension.second);
        int distance = label->getFeatureDistance(zoomUpp, fontSizeMode);
        // Only positive distances are set, so -1 and 0 both leave the engine's default.
        if (distance > 0) {
            layer->setFeatureDistlabel(label->getId(), distance);
        }
    }
}

void LabelizedView::setLabelsPositions(std::list<pal::Label*>* placed) {
    // A null result, as after a failed placement, leaves every name without positions.
    if (!placed) {
        return;
    }
    for (pal::Label* result : *placed) {
        DisplayedName* name = getDisplayedName(result->getFeatureId());
        if (name) {
            // Only corner 0 of each placed box is kept as the name's anchor.
            name->labelizedPositions.push_back(UnitVector(result->getX(0), result->getY(0)));
        } else {
            DiagnosticLine(DiagnosticLevel::Error)
                << "ERROR: cannot find DisplayedName for Pal::Label id = "
                << static_cast<void const*>(result->getFeatureId()) << " *** "
                << (result->getFeatureId() ? result->getFeatureId() : "");
        }
        // Each engine label and the list itself are deleted here, so the caller gives up the
        // result.
        delete result;
    }
    delete placed;
}

// Returns (score, exact score), with the second -1 unless the match is exact, or (-1, -1) when
// rejected. Example: 10 layers wanted with 1 missing and none extra, no version gap, upps 120 and
// 100 (ratio 1.2) and 65% cover give r = 0.75, c = 0.5^1.5 ≈ 0.354 and a score of about 0.5625 ×
// 0.354 × 0.81 ≈ 0.161, which is not exact.
std::pair<double, double> LabelizedView::computeMatching(MapModel const& model) const {
    const std::pair<double, double> rejected(-1.0, -1.0);
    if (model.fontSizeMode != fontSizeMode) {
        return rejected;
    }
    int wantedCount = 0;
    int missing = 0;
    int extra = 0;
    for (int l = 0; l < LABELS_LAYER_COUNT; ++l) {
        bool wanted = isLabelsLayerWanted(model, l);
        wantedCount += wanted;
        missing += wanted && !labelizedObjects[l];
        extra += !wanted && labelizedObjects[l];
    }
    double layersShare = wantedCount == 0 ? 1.0 : double(wantedCount - missing) / wantedCount;
    double extraShare = 1.0 - double(extra) / LABELS_LAYER_COUNT;
    // Too many layers missing or superfluous: the view cannot stand in.
    if (missing > 3 || 1.0 - layersShare > 0.3 || extra > 7) {
        return rejected;
    }
    int versionGap = view.sitesLabelsVersion - sitesLabelsVersion;
    // Freshness falls by 0.1 for each sites-labels version this snapshot is behind, reaching 0 at
    // ten.
    double freshness = std::max(0.0, 1.0 - versionGap / 10.0);
    double ratio = std::max(model.ctx.upp, zoomUpp) / std::min(model.ctx.upp, zoomUpp);
    if (ratio > 1.8) {
        return rejected;
    }
    UnitRectangle modelArea(model.ctx.x, model.ctx.y, model.ctx.width, model.ctx.height);
    std::unique_ptr<UnitRectangle> common(modelArea.intersection(viewArea));
    if (!common) {
        return rejected;
    }
    double cover = common->width * common->height / (modelArea.width * modelArea.height);
    if (cover < 0.3) {
        return rejected;
    }
    // r runs from 1 at equal zoom down to 0 at the 1.8 limit; c runs from 0 at 30% cover to 1 at
    // full cover.
    double r = (1.0 - ratio) / 0.8 + 1.0;
    double c = std::pow((cover - 0.3) / 0.7, 1.5);
    double matching = r * r * c * layersShare * layersShare * extraShare * freshness;
    bool exact = missing == 0 && extra == 0 && versionGap <= 0 && ratio <= 1.2 && cover >= 0.8;
    return std::make_pair(matching, exact ? matching : -1.0);
}

void LabelizedView::render(MapModel const& model) const {
    // Nothing is drawn, and no projection changes, when the labels display layer is hidden.
    if (!model.isDisplayLayerVisible(DISPLAY_LAYER_LABELS)) {
        return;
    }
    GlFontsManager* fonts = GlFontsManager::getFontManager();
    std::unique_ptr<RenderingContext> own;
    RenderingContext const* ctx = &model.ctx;
    if (view.isCustom) {
        // The names keep the custom view's own pixel scale and stretch with the map.
        own.reset(new RenderingContext(UnitRectangle(model.ctx.x, model.ctx.y, model.ctx.width, model.ctx.height),
                                       zoomUpp, RenderingContext::DEFAULT_MIN_UPP,
                                       UnitRectangle(RenderingContext::DEFAULT_BBOX_X, RenderingContext::DEFAULT_BBOX_Y,
                                                     RenderingContext::DEFAULT_BBOX_W,
                                                     RenderingContext::DEFAULT_BBOX_H)));
        ctx = own.get();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, ctx->deviceWidth, 0, ctx->deviceHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    } else {
        pixelProjection(model.ctx, true);
    }
    glEnableTexture();
    // One text state for all names: the font's own would change it for each.
    std::unique_ptr<GlFontsManager::TextState> textState;
    float lastColour[3] = {0.0f, 0.0f, 0.0f};
    for (auto const& entry : displayedNames) {
        Label const* label = entry.second->label;
        int layer = label->getLayer();
        int mapLayer = label->labelizedLayer();
        if (!isLabelsLayer(layer) || mapLayer < 0 || mapLayer >= ORVANTIS_LAYER_COUNT) {
            continue;
        }
        // A name is drawn only when its map layer is enabled and flagged, the labels layer's map
        // layer is displayable, and the mode and label-layer flag allow it.
        if (!model.isLayerEnabled(OrvantisLayer(mapLayer)) || !model.layerFlags[mapLayer] ||
            !model.isLayerDisplayable(OrvantisLayer(LABELS_LAYER_ORVANTIS_LAYER[layer])) ||
            !isLabelsLayerAllowedByMode(model, layer) || !model.labelLayerFlags[layer]) {
            continue;
        }
        // Hand-placed labels draw their own custom positions instead of this view's copy.
        DisplayedName const* name = label->mustBeLabelized() ? entry.second : label->getCustomDisplayedName();
        std::string const& text = label->getText(zoomUpp);
        OrvantisRGBColor const& colour = label->getColor();
        for (UnitVector const& p : name->labelizedPositions) {
            // Map to pixel: with p.x = 1050, ctx->x = 1000 and upp 10, px is 5.
            int px = int((p.x - ctx->x) / ctx->upp);
            int py = int((p.y - ctx->y) / ctx->upp);
            // The text state is made only once something is actually drawn, so an empty view
            // changes no GL state.
            if (!textState) {
                glLineWidth(0.5f);
                textState.reset(new GlFontsManager::TextState());
            }
            lastColour[0] = colour.red;
            lastColour[1] = colour.green;
            lastColour[2] = colour.blue;
            fonts->renderTextAt(label->getFont(), unsigned(std::max(0, name->fontSize)), text.c_str(), px, py,
                                lastColour);
        }
    }
    if (textState) {
        glColor3fv(lastColour);  // current whether or not the last name had a visible glyph
    }
    textState.reset();
    // Restores the model's unit projection for the drawing that follows.
    unitProjection(model.ctx);
}

// Boxes are open here. Pixel dimensions times the zoom give map units: 40 px at upp 10 is 400
// units wide. The first hit in id order wins.
LabelCustomPositionDescriptor LabelizedView::getDisplayedNameLocations(double x, double y) {
    for (auto const& entry : displayedNames) {
        Label const* label = entry.second->label;
        // A label placed by hand is shown, and hit, with its own name and size.
        DisplayedName const* name = label->mustBeLabelized() ? entry.second : label->getCustomDisplayedName();
        double w = zoomUpp * name->dimension.first;
        double h = zoomUpp * name->dimension.second;
        for (std::size_t i = 0; i < name->labelizedPositions.size(); ++i) {
            if (inBox(x, y, name->labelizedPositions[i], w, h, false)) {
                return LabelCustomPositionDescriptor(label, int(i));
            }
        }
    }
    return NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
}

// Boxes are closed here. A hit on a hand-placed label returns it unchanged. A hit on an automatic
// position removes that position and replaces it with a custom label of the same text, font,
// colour and base size at the same spot, and returns at once.
LabelCustomPositionDescriptor LabelizedView::useDisplayedNameLocations(double x, double y) {
    for (auto const& entry : displayedNames) {
        Label const* label = entry.second->label;
        DisplayedName const* name = label->getCustomDisplayedName() ? label->getCustomDisplayedName() : entry.second;
        double w = zoomUpp * name->dimension.first;
        double h = zoomUpp * name->dimension.second;
        for (std::size_t i = 0; i < name->labelizedPositions.size(); ++i) {
            if (!inBox(x, y, name->labelizedPositions[i], w, h, true)) {
                continue;
            }
            if (!label->mustBeLabelized()) {
                return LabelCustomPositionDescriptor(label, int(i));
            }
            // Copied first: the removal below erases the position it was read from.
            UnitVector position = name->labelizedPositions[i];
            int baseFontSize = name->baseFontSize;
            view.removeDisplayedName(*this, LabelCustomPositionDescriptor(label, int(i)));
            Label* custom = view.addCustomLabel(label, *this, position, label->getText(1.0), label->getFont(),
                                                label->getColor(), baseFontSize);
            return LabelCustomPositionDescriptor(custom, 0);
        }
    }
    return NULL_LABEL_CUSTOM_POSITION_DESCRIPTOR;
}
