// The row rules of a generated small atlas, checked in SQL and with GEOS.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include <geos/algorithm/Orientation.h>
#include <geos/geom/LinearRing.h>
#include <geos/geom/Polygon.h>
#include <geos/io/WKBReader.h>

#include "AtlasFile.h"
#include "data/NameNormalizer.h"
#include "data/NameText.h"

namespace {

// Both statics are function-local: the first call generates and opens the atlas, and every later
// test in the binary reuses it. They are initialised in declaration order, so the path exists
// before the AtlasFile opens it.
AtlasFile& smallAtlas() {
    static std::string path = generateAtlas("small", 20240611, true, false);
    static AtlasFile atlas(path);
    return atlas;
}

}  // namespace

TEST(AtlasRules, NameTextIdsRunFromOneWithoutGaps) {
    AtlasFile& a = smallAtlas();
    long long count = a.integer("SELECT count(*) FROM name_text");
    // The count must be above 100 so that the range checks below are not passed by a nearly empty
    // table.
    EXPECT_GT(count, 100);
    EXPECT_EQ(1, a.integer("SELECT min(id) FROM name_text"));
    // With count rows, a minimum of 1 and a maximum equal to count leave no room for a gap, as
    // long as the ids are distinct.
    EXPECT_EQ(count, a.integer("SELECT max(id) FROM name_text"));
    // The left join keeps names whose text id matches no name_text row; those show up with t.id
    // NULL and must not exist.
    EXPECT_EQ(0, a.integer("SELECT count(*) FROM political_name_id n LEFT JOIN name_text t ON t.id = n.name_text_id"
                           " WHERE t.id IS NULL"));
}

// Each case counts the rows that break one rule, so every expected count is 0. The label goes to
// the failure message.
TEST(AtlasRules, EveryReferenceResolvesInTheSameYear) {
    AtlasFile& a = smallAtlas();
    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"entity id 0", "SELECT count(*) FROM political_territory WHERE owner_entity_id = 0 OR claimed_entity_id = 0"
                        " OR supra_territory_id = 0"},
        {"negative claim", "SELECT count(*) FROM political_territory WHERE claimed_entity_id < 0"},
        {"parent diocese", "SELECT count(*) FROM political_territory p WHERE p.political_level = 2"
                           " AND p.parent_territory_num IS NOT NULL AND NOT EXISTS (SELECT 1 FROM political_territory d"
                           " WHERE d.year = p.year AND d.political_level = 3 AND d.owner_entity_id = p.owner_entity_id"
                           " AND d.num = p.parent_territory_num)"},
        {"holder", "SELECT count(*) FROM political_territory p WHERE p.claimed_entity_id IS NOT NULL"
                   " AND NOT EXISTS (SELECT 1 FROM political_territory h WHERE h.year = p.year AND h.political_level = 1"
                   " AND h.num = -2 AND h.owner_entity_id = p.claimed_entity_id)"},
        {"holder diocese", "SELECT count(*) FROM political_territory p WHERE p.holder_parent_territory_num IS NOT NULL"
                           " AND NOT EXISTS (SELECT 1 FROM political_territory d WHERE d.year = p.year"
                           " AND d.political_level = 3 AND d.owner_entity_id = p.claimed_entity_id"
                           " AND d.num = p.holder_parent_territory_num)"},
        {"supranational", "SELECT count(*) FROM political_territory p WHERE p.supra_territory_id IS NOT NULL"
                          " AND NOT EXISTS (SELECT 1 FROM political_territory s WHERE s.year = p.year"
                          " AND s.political_level = 10 AND s.num = -1 AND s.owner_entity_id = p.supra_territory_id)"},
        {"level-1 rows", "SELECT count(*) FROM political_territory t WHERE t.political_level = 1 AND t.num = -2 AND"
                         " (SELECT count(*) FROM political_territory o WHERE o.year = t.year AND o.political_level = 1"
                         " AND o.owner_entity_id = t.owner_entity_id AND o.num IN (-1, -3, -4, -5)) <> 4"},
        {"level and num", "SELECT count(*) FROM political_territory WHERE (political_level = 5 AND num <> 1)"
                          " OR (political_level = 10 AND num <> -1) OR (political_level IN (2, 3) AND num < 0)"
                          " OR political_level NOT IN (1, 2, 3, 5, 10)"},
        {"name of a missing territory", "SELECT count(*) FROM political_name_id n WHERE NOT EXISTS (SELECT 1 FROM"
                                        " political_territory t WHERE t.year = n.year AND t.political_level ="
                                        " n.political_level AND t.owner_entity_id = n.entity_id AND t.num = n.territory_num)"},
        {"entity without colour", "SELECT count(DISTINCT owner_entity_id) FROM political_territory"
                                  " WHERE owner_entity_id NOT IN (SELECT id FROM color)"},
    };
    // EXPECT rather than ASSERT, so one broken rule does not hide the others.
    for (Case const& c : cases) EXPECT_EQ(0, a.integer(c.sql)) << c.what;
}

// The rows are grouped per year, level and owner, and low and high are compared with the row
// count. For example, nums 0, 1, 2 give low 0, high 2, n 3 and pass; nums 1, 2, 3 fail on low.
TEST(AtlasRules, ProvincesAndDivisionsAreNumberedFromZeroPerOwner) {
    EXPECT_EQ(0, smallAtlas().integer(
        "SELECT count(*) FROM (SELECT min(num) AS low, max(num) AS high, count(*) AS n FROM political_territory"
        " WHERE political_level IN (2, 3) GROUP BY year, political_level, owner_entity_id)"
        " WHERE low <> 0 OR high <> n - 1"));
}

// Both geometry columns are read back as WKB through SpatiaLite's AsBinary. Validity is asserted
// first because ring orientation means nothing on an invalid shape.
TEST(AtlasRules, RingsAreValidWithClockwiseShellsAndCounterClockwiseHoles) {
    geos::io::WKBReader reader;
    int polygons = 0, holes = 0;
    for (const char* column : {"geometry_geo", "geometry_labeling"}) {
        // The column name is pasted into the SQL, but it comes only from the fixed list above.
        std::string sql = std::string("SELECT AsBinary(") + column + ") FROM political_territory WHERE " + column +
                          " IS NOT NULL";
        for (auto const& row : smallAtlas().table(sql)) {
            // table() hands back raw bytes, so the WKB blob reaches the reader intact through a
            // stream.
            std::istringstream in(row[0]);
            std::unique_ptr<geos::geom::Geometry> g = reader.read(in);
            ASSERT_TRUE(g->isValid());
            for (size_t i = 0; i < g->getNumGeometries(); ++i) {
                // Every component must be a Polygon; for a single Polygon, GEOS reports one
                // geometry, which is the polygon itself.
                auto const* p = dynamic_cast<geos::geom::Polygon const*>(g->getGeometryN(i));
                ASSERT_NE(nullptr, p);
                ++polygons;
                // The shell passes only when it is not counter-clockwise, which is how the
                // clockwise shell rule is checked. Holes are checked the opposite way.
                EXPECT_FALSE(geos::algorithm::Orientation::isCCW(p->getExteriorRing()->getCoordinatesRO()));
                for (size_t h = 0; h < p->getNumInteriorRing(); ++h, ++holes) {
                    EXPECT_TRUE(geos::algorithm::Orientation::isCCW(p->getInteriorRingN(h)->getCoordinatesRO()));
                }
            }
        }
    }
    // More than 1000 polygons must be seen, so that the orientation checks are not passed by an
    // empty column.
    EXPECT_GT(polygons, 1000);
}

// For each whole, the gap between its area and the summed areas of its parts is divided by the
// whole's area, and these ratios are summed over all matching wholes. For example, a whole of area
// 10 with parts of 4 and 5.99 adds 0.001 and fails the 1e-6 bound.
TEST(AtlasRules, PartsAreTheUnionsOfTheirProvinces) {
    AtlasFile& a = smallAtlas();
    // Provinces do not overlap, so the area of a union is the sum of their areas.
    struct Case {
        const char* what;
        const char* whole;
        const char* parts;
    } cases[] = {
        {"own part", "t.political_level = 1 AND t.num = -1",
         "p.political_level = 2 AND p.owner_entity_id = t.owner_entity_id"},
        {"non-held part", "t.political_level = 1 AND t.num = -4",
         "p.political_level = 2 AND p.owner_entity_id = t.owner_entity_id AND p.claimed_entity_id IS NULL"},
        {"held part", "t.political_level = 1 AND t.num = -5",
         "p.political_level = 2 AND p.owner_entity_id = t.owner_entity_id AND p.claimed_entity_id IS NOT NULL"},
        {"holder part", "t.political_level = 1 AND t.num = -3",
         "p.political_level = 2 AND p.claimed_entity_id = t.owner_entity_id"},
        {"diocese", "t.political_level = 3 AND EXISTS (SELECT 1 FROM political_territory q WHERE q.year = t.year"
                    " AND q.political_level = 2 AND q.owner_entity_id = t.owner_entity_id)",
         "p.political_level = 2 AND p.owner_entity_id = t.owner_entity_id AND p.parent_territory_num = t.num"},
    };
    for (Case const& c : cases) {
        // c.parts is placed inside the correlated subquery, and p.year = t.year keeps each whole
        // and its provinces in the same year.
        std::string sql = std::string("SELECT count(*), sum(abs(Area(t.geometry_geo) - (SELECT sum(Area(p.geometry_geo))"
                                      " FROM political_territory p WHERE p.year = t.year AND ") + c.parts +
                          ")) / Area(t.geometry_geo)) FROM political_territory t WHERE t.geometry_geo IS NOT NULL AND " +
                          c.whole;
        // An aggregate query always yields exactly one row, so at(0) does not throw. row[0] is the
        // number of wholes checked.
        auto row = a.table(sql).at(0);
        // At least one whole must match, so that a small ratio sum is not the result of finding
        // nothing.
        EXPECT_GT(std::stoll(row[0]), 0) << c.what;
        EXPECT_LT(std::stod(row[1]), 1e-6) << c.what;
    }
}

// A name must resolve to a territory of its year, owner and level that has a labelling geometry. A
// level-1 name may instead be placed on the owner's part -1 or part -3.
TEST(AtlasRules, EveryNamedTerritoryHasALabellingGeometry) {
    EXPECT_EQ(0, smallAtlas().integer(
        "SELECT count(*) FROM political_name_id n WHERE NOT EXISTS (SELECT 1 FROM political_territory t"
        " WHERE t.year = n.year AND t.owner_entity_id = n.entity_id AND t.political_level = n.political_level"
        " AND t.geometry_labeling IS NOT NULL AND (t.num = n.territory_num OR (n.political_level = 1 AND t.num IN (-1, -3))))"));
}

TEST(AtlasRules, EveryBorderLayerHasLines) {
    // Each pair is a political level and a border type that must have at least one border line
    // with geometry. The numbers are used exactly as the atlas stores them.
    const int pairs[][2] = {{1, 2}, {3, 0}, {2, 0}, {1, 1}, {-1, 0}, {1, 3}, {10, 12}, {10, 13},
                            {10, 3}, {10, 2}, {3, -1}, {1, -3}, {10, -13}, {10, -3}};
    for (auto const& p : pairs) {
        std::ostringstream sql;
        sql << "SELECT count(*) FROM political_border WHERE geometry_geo IS NOT NULL AND political_level = " << p[0]
            << " AND type = " << p[1];
        EXPECT_GT(smallAtlas().integer(sql.str()), 0) << "level " << p[0] << " type " << p[1];
    }
    EXPECT_EQ(0, smallAtlas().integer("SELECT count(*) FROM political_border WHERE entity_id = 0"));
}

TEST(AtlasRules, EverySeaPartHasExactlyOneLanguageTwoName) {
    AtlasFile& a = smallAtlas();
    // Only the totals are compared: across the table there are 21 rows per distinct part_id, as
    // many as there are years in the atlas.
    EXPECT_EQ(21 * a.integer("SELECT count(DISTINCT part_id) FROM labelized_sea"), a.integer("SELECT count(*) FROM labelized_sea"));
    // part_id is compared trimmed on both sides, so padding in either table does not break the
    // match. Each sea row must find exactly one language-2 name.
    EXPECT_EQ(0, a.integer("SELECT count(*) FROM labelized_sea s WHERE (SELECT count(*) FROM labelized_sea_name_id n"
                           " WHERE n.year = s.year AND trim(n.part_id) = trim(s.part_id) AND n.language = 2) <> 1"));
    // After trimming, every part id must be a single character.
    EXPECT_EQ(0, a.integer("SELECT count(*) FROM labelized_sea WHERE length(trim(part_id)) <> 1"));
}

TEST(AtlasRules, StoredKeysAreThoseOfTheNameNormaliser) {
    AtlasFile& a = smallAtlas();
    // Feed the common words as the reader does, from the atlas itself.
    NameNormalizer* normalizer = new NameNormalizer();
    // Every common word is joined to its value in each of the four languages, and a missing one
    // arrives as the text "NULL".
    for (auto const& row : a.table("SELECT cw.id, letter, cw0.text, cw1.text, cw2.text, cw3.text FROM common_word cw"
                                   " LEFT JOIN common_word_type cwt ON cwt.id = cw.type_id"
                                   " LEFT JOIN common_word_value cw0 ON cw0.common_word_id = cw.id AND cw0.language = 0"
                                   " LEFT JOIN common_word_value cw1 ON cw1.common_word_id = cw.id AND cw1.language = 1"
                                   " LEFT JOIN common_word_value cw2 ON cw2.common_word_id = cw.id AND cw2.language = 2"
                                   " LEFT JOIN common_word_value cw3 ON cw3.common_word_id = cw.id AND cw3.language = 3"
                                   " ORDER BY type_id")) {
        for (int language = 0; language < 4; ++language) {
            // A missing value becomes an empty text, and it is still passed on, so each word is
            // registered in all four languages.
            std::string text = row[2 + language] == "NULL" ? "" : row[2 + language];
            // row[1][0] is the first byte of the letter, or '\0' when the letter is empty.
            normalizer->addCommonWord(std::stoi(row[0]), row[1][0], language, text);
        }
    }
    // The normaliser built here is installed as NameNormalizer::theList, replacing and deleting
    // any earlier one, before any name is extracted.
    delete NameNormalizer::theList;
    NameNormalizer::theList = normalizer;
    int qualified = 0;
    for (auto const& row : a.table("SELECT name, language, name_noqual, name_noqual_norm FROM name_text")) {
        // The stored columns are recomputed from the raw name and its language. The pair's first
        // member is compared with name_noqual and its second with name_noqual_norm.
        std::pair<std::string, std::string> expected = NameText::extractProperNounPart(row[0], std::stoi(row[1]));
        EXPECT_EQ(expected.first, row[2]) << row[0];
        EXPECT_EQ(expected.second, row[3]) << row[0];
        // A name counts as qualified when its qualifier-free form differs from the name as stored.
        if (row[2] != row[0]) ++qualified;
    }
    EXPECT_GT(qualified, 20);  // names with qualifiers moved behind a comma
    // The list is removed at the end, so later tests in the binary start without it.
    delete NameNormalizer::theList;
    NameNormalizer::theList = nullptr;
}

// Each case must give a positive value. In SQLite a comparison such as "count(...) = 21" yields 1
// or 0, so those cases pass only when the equality holds.
TEST(AtlasRules, CoversTheCasesOfThePoliticalModel) {
    AtlasFile& a = smallAtlas();
    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"every century", "SELECT count(DISTINCT year) = 21 FROM political_territory"},
        {"dependent state", "SELECT count(*) FROM political_territory h JOIN political_territory o ON o.year = h.year"
                            " AND o.owner_entity_id = h.owner_entity_id AND o.political_level = 1 AND o.num = -1"
                            " WHERE h.political_level = 1 AND h.num = -3 AND h.geometry_geo IS NOT NULL"
                            " AND o.geometry_geo IS NULL"},
        {"holder of two sovereigns", "SELECT count(*) FROM (SELECT year, claimed_entity_id FROM political_territory"
                                     " WHERE political_level = 2 AND claimed_entity_id IS NOT NULL"
                                     " GROUP BY year, claimed_entity_id HAVING count(DISTINCT owner_entity_id) > 1)"},
        {"held diocese", "SELECT count(*) FROM political_territory WHERE political_level = 3 AND claimed_entity_id IS NOT NULL"},
        {"holder diocese", "SELECT count(*) FROM political_territory WHERE holder_parent_territory_num IS NOT NULL"},
        {"league over several states", "SELECT count(*) FROM (SELECT year, supra_territory_id FROM political_territory"
                                       " WHERE supra_territory_id IS NOT NULL GROUP BY year, supra_territory_id"
                                       " HAVING count(DISTINCT owner_entity_id) > 1)"},
        {"people over provinces", "SELECT count(*) FROM political_territory a JOIN political_territory p ON p.year = a.year"
                                  " AND p.political_level = 2 WHERE a.political_level = 5 AND Intersects(a.geometry_geo,"
                                  " p.geometry_geo)"},
        {"people alone", "SELECT count(*) FROM political_territory a WHERE a.political_level = 5 AND NOT EXISTS"
                         " (SELECT 1 FROM political_territory p WHERE p.year = a.year AND p.political_level = 2"
                         " AND Overlaps(a.geometry_geo, p.geometry_geo))"},
        {"fuzzy borders", "SELECT count(DISTINCT political_level) >= 3 FROM fuzzy_border"},
        {"city sizes", "SELECT count(DISTINCT importance) = 5 FROM year_city"},
        {"city variants", "SELECT count(*) FROM city_name_variants_id"},
        {"territory variants", "SELECT count(*) FROM political_name_variants_id"},
        {"long forms", "SELECT count(*) FROM political_name_id WHERE complete_name_text_id IS NOT NULL"},
        {"both default languages", "SELECT count(DISTINCT language) = 2 FROM political_name_id"},
        {"rivers of every century", "SELECT count(DISTINCT size) = 2 FROM river WHERE year = -1"},
        {"rivers of one century", "SELECT count(DISTINCT year) = 21 FROM river WHERE year >= 0"},
        {"isolines", "SELECT count(DISTINCT height) = 5 FROM mountain"},
        {"seas", "SELECT count(DISTINCT year) = 21 FROM sea"},
        {"spatial index", "SELECT (SELECT count(*) FROM idx_political_territory_geometry_geo) ="
                          " (SELECT count(*) FROM political_territory WHERE geometry_geo IS NOT NULL)"},
        {"drawing commands column", "SELECT count(*) FROM political_territory WHERE gl_commands IS NULL"},
        {"accented names", "SELECT count(*) FROM name_text WHERE name GLOB '*[ÄÖÜÉÅäöü]*'"},
        {"upper-case names", "SELECT count(*) FROM name_text WHERE name = upper(name) AND length(name) > 3"},
    };
    for (Case const& c : cases) EXPECT_GT(a.integer(c.sql), 0) << c.what;
    // These tables must exist in the atlas and stay empty.
    for (const char* table : {"political_territory_voronoi_line", "political_territory_coast", "sea_voronoi"}) {
        EXPECT_EQ(0, a.integer(std::string("SELECT count(*) FROM ") + table)) << table;
    }
}
