/*
 * Fills a combo box with a "current view" entry followed by each custom view the manager lists.
 * Choosing an entry copies that source's zoom, pixel size, centre, dependencies mode, font size
 * mode and label layer visibility into the editor model. Each setting is written to the editor's
 * rendering context and then announced under its own aspect, so observers such as the label check
 * list refresh as each one lands. Until linkMapModels has run, importEntry returns at once.
 */
#include "dialogs/ImportSettingsComboBox.h"

#include <cmath>
#include <limits>
#include <string>

#include "render/MapModel.h"
#include "render/StyleTables.h"
#include "views/OverlayViewManager.h"

namespace {
// The UTF-8 name an entry stands for, owned by the entry.
class ViewNameData : public wxClientData {
public:
    // Keeps the name's original UTF-8 bytes, so the manager is later asked for exactly the name it
    // listed.
    explicit ViewNameData(std::string name) : name(std::move(name)) {}
    std::string name;
};
}  // namespace

ImportSettingsComboBox::ImportSettingsComboBox(wxWindow* parent, int id, wxPoint const& pos, wxSize const& size,
                                               long style)
    : wxComboBox(parent, id, wxEmptyString, pos, size, 0, nullptr, style) {
    Bind(wxEVT_COMBOBOX, &ImportSettingsComboBox::onImportSettings, this);
}

void ImportSettingsComboBox::linkMapModels(MapModel& editor, OverlayViewManager const& manager,
                                           MapModel const& main) {
    editorModel = &editor;
    viewManager = &manager;
    mainModel = &main;
    // Clear drops earlier entries and the client data the box owns, so linking again does not
    // duplicate the list.
    Clear();
    Append(wxGetTranslation("current view"));
    for (std::string const& name : manager.getExistingViews()) {
        // The box owns each ViewNameData. Entry 0 carries none; importEntry tells it apart by its
        // index alone.
        Append(wxString::FromUTF8(name.c_str()), new ViewNameData(name));
    }
    SetSelection(0);
}

void ImportSettingsComboBox::onImportSettings(wxCommandEvent&) {
    importEntry(GetSelection());
}

void ImportSettingsComboBox::importEntry(int item) {
    // An index past the end does nothing, while -1 (no selection) falls through to the main view
    // below.
    if (!editorModel || !viewManager || !mainModel || item >= int(GetCount())) {
        return;
    }
    if (item <= 0) {
        importMainView();
        return;
    }
    // An entry without a ViewNameData fails the cast and imports nothing.
    ViewNameData* data = dynamic_cast<ViewNameData*>(GetClientObject(unsigned(item)));
    if (data) {
        importCustomView(data->name);
    }
}

void ImportSettingsComboBox::importMainView() {
    MapModel& e = *editorModel;
    MapModel const& m = *mainModel;
    RenderingContext const& mc = m.ctx;
    e.ctx.setZoomUpp(mc.upp, false);
    e.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    e.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    e.ctx.setDeviceSize(mc.deviceWidth, mc.deviceHeight);
    e.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    // Centres on the middle of the main view's rectangle: x 100 and width 40 give 120.
    e.ctx.center(UnitVector(mc.x + 0.5 * mc.width, mc.y + 0.5 * mc.height));
    e.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    // Each mode is copied and notified only when it differs, so an unchanged setting sends no
    // aspect.
    if (e.dependenciesMode != m.dependenciesMode) {
        e.dependenciesMode = m.dependenciesMode;
        e.notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    }
    if (e.fontSizeMode != m.fontSizeMode) {
        e.fontSizeMode = m.fontSizeMode;
        e.notify(&MapModel::MAP_STYLE_CHANGED);
    }
    for (int i = 0; i < LABELS_DISPLAY_LAYER_COUNT; ++i) {
        LabelsDisplayLayer layer = LabelsDisplayLayer(i);
        e.setLabelsDisplayLayerVisible(layer, m.isLabelsDisplayLayerVisible(layer));
    }
}

void ImportSettingsComboBox::importCustomView(std::string const& name) {
    MapModel& e = *editorModel;
    OverlayViewManager const& v = *viewManager;
    // Gone since the list was filled, or without a usable area or zoom: nothing.
    UnitRectangle const* found = v.getCustomViewArea(name);
    // The manager is asked again by name, because the view may have been removed since the list
    // was filled.
    double upp = v.getCustomViewZoomUpp(name);
    if (!found || !std::isfinite(upp) || upp <= 0.0) {
        return;
    }
    UnitRectangle area = *found;
    // Pixel size is area over units per pixel: an area 3000 wide at upp 2.5 gives 1200 pixels.
    double deviceWidth = area.width / upp, deviceHeight = area.height / upp;
    double const largest = std::numeric_limits<int>::max();
    // The negated test also rejects NaN. A size at or beyond int's largest value is refused
    // because the int conversion below would be undefined.
    if (!(std::fabs(deviceWidth) < largest) || !(std::fabs(deviceHeight) < largest)) {
        return;
    }
    e.ctx.setZoomUpp(upp, true);
    e.notify(&MapModel::MAP_VIEW_ZOOM_CHANGED);
    // Truncated toward zero, as the view's image size is.
    e.ctx.setDeviceSize(int(deviceWidth), int(deviceHeight));
    e.notify(&MapModel::MAP_VIEW_SIZE_CHANGED);
    e.ctx.center(UnitVector(area.x + 0.5 * area.width, area.y + 0.5 * area.height));
    e.notify(&MapModel::MAP_VIEW_POSITION_CHANGED);
    // flags is indexed by labelled object kind. LABELS_DLAYER_LABELS_LAYER maps each display layer
    // to its entry in it.
    bool const* flags = v.getCustomViewLabelizedObjects(name);
    if (!flags) {
        return;  // not labelled yet: no label settings to take
    }
    // Dependencies mode counts as on when any of these four dependency label kinds was labelled in
    // the view.
    bool dependencies = flags[LABELS_HCOUNTRIES] || flags[LABELS_HSCOUNTRIES] || flags[LABELS_NHSCOUNTRIES] ||
                        flags[LABELS_HIOCESES];
    if (dependencies != e.dependenciesMode) {
        e.dependenciesMode = dependencies;
        e.notify(&MapModel::MAP_DEPENDENCIES_MODE_CHANGED);
    }
    FontSizeMode fontSize = v.getCustomViewFontSizeMode(name);
    if (fontSize != e.fontSizeMode) {
        e.fontSizeMode = fontSize;
        e.notify(&MapModel::MAP_STYLE_CHANGED);
    }
    for (int i = 0; i < LABELS_DISPLAY_LAYER_COUNT; ++i) {
        e.setLabelsDisplayLayerVisible(LabelsDisplayLayer(i), flags[LABELS_DLAYER_LABELS_LAYER[i]]);
    }
}
