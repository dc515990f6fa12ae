#pragma once

#include <memory>
#include <vector>

#include <geos/geom/LineString.h>
#include <geos/geom/MultiPolygon.h>
#include <geos/geom/Polygon.h>

#include "tools/atlasgen/AtlasSettings.h"
#include "tools/atlasgen/GeometryOps.h"
#include "tools/atlasgen/HeightField.h"
#include "tools/atlasgen/Random.h"

// Physical geography of the continent, all from one height field: land, seas and
// their labelled parts, mountain isolines and rivers.
class Geography {
public:
    struct SeaPart {
        char letter;
        bool inland;
        std::unique_ptr<geos::geom::MultiPolygon> area;
    };

    struct River {
        int size;  // 1 small, 2 big
        int year;  // -1: every century
        GeometryPtr line;
    };

    struct Isoline {
        int height;
        GeometryPtr area;  // one polygon
    };

    static const int ISOLINE_HEIGHTS[5];

    Geography(AtlasSettings const& settings, Random const& random);

    HeightField const& heights() const { return field; }
    geos::geom::MultiPolygon const& land() const { return *landArea; }
    // The sea areas (ocean and inland seas), one polygon each.
    std::vector<GeometryPtr> const& seas() const { return seaAreas; }
    std::vector<SeaPart> const& seaParts() const { return parts; }
    std::vector<Isoline> const& isolines() const { return mountains; }
    std::vector<River> const& rivers() const { return riverLines; }
    // The coastline: every ring of the land.
    GeometryPtr coastline() const;

private:
    void buildSeas();
    void buildSeaParts(Random& random);
    void buildMountains();
    void buildRivers(Random& random);
    GeometryPtr traceRiver(int i, int j, std::vector<char>& used, bool mark) const;

    AtlasSettings const& settings;
    HeightField field;
    std::unique_ptr<geos::geom::MultiPolygon> landArea;
    std::vector<GeometryPtr> seaAreas;
    std::vector<SeaPart> parts;
    std::vector<Isoline> mountains;
    std::vector<River> riverLines;
};
