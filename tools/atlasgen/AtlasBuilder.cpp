/*
 * Generates an invented atlas database from settings and a seed. write builds the geography, the
 * province cells, the political history, the city plan and the names in dependency order, then
 * writes the physical data, each century's territories, names, borders and fuzzy borders, the
 * cities and the colours. Strings become ids through the name table while writing, so the table's
 * rows are written last, after every other writer has registered its texts. Territory rows share
 * one id counter across all centuries, and three prepared statements are kept in members while the
 * centuries are written.
 */
#include "tools/atlasgen/AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include <geos/geom/MultiLineString.h>
#include <geos/geom/MultiPolygon.h>
#include <geos/geom/Point.h>

#include "data/BuildSettings.h"
#include "data/Language.h"
#include "tools/atlasgen/AtlasDatabase.h"
#include "tools/atlasgen/CommonWords.h"
#include "tools/atlasgen/FaultyAtlas.h"
#include "tools/atlasgen/Geography.h"
#include "tools/atlasgen/NameTable.h"
#include "tools/atlasgen/PoliticalHistory.h"
#include "tools/atlasgen/ProvinceCells.h"
#include "tools/atlasgen/Random.h"
#include "data/SqlStatement.h"
#include "tools/atlasgen/Toponymy.h"

using geos::geom::Geometry;

namespace {

// Passed to bindOptional for columns that may carry no value, and by addNames for a missing long
// form.
const int NONE = -1;

// The territory structure of one entity in one century.
struct Holdings {
    // The second-level division numbers in writeCentury follow this order.
    std::vector<int> own;            // cells it owns, ascending
    std::vector<int> held;           // cells of others it holds
    std::map<int, int> dioceseOf;    // region -> diocese num of its own cells
    std::map<int, int> holderDioceseOf;  // region -> its diocese num of held cells
};

}  // namespace

// Territory ids start at 1 and keep rising across every century one builder writes.
AtlasBuilder::AtlasBuilder(AtlasSettings const& settings) : settings(settings), nextTerritoryId(1) {}

AtlasBuilder::~AtlasBuilder() = default;

// The build's language abbreviation after tamberin_; write opens this name inside the data
// directory.
std::string AtlasBuilder::atlasFileName() {
    return std::string("tamberin_") + TAMBERIN_LANG_ABREV_TEXT;
}

// Cells need the geography, the history needs the cells, and the names need the history and the
// number of planned cities, so planCities must run before the Toponymy is built.
void AtlasBuilder::write(std::string const& dataDirectory) {
    Random random(settings.seed);
    geography = std::make_unique<Geography>(settings, random);
    cells = std::make_unique<ProvinceCells>(settings, *geography, random);
    history = std::make_unique<PoliticalHistory>(settings, *cells, random);
    planCities();
    names = std::make_unique<Toponymy>(*history, cells->size(), cells->regionCount(), static_cast<int>(cities.size()),
                                       static_cast<int>(geography->seaParts().size()), random);
    texts = std::make_unique<NameTable>();

    AtlasDatabase db(dataDirectory + "/" + atlasFileName());
    writeCommonWords(db);
    writePhysical(db);
    // These statements live in members because insertTerritory and addNames reuse them for every
    // century; they are released before the name texts are written and the database is finished.
    territoryInsert = std::make_unique<SqlStatement>(db.handle(),
        "INSERT INTO political_territory (id, year, political_level, owner_entity_id, num, claimed_entity_id,"
        " parent_territory_num, holder_parent_territory_num, supra_territory_id, geometry_geo, geometry_labeling)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, GeomFromWKB(?, 3395), GeomFromWKB(?, 3395))");
    nameInsert = std::make_unique<SqlStatement>(db.handle(),
        "INSERT INTO political_name_id (year, entity_id, political_level, territory_num, language, name_text_id,"
        " complete_name_text_id) VALUES (?, ?, ?, ?, ?, ?, ?)");
    variantInsert = std::make_unique<SqlStatement>(db.handle(),
        "INSERT INTO political_name_variants_id (year, entity_id, political_level, territory_num, language, text_id)"
        " VALUES (?, ?, ?, ?, ?, ?)");
    // For each century the territories and names come first, then its borders and fuzzy borders.
    for (int slice = 0; slice < PoliticalHistory::CENTURIES; ++slice) {
        writeCentury(slice);
        writeBorders(db, slice);
        writeFuzzyBorders(db, slice);
    }
    writeCities(db);
    writeColours(db);
    // Runs with the name table before writeNameTexts, so the table's rows are written after it.
    if (settings.faulty) FaultyAtlas::plant(db, *texts);
    territoryInsert.reset();
    nameInsert.reset();
    variantInsert.reset();
    // Last, because every earlier writer has turned its strings into ids through the table.
    writeNameTexts(db);
    db.finish();
}

// Unites the areas of the given cells and keeps only the areal part; if the union gives null, so
// does this.
GeometryPtr AtlasBuilder::unionOf(std::vector<int> const& cellIndexes) const {
    std::vector<Geometry const*> parts;
    for (int c : cellIndexes) parts.push_back(cells->cell(c).area.get());
    GeometryPtr united = GeometryOps::unite(parts);
    return united ? GeometryPtr(GeometryOps::areas(united.get())) : nullptr;
}

// Writes one territory row under the next id. A null area skips the labelling geometry; otherwise
// it is derived with the settings' simplify tolerance and a quarter of the squared cell spacing,
// e.g. spacing 1000 gives 250000.
void AtlasBuilder::insertTerritory(int year, int level, int owner, int num, int claimed, int parent,
                                   int holderParent, int supra, Geometry const* area) {
    std::unique_ptr<geos::geom::MultiPolygon> label;
    if (area) label = GeometryOps::labelling(area, settings.simplifyTolerance, cells->spacing() * cells->spacing() * 0.25);
    territoryInsert->bind(1, nextTerritoryId++).bind(2, year).bind(3, level).bind(4, owner).bind(5, num);
    territoryInsert->bindOptional(6, claimed).bindOptional(7, parent).bindOptional(8, holderParent).bindOptional(9, supra);
    territoryInsert->bind(10, area).bind(11, label.get()).run();
}

// Nothing is written when there is no short form. Text ids are asked with scope year / 200: years
// 1200 and 1300 both pass 6, year 1400 passes 7.
void AtlasBuilder::addNames(int year, int entity, int level, int num, int language,
                            std::vector<std::string> const& forms, std::string const& longForm) {
    // forms: the short form first, then the variants.
    if (forms.empty() || forms.front().empty()) return;
    nameInsert->bind(1, year).bind(2, entity).bind(3, level).bind(4, num).bind(5, language);
    int scope = year / 200;
    nameInsert->bind(6, texts->id(forms.front(), language, scope));
    // A missing long form is passed as NONE.
    nameInsert->bindOptional(7, longForm.empty() ? NONE : texts->id(longForm, language, scope));
    nameInsert->run();
    // Every form after the first is written as a variant under the same key columns.
    for (size_t v = 1; v < forms.size(); ++v) {
        variantInsert->bind(1, year).bind(2, entity).bind(3, level).bind(4, num).bind(5, language);
        variantInsert->bind(6, texts->id(forms[v], language, scope)).run();
    }
}

// Writes the word types, then each word with its one-letter string, and a value for each of the
// four languages whose text is not empty.
void AtlasBuilder::writeCommonWords(AtlasDatabase& db) {
    SqlStatement type(db.handle(), "INSERT INTO common_word_type (id) VALUES (?)");
    for (int t : CommonWords::types()) type.bind(1, t).run();
    SqlStatement word(db.handle(), "INSERT INTO common_word (id, letter, type_id) VALUES (?, ?, ?)");
    SqlStatement value(db.handle(), "INSERT INTO common_word_value (common_word_id, language, text) VALUES (?, ?, ?)");
    for (CommonWords::Word const& w : CommonWords::all()) {
        word.bind(1, w.id).bind(2, std::string(1, w.letter)).bind(3, w.type).run();
        for (int language = 0; language < 4; ++language) {
            if (!w.texts[language].empty()) value.bind(1, w.id).bind(2, language).bind(3, w.texts[language]).run();
        }
    }
}

// Seas and labelled sea parts are written again for each of the 21 centuries from 0 to 2000, while
// rivers carry their own year and mountains none. Sea part names use language 2 and scope year /
// 200.
void AtlasBuilder::writePhysical(AtlasDatabase& db) {
    SqlStatement sea(db.handle(), "INSERT INTO sea (year, geometry_geo) VALUES (?, GeomFromWKB(?, 3395))");
    SqlStatement part(db.handle(),
                      "INSERT INTO labelized_sea (year, part_id, geometry_geo) VALUES (?, ?, GeomFromWKB(?, 3395))");
    SqlStatement partName(db.handle(),
                          "INSERT INTO labelized_sea_name_id (year, part_id, name_text_id, language) VALUES (?, ?, ?, 2)");
    // The sea areas are converted once, outside the century loop, and reused for every year.
    std::vector<std::unique_ptr<geos::geom::MultiPolygon>> seaAreas;
    for (GeometryPtr const& s : geography->seas()) seaAreas.push_back(GeometryOps::areas(s.get()));
    for (int year = 0; year <= 2000; year += 100) {
        for (auto const& s : seaAreas) sea.bind(1, year).bind(2, s.get()).run();
        int index = 0;
        for (Geography::SeaPart const& p : geography->seaParts()) {
            std::string id(1, p.letter);
            part.bind(1, year).bind(2, id).bind(3, p.area.get()).run();
            // index follows the order of seaParts, restarting at 0 in each century.
            partName.bind(1, year).bind(2, id).bind(3, texts->id(names->sea(index++, p.inland, year), 2, year / 200)).run();
        }
    }
    SqlStatement river(db.handle(), "INSERT INTO river (size, year, geometry_geo) VALUES (?, ?, GeomFromWKB(?, 3395))");
    for (Geography::River const& r : geography->rivers()) river.bind(1, r.size).bind(2, r.year).bind(3, r.line.get()).run();
    SqlStatement mountain(db.handle(), "INSERT INTO mountain (height, geometry_geo) VALUES (?, GeomFromWKB(?, 3395))");
    for (Geography::Isoline const& i : geography->isolines()) {
        std::unique_ptr<geos::geom::MultiPolygon> area = GeometryOps::areas(i.area.get());
        mountain.bind(1, i.height).bind(2, area.get()).run();
    }
}

// Writes every territory and name of one century: each state's land, its divisions and provinces,
// then peoples and leagues.
void AtlasBuilder::writeCentury(int slice) {
    PoliticalHistory::Century const& century = history->century(slice);
    int year = century.year;
    Language language = getDefaultLanguage(year);
    std::map<int, Holdings> entities;  // sovereign and dependent states of the century
    // Cells are scanned in index order, so each own and held list comes out ascending; an owner or
    // holder of 0 means none.
    for (int c = 0; c < cells->size(); ++c) {
        int owner = century.owner[static_cast<size_t>(c)];
        int holder = century.holder[static_cast<size_t>(c)];
        if (owner) entities[owner].own.push_back(c);
        if (holder) entities[holder].held.push_back(c);
    }
    for (auto& e : entities) {
        Holdings& h = e.second;
        // Only owners of three or more cells get divisions of their own, one per distinct region,
        // numbered from 0 in ascending region order: regions {4, 7, 9} become 0, 1 and 2.
        if (h.own.size() >= 3) {
            std::set<int> regions;
            for (int c : h.own) regions.insert(cells->cell(c).region);
            int num = 0;
            for (int r : regions) h.dioceseOf[r] = num++;
        }
        // Dependent states (no province of their own) group what they hold into divisions.
        if (h.own.empty()) {
            // The same numbering over the regions of held cells, given only to entities that own
            // no cell.
            std::set<int> regions;
            for (int c : h.held) regions.insert(cells->cell(c).region);
            int num = 0;
            for (int r : regions) h.holderDioceseOf[r] = num++;
        }
    }

    for (auto const& e : entities) {
        int id = e.first;
        Holdings const& h = e.second;
        std::vector<int> nonHeld, heldByOthers;
        // The owned cells are split by whether any holder holds them.
        for (int c : h.own) (century.holder[static_cast<size_t>(c)] ? heldByOthers : nonHeld).push_back(c);
        GeometryPtr own = unionOf(h.own), held = unionOf(h.held);
        GeometryPtr free = unionOf(nonHeld), heldSovereign = unionOf(heldByOthers);
        // Five rows per entity, told apart by num: -2 has no geometry and carries the names, -1
        // all own cells, -3 the cells it holds of others, -4 own cells nobody holds, -5 own cells
        // held by others.
        insertTerritory(year, 1, id, -2, NONE, NONE, NONE, NONE, nullptr);
        insertTerritory(year, 1, id, -1, NONE, NONE, NONE, NONE, own.get());
        insertTerritory(year, 1, id, -3, NONE, NONE, NONE, NONE, held.get());
        insertTerritory(year, 1, id, -4, NONE, NONE, NONE, NONE, free.get());
        insertTerritory(year, 1, id, -5, NONE, NONE, NONE, NONE, heldSovereign.get());
        // The forms are asked with the number of own cells; the short name comes first and the
        // variants follow, as addNames expects.
        Toponymy::Forms forms = names->entity(id, year, language, static_cast<int>(h.own.size()));
        std::vector<std::string> all{forms.shortName};
        all.insert(all.end(), forms.variants.begin(), forms.variants.end());
        addNames(year, id, 1, -2, language, all, forms.longName);

        // First-level divisions: of its own provinces, and of the provinces it holds.
        for (auto const& d : h.dioceseOf) {
            std::vector<int> members;
            std::set<int> holders;
            for (int c : h.own) {
                if (cells->cell(c).region != d.first) continue;
                members.push_back(c);
                holders.insert(century.holder[static_cast<size_t>(c)]);
            }
            // A division is claimed only when all its cells share one nonzero holder: holders {5}
            // give 5, while {0} or {0, 5} give NONE.
            int claimed = holders.size() == 1 && *holders.begin() != 0 ? *holders.begin() : NONE;
            GeometryPtr area = unionOf(members);
            insertTerritory(year, 3, id, d.second, claimed, NONE, NONE, NONE, area.get());
            Toponymy::Forms r = names->region(d.first, year, language);
            addNames(year, id, 3, d.second, language, {r.shortName}, r.longName);
        }
        // Divisions of held land go to level 3 like the own divisions; holderDioceseOf is filled
        // only for entities without own cells, so the two numberings never meet in one entity.
        for (auto const& d : h.holderDioceseOf) {
            std::vector<int> members;
            for (int c : h.held) {
                if (cells->cell(c).region == d.first) members.push_back(c);
            }
            GeometryPtr area = unionOf(members);
            insertTerritory(year, 3, id, d.second, NONE, NONE, NONE, NONE, area.get());
            Toponymy::Forms r = names->region(d.first, year, language);
            addNames(year, id, 3, d.second, language, {r.shortName}, r.longName);
        }

        // Second-level divisions, numbered from 0 within their owner.
        int num = 0;
        for (int c : h.own) {
            int holder = century.holder[static_cast<size_t>(c)];
            int region = cells->cell(c).region;
            auto parent = h.dioceseOf.find(region);
            int holderParent = NONE;
            if (holder) {
                // entities[holder] already exists, since every holder was added during the cell
                // scan; holderParent stays NONE when the holder owns cells, as it then has no held
                // divisions.
                Holdings const& hh = entities[holder];
                auto found = hh.holderDioceseOf.find(region);
                if (found != hh.holderDioceseOf.end()) holderParent = found->second;
            }
            int supra = century.supra[static_cast<size_t>(c)];
            // parent is NONE for owners of fewer than three cells, whose dioceseOf is empty.
            insertTerritory(year, 2, id, num, holder ? holder : NONE, parent == h.dioceseOf.end() ? NONE : parent->second,
                            holderParent, supra ? supra : NONE, cells->cell(c).area.get());
            // Some provinces carry no name of their own and are named after their holder or owner.
            bool namedAfterHolder = holder && c % 3 == 1;
            // A one-cell entity's province takes the entity's short name. Otherwise a held cell
            // with c % 3 == 1, or any cell with c % 17 == 4, gets no name row: cell 4 gets none,
            // held cell 7 gets none, held cell 5 gets its own.
            if (h.own.size() == 1) {
                addNames(year, id, 2, num, language, {forms.shortName}, "");
            } else if (!namedAfterHolder && c % 17 != 4) {
                Toponymy::Forms p = names->province(c, year, language);
                std::vector<std::string> pall{p.shortName};
                pall.insert(pall.end(), p.variants.begin(), p.variants.end());
                addNames(year, id, 2, num, language, pall, p.longName);
            }
            ++num;
        }
    }

    // Each people gets one level 5 row with num 1; if shrinking its area leaves nothing, the full
    // union is kept.
    for (PoliticalHistory::People const& p : century.peoples) {
        GeometryPtr area = unionOf(p.cells);
        if (!p.alone && area) {
            // A people's land follows no province border: a rounded core of its cells.
            GeometryPtr core = area->buffer(-cells->spacing() * 0.25);
            if (!core->isEmpty()) area = GeometryOps::areas(core.get());
        }
        insertTerritory(year, 5, p.entity, 1, NONE, NONE, NONE, NONE, area.get());
        Toponymy::Forms forms = names->entity(p.entity, year, language, 0);
        addNames(year, p.entity, 5, 1, language, {forms.shortName}, forms.longName);
    }
    // Cells are grouped by nonzero league id; each league gets one level 10 row with num -1, and
    // its names include the variants.
    std::map<int, std::vector<int>> leagues;
    for (int c = 0; c < cells->size(); ++c) {
        if (century.supra[static_cast<size_t>(c)]) leagues[century.supra[static_cast<size_t>(c)]].push_back(c);
    }
    for (auto const& l : leagues) {
        GeometryPtr area = unionOf(l.second);
        insertTerritory(year, 10, l.first, -1, NONE, NONE, NONE, NONE, area.get());
        Toponymy::Forms forms = names->entity(l.first, year, language, 0);
        std::vector<std::string> all{forms.shortName};
        all.insert(all.end(), forms.variants.begin(), forms.variants.end());
        addNames(year, l.first, 10, -1, language, all, forms.longName);
    }
}

// Sorts every border line between two cells into groups keyed by level, type and entity, and
// writes each group as one merged multi-line after a coastline row.
void AtlasBuilder::writeBorders(AtlasDatabase& db, int slice) {
    PoliticalHistory::Century const& century = history->century(slice);
    auto owner = [&](int c) { return century.owner[static_cast<size_t>(c)]; };
    // Divisions exist only in states of three provinces or more; a division is held
    // when one holder holds all of its provinces.
    std::map<int, int> sizeOf;
    std::map<std::pair<int, int>, std::set<int>> holdersOf;
    for (int c = 0; c < cells->size(); ++c) {
        if (!owner(c)) continue;
        sizeOf[owner(c)]++;
        holdersOf[{owner(c), cells->cell(c).region}].insert(century.holder[static_cast<size_t>(c)]);
    }
    // The cell's region when its owner has at least three cells; otherwise, and for unowned cells,
    // -1.
    auto diocese = [&](int c) { return owner(c) && sizeOf[owner(c)] >= 3 ? cells->cell(c).region : -1; };
    // True when the cell lies in a division whose cells all share one nonzero holder, the same
    // rule as claimed in writeCentury.
    auto heldDiocese = [&](int c) {
        if (diocese(c) < 0) return false;
        std::set<int> const& h = holdersOf[{owner(c), cells->cell(c).region}];
        return h.size() == 1 && *h.begin() != 0;
    };

    typedef std::tuple<int, int, int> Key;  // level, type, entity
    std::map<Key, std::vector<Geometry const*>> groups;
    for (auto const& b : cells->borders()) {
        int a = b.first.first, c = b.first.second;
        Geometry const* line = b.second.get();
        int oa = owner(a), oc = owner(c);
        int sa = century.supra[static_cast<size_t>(a)], sc = century.supra[static_cast<size_t>(c)];
        bool bothDioceses = diocese(a) >= 0 && diocese(c) >= 0;
        bool held = heldDiocese(a) || heldDiocese(c);
        // A line between different leagues goes to level 10, typed by whether the owners differ
        // (13 or 12), only the divisions differ (3), or neither (2); a held division on either
        // side negates 13 and 3. The entity is a's league or, when a has none, c's.
        if (sa != sc) {
            int type;
            if (oa != oc) type = held ? -13 : (bothDioceses ? 13 : 12);
            else if (diocese(a) != diocese(c)) type = held ? -3 : 3;
            else type = 2;
            groups[Key(10, type, sa ? sa : sc)].push_back(line);
        } else if (oa != oc) {
            // Same league, different owners: level 1, typed -3, 3 or 2 by the same rules; the
            // entity is a's owner or, when a has none, c's.
            groups[Key(1, held ? -3 : (bothDioceses ? 3 : 2), oa ? oa : oc)].push_back(line);
        } else if (oa) {
            if (diocese(a) != diocese(c)) groups[Key(3, held ? -1 : 0, oa)].push_back(line);
            else groups[Key(2, 0, oa)].push_back(line);
        }
        // Apart from the above, a line where the holder changes is added once for each nonzero
        // holder at level 1 type 1, so one line can sit in several groups.
        int ha = century.holder[static_cast<size_t>(a)], hc = century.holder[static_cast<size_t>(c)];
        if (ha != hc) {
            if (ha) groups[Key(1, 1, ha)].push_back(line);
            if (hc) groups[Key(1, 1, hc)].push_back(line);
        }
    }
    SqlStatement insert(db.handle(), "INSERT INTO political_border (entity_id, year, political_level, type, geometry_geo)"
                                     " VALUES (?, ?, ?, ?, GeomFromWKB(?, 3395))");
    GeometryPtr coast = geography->coastline();
    std::unique_ptr<geos::geom::MultiLineString> coastLines = GeometryOps::lines(coast.get());
    // The coastline goes first in every century, with entity -1, level -1 and type 0.
    insert.bind(1, -1).bind(2, century.year).bind(3, -1).bind(4, 0).bind(5, coastLines.get()).run();
    for (auto const& g : groups) {
        std::vector<std::unique_ptr<Geometry>> copies;
        // The lines are cloned because the factory takes ownership of what it builds from, while
        // the originals stay with the cells.
        for (Geometry const* line : g.second) copies.push_back(line->clone());
        std::unique_ptr<Geometry> collection = GeometryOps::factory().buildGeometry(std::move(copies));
        std::unique_ptr<geos::geom::MultiLineString> merged = GeometryOps::lines(collection.get());
        // Only dependency borders carry their holder's colour; every other border is
        // drawn in its layer's colour, which entity id -1 asks for.
        const bool dependency = std::get<0>(g.first) == 1 && std::get<1>(g.first) == 1;
        insert.bind(1, dependency ? std::get<2>(g.first) : -1).bind(2, century.year).bind(3, std::get<0>(g.first));
        insert.bind(4, std::get<1>(g.first)).bind(5, merged.get()).run();
    }
}

// Writes randomly chosen border lines of the century as zones of 0.12 cell spacing around each
// line. The Random is built fresh from the seed and forked with 9000 + slice, so each century's
// choice does not depend on any other draws.
void AtlasBuilder::writeFuzzyBorders(AtlasDatabase& db, int slice) {
    PoliticalHistory::Century const& century = history->century(slice);
    Random random = Random(settings.seed).fork(9000 + static_cast<uint64_t>(slice));
    auto owner = [&](int c) { return century.owner[static_cast<size_t>(c)]; };
    std::map<int, std::vector<Geometry const*>> candidates;  // level -> border lines
    for (auto const& b : cells->borders()) {
        int a = b.first.first, c = b.first.second;
        // Only lines with owned cells on both sides count; a league change puts the line in level
        // 10 as well as in one of 1, 3 or 2.
        if (!owner(a) || !owner(c)) continue;
        if (century.supra[static_cast<size_t>(a)] != century.supra[static_cast<size_t>(c)]) candidates[10].push_back(b.second.get());
        if (owner(a) != owner(c)) candidates[1].push_back(b.second.get());
        else if (cells->cell(a).region != cells->cell(c).region) candidates[3].push_back(b.second.get());
        else candidates[2].push_back(b.second.get());
    }
    SqlStatement insert(db.handle(),
                        "INSERT INTO fuzzy_border (year, political_level, geometry_geo) VALUES (?, ?, GeomFromWKB(?, 3395))");
    // Picks per level: 1 for SMALL, 2 for DEFAULT, 6 for any other size; level 10 gets one pick
    // only in slices 0, 3, 6 and so on, and none in the others.
    int perLevel = settings.size == AtlasSettings::SMALL ? 1 : (settings.size == AtlasSettings::DEFAULT ? 2 : 6);
    for (auto const& level : candidates) {
        int count = level.first == 10 ? (slice % 3 == 0 ? 1 : 0) : perLevel;
        for (int k = 0; k < count && !level.second.empty(); ++k) {
            Geometry const* line = random.pick(level.second);
            GeometryPtr zone = line->buffer(cells->spacing() * 0.12);
            std::unique_ptr<geos::geom::MultiPolygon> area = GeometryOps::areas(zone.get());
            insert.bind(1, century.year).bind(2, level.first).bind(3, area.get()).run();
        }
    }
}

// Places a city on the seed point of each sovereign's capital cell, each cell once, then tries
// random points until cityCount cities exist or 20 × cityCount attempts are used; with cityCount
// 50 that is at most 1000 attempts, and the capitals count toward the 50.
void AtlasBuilder::planCities() {
    Random random = Random(settings.seed).fork(10);
    std::set<int> capitals;
    for (PoliticalHistory::Entity const& e : history->entities()) {
        if (e.kind == PoliticalHistory::SOVEREIGN && e.capital >= 0) capitals.insert(e.capital);
    }
    // A candidate is rejected within 0.2 cell spacing of any placed city, capitals included.
    auto tooClose = [&](double x, double y) {
        for (City const& c : cities) {
            if (std::hypot(c.x - x, c.y - y) < cells->spacing() * 0.2) return true;
        }
        return false;
    };
    for (int c : capitals) {
        ProvinceCells::Cell const& cell = cells->cell(c);
        // Capitals exist from year 0, carry the end year 9999 and take a base importance from
        // range(2, 3).
        cities.push_back({cell.seed.x, cell.seed.y, c, 0, 9999, random.range(2, 3), true});
    }
    for (int attempt = 0; static_cast<int>(cities.size()) < settings.cityCount && attempt < settings.cityCount * 20; ++attempt) {
        int c = random.range(0, cells->size() - 1);
        ProvinceCells::Cell const& cell = cells->cell(c);
        // Offsets of up to 0.4 spacing on each axis from the cell's seed; points that fall outside
        // the cell are dropped.
        double x = cell.seed.x + random.uniform(-0.4, 0.4) * cells->spacing();
        double y = cell.seed.y + random.uniform(-0.4, 0.4) * cells->spacing();
        GeometryPtr p = GeometryOps::point(x, y);
        if (!cell.area->contains(p.get()) || tooClose(x, y)) continue;
        // With chance 0.5 a city exists from year 0, otherwise from range(1, 18) centuries. With
        // chance 0.08 it ends range(3, 10) centuries after founding, capped at 2000; otherwise its
        // end is 9999.
        int founded = random.chance(0.5) ? 0 : random.range(1, 18) * 100;
        int abandoned = random.chance(0.08) ? std::min(2000, founded + random.range(3, 10) * 100) : 9999;
        cities.push_back({x, y, c, founded, abandoned, random.range(1, 3), false});
    }
}

// City ids are the list index plus one. Each city gets rows for every century from its founding
// while the year is at most 2000 and before its end.
void AtlasBuilder::writeCities(AtlasDatabase& db) {
    SqlStatement city(db.handle(), "INSERT INTO city (id, name, location_geo) VALUES (?, ?, GeomFromWKB(?, 3395))");
    SqlStatement yearCity(db.handle(), "INSERT INTO year_city (city_id, year, importance) VALUES (?, ?, ?)");
    SqlStatement name(db.handle(), "INSERT INTO city_name_id (city_id, year, language_id, name_text_id) VALUES (?, ?, 2, ?)");
    SqlStatement variant(db.handle(), "INSERT INTO city_name_variants_id (city_id, year, language_id, text_id) VALUES (?, ?, 2, ?)");
    for (size_t k = 0; k < cities.size(); ++k) {
        City const& c = cities[k];
        int id = static_cast<int>(k) + 1;
        std::unique_ptr<geos::geom::MultiPoint> point =
            GeometryOps::factory().createMultiPoint(std::vector<geos::geom::Coordinate>{geos::geom::Coordinate(c.x, c.y)});
        city.bind(1, id).bind(2, names->cityTableName(static_cast<int>(k))).bind(3, point.get()).run();
        for (int year = c.founded; year <= 2000 && year < c.abandoned; year += 100) {
            // Cities grow over the centuries, capitals most.
            double growth = (year - c.founded) / 700.0 + (c.capital ? 1.5 : 0.0);
            uint64_t wobble = Random::hash(settings.seed, k, static_cast<uint64_t>(year)) % 3;
            int importance = std::max(1, std::min(5, c.baseImportance + static_cast<int>(growth) + (wobble == 0 ? -1 : 0)));
            yearCity.bind(1, id).bind(2, year).bind(3, importance).run();
            Toponymy::Forms forms = names->city(static_cast<int>(k), year);
            name.bind(1, id).bind(2, year).bind(3, texts->id(forms.shortName, 2, year / 200)).run();
            for (std::string const& v : forms.variants) {
                variant.bind(1, id).bind(2, year).bind(3, texts->id(v, 2, year / 200)).run();
            }
        }
    }
}

void AtlasBuilder::writeColours(AtlasDatabase& db) {
    SqlStatement colour(db.handle(), "INSERT INTO color (id, red, green, blue) VALUES (?, ?, ?, ?)");
    for (PoliticalHistory::Entity const& e : history->entities()) {
        // Pastel colours spread around the hue circle by the golden ratio.
        double hue = std::fmod(e.id * 0.618033988749895, 1.0) * 6.0;
        int sector = static_cast<int>(hue);
        double f = hue - sector;
        double rgb[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
        auto channel = [&](double v) { return static_cast<int>(std::lround(140 + v * 100)); };
        colour.bind(1, e.id).bind(2, channel(rgb[sector][0])).bind(3, channel(rgb[sector][1]));
        colour.bind(4, channel(rgb[sector][2])).run();
    }
}

// Ids run 1, 2, 3 in the order of the table's rows, and each row's key is written as a blob.
void AtlasBuilder::writeNameTexts(AtlasDatabase& db) {
    SqlStatement insert(db.handle(),
                        "INSERT INTO name_text (id, name, language, name_noqual, name_noqual_norm) VALUES (?, ?, ?, ?, ?)");
    int id = 1;
    for (NameTable::Row const& row : texts->rows()) {
        insert.bind(1, id++).bind(2, row.text).bind(3, row.language).bind(4, row.properNounPart).bindBlob(5, row.key).run();
    }
}
