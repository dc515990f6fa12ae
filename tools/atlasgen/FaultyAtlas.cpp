/*
 * Writes the fault rows of the faulty atlas directly into the database, using prepared
 * SqlStatements and plain exec calls. Name text ids for language 2 come from the shared NameTable.
 * It must run after the schema exists, and it reuses the fixed entity, year and id values declared
 * in the header.
 */
#include "tools/atlasgen/FaultyAtlas.h"

#include <geos/geom/MultiPoint.h>
#include <geos/geom/MultiPolygon.h>

#include "tools/atlasgen/AtlasDatabase.h"
#include "tools/atlasgen/GeometryOps.h"
#include "tools/atlasgen/NameTable.h"
#include "data/SqlStatement.h"

void FaultyAtlas::plant(AtlasDatabase& db, NameTable& texts) {
    // A 50 km square whose centre, x -1,975,000 y 2,225,000, is where the city point below is
    // placed.
    GeometryPtr square = GeometryOps::rectangle(-2000000.0, 2200000.0, -1950000.0, 2250000.0);
    std::unique_ptr<geos::geom::MultiPolygon> area = GeometryOps::areas(square.get());

    SqlStatement territory(db.handle(),
        "INSERT INTO political_territory (id, year, political_level, owner_entity_id, num, claimed_entity_id,"
        " parent_territory_num, holder_parent_territory_num, supra_territory_id, geometry_geo, geometry_labeling)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL, GeomFromWKB(?, 3395), GeomFromWKB(?, 3395))");
    struct Row {
        int id, level, num, claimed, parent, holderParent;
        bool geometry;
    };
    // Fields are id, political_level, num, claimed, parent, holderParent and whether the square is
    // stored. A -1 in the three reference fields goes through bindOptional.
    const Row rows[] = {
        {900004, 1, -2, -1, -1, -1, false}, {900005, 1, -1, -1, -1, -1, true}, {900006, 1, -3, -1, -1, -1, false},
        {900007, 1, -4, -1, -1, -1, false}, {900008, 1, -5, -1, -1, -1, false}, {900009, 3, 0, -1, -1, -1, true},
        {900003, 2, 0, -1, 0, -1, false},  {900001, 2, 1, -1, 0, 0, true},    {900002, 2, 2, -1, 7, -1, true},
    };
    for (Row const& r : rows) {
        territory.bind(1, r.id).bind(2, YEAR).bind(3, r.level).bind(4, ENTITY).bind(5, r.num);
        territory.bindOptional(6, r.claimed).bindOptional(7, r.parent).bindOptional(8, r.holderParent);
        // Rows without geometry bind a null geometry pointer to both geometry_geo and
        // geometry_labeling.
        territory.bind(9, r.geometry ? area.get() : nullptr).bind(10, r.geometry ? area.get() : nullptr).run();
    }

    SqlStatement name(db.handle(),
        "INSERT INTO political_name_id (year, entity_id, political_level, territory_num, language, name_text_id,"
        " complete_name_text_id) VALUES (?, ?, ?, ?, 2, ?, NULL)");
    // Only this first name is sound (entity 9000, level 1, num -2); the next two point at an
    // entity and a province that do not exist.
    name.bind(1, YEAR).bind(2, ENTITY).bind(3, 1).bind(4, -2).bind(5, texts.id("Fehlerland", 2)).run();
    name.bind(1, YEAR).bind(2, UNKNOWN_ENTITY).bind(3, 1).bind(4, -2).bind(5, texts.id("Nirgendreich", 2)).run();
    name.bind(1, YEAR).bind(2, ENTITY).bind(3, 2).bind(4, 42).bind(5, texts.id("Phantomgau", 2)).run();

    // Border, fuzzy border and mountain rows carry NULL geometry.
    db.exec("INSERT INTO political_border (id, entity_id, year, political_level, type, geometry_geo)"
            " VALUES (900001, 9000, 1000, 1, 2, NULL)");
    db.exec("INSERT INTO fuzzy_border (id, year, political_level, geometry_geo) VALUES (900001, 1000, 1, NULL)");
    db.exec("INSERT INTO mountain (id, height, geometry_geo) VALUES (900001, 500, NULL)");

    SqlStatement city(db.handle(), "INSERT INTO city (id, name, location_geo) VALUES (?, ?, GeomFromWKB(?, 3395))");
    std::unique_ptr<geos::geom::MultiPoint> point =
        GeometryOps::factory().createMultiPoint(std::vector<geos::geom::Coordinate>{geos::geom::Coordinate(-1975000.0, 2225000.0)});
    city.bind(1, 900001).bind(2, std::string("Wüstung")).bind(3, point.get()).run();
    db.exec("INSERT INTO year_city (city_id, year, importance) VALUES (900001, 1000, 0)");
    SqlStatement cityName(db.handle(), "INSERT INTO city_name_id (city_id, year, language_id, name_text_id) VALUES (?, ?, 2, ?)");
    cityName.bind(1, 900001).bind(2, YEAR).bind(3, texts.id("Wüstung", 2)).run();
    // City 900002 has no city row, so this name row dangles.
    cityName.bind(1, 900002).bind(2, YEAR).bind(3, texts.id("Geisterstadt", 2)).run();
}
