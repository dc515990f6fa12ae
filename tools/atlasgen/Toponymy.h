#pragma once

#include <string>
#include <vector>

#include "data/Language.h"
#include "tools/atlasgen/NameGenerator.h"
#include "tools/atlasgen/PoliticalHistory.h"
#include "tools/atlasgen/Random.h"

// The names of every object of the atlas in a given century and language: states
// with their titles, divisions, provinces, peoples, leagues, cities and seas.
class Toponymy {
public:
    struct Forms {
        std::string shortName;
        std::string longName;  // empty: no long form
        std::vector<std::string> variants;
    };

    Toponymy(PoliticalHistory const& history, int cellCount, int regionCount, int cityCount, int seaPartCount,
             Random const& random);

    Forms entity(int id, int year, Language language, int provinces) const;
    Forms region(int region, int year, Language language) const;
    Forms province(int cell, int year, Language language) const;
    Forms city(int city, int year) const;
    std::string sea(int part, bool inland, int year) const;
    // The name stored in the city table itself.
    std::string cityTableName(int city) const;

private:
    struct CityRoots {
        std::string root, suffix, laterRoot;
        int renamedIn;
        int variantCount;
    };

    std::string german(std::string const& text, int year) const;

    PoliticalHistory const& history;
    std::vector<std::string> entityRoots;
    std::vector<std::string> cellRoots;
    std::vector<std::string> regionRoots;
    std::vector<CityRoots> cityRoots;
    std::vector<std::string> seaRoots;
};
