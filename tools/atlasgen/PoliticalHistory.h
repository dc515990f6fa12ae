#pragma once

#include <vector>

#include "tools/atlasgen/AtlasSettings.h"
#include "tools/atlasgen/ProvinceCells.h"
#include "tools/atlasgen/Random.h"

// Who owns, holds and federates every province cell in each of the 21 centuries.
// States grow, lose border provinces, split, merge, secede and vanish; dependent
// states hold provinces of one or of two sovereigns; leagues federate provinces
// of several states; peoples live across borders or alone in the wilderness.
class PoliticalHistory {
public:
    enum Kind { SOVEREIGN, DEPENDENT, PEOPLE, SUPRANATIONAL };

    struct Entity {
        int id;
        Kind kind;
        int capital;     // cell of the capital, -1 for leagues
        int firstYear;
    };

    struct People {
        int entity;
        std::vector<int> cells;
        bool alone;      // in land that no state owns
    };

    struct Century {
        int year;
        std::vector<int> owner;   // entity id per cell, 0 for none
        std::vector<int> holder;  // entity id per cell, 0 when not held
        std::vector<int> supra;   // league entity id per cell, 0 for none
        std::vector<People> peoples;
    };

    static const int CENTURIES = 21;

    PoliticalHistory(AtlasSettings const& settings, ProvinceCells const& cells, Random const& random);

    std::vector<Entity> const& entities() const { return all; }
    Entity const& entity(int id) const { return all[static_cast<size_t>(id - 1)]; }
    Century const& century(int slice) const { return centuries[static_cast<size_t>(slice)]; }
    std::vector<int> const& wilderness() const { return wild; }

private:
    struct Holding {
        int holder;
        std::vector<int> cells;
        int from, to;
    };
    struct League {
        int entity;
        int centre, hops;
        std::vector<int> members;  // fixed members instead of a ball around the centre
        int from, to;
    };
    struct Tribe {
        int entity;
        std::vector<int> cells;
        bool alone;
        int from, to;
    };

    int newEntity(Kind kind, int capital, int year);
    void foundStates(Random& random);
    void drift(int year, Random& random);
    void split(int year);
    void merge();
    void secede(int year, Random& random);
    void colonise(Random& random);
    void planDependencies(int year, Random& random);
    void planLeaguesAndPeoples(int year, Random& random);
    void record(int year);

    std::vector<int> cellsOf(int entity) const;
    std::vector<int> aliveStates() const;
    bool locked(int cell, int year) const;
    bool isCapital(int cell) const;
    int borderCellBetweenStates(Random& random, int year) const;

    AtlasSettings const& settings;
    ProvinceCells const& cells;
    std::vector<Entity> all;
    std::vector<int> owner;
    std::vector<int> wild;
    std::vector<char> isWild;
    std::vector<Holding> holdings;
    std::vector<League> leagues;
    std::vector<Tribe> tribes;
    std::vector<Century> centuries;
};
