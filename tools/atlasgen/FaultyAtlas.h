#pragma once

class AtlasDatabase;
class NameTable;

// The deliberate faults of the --faulty atlas (a small atlas plus these rows), for the
// error paths of the readers. All faulty rows sit in the year 1000 and use fixed ids:
//
// Entity 9000 is a sovereign state of the year 1000 with rows -2, -1 (a small square
// at x -2,000,000..-1,950,000, y 2,200,000..2,250,000), -3, -4 and -5 (NULL geometries),
// one diocese (num 0) and the provinces below. It has a name (name row on -2) but no
// colour row.
//
// political_territory (ids):
//   900001  level 2, owner 9000, num 1: holder_parent_territory_num 0 while claimed_entity_id
//           is NULL (the holder's diocese cannot be found)
//   900002  level 2, owner 9000, num 2: parent_territory_num 7, a diocese that 9000 lacks
//   900003  level 2, owner 9000, num 0: valid references, NULL geometry_geo and geometry_labeling
//   900004..900009  the sound rows of entity 9000 (-2, -1, -3, -4, -5, diocese 0)
// political_name_id: names of unknown territories in the year 1000, language 2:
//   entity 9999 (no such entity), level 1, territory_num -2
//   entity 9000, level 2, territory_num 42 (no such province)
// political_border id 900001: entity 9000, year 1000, level 1, type 2, NULL geometry
// fuzzy_border id 900001: year 1000, level 1, NULL geometry
// mountain id 900001: height 500, NULL geometry
// city 900001 ("Wüstung", at x -1,975,000 y 2,225,000): year_city of 1000 with importance 0,
//   and a Language 2 name for that year
// city_name_id row for city 900002, which does not exist (year 1000)
class FaultyAtlas {
public:
    static const int ENTITY = 9000;
    static const int UNKNOWN_ENTITY = 9999;
    static const int YEAR = 1000;

    static void plant(AtlasDatabase& db, NameTable& texts);
};
