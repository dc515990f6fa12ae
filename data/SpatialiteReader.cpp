/*
 * Reads and writes the atlas held in an SQLite database with SpatiaLite functions, turning rows
 * into political, city and physical objects. Most read methods wrap their queries in
 * startTransaction/endTransaction, build the statement text with Sql and hand each result row to a
 * lambda through runQuery, which logs failures and passes them to noteFailure instead of throwing.
 * Political data needs an order: readPoliticalEntities creates the entities,
 * readPoliticalTerritories then builds a year's territories level by level by looking parents up
 * through the entities' main territories, and readPoliticalNames attaches names to those
 * territories. Geometries arrive as WKB from AsBinary and go through readGeometry; the maintenance
 * methods write WKT back with execUpdateQuery.
 */
#include "data/SpatialiteReader.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <locale>
#include <memory>
#include <new>
#include <sstream>

#include <geos/geom/Coordinate.h>
#include <geos/geom/Geometry.h>

#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "data/City.h"
#include "data/AtlasKey.h"
#include "data/Constants.h"
#include "data/DefinedEntityTerritory.h"
#include "data/DioceseTerritory.h"
#include "data/FuzzyBorder.h"
#include "data/LabelizedSea.h"
#include "data/LongName.h"
#include "data/MountainIsoline.h"
#include "data/NameNormalizer.h"
#include "data/PeopleTerritory.h"
#include "data/PoliticalBorder.h"
#include "data/PoliticalEntity.h"
#include "data/PoliticalLevel.h"
#include "data/ProvinceTerritory.h"
#include "data/River.h"
#include "data/Sea.h"
#include "data/SpatialiteConnection.h"
#include "data/SqlStatement.h"
#include "data/SupranationalTerritory.h"
#include "data/YearCity.h"

namespace {

// A statement text: numbers in decimal, doubles with 6 significant digits, in
// the classic locale whatever the user interface runs under.
class Sql {
public:
    // The classic locale keeps '.' as the decimal separator and drops digit grouping, so a user
    // locale cannot turn 1234.5 into "1.234,5" inside a statement.
    Sql() { text.imbue(std::locale::classic()); }
    template <typename T>
    Sql& operator<<(T const& value) {
        // Default stream precision is 6 significant digits, so a double such as 1234567.8 is
        // written 1.23457e+06; statements that compare against such values need slack for it.
        text << value;
        return *this;
    }
    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
};

bool isNull(sqlite3_stmt* row, int column) {
    // Tests the stored type: sqlite3_column_int reads NULL as 0, so this is the way to tell a NULL
    // from a real 0.
    return sqlite3_column_type(row, column) == SQLITE_NULL;
}

// A number column where NULL counts as -1.
int intOrMinusOne(sqlite3_stmt* row, int column) {
    return isNull(row, column) ? -1 : sqlite3_column_int(row, column);
}

std::string readText(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    // A NULL column gives a null pointer and reads as an empty string.
    if (!text) return std::string();
    // The byte count keeps the whole value, including any embedded NUL, without a second length
    // scan.
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(row, column));
}

// A name text entry by id, or null (with a line) for an id outside the table.
const NameText* nameTextById(int id) {
    // Every id is refused while the text table is not loaded.
    if (!Name::isValidTextIndex(id) || !Name::names) {
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: name text id " << id << " outside the table of " << Name::namesCount << " texts, skip it!";
        return nullptr;
    }
    return &Name::names[id];
}

int textIdOrZero(int id) {
    // An out-of-range id is logged and replaced by id 0, so the name object is still built.
    if (Name::isValidTextIndex(id)) return id;
    DiagnosticLine(DiagnosticLevel::Error)
        << "ERROR: name text id " << id << " outside the table of " << Name::namesCount << " texts, read as no text";
    return 0;
}

std::string geometryColumns(std::string const& alias, std::string const& column) {
    // With alias "t." and column "geometry_geo" this gives AsBinary(t.geometry_geo), the WKB form
    // that readGeometry parses.
    return "AsBinary(" + alias + column + ")";
}

// Joins each level-1 row t to the rows with the same year, owner and level whose num is -1, -3, -4
// and -5; a missing part gives NULL columns through the LEFT JOIN.
const char* const LEVEL1_JOINS =
    " FROM political_territory t"
    " LEFT JOIN political_territory t_own ON t_own.year = t.year AND t_own.owner_entity_id = t.owner_entity_id"
    " AND t_own.political_level = t.political_level AND t_own.num = -1"
    " LEFT JOIN political_territory t_hold ON t_hold.year = t.year AND t_hold.owner_entity_id = t.owner_entity_id"
    " AND t_hold.political_level = t.political_level AND t_hold.num = -3"
    " LEFT JOIN political_territory t_nonholdsov ON t_nonholdsov.year = t.year"
    " AND t_nonholdsov.owner_entity_id = t.owner_entity_id AND t_nonholdsov.political_level = t.political_level"
    " AND t_nonholdsov.num = -4"
    " LEFT JOIN political_territory t_holdsov ON t_holdsov.year = t.year"
    " AND t_holdsov.owner_entity_id = t.owner_entity_id AND t_holdsov.political_level = t.political_level"
    " AND t_holdsov.num = -5";

}  // namespace

SpatialiteReader::SpatialiteReader() {
    // The default path joins the data directory, the file name prefix and the interface language
    // abbreviation.
    open(DATA_DIRECTORY_RELATIVE + "/tamberin_" + LANG_ABREV, false);
}

SpatialiteReader::SpatialiteReader(std::string const& path, bool writable) {
    open(path, writable);
}

SpatialiteReader::~SpatialiteReader() = default;

sqlite3* SpatialiteReader::db() const {
    // Null when opening or keying failed; statements prepared on a null handle fail and are logged
    // through prepared().
    return connection ? connection->handle() : nullptr;
}

void SpatialiteReader::open(std::string const& path, bool writable) {
    // Without SQLITE_OPEN_CREATE a missing file is not created and the open fails.
    auto opened = std::make_unique<SpatialiteConnection>(path, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (!opened->isOpen()) {
        logError("Can't open database: " + opened->error());
        return;
    }
    std::string problem;
    // The connection is keyed before open() stores it, so open() stores only a database that is
    // both opened and keyed.
    if (keyAtlasConnection(opened->handle(), problem) != SQLITE_OK) {
        logError("ERROR: Problem with db key:");
        logError("ERROR: Can't key database: " + problem);
        return;  // the connection closes with its owner
    }
    // A failed open() returns before this line and leaves any earlier connection in place; a
    // successful one replaces and closes it.
    connection = std::move(opened);
}

bool SpatialiteReader::checkSqlCipher(std::string& problem) {
    // Compares the runtime library's version text with the compile-time header version, which
    // catches linking against an SQLite other than the one compiled against.
    if (std::strcmp(sqlite3_libversion(), SQLITE_VERSION) != 0) {
        problem = std::string("the SQLite library in use (") + sqlite3_libversion() +
                  ") is not the SQLCipher library the atlas was built with (" + SQLITE_VERSION +
                  "): check the link order";
        return false;
    }
    sqlite3* opened = nullptr;
    int rc = sqlite3_open(":memory:", &opened);
    // The deleter closes the in-memory handle on every return path, including a failed open where
    // SQLite still hands out a handle.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> memory(opened, sqlite3_close);
    bool answered = false;
    if (rc == SQLITE_OK) {
        SqlStatement version(memory.get(), "PRAGMA cipher_version;", std::nothrow);
        answered = version.step() == SQLITE_ROW && sqlite3_column_text(version.row(), 0);
    }
    if (!answered) {
        problem = "the SQLite library in use has no page codec (PRAGMA cipher_version does not answer)";
    }
    return answered;
}

// First check made by every statement runner: a failed prepare is passed to noteFailure, logged
// with its code and statement text, and the caller stops.
bool SpatialiteReader::prepared(SqlStatement const& statement, char const* action, std::string const& text) {
    if (statement.isPrepared()) {
        return true;
    }
    noteFailure();
    DiagnosticLine(DiagnosticLevel::Error)
        << "ERROR: " << action << " query failed with rc=" << statement.prepareResult() << ", query:" << text;
    return false;
}

// Calls readRow once per result row until the statement is done, or after one row when
// firstRowOnly is set. It returns false only when preparing fails; step and finalize errors are
// logged and passed to noteFailure while it still returns true.
bool SpatialiteReader::runQuery(std::string const& text, RowReader const& readRow, bool firstRowOnly) {
    SqlStatement statement(db(), text, std::nothrow);
    if (!prepared(statement, "execute", text)) {
        return false;
    }
    bool failed = false;
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW) {
        readRow(statement.row());
        // Stopping early leaves rc at SQLITE_ROW, which the check below accepts as success.
        if (firstRowOnly) break;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: while retrieving query resutl, rc=" << rc << ", query:" << text;
    }
    // Finalize runs even after a step error, so the statement is always released and any error the
    // step left is reported.
    if ((rc = statement.finalize()) != SQLITE_OK) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: while finalizing query statement, rc=" << rc << ", query:" << text;
    }
    if (failed) noteFailure();
    return true;
}

// Expects the statement to finish in a single step with SQLITE_DONE, so a statement that returns a
// row counts as a failure.
void SpatialiteReader::execUpdateQuery(std::string const& text) {
    SqlStatement statement(db(), text, std::nothrow);
    if (!prepared(statement, "execute", text)) {
        return;
    }
    bool failed = false;
    int rc = statement.step();
    if (rc != SQLITE_DONE) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: while executing query, rc=" << rc << ", query:" << text;
    }
    if ((rc = statement.finalize()) != SQLITE_OK) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: while finalizing query statement, rc=" << rc << ", query:" << text;
    }
    if (failed) noteFailure();
}

geos::geom::Geometry* SpatialiteReader::readGeometry(sqlite3_stmt* statement, int column) {
    // A NULL column and an empty blob both give null; other bytes are copied into a string and
    // parsed as WKB, the format AsBinary writes.
    if (isNull(statement, column)) return nullptr;
    const void* blob = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (!blob || size <= 0) return nullptr;
    return parseWKBString(std::string(static_cast<const char*>(blob), size));
}

// ---------------------------------------------------------------- political data

void SpatialiteReader::readPoliticalEntities(std::map<int, PoliticalEntity*>& entities) {
    startTransaction();
    // The UNION lists each id once, whether it owns territories, only claims them, or both.
    runQuery("SELECT DISTINCT owner_entity_id FROM political_territory UNION "
             "SELECT DISTINCT claimed_entity_id FROM political_territory",
             [&](sqlite3_stmt* row) {
                 int id = sqlite3_column_int(row, 0);
                 PoliticalEntity*& entry = entities[id];
                 // Any entity already stored under the id is deleted and replaced, so a second
                 // call rebuilds the listed entities from scratch.
                 delete entry;
                 entry = new PoliticalEntity(static_cast<unsigned int>(id));
             });
    endTransaction();
}

DefinedEntityTerritory* SpatialiteReader::findOwnerTerritory(EntityMap const& entities, int year, int ownerId,
                                                             const char* what) {
    auto found = entities.find(ownerId);
    EntityTerritory* main = found == entities.end() ? nullptr : found->second->getMainTerritory(year);
    DefinedEntityTerritory* territory = dynamic_cast<DefinedEntityTerritory*>(main);
    if (!territory) {
        DiagnosticLine(DiagnosticLevel::Error)
            << "Problem with year " << year << ": " << what << " territory not found for id=" << ownerId;
    }
    return territory;
}

void SpatialiteReader::readPoliticalTerritories(int year, bool withGeometry,
                                                std::map<int, PoliticalEntity*> const& entities, bool update,
                                                bool labellingOnly) {
    if (update && !withGeometry) return;  // nothing to update without geometries
    startTransaction();
    // plain selects the geo geometry columns; labellingOnly leaves them out and keeps only the
    // labelling columns.
    const bool plain = withGeometry && !labellingOnly;
    // The order matters. Entity main territories come first because dioceses and provinces find
    // their owner, holder and supranational territory through them. Dioceses come before
    // provinces, which look up their diocese by number.
    const int levels[5] = {LEVEL_ENTITY, LEVEL_PEOPLE, LEVEL_SUPRANATIONAL, LEVEL_DIOCESE, LEVEL_PROVINCE};
    for (int level : levels) {
        Sql sql;
        if (level == LEVEL_ENTITY) {
            sql << "SELECT t.owner_entity_id, t.num";
            // For level 1, the geo columns come from the -1 and -3 rows and the four labelling
            // columns from the -1, -3, -4 and -5 rows; applyLabellingGeometries and
            // readTerritoryRow read them in this order.
            if (plain) sql << ", AsBinary(t_own.geometry_geo), AsBinary(t_hold.geometry_geo)";
            if (withGeometry) {
                sql << ", AsBinary(t_own.geometry_labeling), AsBinary(t_hold.geometry_labeling)"
                    << ", AsBinary(t_nonholdsov.geometry_labeling), AsBinary(t_holdsov.geometry_labeling)";
            }
            // Only the num -2 row of level 1 yields result rows; the other level-1 rows feed its
            // columns through the joins.
            sql << LEVEL1_JOINS << " WHERE t.year = " << year << " AND t.political_level = 1 AND t.num = -2";
        } else if (level == LEVEL_PEOPLE || level == LEVEL_SUPRANATIONAL) {
            sql << "SELECT t.owner_entity_id, t.num";
            if (plain) sql << ", " << geometryColumns("t.", "geometry_geo");
            if (withGeometry) sql << ", " << geometryColumns("t.", "geometry_labeling");
            // People territories are read from num 1 and supranational ones from num -1.
            sql << " FROM political_territory t WHERE t.year = " << year << " AND t.political_level = " << level
                << " AND t.num = " << (level == LEVEL_PEOPLE ? 1 : -1);
        } else {
            // Diocese rows have three id columns, ending at claimed_entity_id; province rows add
            // three parent columns for six. readTerritoryRow's idColumns must stay in step with
            // this.
            sql << "SELECT owner_entity_id, num, claimed_entity_id";
            if (level == LEVEL_PROVINCE) {
                sql << ", parent_territory_num, holder_parent_territory_num, supra_territory_id";
            }
            if (plain) sql << ", AsBinary(geometry_geo)";
            if (withGeometry) sql << ", AsBinary(geometry_labeling)";
            sql << " FROM political_territory WHERE year = " << year << " AND political_level = " << level
                << " AND num > -1";
        }
        // Each row builds or updates one territory; a row whose entity or parents cannot be found
        // is logged and skipped.
        runQuery(sql.str(), [&](sqlite3_stmt* row) {
            readTerritoryRow(row, level, year, withGeometry, entities, update, labellingOnly);
        });
    }
    endTransaction();
}

// The labelling geometry at column goes on the territory. For a level-1 defined territory, the
// next three columns go on its held, non-held sovereign and held sovereign parts, in the order of
// the level-1 SELECT.
void SpatialiteReader::applyLabellingGeometries(sqlite3_stmt* row, int column, PoliticalTerritory& territory) {
    territory.setLabelingGeometry(readGeometry(row, column));
    DefinedEntityTerritory* entity = dynamic_cast<DefinedEntityTerritory*>(&territory);
    if (entity && territory.getPoliticalLevel() == LEVEL_ENTITY) {
        entity->getHoldedTerritory()->setLabelingGeometry(readGeometry(row, column + 1));
        entity->getNonHoldedSovereignEntityTerritory()->setLabelingGeometry(readGeometry(row, column + 2));
        entity->getHoldedSovereignEntityTerritory()->setLabelingGeometry(readGeometry(row, column + 3));
    }
}

void SpatialiteReader::readTerritoryRow(sqlite3_stmt* row, int level, int year, bool withGeometry,
                                        EntityMap const& entities, bool update, bool labellingOnly) {
    const int ownerId = sqlite3_column_int(row, 0);
    const int num = sqlite3_column_int(row, 1);
    auto foundEntity = entities.find(ownerId);
    if (foundEntity == entities.end()) {
        DiagnosticLine(DiagnosticLevel::Error)
            << "Problem with year " << year << ": entity not found for id=" << ownerId;
        return;
    }
    PoliticalEntity& entity = *foundEntity->second;
    // Geometry columns start after the id columns: 6 for provinces, 3 for dioceses, 2 for the
    // other levels.
    const int idColumns = level == LEVEL_PROVINCE ? 6 : (level == LEVEL_DIOCESE ? 3 : 2);
    const bool plain = withGeometry && !labellingOnly;
    // Labelling follows the geo columns when plain. For example, a plain province row has
    // labelling at 6 + 1 = 7 and a plain level-1 row at 2 + 2 = 4. A labelling-only row of any
    // level has it at idColumns.
    const int labellingColumn = idColumns + (plain ? (level == LEVEL_ENTITY ? 2 : 1) : 0);

    // Parents, found before anything is built or updated.
    DefinedEntityTerritory* ownerTerritory = nullptr;
    DioceseTerritory* diocese = nullptr;
    DefinedEntityTerritory* holder = nullptr;
    DioceseTerritory* holderDiocese = nullptr;
    SupranationalTerritory* supranational = nullptr;
    bool holded = false;
    if (level == LEVEL_DIOCESE) {
        ownerTerritory = findOwnerTerritory(entities, year, ownerId, "diocese owner");
        if (!ownerTerritory) return;
        // A diocese counts as held when its claimed entity column is set; NULL reads as -1 and
        // gives false.
        holded = intOrMinusOne(row, 2) >= 0;
    } else if (level == LEVEL_PROVINCE) {
        ownerTerritory = findOwnerTerritory(entities, year, ownerId, "owner");
        if (!ownerTerritory) return;
        const int parentNum = intOrMinusOne(row, 3);
        // A parent num of -1 (NULL) means no diocese; a given num must match one of the owner's
        // dioceses or the row is dropped.
        if (parentNum >= 0 && !(diocese = ownerTerritory->getDiocese(parentNum))) {
            DiagnosticLine(DiagnosticLevel::Error)
                << "Problem with year " << year << ": diocese territory not found for id=" << ownerId
                << " num:" << parentNum;
            return;
        }
        const int claimedId = intOrMinusOne(row, 2);
        // A claimed id must resolve to the claimer's defined main territory for the year;
        // otherwise findOwnerTerritory logs it and the row is dropped.
        if (claimedId >= 0 && !(holder = findOwnerTerritory(entities, year, claimedId, "holder"))) return;
        const int holderParentNum = intOrMinusOne(row, 4);
        // A holder diocese number needs a holder to look it up in; with no claimer, the logged id
        // is -1.
        if (holderParentNum >= 0 && !(holder && (holderDiocese = holder->getDiocese(holderParentNum)))) {
            DiagnosticLine(DiagnosticLevel::Error)
                << "Problem with year " << year << ": holder diocese territory not found for id=" << claimedId
                << " num:" << holderParentNum;
            return;
        }
        const int supraId = intOrMinusOne(row, 5);
        if (supraId >= 0) {
            auto found = entities.find(supraId);
            EntityTerritory* main = found == entities.end() ? nullptr : found->second->getMainTerritory(year);
            // The supranational id resolves only when that entity's main territory for the year is
            // a SupranationalTerritory.
            supranational = dynamic_cast<SupranationalTerritory*>(main);
            if (!supranational) {
                DiagnosticLine(DiagnosticLevel::Error)
                    << "Problem with year " << year << ": supra territory not found for id=" << supraId;
                return;
            }
        }
    }

    if (update) {
        PoliticalTerritory* territory = nullptr;
        if (level == LEVEL_DIOCESE) {
            // Updates find dioceses and provinces by owner and num and the other levels through
            // the entity's main territory; the level check below rejects a main territory of
            // another level.
            territory = ownerTerritory->getDiocese(num);
        } else if (level == LEVEL_PROVINCE) {
            territory = ownerTerritory->getProvince(num);
        } else {
            territory = entity.getMainTerritory(year);
        }
        if (!territory || territory->getPoliticalLevel() != level) {
            DiagnosticLine(DiagnosticLevel::Error)
                << "Problem with year " << year << ": territory to update not found for id=" << ownerId
                << " num:" << num << " level:" << level;
            return;
        }
        if (plain) {
            // Geo geometry is replaced only when plain. An update always has geometries, so
            // labelling is applied on every update.
            territory->setGeometry(readGeometry(row, idColumns));
            if (level == LEVEL_ENTITY) {
                // The cast relies on a level-1 main territory being a DefinedEntityTerritory; the
                // second geo column holds the -3 row's geometry.
                static_cast<DefinedEntityTerritory*>(territory)->setHoldedTerritoryGeometry(
                    readGeometry(row, idColumns + 1));
            }
        }
        applyLabellingGeometries(row, labellingColumn, *territory);
        return;
    }

    if ((level == LEVEL_ENTITY || level == LEVEL_PEOPLE || level == LEVEL_SUPRANATIONAL) &&
        entity.getMainTerritory(year)) {
        // A second main territory would replace the first with everything hanging on it.
        DiagnosticLine(DiagnosticLevel::Error)
            << "Problem with year " << year << ": second main territory for id=" << ownerId << " level:" << level
            << ", skip it!";
        return;
    }
    // The first geometry column decides: when it is NULL, nothing geometric is read, not even
    // labelling. In labelling-only mode that column is the labelling one, so the built geometry
    // stays null.
    const bool readGeometries = withGeometry && !isNull(row, idColumns);
    geos::geom::Geometry* geometry = readGeometries && plain ? readGeometry(row, idColumns) : nullptr;
    PoliticalTerritory* territory = nullptr;
    switch (level) {
    case LEVEL_ENTITY: {
        // No pointer is kept here; the constructors are relied on to attach each new territory to
        // its entity or parents.
        auto* created = new DefinedEntityTerritory(year, entity, num, geometry);
        if (readGeometries && plain) created->setHoldedTerritoryGeometry(readGeometry(row, idColumns + 1));
        territory = created;
        break;
    }
    case LEVEL_PEOPLE:
        territory = new PeopleTerritory(year, entity, num, geometry);
        break;
    case LEVEL_SUPRANATIONAL:
        territory = new SupranationalTerritory(year, entity, num, geometry);
        break;
    case LEVEL_DIOCESE:
        territory = new DioceseTerritory(year, entity, num, *ownerTerritory, holded, geometry);
        break;
    default:
        // The province constructor registers itself with its owner territory and with each
        // non-null diocese, holder, holder diocese and supranational territory.
        territory = new ProvinceTerritory(year, entity, num, *ownerTerritory, diocese, holder, holderDiocese,
                                          supranational, geometry);
    }
    if (readGeometries) applyLabellingGeometries(row, labellingColumn, *territory);
}

void SpatialiteReader::readPoliticalNames(int year, Language language, std::map<int, PoliticalEntity*> const& entities,
                                          std::vector<Name*>& names) {
    startTransaction();
    Sql sql;
    // Each name row is joined with its variants. A territory with n variants yields n rows with
    // the same ids, and one with none yields a single row whose variant id is 0.
    sql << "SELECT n.entity_id, n.political_level, n.territory_num, coalesce(n.name_text_id,0), "
           "coalesce(n.complete_name_text_id,0), coalesce(v.text_id,0) FROM political_name_id n "
           "LEFT JOIN political_name_variants_id v ON v.year = n.year AND v.entity_id = n.entity_id "
           "AND v.political_level = n.political_level AND v.territory_num = n.territory_num "
           "AND v.language = n.language WHERE n.year = "
        << year << " AND n.language = " << language
        << " AND (n.political_level <> 1 OR (n.political_level = 1 AND n.territory_num = -2))";
    // current and currentName carry the last named territory between rows, so later variant rows
    // add to the same LongName; this works only when those rows come one after another.
    PoliticalTerritory* current = nullptr;
    LongName* currentName = nullptr;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        const int entityId = sqlite3_column_int(row, 0);
        const int level = sqlite3_column_int(row, 1);
        const int num = sqlite3_column_int(row, 2);
        const int textId = sqlite3_column_int(row, 3);
        const int completeId = sqlite3_column_int(row, 4);
        const int variantId = sqlite3_column_int(row, 5);
        // A row that matches the previous territory by entity, level and num carries one more
        // variant.
        if (current && current->getOwner()->getEntityId() == static_cast<unsigned int>(entityId) &&
            current->getPoliticalLevel() == level && current->getNum() == num) {
            if (variantId > 0) {
                if (const NameText* variant = nameTextById(variantId)) currentName->addVariant(variant);
            } else {
                DiagnosticLine(DiagnosticLevel::Error)
                    << "Problem: NULL variant year " << year << ": territory for name " << textId
                    << " not found, id=" << entityId << " num:" << num << " level:" << level;
            }
            return;
        }
        current = nullptr;
        auto found = entities.find(entityId);
        EntityTerritory* main = found == entities.end() ? nullptr : found->second->getMainTerritory(year);
        PoliticalTerritory* territory = nullptr;
        // Levels with one main territory use it directly; dioceses and provinces are looked up by
        // num in the entity's defined main territory.
        if (level == LEVEL_ENTITY || level == LEVEL_PEOPLE || level == LEVEL_SUPRANATIONAL) {
            territory = main;
        } else if (DefinedEntityTerritory* defined = dynamic_cast<DefinedEntityTerritory*>(main)) {
            if (level == LEVEL_PROVINCE) territory = defined->getProvince(num);
            if (level == LEVEL_DIOCESE) territory = defined->getDiocese(num);
        }
        if (!territory) {
            DiagnosticLine(DiagnosticLevel::Error)
                << "Problem with year " << year << ": territory for name " << textId << " not found, id=" << entityId
                << " num:" << num << " level:" << level;
            return;
        }
        // Each territory gets a ShortName from name_text_id and a LongName from
        // complete_name_text_id that wraps it; both go into names, and the territory receives the
        // LongName.
        ShortName* shortName = new ShortName(textIdOrZero(textId), language);
        names.push_back(shortName);
        LongName* longName = new LongName(textIdOrZero(completeId), language, shortName);
        if (variantId > 0) {
            if (const NameText* variant = nameTextById(variantId)) longName->addVariant(variant);
        }
        names.push_back(longName);
        territory->addName(language, longName);
        current = territory;
        currentName = longName;
    });
    endTransaction();
}

void SpatialiteReader::readCities(Language language, bool withGeometry, std::map<int, City*>& cities,
                                  std::vector<Name*>& names) {
    startTransaction();
    // GeometryN(..., 1) takes the first point of the stored location geometry; without geometry
    // only ids are read.
    runQuery(withGeometry ? "SELECT id, name, AsBinary(GeometryN(location_geo,1)) FROM city"
                          : "SELECT id, name FROM city",
             [&](sqlite3_stmt* row) {
                 const int id = sqlite3_column_int(row, 0);
                 geos::geom::Geometry* point = withGeometry ? readGeometry(row, 2) : nullptr;
                 City*& entry = cities[id];
                 // A city already stored under the id is deleted and replaced.
                 delete entry;
                 entry = point ? new City(static_cast<unsigned int>(id), point) : new City(static_cast<unsigned int>(id));
             });
    // Only years 0 to 2000 are kept, and only rows with importance above zero create a YearCity,
    // which attaches itself to its city.
    runQuery("SELECT city_id, year, importance FROM year_city WHERE year <= 2000 AND year >= 0",
             [&](sqlite3_stmt* row) {
                 const int cityId = sqlite3_column_int(row, 0);
                 const int year = sqlite3_column_int(row, 1);
                 const int importance = sqlite3_column_int(row, 2);
                 auto found = cities.find(cityId);
                 if (found == cities.end()) {
                     DiagnosticLine(DiagnosticLevel::Error)
                         << "Problem when loading city year informations: City " << cityId << " is missing!";
                     return;
                 }
                 if (importance > 0) (new YearCity(year, importance, found->second))->addToOwnerCity();
             });
    Sql sql;
    sql << "SELECT n.city_id, n.year, coalesce(n.name_text_id,0), coalesce(v.text_id,0) FROM city_name_id n "
           "LEFT JOIN city_name_variants_id v ON v.city_id = n.city_id AND v.year = n.year "
           "AND v.language_id = n.language_id WHERE n.language_id = "
        << language << " AND n.year <= 2000 AND n.year >= 0";
    YearCity* current = nullptr;
    ShortName* currentName = nullptr;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        const int cityId = sqlite3_column_int(row, 0);
        const int year = sqlite3_column_int(row, 1);
        const int textId = sqlite3_column_int(row, 2);
        const int variantId = sqlite3_column_int(row, 3);
        // Rows for the same city and year after the first carry extra variants, which go on the
        // name made by that first row.
        if (current && current->getCity()->getCityId() == static_cast<unsigned int>(cityId) &&
            current->getYear() == year) {
            if (variantId > 0) {
                if (currentName) {
                    if (const NameText* variant = nameTextById(variantId)) currentName->addVariant(variant);
                }
            } else {
                DiagnosticLine(DiagnosticLevel::Error)
                    << "Problem: NULL city variant year " << year << ": territory for name " << textId
                    << " not found, id=" << cityId;
            }
            return;
        }
        auto found = cities.find(cityId);
        if (found == cities.end()) {
            DiagnosticLine(DiagnosticLevel::Error)
                << "Problem when loading city name: City " << cityId << " is missing!";
            return;
        }
        // When the city has no year data for this year, the row is skipped and currentName stays
        // null, so no variant is added for it.
        current = found->second->getYearData(year, false);
        currentName = nullptr;
        if (!current) return;
        // The text id is checked and any variant added before the name is stored on the YearCity.
        ShortName* name = new ShortName(textIdOrZero(textId), language);
        if (variantId > 0) {
            if (const NameText* variant = nameTextById(variantId)) name->addVariant(variant);
        }
        names.push_back(name);
        current->addName(language, name);
        currentName = name;
    });
    endTransaction();
}

void SpatialiteReader::readPoliticalTerritoryGeometry(PoliticalTerritory* territory, bool withLabelling) {
    if (!territory) return;
    startTransaction();
    EntityTerritory* asEntity = dynamic_cast<EntityTerritory*>(territory);
    // A level-1 entity territory without sub-territories is redirected to its entity's main
    // territory for the same year, when there is one.
    if (territory->getPoliticalLevel() == LEVEL_ENTITY && asEntity && !asEntity->containsSubTerritories()) {
        // A dependency part: its entity territory carries the geometries.
        EntityTerritory* main = territory->getOwner()->getMainTerritory(territory->getYear());
        if (main) territory = main;
    }
    // Level-1 rows select two geo columns, from the -1 and -3 rows, and labelling from the -1 row
    // only when withLabelling is set.
    const bool level1 = territory->getPoliticalLevel() == LEVEL_ENTITY;
    DefinedEntityTerritory* defined = level1 ? dynamic_cast<DefinedEntityTerritory*>(territory) : nullptr;
    Sql sql;
    if (level1) {
        sql << "SELECT AsBinary(t_own.geometry_geo), AsBinary(t_hold.geometry_geo)";
        if (withLabelling) sql << ", AsBinary(t_own.geometry_labeling)";
        sql << LEVEL1_JOINS << " WHERE t.year = " << territory->getYear()
            << " AND t.political_level = 1 AND t.num = -2 AND t.owner_entity_id = "
            << territory->getOwner()->getEntityId();
    } else {
        sql << "SELECT AsBinary(geometry_geo)";
        if (withLabelling) sql << ", AsBinary(geometry_labeling)";
        sql << " FROM political_territory WHERE year = " << territory->getYear()
            << " AND political_level = " << territory->getPoliticalLevel()
            << " AND owner_entity_id = " << territory->getOwner()->getEntityId() << " AND num = " << territory->getNum();
    }
    int rows = 0;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        // The key columns should match one row; each extra row is logged and its geometries
        // overwrite the earlier ones.
        if (++rows > 1)
            DiagnosticLine(DiagnosticLevel::Error) << " Error while loading geometry: loaded multiple results";
        territory->setGeometry(readGeometry(row, 0));
        int column = 1;
        if (level1) {
            if (defined) defined->setHoldedTerritoryGeometry(readGeometry(row, 1));
            // The extra geo column of level 1 moves labelling from column 1 to column 2.
            column = 2;
        }
        if (withLabelling) territory->setLabelingGeometry(readGeometry(row, column));
    });
    endTransaction();
}

void SpatialiteReader::findPoliticalTerritory(int year, double x, double y, int& entityId, int& num, int& level) {
    // All three outputs start at -1 and stay there when no territory of level 2 or 5 contains the
    // point.
    entityId = num = level = -1;
    startTransaction();
    // The point goes first through the index bounding boxes with strict comparisons, then through
    // Contains on the geometry; x and y are taken as coordinates of SRID 3395.
    Sql sql;
    // The spatial index drives the join (CROSS JOIN fixes the order): left to itself the
    // planner walks every territory of the year by the year index, ten times slower on a
    // large atlas. The last row wins: the lowest level, then the lowest owner and number.
    sql << "SELECT t.owner_entity_id, t.num, t.political_level FROM idx_political_territory_geometry_geo "
           "CROSS JOIN political_territory t ON t.ROWID = pkid WHERE xmin < "
        << x << " AND xmax > " << x << " AND ymin < " << y << " AND ymax > " << y << " AND t.year = " << year
        << " AND (t.political_level = 2 OR t.political_level = 5) AND Contains(t.geometry_geo, SetSRID(MakePoint(" << x
        << "," << y << "),3395)) ORDER BY t.political_level DESC, t.owner_entity_id DESC, t.num DESC";
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        entityId = sqlite3_column_int(row, 0);
        num = sqlite3_column_int(row, 1);
        level = sqlite3_column_int(row, 2);
    });
    endTransaction();
}

int SpatialiteReader::findYearCity(int year, double x, double y, double distance, int minimumImportance) {
    // Returns the first city whose year entry matches the year and minimum importance and lies
    // closer than distance to (x, y), or -1 when none does; among several, SQLite's row order
    // decides.
    int cityId = -1;
    startTransaction();
    Sql sql;
    // The box test reads only the stored bounds of each point and spares most distance computations;
    // its slack covers the rounding of numbers to 6 significant digits in the statement.
    const double reach = distance + (std::fabs(x) + std::fabs(y) + distance) * 1e-5;
    sql << "SELECT city_id, year, importance FROM year_city LEFT JOIN city ON city_id = city.id WHERE importance >= "
        << minimumImportance << " AND year = " << year << " AND MbrMinX(location_geo) <= " << x + reach
        << " AND MbrMaxX(location_geo) >= " << x - reach << " AND MbrMinY(location_geo) <= " << y + reach
        << " AND MbrMaxY(location_geo) >= " << y - reach << " AND Distance(location_geo, SetSRID(MakePoint(" << x
        << "," << y << "),3395)) < " << distance;
    // firstRowOnly stops at the first match.
    runQuery(sql.str(), [&](sqlite3_stmt* row) { cityId = sqlite3_column_int(row, 0); }, true);
    endTransaction();
    return cityId;
}

void SpatialiteReader::readRGBColors(std::map<int, OrvantisRGBColor>& colors) {
    startTransaction();
    // DISTINCT folds the repeated territory rows of one owner into one colour row.
    runQuery("SELECT DISTINCT owner_entity_id, red, green, blue FROM political_territory "
             "JOIN color ON color.id = owner_entity_id",
             [&](sqlite3_stmt* row) {
                 auto component = [&](int column) {
                     // Scales 0–255 to 0–1; for example 51 / 255.0 = 0.2.
                     return static_cast<float>(sqlite3_column_int(row, column) / 255.0);
                 };
                 colors[sqlite3_column_int(row, 0)] = OrvantisRGBColor(component(1), component(2), component(3));
             });
    endTransaction();
}

void SpatialiteReader::getAllPossibleDependencies(std::vector<std::pair<int, int>>& pairs) {
    startTransaction();
    // Pairs come from level-2 rows with a claimer, each distinct (owner, claimer) pair once.
    runQuery("SELECT DISTINCT owner_entity_id, claimed_entity_id FROM political_territory "
             "WHERE political_level = 2 AND claimed_entity_id IS NOT NULL",
             [&](sqlite3_stmt* row) {
                 pairs.emplace_back(sqlite3_column_int(row, 0), sqlite3_column_int(row, 1));
             });
    endTransaction();
}

void SpatialiteReader::readCommonWords(NameNormalizer& normalizer) {
    startTransaction();
    // Column 1 is the type letter and columns 2 to 5 are the texts in languages 0 to 3; language n
    // is read from column 2 + n.
    runQuery("SELECT cw.id, letter, cw0.text, cw1.text, cw2.text, cw3.text FROM common_word cw "
             "LEFT JOIN common_word_type cwt ON cwt.id = cw.type_id "
             "LEFT JOIN common_word_value cw0 ON cw0.common_word_id = cw.id AND cw0.language = 0 "
             "LEFT JOIN common_word_value cw1 ON cw1.common_word_id = cw.id AND cw1.language = 1 "
             "LEFT JOIN common_word_value cw2 ON cw2.common_word_id = cw.id AND cw2.language = 2 "
             "LEFT JOIN common_word_value cw3 ON cw3.common_word_id = cw.id AND cw3.language = 3 "
             "ORDER BY type_id",
             [&](sqlite3_stmt* row) {
                 const int id = sqlite3_column_int(row, 0);
                 std::string letter = readText(row, 1);
                 // Only the first character of the letter is passed, '\0' when there is none.
                 const char letterChar = letter.empty() ? '\0' : letter[0];
                 for (Language language = 0; language < LANGUAGE_COUNT; ++language) {
                     // A missing translation is a NULL column and is passed on as an empty string.
                     std::string text = readText(row, 2 + language);
                     normalizer.addCommonWord(id, letterChar, language, text);
                 }
             });
    endTransaction();
}

NameText* SpatialiteReader::readNamesTexts() {
    startTransaction();
    int count = -1;
    runQuery("SELECT count(id) FROM name_text", [&](sqlite3_stmt* row) { count = sqlite3_column_int(row, 0); });
    // The table has count + 1 entries so ids 0 to count fit; a count query that never answered
    // leaves -1, no table and a count of 0.
    NameText* table = count < 0 ? nullptr : new NameText[count + 1];
    namesTextsCount = table ? count + 1 : 0;
    if (table) {
        runQuery("SELECT id, name, language, name_noqual, name_noqual_norm FROM name_text", [&](sqlite3_stmt* row) {
            const int id = sqlite3_column_int(row, 0);
            // Rows with ids outside the table are logged and skipped, and their entries keep their
            // default state.
            if (id < 0 || id > count) {
                DiagnosticLine(DiagnosticLevel::Error)
                    << "ERROR: name text id " << id << " outside 0 to " << count << ", skip it!";
                return;
            }
            std::string key;
            if (const void* bytes = sqlite3_column_blob(row, 4)) {
                key.assign(static_cast<const char*>(bytes), sqlite3_column_bytes(row, 4));
                // The normalised key is cut at its first NUL byte; with none, find returns npos
                // and min keeps the whole blob.
                key.resize(std::min(key.size(), key.find('\0')));
            }
            // Columns 1 to 3 give the text, its language number and the text without qualifier.
            table[id].setText(readText(row, 1), sqlite3_column_int(row, 2), readText(row, 3), key);
        });
    }
    endTransaction();
    return table;
}

// ---------------------------------------------------------------- drawing commands

std::string SpatialiteReader::territoryCondition(PoliticalTerritory const& territory) {
    Sql sql;
    // Year, level, owner and num together single out one political_territory row.
    sql << "year = " << territory.getYear() << " AND political_level = " << territory.getPoliticalLevel()
        << " AND owner_entity_id = " << territory.getOwner()->getEntityId() << " AND num = " << territory.getNum();
    return sql.str();
}

// Appends the stored command blob of one territory to buffer; a NULL or empty blob appends
// nothing.
void SpatialiteReader::readTerritoryGlCommands(PoliticalTerritory const& territory, std::stringbuf* buffer) {
    const std::string text =
        "SELECT length(gl_commands), gl_commands FROM political_territory WHERE " + territoryCondition(territory);
    SqlStatement statement(db(), text, std::nothrow);
    if (!prepared(statement, "prepare", text)) {
        return;
    }
    bool failed = false;
    int rc = statement.step();
    if (rc == SQLITE_ROW) {
        const void* blob = sqlite3_column_blob(statement.row(), 1);
        const int size = sqlite3_column_bytes(statement.row(), 1);
        // sputn writes at the buffer's put position, after anything already there.
        if (blob && size > 0) buffer->sputn(static_cast<const char*>(blob), size);
    } else {
        // No row is an empty result, not a failed statement.
        failed = rc != SQLITE_DONE;
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: execute query failed with rc=" << rc << ", query:" << text;
    }
    if ((rc = statement.finalize()) != SQLITE_OK) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: Error while finalizing query statement, rc=" << rc << ", query:" << text;
    }
    if (failed) noteFailure();
}

// Stores whatever buffer still holds as the territory's command blob; reading consumes it, so the
// buffer's readable part is empty afterwards.
void SpatialiteReader::insertTerritoryGlCommands(PoliticalTerritory const& territory, std::stringbuf* buffer) {
    const std::string text = "UPDATE political_territory SET gl_commands = ? WHERE " + territoryCondition(territory);
    SqlStatement statement(db(), text, std::nothrow);
    if (!prepared(statement, "prepare", text)) {
        return;
    }
    // sgetn may return fewer bytes than in_avail promised, so the string is cut back to what it
    // really got, never below zero.
    std::streamsize size = buffer->in_avail();
    std::string bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        size = buffer->sgetn(&bytes[0], size);
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(size, 0)));
    }
    bool failed = false;
    // The statement runs only when the bind succeeded, and finalize runs in both cases; an empty
    // buffer binds an empty blob.
    int rc = statement.bindBlob(1, bytes).bindResult();
    if (rc != SQLITE_OK) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: binding blob failed with rc=" << rc << ", blob size: " << size << ", query:" << text;
    } else if ((rc = statement.step()) != SQLITE_DONE) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error) << "ERROR: execute query failed with rc=" << rc << ", query:" << text;
    }
    if ((rc = statement.finalize()) != SQLITE_OK) {
        failed = true;
        DiagnosticLine(DiagnosticLevel::Error)
            << "ERROR: Error while finalizing query statement, rc=" << rc << ", query:" << text;
    }
    if (failed) noteFailure();
}

void SpatialiteReader::createGlCommandsColumn() {
    // SQLite refuses to add a column that already exists, so a repeated call is logged as a failed
    // statement.
    execUpdateQuery("ALTER TABLE political_territory ADD COLUMN gl_commands BLOB;");
}

// ---------------------------------------------------------------- physical data

void SpatialiteReader::readSeas(int year, std::vector<Sea*>& seas) {
    startTransaction();
    Sql sql;
    sql << "SELECT id, AsBinary(geometry_geo) FROM sea WHERE year = " << year;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        // Each sea row of the year becomes a Sea with its id and geometry, which is null for a
        // NULL column.
        seas.push_back(new Sea(readGeometry(row, 1), year, sqlite3_column_int(row, 0)));
    });
    endTransaction();
}

void SpatialiteReader::readYearIndependentRivers(int size, std::vector<River*>& rivers) {
    startTransaction();
    Sql sql;
    // Year -1 selects the rivers kept for every year; readYearDependentRivers reads those tied to
    // one year.
    sql << "SELECT id, AsBinary(geometry_geo) FROM river WHERE size = " << size << " AND year = -1";
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        rivers.push_back(new River(readGeometry(row, 1), -1, sqlite3_column_int(row, 0), size));
    });
    endTransaction();
}

void SpatialiteReader::readYearDependentRivers(int year, int size, std::vector<River*>& rivers) {
    startTransaction();
    Sql sql;
    sql << "SELECT id, AsBinary(geometry_geo) FROM river WHERE size = " << size << " AND year = " << year;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        rivers.push_back(new River(readGeometry(row, 1), year, sqlite3_column_int(row, 0), size));
    });
    endTransaction();
}

void SpatialiteReader::readMountains(int height, std::vector<MountainIsoline*>& isolines) {
    startTransaction();
    Sql sql;
    // Rows without geometry are filtered out in the query.
    sql << "SELECT id, AsBinary(geometry_geo) FROM mountain WHERE geometry_geo IS NOT NULL AND height = " << height;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        isolines.push_back(new MountainIsoline(readGeometry(row, 1), sqlite3_column_int(row, 0), height));
    });
    endTransaction();
}

namespace {

// The political level and type of the border rows of a layer; false for a layer without borders.
bool borderRowsOfLayer(OrvantisLayer layer, int& level, int& type) {
    struct Entry {
        OrvantisLayer layer;
        int level;
        int type;
    };
    // The numbers are the political_level and type values that political_border stores for each
    // layer; a layer missing here has no border rows.
    static const Entry TABLE[] = {
        {LAYER_SOVEREIGN_BORDERS, 1, 2},
        {LAYER_DIOCESE_BORDERS, 3, 0},
        {LAYER_PROVINCE_BORDERS, 2, 0},
        {LAYER_DEPENDENCY_BORDERS, 1, 1},
        {LAYER_SEA_BORDERS, -1, 0},
        {LAYER_SOVEREIGN_DIOCESE_BORDERS, 1, 3},
        {LAYER_SUPRANATIONAL_SOVEREIGN_BORDERS, 10, 12},
        {LAYER_SUPRANATIONAL_SOVEREIGN_DIOCESE_BORDERS, 10, 13},
        {LAYER_SUPRANATIONAL_DIOCESE_BORDERS, 10, 3},
        {LAYER_SUPRANATIONAL_PROVINCE_BORDERS, 10, 2},
        {LAYER_HELD_DIOCESE_BORDERS, 3, -1},
        {LAYER_SOVEREIGN_HELD_DIOCESE_BORDERS, 1, -3},
        {LAYER_SUPRANATIONAL_SOVEREIGN_HELD_DIOCESE_BORDERS, 10, -13},
        {LAYER_SUPRANATIONAL_HELD_DIOCESE_BORDERS, 10, -3},
    };
    for (Entry const& entry : TABLE) {
        if (entry.layer == layer) {
            level = entry.level;
            type = entry.type;
            return true;
        }
    }
    return false;
}

}  // namespace

void SpatialiteReader::readPoliticalBorders(int year, OrvantisLayer layer, std::vector<PoliticalBorder*>& borders) {
    int level = 0, type = 0;
    // A layer without border rows returns before any transaction starts.
    if (!borderRowsOfLayer(layer, level, type)) return;
    startTransaction();
    Sql sql;
    sql << "SELECT entity_id, AsBinary(geometry_geo) FROM political_border WHERE year = " << year
        << " AND political_level = " << level << " AND type = " << type;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        const int entityId = sqlite3_column_int(row, 0);
        geos::geom::Geometry* geometry = readGeometry(row, 1);
        // Rows with NULL geometry give a warning and are skipped, so every border pushed has a
        // geometry.
        if (!geometry) {
            DiagnosticLine(DiagnosticLevel::Warning)
                << "WARNING: NULL political border(spatialite) for id " << entityId << " in year " << year
                << " lyer: " << static_cast<int>(layer) << ", skip it!";
            return;
        }
        borders.push_back(new PoliticalBorder(geometry, entityId, level, type));
    });
    endTransaction();
}

void SpatialiteReader::readFuzzyBorders(int year, std::vector<FuzzyBorder*>& borders) {
    startTransaction();
    Sql sql;
    sql << "SELECT id, political_level, AsBinary(geometry_geo) FROM fuzzy_border WHERE year = " << year;
    // runQuery gives false only when the statement could not be prepared.
    bool prepared = runQuery(sql.str(), [&](sqlite3_stmt* row) {
        geos::geom::Geometry* geometry = readGeometry(row, 2);
        if (!geometry) {
            DiagnosticLine(DiagnosticLevel::Warning) << "WARNING: NULL fuzzy border in year " << year << ", skip it!";
            return;
        }
        borders.push_back(new FuzzyBorder(geometry, year, sqlite3_column_int(row, 0), sqlite3_column_int(row, 1)));
    });
    if (!prepared) DiagnosticLine(DiagnosticLevel::Error) << "ERROR: Failed to read fuzzy borders";
    endTransaction();
}

void SpatialiteReader::readLabelizedSeas(int year, Language language, std::vector<LabelizedSea*>& seas,
                                         std::vector<Name*>& names) {
    startTransaction();
    // Only names of the asked language are joined, so each sea part gives one sea.
    Sql sql;
    // Comparing trimmed part ids lets ids that differ only in surrounding spaces match.
    sql << "SELECT s.part_id, n.name_text_id, n.language, AsBinary(s.geometry_geo) FROM labelized_sea s "
           "LEFT JOIN labelized_sea_name_id n ON n.year = s.year AND trim(n.part_id) = trim(s.part_id) "
           "AND n.language = "
        << language << " WHERE s.year = " << year;
    runQuery(sql.str(), [&](sqlite3_stmt* row) {
        std::string partId = readText(row, 0);
        // The sea is keyed by the first character of its part id, '\0' for an empty one.
        LabelizedSea* sea = new LabelizedSea(year, partId.empty() ? '\0' : partId[0]);
        sea->setLabelingGeometry(readGeometry(row, 3));
        // A Name is made for every part and kept in names, even when the language check below
        // keeps it off the sea.
        Name* name = new Name(textIdOrZero(sqlite3_column_int(row, 1)), language);
        names.push_back(name);
        const int nameLanguage = sqlite3_column_int(row, 2);
        // Only a language from 0 to LANGUAGE_COUNT - 1 may index the sea's names; other values are
        // logged and the sea is kept without a name.
        if (nameLanguage >= 0 && nameLanguage < LANGUAGE_COUNT) {
            sea->setName(nameLanguage, name);
        } else {
            DiagnosticLine(DiagnosticLevel::Error)
                << "ERROR: sea name language " << nameLanguage << " out of range in year " << year;
        }
        seas.push_back(sea);
    });
    endTransaction();
}

bool SpatialiteReader::findCloseSea(int year, geos::geom::Coordinate& point, geos::geom::Coordinate&, double distance,
                                    SeaGeometryExpression expression) {
    // SEA_GEOMETRY_BOUNDARY tests the distance to the sea's outline instead of to its whole area.
    const char* geometry = expression == SEA_GEOMETRY_BOUNDARY ? "Boundary(geometry_geo)" : "geometry_geo";
    Sql sql;
    // PtDistWithin: this SpatiaLite has no DWithin; on projected metres both are the planar distance test.
    sql << "SELECT * FROM sea WHERE year = " << year << " AND PtDistWithin(" << geometry << ", SetSrid(MakePoint("
        << point.x << ", " << point.y << "), 3395), " << distance << ")";
    bool found = false;
    // True as soon as one sea of the year lies within distance; firstRowOnly stops at that row.
    runQuery(sql.str(), [&](sqlite3_stmt*) { found = true; }, true);
    return found;
}

// ---------------------------------------------------------------- maintenance

void SpatialiteReader::insertTerritoryVoronoiLinestring(int year, int level, geos::geom::Geometry& line,
                                                        int* typeNum) {
    Sql sql;
    // The line goes in as WKT between single quotes; type_num is written only when typeNum is
    // given.
    sql << "INSERT INTO political_territory_voronoi_line (year, political_level, geometry"
        << (typeNum ? ", type_num" : "") << ") VALUES (" << year << ", " << level << ", GeomFromText('"
        << line.toText() << "')";
    if (typeNum) sql << ", " << *typeNum;
    sql << ")";
    execUpdateQuery(sql.str());
}

void SpatialiteReader::clearTerritoryVoronoiLinestrings(int year, int level, int* typeNum) {
    Sql sql;
    // Without typeNum every line of that year and level is deleted; with it, only rows of that
    // type.
    sql << "DELETE FROM political_territory_voronoi_line WHERE year = " << year << " AND political_level = " << level;
    if (typeNum) sql << " AND type_num = " << *typeNum;
    execUpdateQuery(sql.str());
}

void SpatialiteReader::insertTerritoryCoast(int year, int level, long voronoiId, geos::geom::Geometry& coast,
                                            int* typeNum) {
    Sql sql;
    // The coast is tagged with SRID 3395 and tied to its Voronoi row through voronoiId.
    sql << "INSERT INTO political_territory_coast (year, political_level, voronoi_id, geometry"
        << (typeNum ? ", type_num" : "") << ") VALUES (" << year << ", " << level << ", " << voronoiId
        << ", SetSRID(GeomFromText('" << coast.toText() << "'), 3395)";
    if (typeNum) sql << ", " << *typeNum;
    sql << ")";
    execUpdateQuery(sql.str());
}

void SpatialiteReader::clearTerritoryCoast(int year, int level, int* typeNum) {
    Sql sql;
    // Deletion follows the same typeNum rule as the Voronoi lines.
    sql << "DELETE FROM political_territory_coast WHERE year = " << year << " AND political_level = " << level;
    if (typeNum) sql << " AND type_num = " << *typeNum;
    execUpdateQuery(sql.str());
}

void SpatialiteReader::insertSeaVoronoi(int year, geos::geom::Geometry& area) {
    Sql sql;
    // The area goes in as WKT tagged with SRID 3395.
    sql << "INSERT INTO sea_voronoi (year, geometry) VALUES (" << year << ", SetSRID(GeomFromText('" << area.toText()
        << "'), 3395))";
    execUpdateQuery(sql.str());
}
