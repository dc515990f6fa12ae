/*
 * Simulates the political map century by century over the province cells. The constructor founds
 * sovereign states, then, in each 100-year slice, changes ownership through drift, colonisation,
 * splits, merges and secessions, plans dependencies, leagues and peoples, and records a snapshot.
 * owner maps each cell to an entity id, with 0 for none, and every step reads or rewrites it; all
 * holds the entity with id i at index i - 1. Holdings lock their cells against most ownership
 * changes from their start until 100 years after their end. record() runs last in a slice, so each
 * snapshot includes what was planned that year.
 */
#include "tools/atlasgen/PoliticalHistory.h"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <stdexcept>

PoliticalHistory::PoliticalHistory(AtlasSettings const& settings, ProvinceCells const& cells, Random const& random)
    : settings(settings), cells(cells) {
    Random rnd = random.fork(4);
    owner.assign(static_cast<size_t>(cells.size()), 0);
    isWild.assign(static_cast<size_t>(cells.size()), 0);
    foundStates(rnd);
    for (int slice = 0; slice < CENTURIES; ++slice) {
        int year = slice * 100;
        // Each century draws from its own fork of the history's stream.
        Random yearRandom = rnd.fork(static_cast<uint64_t>(year) + 77);
        if (slice > 0) {
            drift(year, yearRandom);
            colonise(yearRandom);
            bool big = settings.size != AtlasSettings::SMALL;
            // There is one event per 12 living states, with at least one; 30 states give 2 splits,
            // merges or secessions.
            int events = std::max(1, static_cast<int>(aliveStates().size()) / 12);
            // Splits are certain at 700, merges at 1200 and secessions at 1500; atlases that are
            // not SMALL also get each with chance 0.3 in any century after the first.
            if (year == 700 || (big && yearRandom.chance(0.3))) for (int e = 0; e < events; ++e) split(year);
            if (year == 1200 || (big && yearRandom.chance(0.3))) for (int e = 0; e < events; ++e) merge();
            if (year == 1500 || (big && yearRandom.chance(0.3))) for (int e = 0; e < events; ++e) secede(year, yearRandom);
        }
        // Plans run in every slice, year 0 included, and before record(), so the snapshot already
        // shows what they add.
        planDependencies(year, yearRandom);
        planLeaguesAndPeoples(year, yearRandom);
        record(year);
    }
}

int PoliticalHistory::newEntity(Kind kind, int capital, int year) {
    // Ids are 1-based so that 0 in owner can mean no state.
    int id = static_cast<int>(all.size()) + 1;  // entity ids start at 1
    all.push_back({id, kind, capital, year});
    return id;
}

void PoliticalHistory::foundStates(Random& random) {
    int n = cells.size();
    // Capitals far apart: farthest-point sampling in land hops.
    // Start on the mainland: a cell with several land neighbours, never a lone island.
    std::vector<int> mainland;
    for (int c = 0; c < n; ++c) {
        // Cells with three or more land neighbours count as mainland, so the first capital never
        // lands on a lone island.
        if (cells.cell(c).neighbours.size() >= 3) mainland.push_back(c);
    }
    if (mainland.empty()) throw std::runtime_error("the land has no mainland to found states on");
    std::vector<int> capitals{random.pick(mainland)};
    while (static_cast<int>(capitals.size()) < settings.stateCount) {
        // Farthest-point sampling: each new capital is the cell with the most hops to its nearest
        // existing capital.
        std::vector<int> distance = cells.hopDistances(capitals);
        int best = -1, bestDistance = 0;
        for (int c = 0; c < n; ++c) {
            if (distance[static_cast<size_t>(c)] > bestDistance) {
                bestDistance = distance[static_cast<size_t>(c)];
                best = c;
            }
        }
        // When no cell lies more than 0 hops away, the loop stops with fewer capitals than
        // stateCount.
        if (best < 0) break;
        capitals.push_back(best);
    }
    // The wilderness: the land farthest from every capital.
    std::vector<int> distance = cells.hopDistances(capitals);
    int core = static_cast<int>(std::max_element(distance.begin(), distance.end()) - distance.begin());
    // The wilderness aims at one cell in 16, with at least 2; 160 cells want 10.
    int wanted = std::max(2, n / 16);
    // The ball around the most remote cell widens one hop at a time, up to 5, until it holds
    // enough cells, and is then cut to the wanted size; if 5 hops are not enough it stays smaller.
    for (int hops = 1; hops < 6; ++hops) {
        wild = cells.ball(core, hops, false);
        if (static_cast<int>(wild.size()) >= wanted) break;
    }
    if (static_cast<int>(wild.size()) > wanted) wild.resize(static_cast<size_t>(wanted));
    for (int c : wild) isWild[static_cast<size_t>(c)] = 1;
    // Capitals that fall inside the wilderness are dropped before any state is created.
    capitals.erase(std::remove_if(capitals.begin(), capitals.end(), [&](int c) { return isWild[static_cast<size_t>(c)]; }),
                   capitals.end());

    // Every state grows outwards at its own random pace until the land is taken.
    typedef std::pair<double, std::pair<int, int>> Step;  // cost, (cell, state)
    // A min-heap on accumulated cost makes the states spread like a randomised shortest-path
    // search, and the first state to pop a cell takes it.
    std::priority_queue<Step, std::vector<Step>, std::greater<Step>> frontier;
    for (int c : capitals) frontier.push({0.0, {c, newEntity(SOVEREIGN, c, 0)}});
    while (!frontier.empty()) {
        Step s = frontier.top();
        frontier.pop();
        int c = s.second.first;
        if (owner[static_cast<size_t>(c)] != 0) continue;
        owner[static_cast<size_t>(c)] = s.second.second;
        ProvinceCells::Cell const& cell = cells.cell(c);
        for (int nb : cell.neighbours) {
            // Land steps cost 1 to 2.5 and sea crossings 3 to 6, so states prefer land and reach
            // islands later. Wilderness cells are never entered, and cells that no state reaches
            // stay at 0.
            if (!owner[static_cast<size_t>(nb)] && !isWild[static_cast<size_t>(nb)]) frontier.push({s.first + random.uniform(1.0, 2.5), {nb, s.second.second}});
        }
        for (int nb : cell.overSea) {
            if (!owner[static_cast<size_t>(nb)] && !isWild[static_cast<size_t>(nb)]) frontier.push({s.first + random.uniform(3.0, 6.0), {nb, s.second.second}});
        }
    }
}

std::vector<int> PoliticalHistory::cellsOf(int entity) const {
    std::vector<int> result;
    for (int c = 0; c < cells.size(); ++c) {
        if (owner[static_cast<size_t>(c)] == entity) result.push_back(c);
    }
    return result;
}

std::vector<int> PoliticalHistory::aliveStates() const {
    std::set<int> alive;
    for (int o : owner) {
        // std::set yields sorted, unique ids, which record() relies on for binary_search.
        if (o) alive.insert(o);
    }
    return std::vector<int>(alive.begin(), alive.end());
}

bool PoliticalHistory::isCapital(int cell) const {
    int o = owner[static_cast<size_t>(cell)];
    // A cell is a capital only while its owner's recorded capital is that very cell.
    return o && all[static_cast<size_t>(o - 1)].capital == cell;
}

bool PoliticalHistory::locked(int cell, int year) const {
    for (Holding const& h : holdings) {
        // A holding keeps its cells from changing hands from its start until 100 years after its
        // end.
        if (year < h.from || year > h.to + 100) continue;
        if (std::find(h.cells.begin(), h.cells.end(), cell) != h.cells.end()) return true;
    }
    return false;
}

void PoliticalHistory::drift(int year, Random& random) {
    // There are half as many attempts as living states, with at least 2; each picks a random cell
    // and hands it to a neighbouring state.
    int attempts = std::max(2, static_cast<int>(aliveStates().size()) / 2);
    for (int a = 0; a < attempts; ++a) {
        int c = random.range(0, cells.size() - 1);
        int from = owner[static_cast<size_t>(c)];
        if (!from || isCapital(c) || locked(c, year)) continue;
        std::vector<int> others;
        for (int nb : cells.cell(c).neighbours) {
            int o = owner[static_cast<size_t>(nb)];
            if (o && o != from) others.push_back(o);
        }
        // A state is never left without cells, and its capital is never taken.
        if (others.empty() || cellsOf(from).size() < 2) continue;
        // Each bordering cell adds its owner once, so a state that touches the cell on more sides
        // is more likely to get it.
        owner[static_cast<size_t>(c)] = random.pick(others);
    }
}

void PoliticalHistory::split(int year) {
    int largest = 0;
    size_t largestSize = 0;
    for (int s : aliveStates()) {
        // Ties go to the lowest id, because states come sorted and only a strictly bigger one
        // replaces the leader.
        size_t size = cellsOf(s).size();
        if (size > largestSize) {
            largest = s;
            largestSize = size;
        }
    }
    if (largestSize < 6) return;
    std::vector<int> mine = cellsOf(largest);
    int capital = all[static_cast<size_t>(largest - 1)].capital;
    // Falls back to the state's first cell if the capital no longer belongs to it.
    if (owner[static_cast<size_t>(capital)] != largest) capital = mine.front();
    std::vector<int> fromCapital = cells.hopDistances({capital});
    int far = mine.front();
    for (int c : mine) {
        // The new state's seat is the state's cell that lies farthest in hops from its capital.
        if (fromCapital[static_cast<size_t>(c)] > fromCapital[static_cast<size_t>(far)]) far = c;
    }
    std::vector<int> fromFar = cells.hopDistances({far});
    int state = newEntity(SOVEREIGN, far, year);
    for (int c : mine) {
        if (locked(c, year)) continue;
        int dc = fromCapital[static_cast<size_t>(c)], df = fromFar[static_cast<size_t>(c)];
        // A cell goes to the new state when it is strictly nearer the far cell, or reachable only
        // from it; ties stay, and locked cells never move here.
        if (df >= 0 && (dc < 0 || df < dc)) owner[static_cast<size_t>(c)] = state;
    }
    // The far cell itself goes to the new state even when it is locked, so the new capital is
    // always owned by it.
    if (owner[static_cast<size_t>(far)] != state) owner[static_cast<size_t>(far)] = state;
}

void PoliticalHistory::merge() {
    std::vector<int> states = aliveStates();
    // With fewer than three states nothing merges, so at least two always remain.
    if (states.size() < 3) return;
    // The smallest state is absorbed by its biggest neighbour.
    int smallest = 0;
    size_t smallestSize = static_cast<size_t>(-1);
    for (int s : states) {
        size_t size = cellsOf(s).size();
        if (size < smallestSize) {
            smallest = s;
            smallestSize = size;
        }
    }
    // Only the keys are used, as the set of states that border the smallest one by land.
    std::map<int, int> neighbours;
    for (int c : cellsOf(smallest)) {
        for (int nb : cells.cell(c).neighbours) {
            int o = owner[static_cast<size_t>(nb)];
            if (o && o != smallest) neighbours[o]++;
        }
    }
    // An island state with no land neighbour survives.
    if (neighbours.empty()) return;
    int absorber = neighbours.begin()->first;
    for (auto const& n : neighbours) {
        // The biggest neighbour absorbs it, with ties going to the lowest id; unlike the other
        // steps, merging also moves locked cells.
        if (cellsOf(n.first).size() > cellsOf(absorber).size()) absorber = n.first;
    }
    for (int c : cellsOf(smallest)) owner[static_cast<size_t>(c)] = absorber;
}

void PoliticalHistory::secede(int year, Random& random) {
    std::vector<int> states = aliveStates();
    std::vector<int> big;
    for (int s : states) {
        // Only states of 8 or more cells can face a rebellion.
        if (cellsOf(s).size() >= 8) big.push_back(s);
    }
    if (big.empty()) return;
    int state = random.pick(big);
    std::vector<int> mine = cellsOf(state);
    std::vector<int> border;
    for (int c : mine) {
        if (isCapital(c) || locked(c, year)) continue;
        for (int nb : cells.cell(c).neighbours) {
            // A border cell touches a cell of another owner or of no owner.
            if (owner[static_cast<size_t>(nb)] != state) {
                border.push_back(c);
                break;
            }
        }
    }
    if (border.empty()) return;
    int start = random.pick(border);
    int rebel = newEntity(SOVEREIGN, start, year);
    // The rebel takes the start cell's ball of radius 1, skipping capitals, locked cells and cells
    // of other owners.
    for (int c : cells.ball(start, 1, false)) {
        if (owner[static_cast<size_t>(c)] == state && !isCapital(c) && !locked(c, year)) owner[static_cast<size_t>(c)] = rebel;
    }
}

void PoliticalHistory::colonise(Random& random) {
    std::vector<int> open;
    for (int c = 0; c < cells.size(); ++c) {
        // Candidates are free, non-wild cells that touch owned land.
        if (owner[static_cast<size_t>(c)] || isWild[static_cast<size_t>(c)]) continue;
        for (int nb : cells.cell(c).neighbours) {
            if (owner[static_cast<size_t>(nb)]) {
                open.push_back(c);
                break;
            }
        }
    }
    for (int k = 0; k < 2 && !open.empty(); ++k) {
        int c = random.pick(open);
        // The same cell can be picked twice; the second pick is skipped.
        if (owner[static_cast<size_t>(c)]) continue;
        for (int nb : cells.cell(c).neighbours) {
            if (owner[static_cast<size_t>(nb)]) {
                // The cell joins the owner of its first owned neighbour in list order.
                owner[static_cast<size_t>(c)] = owner[static_cast<size_t>(nb)];
                break;
            }
        }
    }
}

int PoliticalHistory::borderCellBetweenStates(Random& random, int year) const {
    std::vector<int> candidates;
    for (int c = 0; c < cells.size(); ++c) {
        int o = owner[static_cast<size_t>(c)];
        if (!o || isCapital(c) || locked(c, year)) continue;
        for (int nb : cells.cell(c).neighbours) {
            int other = owner[static_cast<size_t>(nb)];
            // Both sides of the border must be open to change, neither a capital nor locked; -1
            // means no such pair exists.
            if (other && other != o && !isCapital(nb) && !locked(nb, year)) {
                candidates.push_back(c);
                break;
            }
        }
    }
    return candidates.empty() ? -1 : random.pick(candidates);
}

void PoliticalHistory::planDependencies(int year, Random& random) {
    // extra sets the chance of dependencies beyond the fixed ones: extra/16 each century from 200
    // to 1700, which is 0.1875 for DEFAULT and 0.9375 for larger sizes.
    int extra = settings.size == AtlasSettings::SMALL ? 0 : (settings.size == AtlasSettings::DEFAULT ? 3 : 15);
    bool regionHolding = year == 300 || (extra > 0 && year >= 200 && year <= 1700 && random.chance(extra / 16.0));
    bool borderHolding = year == 900 || (extra > 0 && year >= 200 && year <= 1700 && random.chance(extra / 16.0));
    if (regionHolding) {
        // A dependent state holding a whole first-level division of one sovereign.
        std::map<std::pair<int, int>, std::vector<int>> byRegion;  // (owner, region) -> cells
        std::map<int, std::set<int>> regionsOf;
        for (int c = 0; c < cells.size(); ++c) {
            int o = owner[static_cast<size_t>(c)];
            if (!o) continue;
            byRegion[{o, cells.cell(c).region}].push_back(c);
            regionsOf[o].insert(cells.cell(c).region);
        }
        std::vector<std::vector<int>> options, onBorder;
        for (auto const& r : byRegion) {
            // A region can be held only if its owner has 3 or more regions and this part has 2 or
            // more cells, none of them a capital or locked.
            bool free = regionsOf[r.first.first].size() >= 3 && r.second.size() >= 2;
            bool foreignNeighbour = false;
            for (int c : r.second) {
                if (isCapital(c) || locked(c, year)) free = false;
                for (int nb : cells.cell(c).neighbours) {
                    int o = owner[static_cast<size_t>(nb)];
                    if (o && o != r.first.first) foreignNeighbour = true;
                }
            }
            if (free) options.push_back(r.second);
            if (free && foreignNeighbour) onBorder.push_back(r.second);
        }
        // Regions that border another state are preferred when there are any.
        if (!onBorder.empty()) options = onBorder;
        if (!options.empty()) {
            // The year-300 holding lasts until 1500; the others last random.range(3, 8) centuries,
            // always capped at 2000.
            int to = std::min(2000, year + (year == 300 ? 1200 : random.range(3, 8) * 100));
            // The holder is a new dependent entity with no capital cell.
            holdings.push_back({newEntity(DEPENDENT, -1, year), random.pick(options), year, to});
        }
    }
    if (borderHolding) {
        // A dependent state holding provinces of two sovereigns across their border.
        int c = borderCellBetweenStates(random, year);
        if (c >= 0) {
            std::vector<int> target{c};
            for (int nb : cells.cell(c).neighbours) {
                int o = owner[static_cast<size_t>(nb)];
                if (o && o != owner[static_cast<size_t>(c)] && !isCapital(nb) && !locked(nb, year)) {
                    // Only the first suitable neighbour across the border is taken, so a border
                    // holding has at most two cells.
                    target.push_back(nb);
                    break;
                }
            }
            int to = year == 900 ? 2000 : std::min(2000, year + random.range(3, 8) * 100);
            holdings.push_back({newEntity(DEPENDENT, -1, year), target, year, to});
        }
    }
    // Every atlas gets one at 1200; others come with chance extra/30 from 1100 on, which is 0.5
    // for extra 15.
    if (year == 1200 || (extra > 0 && year >= 1100 && random.chance(extra / 30.0))) {
        // A sovereign holding a distant province of another sovereign.
        std::vector<int> states = aliveStates();
        // Returning here ends only this last block.
        if (states.empty()) return;
        int biggest = states.front();
        for (int s : states) {
            if (cellsOf(s).size() > cellsOf(biggest).size()) biggest = s;
        }
        std::vector<int> options;
        for (int c = 0; c < cells.size(); ++c) {
            int o = owner[static_cast<size_t>(c)];
            if (o && o != biggest && !isCapital(c) && !locked(c, year) && cellsOf(o).size() >= 3) options.push_back(c);
        }
        // Here the holder is the biggest sovereign itself, for 700 years capped at 2000; record()
        // shows it only while that state still owns land.
        if (!options.empty()) holdings.push_back({biggest, {random.pick(options)}, year, std::min(2000, year + 700)});
    }
}

void PoliticalHistory::planLeaguesAndPeoples(int year, Random& random) {
    if (year == 0) {
        // The wilderness people lives alone on the wild cells for the whole span.
        tribes.push_back({newEntity(PEOPLE, -1, 0), wild, true, 0, 2000});
    }
    int leaguesLeft = settings.supranationalCount - static_cast<int>(leagues.size());
    bool firstLeague = year == 500;
    bool secondLeague = year == 800;
    // The leagues at 500 and 800 come regardless of supranationalCount; others come with chance
    // 0.25 per century from 600 to 1600 while fewer than that count exist.
    if (firstLeague || secondLeague || (leaguesLeft > 0 && year > 500 && year <= 1600 && random.chance(0.25))) {
        int centre = -1;
        std::vector<int> members;
        if (firstLeague) {
            // The first held division joins a league alone, so that the league's border runs along held land.
            for (Holding const& h : holdings) {
                // The first dependent holding that started at 300 becomes the league's whole
                // membership.
                if (h.from == 300 && all[static_cast<size_t>(h.holder - 1)].kind == DEPENDENT) {
                    centre = h.cells.front();
                    members = h.cells;
                    break;
                }
            }
        }
        if (secondLeague) {
            // On the edge of the wilderness, so that the league also borders land of no state.
            for (int c = 0; c < cells.size() && centre < 0; ++c) {
                if (!owner[static_cast<size_t>(c)]) continue;
                for (int nb : cells.cell(c).neighbours) {
                    if (isWild[static_cast<size_t>(nb)]) centre = c;
                }
            }
        }
        // Otherwise the league is centred on a cell at a border between states; with no centre, no
        // league is made.
        if (centre < 0) centre = borderCellBetweenStates(random, year);
        if (centre >= 0) {
            int to = firstLeague ? 1700 : std::min(2000, year + random.range(3, 9) * 100);
            // LARGE atlases and the second league draw their radius from random.range(2, 3),
            // others from random.range(1, 2).
            int hops = settings.size == AtlasSettings::LARGE || secondLeague ? random.range(2, 3) : random.range(1, 2);
            // Members stay empty except for the first league, so record() uses the ball around the
            // centre.
            leagues.push_back({newEntity(SUPRANATIONAL, -1, year), centre, hops, members, year, to});
        }
    }
    int tribesLeft = settings.peopleCount - static_cast<int>(tribes.size());
    // Further peoples start from 100 on, at 400 if still wanted and otherwise with chance 0.2,
    // while fewer than peopleCount exist.
    if (tribesLeft > 0 && year >= 100 && (year == 400 || random.chance(0.2))) {
        int centre = borderCellBetweenStates(random, year);
        if (centre >= 0) {
            int to = std::min(2000, year + random.range(4, 10) * 100);
            tribes.push_back({newEntity(PEOPLE, -1, year), cells.ball(centre, 1, false), false, year, to});
        }
    }
}

void PoliticalHistory::record(int year) {
    Century century;
    century.year = year;
    century.owner = owner;
    century.holder.assign(owner.size(), 0);
    century.supra.assign(owner.size(), 0);
    std::vector<int> alive = aliveStates();
    for (Holding const& h : holdings) {
        // Holdings count only in their own years; the 100-year lock after them is not drawn.
        if (year < h.from || year > h.to) continue;
        // A dependent holder always counts; a sovereign holder counts only while it still owns
        // land.
        bool holderAlive = all[static_cast<size_t>(h.holder - 1)].kind == DEPENDENT ||
                           std::binary_search(alive.begin(), alive.end(), h.holder);
        if (!holderAlive) continue;
        for (int c : h.cells) {
            int o = owner[static_cast<size_t>(c)];
            // The holder is marked only on owned cells that it does not own itself.
            if (o && o != h.holder) century.holder[static_cast<size_t>(c)] = h.holder;
        }
    }
    for (League const& l : leagues) {
        if (year < l.from || year > l.to) continue;
        for (int c : l.members.empty() ? cells.ball(l.centre, l.hops, true) : l.members) {
            // A cell in several leagues keeps the first league in list order.
            if (owner[static_cast<size_t>(c)] && !century.supra[static_cast<size_t>(c)]) century.supra[static_cast<size_t>(c)] = l.entity;
        }
    }
    for (Tribe const& t : tribes) {
        if (year < t.from || year > t.to) continue;
        People people{t.entity, {}, t.alone};
        for (int c : t.cells) {
            // A lone people keeps only the cells no state owns, so it shrinks as states take land;
            // other peoples keep all their cells.
            if (!t.alone || !owner[static_cast<size_t>(c)]) people.cells.push_back(c);
        }
        // A people left without cells is omitted from that century.
        if (!people.cells.empty()) century.peoples.push_back(people);
    }
    centuries.push_back(century);
}
