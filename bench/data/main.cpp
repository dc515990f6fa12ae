// Start-up data load and look-ups of the historical data store, on an atlas
// directory (default: the sample atlas of the build). Prints figures only.

#include <chrono>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>

#include <sqlite3.h>

#include "AtlasSession.h"
#include "core/Texts.h"
#include "data/Constants.h"
#include "data/DbKey.h"
#include "data/NamesList.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/SpatialiteConnection.h"
#include "data/SpatialiteReader.h"
#include "data/SqlStatement.h"

namespace {

typedef std::chrono::steady_clock Clock;

// Elapsed time since start in milliseconds, kept as a double so that the mean of a fast look-up
// loop keeps its fractions of a millisecond.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Prints one aligned row: the label left-justified in 44 columns, then the time right-aligned in
// 10 columns with two decimals. std::fixed and the precision stay set on std::cout for all later
// output.
void print(const char* what, double milliseconds) {
    std::cout << std::left << std::setw(44) << what << std::right << std::fixed << std::setprecision(2)
              << std::setw(10) << milliseconds << " ms" << std::endl;
}

// A point inside the territory with the most vertices among those the look-up by
// point searches (provinces and peoples), and its year: the costliest containment
// test. False when the atlas has none.
bool pointInLargestTerritory(std::string const& path, int& year, double& x, double& y, int& vertices) {
    // This is a second, read-only connection of its own, apart from the session's. If it cannot be
    // opened, the last measurement is skipped.
    SpatialiteConnection connection(path, SQLITE_OPEN_READONLY);
    if (!connection.isOpen()) return false;
    // The key is handed to SQLite before any statement runs on the connection, and the local copy
    // is wiped as soon as it has been passed.
    std::string key = getDbPassword();
    sqlite3_key(connection.handle(), key.data(), static_cast<int>(key.size()));
    wipeSecret(key);
    // The inner query picks the ROWID of the level 2 or level 5 row with the most points. The
    // outer query reads that row's vertex count, a point on its surface and its year.
    // PointOnSurface is used because it lies inside the polygon, which a centroid need not.
    SqlStatement largest(
        connection.handle(),
        "SELECT ST_NPoints(geometry_geo), X(PointOnSurface(geometry_geo)), Y(PointOnSurface(geometry_geo)), "
        "year FROM political_territory WHERE ROWID = (SELECT ROWID FROM political_territory "
        "WHERE political_level IN (2, 5) ORDER BY ST_NPoints(geometry_geo) DESC LIMIT 1)",
        std::nothrow);
    // No row means there is no territory of those levels, and main then skips the look-up inside
    // the largest territory.
    if (largest.step() != SQLITE_ROW) return false;
    vertices = sqlite3_column_int(largest.row(), 0);
    x = sqlite3_column_double(largest.row(), 1);
    y = sqlite3_column_double(largest.row(), 2);
    year = sqlite3_column_int(largest.row(), 3);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Each option is taken only when a value follows it. std::stoi throws on a value that is not a
    // number, which ends the program.
    std::string dataDirectory = TAMBERIN_SAMPLE_DATA_DIR;
    int lookups = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) dataDirectory = argv[++i];
        if (std::strcmp(argv[i], "--lookups") == 0 && i + 1 < argc) lookups = std::stoi(argv[++i]);
    }
    initTexts();
    std::cout << "atlas: " << dataDirectory << std::endl;

    // This start time also serves the total on the "start-up data load" line, so that total spans
    // the open, the base data and the names list.
    Clock::time_point start = Clock::now();
    AtlasSession session(dataDirectory);
    if (!session.isConnected()) return 1;
    // opening checks the key with a first statement, so this includes the key derivation
    print("open and key", millisecondsSince(start));
    Clock::time_point load = Clock::now();
    session.loadBaseData();
    print("common words, name texts, 21 centuries, seas", millisecondsSince(load));
    Clock::time_point list = Clock::now();
    NamesList names;
    session.fillNamesList(names);
    print("names list", millisecondsSince(list));
    print("start-up data load, total", millisecondsSince(start));
    PoliticalData& political = session.getPoliticalData();
    std::cout << "  " << political.getEntitiesById().size() << " entities, " << political.getCitiesById().size()
              << " cities, " << political.getNames().size() << " names, " << names.getNameEntries().size()
              << " listed names" << std::endl;

    Clock::time_point labelling = Clock::now();
    // The geometries of year 1300 are read and timed here, before any look-up of that year below.
    political.readGeometryDataFromDB(1300, true);
    print("labelling geometries of 1300", millisecondsSince(labelling));

    // A fixed seed gives the same points on every run, so figures stay comparable. x and y draw
    // from one generator, so the city loop gets new points rather than those of the territory
    // loop.
    std::mt19937 random(1300);
    std::uniform_real_distribution<double> x(-2240000.0, 5818268.0), y(2000000.0, 8500000.0);
    int found = 0;
    Clock::time_point territories = Clock::now();
    // The comparison gives 0 for a null result and 1 otherwise, so found ends as the number of
    // points that hit a territory.
    for (int i = 0; i < lookups; ++i) found += political.findPoliticalTerritory(1300, x(random), y(random)) != nullptr;
    print("territory look-up by point, mean", millisecondsSince(territories) / lookups);
    std::cout << "  " << found << " of " << lookups << " points in a territory" << std::endl;
    found = 0;
    Clock::time_point cities = Clock::now();
    for (int i = 0; i < lookups; ++i) found += political.findYearCity(1300, x(random), y(random), 50000, 1) != nullptr;
    print("city look-up by point (50 km), mean", millisecondsSince(cities) / lookups);
    std::cout << "  " << found << " of " << lookups << " points near a city" << std::endl;

    double insideX = 0, insideY = 0;
    int vertices = 0, largestYear = 0;
    // The database file is the data directory plus "/tamberin_" and LANG_ABREV.
    if (pointInLargestTerritory(dataDirectory + "/tamberin_" + LANG_ABREV, largestYear, insideX, insideY, vertices)) {
        int entityId = -1, num = -1, level = -1;
        SpatialiteReader& reader = session.getReader();
        Clock::time_point inside = Clock::now();
        // The same inner point is looked up on every iteration, through the reader directly. The
        // ids printed afterwards come from the last call.
        for (int i = 0; i < lookups; ++i) {
            reader.findPoliticalTerritory(largestYear, insideX, insideY, entityId, num, level);
        }
        print("look-up inside the largest territory, mean", millisecondsSince(inside) / lookups);
        std::cout << "  " << vertices << " vertices, year " << largestYear << ", found level " << level << " entity "
                  << entityId << " num " << num << std::endl;
    }
    return 0;
}
