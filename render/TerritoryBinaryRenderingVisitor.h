#pragma once

#include "data/PoliticalDataVisitor.h"

class BinaryGLGeometryDrawer;
class DBReader;
class PoliticalTerritory;

// Records each visited territory's fill (and optionally outline) as a glOp
// stream without colour and stores it as the territory's drawing commands.
class TerritoryBinaryRenderingVisitor : public PoliticalDataVisitor {
public:
    TerritoryBinaryRenderingVisitor(DBReader* reader, BinaryGLGeometryDrawer* drawer, bool renderFill,
                                    bool renderStroke);

    void visitProvinceTerritory(ProvinceTerritory const& territory) override;
    void visitDioceseTerritory(DioceseTerritory const& territory) override;
    // The entity territory, then its held, non-held sovereign and held sovereign parts.
    void visitEntityTerritory(DefinedEntityTerritory const& territory) override;
    void visitPeopleTerritory(PeopleTerritory const& territory) override;
    void visitSupranationalTerritory(SupranationalTerritory const&) override {}
    void visitYearCity(YearCity const&) override {}
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    virtual void setRenderFill(bool on) { renderFill = on; }
    virtual void setRenderStroke(bool on) { renderStroke = on; }

    void processTerritory(PoliticalTerritory const& territory);

    DBReader* reader;
    BinaryGLGeometryDrawer* drawer;
    bool renderFill;
    bool renderStroke;
};
