// Reads an atlas the way the atlas does at start-up and prints what it holds,
// century by century. Exits with 1 when the atlas cannot be read.

#include <cstring>
#include <iostream>
#include <string>

#include "AtlasSession.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "data/EntityTerritory.h"
#include "data/LabelizedSea.h"
#include "data/NamesList.h"
#include "data/PhysicalData.h"
#include "data/PoliticalData.h"
#include "data/PoliticalDataVisitor.h"
#include "data/PoliticalEntity.h"
#include "data/SpatialiteReader.h"

namespace {

// Counts what one century holds.
struct CenturyCounter : PoliticalDataVisitor {
    void visitProvinceTerritory(ProvinceTerritory const&) override { ++provinces; }
    void visitDioceseTerritory(DioceseTerritory const&) override { ++dioceses; }
    void visitEntityTerritory(DefinedEntityTerritory const&) override { ++states; }
    void visitPeopleTerritory(PeopleTerritory const&) override { ++peoples; }
    void visitSupranationalTerritory(SupranationalTerritory const&) override { ++supranationals; }
    void visitYearCity(YearCity const&) override { ++cities; }
    // Entities and cities without a year add nothing, so only territories and year cities of the
    // visited century are counted.
    void visitEntity(PoliticalEntity const&) override {}
    void visitCity(City const&) override {}
    int provinces = 0, dioceses = 0, states = 0, peoples = 0, supranationals = 0, cities = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dataDirectory;
    // Only --data-dir is recognised, and a later occurrence overrides an earlier one; the loop
    // stops before the last argument so argv[i + 1] always exists.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0) dataDirectory = argv[i + 1];
    }
    // Without a directory the tool prints its usage and exits with 2, apart from the 1 of an atlas
    // that cannot be read.
    if (dataDirectory.empty()) {
        std::cerr << "usage: atlascheck --data-dir <directory holding tamberin_de>" << std::endl;
        return 2;
    }
    initTexts();
    AtlasSession session(dataDirectory);
    // An atlas that fails to open ends the run with 1 and no message of its own.
    if (!session.isConnected()) return 1;
    session.loadBaseData();
    PoliticalData& political = session.getPoliticalData();
    std::cout << "entities: " << political.getEntitiesById().size() << ", cities: " << political.getCitiesById().size()
              << ", names: " << political.getNames().size() << std::endl;
    int emptyCenturies = 0;
    // Centuries from 0 to 2000 in steps of 100, so 21 samples.
    for (int year = 0; year <= 2000; year += 100) {
        CenturyCounter counter;
        // The territories of levels 2, 3, -1 and 10, then the cities of importance 1 to 5, all go
        // through the same visitor.
        for (int level : {2, 3, -1, 10}) political.visitPoliticalTerritories(year, counter, level);
        for (int importance = 1; importance <= 5; ++importance) political.visitCities(year, importance, counter);
        // A century without labelled sea parts gives null, which is printed as 0.
        auto const* seas = session.getPhysicalData().getLabelizedSeas(year);
        std::cout << year << ": " << counter.states << " states, " << counter.dioceses << " dioceses, "
                  << counter.provinces << " provinces, " << counter.peoples << " peoples, " << counter.supranationals
                  << " supranationals, " << counter.cities << " cities, " << (seas ? seas->size() : 0)
                  << " sea parts" << std::endl;
        // Only a century with no state counts as empty; a century with no cities or provinces
        // still passes.
        if (counter.states == 0) ++emptyCenturies;
    }
    NamesList names;
    session.fillNamesList(names);
    std::cout << "names list: " << names.getNameEntries().size() << " names" << std::endl;
    // Every century's line is printed before this check, so the output shows which centuries are
    // empty.
    if (emptyCenturies > 0) {
        std::cerr << "ERROR: " << emptyCenturies << " centuries without any state" << std::endl;
        return 1;
    }
    std::cout << "atlas OK" << std::endl;
    return 0;
}
