#pragma once

// A label: one name drawn over the map (a territory, a city, a sea part, a
// bookmark or a free text of a custom view). It knows its text, face, colour,
// point size at a zoom, its label layer and the geometry the placement engine
// places it against. Positions live in the displayed names of a labelled view,
// except for a label placed by hand, which owns its custom displayed name.
//
// Threads: labels are created, changed and deleted on the GUI thread. The
// labelling worker only reads the id, the layer, mustBeLabelized, the feature
// distance and the geometry; it never calls getSize, which measures text with
// the font manager of the current OpenGL context.

#include <iosfwd>
#include <string>
#include <utility>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "data/Constants.h"
#include "views/OverlayObject.h"

namespace geos { namespace geom { class Geometry; } }

class DisplayedName;
class OrvantisWriter;
class PoliticalObject;

class Label : public OverlayObject {
public:
    Label(std::string const& id, FtFontType font, OrvantisRGBColor color, LabelsLayer layer);
    // Deletes the custom displayed name and the replacement label (so a chain
    // of replacements goes with its head).
    ~Label() override;
    Label(Label const&) = delete;
    Label& operator=(Label const&) = delete;

    // The text measured at getFontSize(upp), all lines included. GUI thread,
    // with an OpenGL context current.
    std::pair<double, double> getSize(double upp) const override;
    bool mayBeCovered() const override { return false; }

    virtual int getFontSize(double upp) const = 0;
    // Borrowed from the data model or the bookmarks; null for a custom label.
    virtual geos::geom::Geometry const* getLabelizedGeometry() const = 0;
    // The same text at every zoom.
    virtual std::string const& getText(double upp) const = 0;
    virtual std::string const& getLongText() const = 0;
    virtual std::string getLabelTypeDescription() const = 0;
    // Pixels between the feature and its label; -1 (none) or 0 when none.
    virtual int getFeatureDistance(double upp, FontSizeMode mode) const = 0;
    // The map layer whose switch decides whether the label is drawn; -1 for none.
    virtual OrvantisLayer labelizedLayer() const = 0;
    virtual PoliticalObject const* getLabelizedObject() const = 0;
    virtual void setFont(FtFontType const& newFont) { font = newFont; }
    virtual void setColor(OrvantisRGBColor const& newColor) { color = newColor; }
    // 't' territory, 'c' city, 'l' sea, 's' bookmark, 'm' custom.
    virtual char getClassCharIdentifier() const = 0;
    // The class tail of the label's view-file record, binary layout.
    virtual void writeCustom(std::ostream& out) const = 0;
    // The class tail of the label's view-file record.
    virtual void writeCustom(OrvantisWriter& writer) const = 0;
    virtual int getNumVariants() const { return 0; }
    // Only for 0 <= i < getNumVariants().
    virtual std::string const& getVariantText(int i) const;
    virtual bool mustBeLabelized() const { return customDisplayedName == nullptr; }
    virtual FtFontType getFont() const { return font; }
    virtual OrvantisRGBColor const& getColor() const { return color; }
    virtual LabelsLayer getLayer() const { return layer; }
    virtual DisplayedName* getCustomDisplayedName() { return customDisplayedName; }
    virtual DisplayedName const* getCustomDisplayedName() const { return customDisplayedName; }
    // Keeps a copy of d (replacing an earlier one) and returns it; from then on
    // the placement engine leaves the label alone.
    virtual DisplayedName* setCustomDisplayedName(DisplayedName const& d);

    char const* getId() const { return id; }
    Label* getReplacementLabel() const { return replacementLabel; }
    // Takes ownership of replacement, deleting the previous one.
    void setReplacementLabel(Label* replacement);

protected:
    char* id;  // owned
    FtFontType font;
    OrvantisRGBColor color;
    LabelsLayer layer;
    DisplayedName* customDisplayedName;  // owned, may be null
    Label* replacementLabel;             // owned, may be null
};
