#pragma once

#include "render/YearIndependentGlRenderingVisitor.h"

class MapModel;

// Adds the cities to the territory drawing: a city is one point vertex, sized
// by its importance and the zoom.
class GlRenderingVisitor : public YearIndependentGlRenderingVisitor {
public:
    GlRenderingVisitor(GeometryDrawer* drawer, std::map<int, OrvantisRGBColor>* entityColours,
                       std::vector<FuzzyBorder*> const* fuzzyBorders, bool renderFill, bool renderStroke,
                       bool ownTerritories, bool useLayerStyle, MapModel const* model);

    // Emits the city's vertex; the caller has opened a point primitive.
    void visitYearCity(YearCity const& city) override;
    // One city as a point of its own, in its colour and factor times its size.
    virtual void drawYearCity(YearCity const& city, OrvantisRGBColor const* colour, float factor);
    virtual void drawYearCityVertex(YearCity const& city);

    MapModel const* model;
};
