/*
 * Visits each kind of political territory, records its geometry as binary drawing commands in an
 * in-memory stream, and gives that stream to the reader to store with the territory.
 */
#include "render/TerritoryBinaryRenderingVisitor.h"

#include <sstream>

#include "data/DBReader.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/PeopleTerritory.h"
#include "data/ProvinceTerritory.h"
#include "render/BinaryGLGeometryDrawer.h"

TerritoryBinaryRenderingVisitor::TerritoryBinaryRenderingVisitor(DBReader* r, BinaryGLGeometryDrawer* d, bool fill,
                                                                 bool stroke)
    : reader(r), drawer(d), renderFill(fill), renderStroke(stroke) {}

void TerritoryBinaryRenderingVisitor::processTerritory(PoliticalTerritory const& territory) {
    // Territories without geometry produce no commands and are not passed to the reader.
    if (!territory.getGeometry()) {
        return;
    }
    std::stringstream commands(std::ios::in | std::ios::out | std::ios::binary);
    // The drawer writes into this local stream and is detached again before the stream goes out of
    // scope.
    drawer->setStream(&commands);
    if (renderFill) {
        drawer->glDrawFillPart(territory.getGeometry(), nullptr);
    }
    if (renderStroke) {
        drawer->glDrawStrokePart(territory.getGeometry(), nullptr, -1.0f, 0xFFFF);
    }
    drawer->setStream(nullptr);
    // The read position is rewound so the reader consumes the commands from the start.
    commands.seekg(0);
    reader->insertTerritoryGlCommands(territory, commands.rdbuf());
}

void TerritoryBinaryRenderingVisitor::visitProvinceTerritory(ProvinceTerritory const& territory) {
    processTerritory(territory);
}

void TerritoryBinaryRenderingVisitor::visitDioceseTerritory(DioceseTerritory const& territory) {
    processTerritory(territory);
}

void TerritoryBinaryRenderingVisitor::visitEntityTerritory(DefinedEntityTerritory const& territory) {
    processTerritory(territory);
    // Entities also store the commands of three related territories; each getter's result is
    // dereferenced, so it must not be null.
    processTerritory(*territory.getHoldedTerritory());
    processTerritory(*territory.getNonHoldedSovereignEntityTerritory());
    processTerritory(*territory.getHoldedSovereignEntityTerritory());
}

void TerritoryBinaryRenderingVisitor::visitPeopleTerritory(PeopleTerritory const& territory) {
    processTerritory(territory);
}
