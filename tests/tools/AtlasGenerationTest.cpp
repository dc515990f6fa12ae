// Determinism of the generator and the planted faults of the faulty atlas.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "AtlasFile.h"
#include "tools/atlasgen/FaultyAtlas.h"

// The two seed-7 atlases differ only in the name passed, so equal digests show that the table
// content depends on the seed and not on the name. Seed 8 must change at least one table.
TEST(AtlasGeneration, SameSeedGivesTheSameContentAndAnotherSeedDiffers) {
    std::string first = AtlasFile(generateAtlas("a", 7, true, false)).digest();
    std::string second = AtlasFile(generateAtlas("b", 7, true, false)).digest();
    std::string other = AtlasFile(generateAtlas("c", 8, true, false)).digest();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

// The planted rows are found by their fixed ids, and each query asserts the exact fault that row
// carries. A count of 1 fails both when the row is absent and when it is duplicated.
TEST(AtlasGeneration, FaultyAtlasHoldsTheDocumentedFaults) {
    AtlasFile a(generateAtlas("faulty", 20240611, true, true));
    // The row has no claimed entity but does have a holder parent number. The "holder diocese"
    // rule looks that number up under the claimed entity, so here it cannot resolve.
    EXPECT_EQ(1, a.integer("SELECT count(*) FROM political_territory WHERE id = 900001 AND political_level = 2"
                           " AND owner_entity_id = 9000 AND claimed_entity_id IS NULL AND holder_parent_territory_num = 0"));
    // The parent number 7 has no level-3 row of owner 9000 in year 1000 to point at.
    EXPECT_EQ(1, a.integer("SELECT count(*) FROM political_territory WHERE id = 900002 AND parent_territory_num = 7"
                           " AND NOT EXISTS (SELECT 1 FROM political_territory d WHERE d.year = 1000"
                           " AND d.political_level = 3 AND d.owner_entity_id = 9000 AND d.num = 7)"));
    EXPECT_EQ(1, a.integer("SELECT count(*) FROM political_territory WHERE id = 900003 AND geometry_geo IS NULL"
                           " AND geometry_labeling IS NULL"));
    // Exactly two year-1000 names dangle, so every other name of that year must still resolve to a
    // territory.
    EXPECT_EQ(2, a.integer("SELECT count(*) FROM political_name_id n WHERE n.year = 1000 AND NOT EXISTS (SELECT 1 FROM"
                           " political_territory t WHERE t.year = n.year AND t.political_level = n.political_level"
                           " AND t.owner_entity_id = n.entity_id AND t.num = n.territory_num)"));
    EXPECT_EQ(1, a.integer("SELECT count(*) FROM political_border WHERE id = 900001 AND geometry_geo IS NULL"));
    EXPECT_EQ(1, a.integer("SELECT count(*) FROM fuzzy_border WHERE id = 900001 AND geometry_geo IS NULL"));
    // With no colour row, entity 9000 trips the "entity without colour" rule.
    EXPECT_EQ(0, a.integer("SELECT count(*) FROM color WHERE id = 9000"));
    EXPECT_EQ(1, a.integer("SELECT count(*) FROM year_city WHERE city_id = 900001 AND importance = 0"));
    EXPECT_EQ(0, a.integer("SELECT count(*) FROM city WHERE id = 900002"));
    // Apart from the planted rows, ids still run without gaps.
    EXPECT_EQ(a.integer("SELECT count(*) FROM name_text"), a.integer("SELECT max(id) FROM name_text"));
}

// sqlite3_open_v2 reads nothing from the file, so it succeeds even without the key. The first
// statement has to read the header, and that is where an encrypted file fails.
TEST(AtlasGeneration, AtlasIsUnreadableWithoutTheKey) {
    std::string path = generateAtlas("plain", 3, true, false);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    EXPECT_NE(SQLITE_OK, sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr));
    // Open returned a handle, so it is closed even though the statement failed.
    sqlite3_close(db);
}
