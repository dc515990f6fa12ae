#pragma once

// The complete label set of one map: the automatic view of one century slice
// (no name) or a custom view (a name, an area and a zoom). It builds the labels
// of the slice's territories, cities, sea parts and bookmarks once, keeps the
// bookmark labels in step with the bookmark store, carries the user's custom
// labels and moved positions, and keeps the labelled views made from it.
//
// A custom view's identity is the address of its name string: it is never
// replaced, only reassigned. The view owns its labels (both lists), its name
// and its area; it does not own the labelled views in `views` (the view manager
// deletes them through deleteLabelizedView).
//
// Threads: every operation runs on the GUI thread; the view manager holds its
// lock around the registry and the label edits. Labels are deleted only with
// the view, so labelled views that refer to them stay valid. Problems are
// written as one diagnostic line and processing goes on.

#include <map>
#include <string>
#include <vector>

#include "core/OrvantisLayer.h"
#include "core/OrvantisRGBColor.h"
#include "core/UnitRectangle.h"
#include "core/UnitVector.h"
#include "data/PoliticalDataVisitor.h"
#include "data/Constants.h"

class CityLabel;
class CustomLabel;
class HoldedSovereignEntityTerritory;
class HolderEntityTerritory;
class Label;
class LabelizedView;
class MapModel;
class NonHoldedSovereignEntityTerritory;
class PhysicalData;
class PoliticalData;
class PoliticalTerritory;
class Site;

class GenericView : public PoliticalDataVisitor {
public:
    // An empty view for the view-file reader, which fills every field.
    GenericView();
    // All labels of the slice of year. sites: the active bookmarks of that
    // slice (all views). name: copied; area: copied when given. The slice's
    // labelling geometries must be loaded.
    GenericView(PhysicalData const& physical, PoliticalData const& political, std::vector<Site*> const& sites,
                int year, std::string* name, UnitRectangle const* area, double zoomUpp);
    ~GenericView() override;
    GenericView(GenericView const&) = delete;
    GenericView& operator=(GenericView const&) = delete;

    // Construction only; visitEntity and visitCity do nothing.
    void visitProvinceTerritory(ProvinceTerritory const& territory) override;
    void visitDioceseTerritory(DioceseTerritory const& territory) override;
    void visitEntityTerritory(DefinedEntityTerritory const& territory) override;
    void visitPeopleTerritory(PeopleTerritory const& territory) override;
    void visitSupranationalTerritory(SupranationalTerritory const& territory) override;
    void visitYearCity(YearCity const& city) override;
    void visitEntity(PoliticalEntity const& entity) override;
    void visitCity(City const& city) override;

    // The standard labels (owned by the caller).
    virtual Label* createTerritoryLabel(ProvinceTerritory const& territory) const;
    virtual Label* createTerritoryLabel(DioceseTerritory const& territory) const;
    virtual Label* createTerritoryLabel(DefinedEntityTerritory const& territory) const;
    virtual Label* createTerritoryLabel(HolderEntityTerritory const& territory) const;
    virtual Label* createTerritoryLabel(HoldedSovereignEntityTerritory const& territory) const;
    virtual Label* createTerritoryLabel(NonHoldedSovereignEntityTerritory const& territory) const;
    virtual Label* createTerritoryLabel(PeopleTerritory const& territory) const;
    virtual Label* createTerritoryLabel(SupranationalTerritory const& territory) const;
    virtual Label* createCityLabel(YearCity const& city) const;
    virtual CustomLabel* createCustomLabel(Label const* source, std::string text, FtFontType font,
                                           OrvantisRGBColor color, int fontSize) const;
    // The province's label stands in for the label of territory.
    virtual void addReplacementLabel(ProvinceTerritory const& province, PoliticalTerritory const& territory);

    // Id of the labelled view to show for the model now, or -1.
    virtual int getBestLabelizedView(MapModel const& model) const;
    // Id of a labelled view that serves the model exactly, or -1.
    virtual int getOptimalExistingView(MapModel const& model) const;
    // A labelled view of this view's labels for the model, filed under id (GUI
    // thread, main OpenGL context current: it measures every name).
    virtual LabelizedView* createLabelizedView(MapModel const& model, int id);
    virtual LabelizedView* getLabelizedView(int id);
    virtual bool deleteLabelizedView(int id);
    // Removes one displayed position; a bad index writes an error and changes nothing.
    virtual void removeDisplayedName(LabelizedView& view, LabelCustomPositionDescriptor d);
    // Moves one position of a label placed by hand; others are left alone.
    virtual void moveCustomDisplayedNameLocations(LabelizedView& view, LabelCustomPositionDescriptor d,
                                                  UnitVector delta) const;
    // A custom label placed by hand at position in view; returns it.
    virtual Label* addCustomLabel(Label const* source, LabelizedView& view, UnitVector const& position,
                                  std::string const& text, FtFontType font, OrvantisRGBColor color, int fontSize);

    // The first label of `labels` with that id, or null.
    Label* getObjectLabel(std::string const& id) const;
    void modifyCustomLabel(LabelCustomPositionDescriptor const& d, std::string const& text, FtFontType font,
                           OrvantisRGBColor color, int fontSize);
    // False for an automatic view; the name string keeps its address.
    bool rename(std::string const& name);
    // Brings the bookmark labels in step with sites (the slice's active
    // bookmarks, all views); changed forces a new sites-labels version.
    void updateSitesLabels(std::vector<Site*> const& sites, bool changed);

    // The bookmark label of site (label layer custom_sites).
    Label* createSiteLabel(Site const& site) const;

    int year;
    std::string* viewName;  // owned, null for an automatic view
    bool registerHolderTerritory;
    std::vector<Label*> labels;             // owned
    // Owned: bookmark labels (and the custom labels made from them) whose
    // bookmark left the view, kept alive for the labelled views.
    std::vector<Label*> removedSiteLabels;
    std::map<Site*, Label*> sitesLabels;
    int sitesLabelsVersion;
    std::map<int, LabelizedView*> views;  // not owned
    bool isCustom;
    double customZoomLevel;
    UnitRectangle* customViewArea;  // owned, null for an automatic view

private:
    // The label of the chain (an entry of `labels` and its replacements) that d names, or null.
    Label* findChainLabel(Label const* label) const;
    void addLabel(Label* label);
    // Whether the territory has a default name to show; a warning line when not.
    bool isNamed(PoliticalTerritory const& territory) const;
    // The bookmark label of a site that left this view, with the custom labels
    // made from it, leaves `labels` and every labelled view shows none of them.
    void retireSiteLabel(Label* label);
};
