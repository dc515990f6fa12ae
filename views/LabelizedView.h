#pragma once

// One labelling of a GenericView for one map configuration: area, zoom, font
// size mode and the label layers the map asks for. It holds a DisplayedName
// per label it may show (owned), keyed by label id in byte order.
//
// Threads: built on the GUI thread, where every name is measured (the main
// OpenGL context current); the labelling worker then only calls
// registerPalLayers, registerPalNames and stores positions, under the view
// manager's lock. It never measures, draws or touches the font manager.
// Nothing here locks by itself.

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/OrvantisLayer.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"
#include "data/Constants.h"

namespace pal {
class Label;
class Pal;
}

class DisplayedName;
class GenericView;
class Label;
class MapModel;

class LabelizedView {
public:
    // The labelling of view's labels for the model's current configuration,
    // not yet placed: GUI thread, main OpenGL context current.
    LabelizedView(GenericView& view, MapModel const& model, std::vector<Label*> const& labels);
    // An empty view for the view-file reader, which sets every field.
    LabelizedView(GenericView& view, std::vector<Label*> const& labels);
    virtual ~LabelizedView();
    LabelizedView(LabelizedView const&) = delete;
    LabelizedView& operator=(LabelizedView const&) = delete;

    // Draws the names whose layers the model's switches show; nothing while
    // the model's Labels layer is off. GUI thread.
    virtual void render(MapModel const& model) const;
    // A name for the label (or its first wanted replacement) with that one
    // position; null when no label of the chain is labelled here.
    virtual DisplayedName* addDisplayedName(Label const& label, UnitVector const& position);
    virtual DisplayedName* getDisplayedName(char const* id);
    // Hover: the first position whose box strictly contains the point.
    virtual LabelCustomPositionDescriptor getDisplayedNameLocations(double x, double y);
    // Grab: the first position whose box contains the point, edges included;
    // an automatically placed name becomes a custom label there.
    virtual LabelCustomPositionDescriptor useDisplayedNameLocations(double x, double y);
    virtual double getZoomUpp() const { return zoomUpp; }
    virtual FontSizeMode getFontSizeMode() const { return fontSizeMode; }
    virtual UnitRectangle const& getViewArea() const { return viewArea; }
    // The scale denominator handed to the engine.
    virtual double getScale(int dpi) const;
    virtual bool isLabelized() const { return labelized; }
    virtual void setLabelized(bool value) { labelized = value; }
    virtual bool isLabelizing() const { return labelizing; }
    virtual void setLabelizing(bool value) { labelizing = value; }

    // The 16 engine layers, then every name the engine places (worker thread).
    void registerPalLayers(pal::Pal* pal);
    void registerPalNames(pal::Pal* pal);
    // (matching score, exact score); (-1, -1) when the view cannot stand in.
    std::pair<double, double> computeMatching(MapModel const& model) const;
    DisplayedName* createAndAddDisplayedName(double upp, FontSizeMode mode, Label const* label);
    // Stores an engine result (anchor corner of each placed label) and deletes
    // the labels and the list.
    void setLabelsPositions(std::list<pal::Label*>* placed);

    // Fields set by the view-file reader.
    void setViewArea(UnitRectangle const& area) { viewArea = area; }
    void setZoomUpp(double upp) { zoomUpp = upp; }
    void setFontSizeMode(FontSizeMode mode) { fontSizeMode = mode; }
    int getSitesLabelsVersion() const { return sitesLabelsVersion; }
    void setSitesLabelsVersion(int version) { sitesLabelsVersion = version; }
    bool const* getLabelizedObjects() const { return labelizedObjects; }
    void setLabelizedObject(LabelsLayer layer, bool value);
    std::map<std::string, DisplayedName*> const& getDisplayedNames() const { return displayedNames; }
    // Files name under key (taking ownership), deleting one filed there before.
    void putDisplayedName(std::string const& key, DisplayedName* name);

    GenericView& view;
    std::vector<Label*> const& labels;

private:
    UnitRectangle viewArea;
    double zoomUpp;
    bool labelizedObjects[LABELS_LAYER_COUNT];
    FontSizeMode fontSizeMode;
    int sitesLabelsVersion;
    std::map<std::string, DisplayedName*> displayedNames;  // owned
    bool labelized;
    bool labelizing;
};
