/*
 * Builds the small sample atlas that the store tests read: the constructor runs every SQL
 * statement from statements() and then closes the connection, and the tests open the file again
 * through path(). Two helpers format the INSERT rows for territories and name texts. The statement
 * list lays out territory rows for two years, a spatial index, colors, names, cities, physical
 * layers and borders. Some rows have NULL geometry, missing parents or unknown ids, which the
 * tests expect to be skipped or reported.
 */
#include "SampleAtlasFixture.h"

namespace {
// Each string argument is pasted into the SQL as it stands. Callers therefore pass N for NULL and
// numbers as text such as "1", and geometry arguments take SQL expressions like those from box.
std::string territory(int year, int level, int owner, int num, std::string const& claimed, std::string const& parent,
                      std::string const& holderParent, std::string const& supra, std::string const& geometry,
                      std::string const& labelling) {
    return "INSERT INTO political_territory (year, political_level, owner_entity_id, num, claimed_entity_id, "
           "parent_territory_num, holder_parent_territory_num, supra_territory_id, geometry_geo, geometry_labeling) "
           "VALUES (" +
           std::to_string(year) + "," + std::to_string(level) + "," + std::to_string(owner) + "," +
           std::to_string(num) + "," + claimed + "," + parent + "," + holderParent + "," + supra + "," + geometry +
           "," + labelling + ")";
}
// The name is written into both the second and fourth columns, and the language is always 2.
std::string text(int id, std::string const& name, std::string const& key) {
    return "INSERT INTO name_text VALUES (" + std::to_string(id) + ",'" + name + "',2,'" + name + "','" + key + "')";
}
const std::string N = "NULL";
}  // namespace

SampleAtlasFixture::SampleAtlasFixture() {
    exec(statements());
    close();
}

// The list mixes plain INSERTs with SpatiaLite functions such as MbrMinX and GeomFromText.
std::vector<std::string> SampleAtlasFixture::statements() {
    // box arguments read as minimum x, minimum y, maximum x and maximum y; south, 100 by 50, gives
    // the area 5000 the store test checks.
    const std::string whole = box(0, 0, 100, 100);
    const std::string north = box(0, 50, 50, 100);
    const std::string south = box(0, 0, 100, 50);
    // Entity 1 has geometry in parts -1, -4 and -5, and entity 2 only in part -3. Province 0
    // claims entity 2 and lies in diocese 0 and supranational 4. Province 3 names parent diocese
    // 7, which does not exist and yields the base-read diagnostic. Only entity 1 has 1400 rows.
    // Year city 12 and the name row for level 99 match no other row.
    return {
        // entity 1, level 1 rows -2 .. -5
        territory(1300, 1, 1, -2, N, N, N, N, N, N),
        territory(1300, 1, 1, -1, N, N, N, N, whole, box(10, 10, 90, 90)),
        territory(1300, 1, 1, -3, N, N, N, N, N, N),
        territory(1300, 1, 1, -4, N, N, N, N, south, box(10, 10, 90, 40)),
        territory(1300, 1, 1, -5, N, N, N, N, north, N),
        // entity 2: no own part, a holder part
        territory(1300, 1, 2, -2, N, N, N, N, N, N),
        territory(1300, 1, 2, -1, N, N, N, N, N, N),
        territory(1300, 1, 2, -3, N, N, N, N, north, box(5, 55, 45, 95)),
        // entity 5: no geometry at all
        territory(1300, 1, 5, -2, N, N, N, N, N, N),
        territory(1300, 5, 3, 1, N, N, N, N, box(0, 0, 60, 60), box(5, 5, 55, 55)),
        territory(1300, 10, 4, -1, N, N, N, N, north, box(1, 51, 49, 99)),
        territory(1300, 3, 1, 0, N, N, N, N, whole, box(2, 2, 98, 98)),
        territory(1300, 3, 2, 0, "1", N, N, N, north, N),
        territory(1300, 2, 1, 0, "2", "0", "0", "4", north, box(3, 53, 47, 97)),
        territory(1300, 2, 1, 1, N, N, N, N, south, box(3, 3, 97, 47)),
        territory(1300, 2, 1, 2, N, "0", "0", N, box(500, 500, 510, 510), N),
        territory(1300, 2, 1, 3, N, "7", N, N, box(500, 500, 510, 510), N),
        territory(1400, 1, 1, -2, N, N, N, N, N, N),
        territory(1400, 1, 1, -1, N, N, N, N, whole, N),
        // spatial index of the province and people rows (by their rowids)
        "INSERT INTO idx_political_territory_geometry_geo SELECT ROWID, MbrMinX(geometry_geo), "
        "MbrMaxX(geometry_geo), MbrMinY(geometry_geo), MbrMaxY(geometry_geo) FROM political_territory "
        "WHERE geometry_geo IS NOT NULL",
        "INSERT INTO color VALUES (1, 255, 0, 51)",
        "INSERT INTO color VALUES (2, 0, 128, 0)",
        "INSERT INTO color VALUES (77, 1, 2, 3)",
        text(1, "Ostmark", "ostmark"),
        text(2, "Reich Ostmark", "ostmark, reich"),
        text(3, "Oriente", "oriente"),
        text(4, "Osterland", "osterland"),
        text(5, "Nordgau", "nordgau"),
        text(6, "Altstadt", "altstadt"),
        text(7, "Vetus", "vetus"),
        text(8, "Mare", "mare"),
        "INSERT INTO political_name_id VALUES (1300, 1, 1, -2, 2, 1, 2)",
        "INSERT INTO political_name_variants_id VALUES (1300, 1, 1, -2, 2, 3)",
        "INSERT INTO political_name_variants_id VALUES (1300, 1, 1, -2, 2, 4)",
        "INSERT INTO political_name_id VALUES (1300, 1, 1, -1, 2, 6, 6)",
        "INSERT INTO political_name_id VALUES (1300, 1, 2, 0, 2, 5, 5)",
        "INSERT INTO political_name_id VALUES (1300, 99, 2, 0, 2, 5, 5)",
        "INSERT INTO city VALUES (10, 'Altstadt', " + point(25, 75) + ")",
        "INSERT INTO city VALUES (11, 'Nowhere', NULL)",
        "INSERT INTO year_city VALUES (10, 1300, 3)",
        "INSERT INTO year_city VALUES (10, 1400, 0)",
        "INSERT INTO year_city VALUES (11, 1300, 7)",
        "INSERT INTO year_city VALUES (12, 1300, 2)",
        "INSERT INTO city_name_id VALUES (10, 1300, 2, 6)",
        "INSERT INTO city_name_variants_id VALUES (10, 1300, 2, 7)",
        "INSERT INTO city_name_id VALUES (10, 1400, 2, 6)",
        "INSERT INTO common_word_type VALUES (1)",
        "INSERT INTO common_word VALUES (1, 'k', 1)",
        "INSERT INTO common_word_value VALUES (1, 2, 'Reich')",
        "INSERT INTO sea VALUES (1, 1300, " + box(200, 0, 300, 100) + ")",
        "INSERT INTO sea VALUES (2, 1300, NULL)",
        "INSERT INTO river VALUES (1, 1, -1, GeomFromText('LINESTRING(0 0, 10 10)', 3395))",
        "INSERT INTO river VALUES (2, 2, 1300, GeomFromText('LINESTRING(0 0, 20 20)', 3395))",
        "INSERT INTO mountain VALUES (1, 200, " + box(10, 10, 20, 20) + ")",
        "INSERT INTO mountain VALUES (2, 200, NULL)",
        "INSERT INTO labelized_sea VALUES (1300, 'a', " + box(200, 0, 250, 100) + ")",
        "INSERT INTO labelized_sea VALUES (1300, ' b ', " + box(250, 0, 300, 100) + ")",
        "INSERT INTO labelized_sea_name_id VALUES (1300, 'a', 8, 0)",
        "INSERT INTO labelized_sea_name_id VALUES (1300, 'a ', 8, 2)",
        "INSERT INTO political_border VALUES (1, 1300, 1, 2, GeomFromText('LINESTRING(0 0, 0 100)', 3395))",
        "INSERT INTO political_border VALUES (2, 1300, 1, 2, NULL)",
        "INSERT INTO political_border VALUES (1, 1300, 1, 2, GeomFromText('LINESTRING(0 100, 100 100)', 3395))",
        "INSERT INTO fuzzy_border VALUES (1, 1300, 1, " + box(40, 40, 60, 60) + ")",
        "INSERT INTO fuzzy_border VALUES (2, 1300, 1, NULL)",
    };
}
