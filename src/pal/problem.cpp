/*
 * Chooses at most one label candidate per feature to lower a total of label costs, hidden-feature
 * costs and overlaps. candidatesById owns every created candidate by id, and the candidates of
 * feature f are the candidateCountOf[f] ids from firstCandidateOf[f]. candidateTree indexes the
 * active candidates and solutionTree exactly the labels in solution.chosen, where -1 means hidden.
 * countOverlaps fills the counts that reduce and the greedy init_sol_falp use. chain_search and
 * popmusic each build that greedy solution and then improve it: the first with ejection chains
 * over the whole problem, the second by re-optimising small conflict neighbourhoods in
 * subSolutionTree.
 */
#include "pal/problem.h"

#include <cfloat>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "pal/engineline.h"
#include "pal/feature.h"
#include "pal/label.h"
#include "pal/labelposition.h"
#include "pal/layer.h"
#include "pal/linkedlist.hpp"
#include "pal/pal.h"
#include "pal/palstat.h"
#include "pal/priorityqueue.h"
#include "pal/sort.h"
#include "pal/util.h"

namespace pal {

namespace {

const double EPSILON = 1e-9;

double seconds(std::clock_t ticks) { return static_cast<double>(ticks) / 1000000.0; }

double wallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void boxOf(LabelPosition const* lp, double amin[2], double amax[2]) { lp->getBoundingBox(amin, amax); }

}  // namespace

// The unmarked features as a bit hierarchy, so that the search finds the next
// unmarked one after a position without scanning the marked ones between.
class CyclicMarks {
public:
    // Level 0 has one bit per feature, set while that feature is unmarked. Each higher level has
    // one bit per word of the level below, set while that word is non-zero, and levels are added
    // until one fits in a single word. For n = 100 this gives two words, then one; for n = 0 it
    // gives a single empty level.
    explicit CyclicMarks(int n) : n(n) {
        int bits = n;
        do {
            int const words = (bits + 63) / 64;
            levels.emplace_back(words, 0);
            bits = words;
        } while (bits > 1);
        for (int i = 0; i < n; ++i) unmark(i);
    }

    // Clearing a bit only propagates upward when its word becomes zero, because otherwise the
    // upper bit still stands for the other set bits of that word.
    void mark(int i) {
        for (auto& level : levels) {
            uint64_t& word = level[i >> 6];
            word &= ~(uint64_t(1) << (i & 63));
            if (word != 0) return;
            i >>= 6;
        }
    }

    // Setting a bit only propagates upward when its word was empty, because otherwise the upper
    // bit is already set.
    void unmark(int i) {
        for (auto& level : levels) {
            uint64_t& word = level[i >> 6];
            bool const wasEmpty = word == 0;
            word |= uint64_t(1) << (i & 63);
            if (!wasEmpty) return;
            i >>= 6;
        }
    }

    // The first unmarked index after pos, cyclically, other than pos; -1 if none.
    int nextAfter(int pos) const {
        // The search runs from pos + 1 to the end and then wraps to 0. For n = 100 with only 3 and
        // 70 unmarked, nextAfter(70) finds nothing after 70 and wraps to 3. With only 70 unmarked
        // it finds 70 itself and gives -1.
        int found = findFrom(0, pos + 1);
        if (found < 0 || found >= n) found = findFrom(0, 0);
        return found == pos || found >= n ? -1 : found;
    }

private:
    // First set bit at or after pos on a level, or -1.
    int findFrom(size_t level, int pos) const {
        std::vector<uint64_t> const& words = levels[level];
        int const w = pos >> 6;
        if (w >= static_cast<int>(words.size())) return -1;
        // Bits below pos in its word are masked off. If none remain, the level above finds the
        // first non-zero word after w, and the lowest set bit of that word is the answer.
        uint64_t const bits = words[w] & (~uint64_t(0) << (pos & 63));
        if (bits) return (w << 6) + __builtin_ctzll(bits);
        if (level + 1 == levels.size()) return -1;
        int const nextWord = findFrom(level + 1, w + 1);
        if (nextWord < 0) return -1;
        return (nextWord << 6) + __builtin_ctzll(words[nextWord]);
    }

    int n;
    std::vector<std::vector<uint64_t>> levels;
};

// Accepts null, so a chain search that found nothing can be passed as is.
void delete_chain(_chain* chain) {
    if (!chain) return;
    delete[] chain->features;
    delete[] chain->labels;
    delete chain;
}

Problem::Problem()
    : layerCount(0),
      layerNames(nullptr),
      activeCandidateCount(0),
      createdCandidateCount(0),
      featureCount(0),
      labelEveryFeature(false),
      area{0, 0, 0, 0},
      mapScale(0),
      candidateCostCopy(nullptr),
      candidateConflictCopy(nullptr),
      candidatesById(nullptr),
      candidateTree(new RTree<LabelPosition*, double, 2, double, 8, 4>()),
      solutionTree(new RTree<LabelPosition*, double, 2, double, 8, 4>()),
      subSolutionTree(nullptr),
      firstCandidateOf(nullptr),
      candidateCountOf(nullptr),
      hiddenCost(nullptr),
      solution{nullptr, 0},
      cleanLabelCount(0),
      overlapCount(0),
      subpartPositionOf(nullptr),
      engine(nullptr),
      tentative(nullptr),
      literalSteps(false),
      initWallTime(0),
      searchWallTime(0) {
    formatLikeEngineLines(statistics);
}

Problem::~Problem() {
    std::string const line = statistics.str();
    // The statistics line collected by the searches is written only once, when the problem is
    // destroyed.
    if (!line.empty()) EngineLine(DiagnosticLevel::Warning) << line;
    delete[] solution.chosen;
    delete[] subpartPositionOf;
    delete[] firstCandidateOf;
    delete[] candidateCountOf;
    if (layerNames) {
        for (int i = 0; i < layerCount; ++i) delete[] layerNames[i];
        delete[] layerNames;
    }
    if (candidatesById) {
        // Every created candidate is owned here, including those that reduce dropped from the
        // tree.
        for (int i = 0; i < createdCandidateCount; ++i) delete candidatesById[i];
        delete[] candidatesById;
    }
    delete[] hiddenCost;
    delete[] candidateCostCopy;
    delete[] candidateConflictCopy;
    delete[] tentative;
    delete candidateTree;
    delete solutionTree;
    delete subSolutionTree;
}

// ---------------------------------------------------------------------------
// Reduction

void Problem::countOverlaps() {
    // Each candidate's count is reset and refilled by searching the candidate tree over its box.
    // The sum is halved into overlapCount, so a conflict found from both of its candidates counts
    // once.
    long sum = 0;
    for (int i = 0; i < createdCandidateCount; ++i) {
        LabelPosition* lp = candidatesById[i];
        lp->resetNumOverlaps();
        double amin[2];
        double amax[2];
        lp->getBoundingBox(amin, amax);
        candidateTree->Search(amin, amax, countOverlapCallback, lp);
        sum += lp->getNumOverlaps();
    }
    overlapCount = static_cast<int>(sum / 2);
}

namespace {

bool removeOverlapCallback(LabelPosition* lp, void* ctx) {
    auto* removed = static_cast<LabelPosition*>(ctx);
    // Runs for every candidate near a dropped one: each real conflict lowers the counts on both
    // sides, which keeps the survivors' counts right for the next pass of reduce.
    if (removed->isInConflict(lp)) {
        lp->decrementNumOverlaps();
        removed->decrementNumOverlaps();
    }
    return true;
}

}  // namespace

// Needs the counts from countOverlaps. For each feature it keeps the candidates up to the first
// unflagged one with no overlap, and drops the rest from the tree while lowering their neighbours'
// counts. The outer loop repeats because those lower counts can give a feature a clean candidate
// earlier in its range.
void Problem::reduce() {
    std::vector<char> flagged(createdCandidateCount, 0);
    int removed = 0;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int f = 0; f < featureCount; ++f) {
            int const first = firstCandidateOf[f];
            int j = 0;
            while (j < candidateCountOf[f]) {
                LabelPosition* lp = candidatesById[first + j];
                // Example: overlaps of 2, 0, 1, 0, 3 stop at j = 1, the three candidates after it
                // are dropped, and the feature keeps 2. A later pass can stop earlier only at an
                // unflagged candidate whose count has since fallen to 0.
                if (!flagged[lp->getId()] && lp->getNumOverlaps() == 0) break;
                ++j;
            }
            if (j == candidateCountOf[f]) continue;

            changed = true;
            flagged[candidatesById[first + j]->getId()] = 1;
            removed += candidateCountOf[f] - j - 1;
            for (int k = j + 1; k < candidateCountOf[f]; ++k) {
                LabelPosition* lp = candidatesById[first + k];
                flagged[lp->getId()] = 1;
                overlapCount -= lp->getNumOverlaps();
                double amin[2];
                double amax[2];
                boxOf(lp, amin, amax);
                candidateTree->Search(amin, amax, removeOverlapCallback, lp);
                // The candidate stays owned by candidatesById; only its tree entry goes, and the
                // feature's range shrinks.
                lp->removeFromIndex(candidateTree);
            }
            candidateCountOf[f] = j + 1;
        }
    }
    activeCandidateCount -= removed;
    EngineLine(DiagnosticLevel::Info) << "problem reduce to " << activeCandidateCount << " candidates which makes " << overlapCount
              << " overlaps";
}

// ---------------------------------------------------------------------------
// Greedy initial solution

namespace {

struct FalpContext {
    PriorityQueue* queue;
    LabelPosition* lp;
    RTree<LabelPosition*, double, 2, double, 8, 4>* tree;
};

// Each queued candidate that conflicted with the dropped one loses one point of priority. In the
// min queue it therefore moves ahead, having one competitor fewer.
bool falpCallback2(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<FalpContext*>(ctx);
    LabelPosition* dropped = context->lp;
    if (lp != dropped && context->queue->isIn(lp->getId()) && lp->isInConflict(dropped))
        context->queue->decreaseKey(lp->getId());
    return true;
}

// Dropping a candidate twice does nothing: only a candidate still queued is removed and has its
// neighbours updated.
void ignoreLabel(LabelPosition* lp, PriorityQueue* queue, RTree<LabelPosition*, double, 2, double, 8, 4>* tree) {
    if (!queue->isIn(lp->getId())) return;
    queue->remove(lp->getId());
    FalpContext context{queue, lp, tree};
    double amin[2];
    double amax[2];
    boxOf(lp, amin, amax);
    tree->Search(amin, amax, falpCallback2, &context);
}

// Every candidate that conflicts with the chosen one is dropped from the queue.
bool falpCallback1(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<FalpContext*>(ctx);
    if (context->lp->isInConflict(lp)) ignoreLabel(lp, context->queue, context->tree);
    return true;
}

}  // namespace

void Problem::init_sol_empty() {
    delete[] solution.chosen;
    solution.chosen = new int[featureCount];
    for (int i = 0; i < featureCount; ++i) solution.chosen[i] = -1;
    solution.cost = featureCount;
    // The solution tree holds exactly the chosen candidates.
    solutionTree->RemoveAll();
}

void Problem::init_sol_falp() {
    init_sol_empty();
    // A min queue keyed by overlap count, so the candidate with the fewest conflicts among those
    // remaining is fixed first. Ids go up to createdCandidateCount because reduce leaves the
    // surviving ids sparse.
    PriorityQueue queue(activeCandidateCount, createdCandidateCount, true);
    for (int f = 0; f < featureCount; ++f) {
        for (int j = 0; j < candidateCountOf[f]; ++j) {
            int const label = firstCandidateOf[f] + j;
            queue.insert(label, candidatesById[label]->getNumOverlaps());
        }
    }
    while (queue.getSize() > 0) falpChoose(queue.getBest(), &queue);

    // Features left without a label are forced onto their least overlapping candidate only when
    // every feature must be labelled.
    if (labelEveryFeature) labelEveryRemainingFeature();
}

void Problem::falpChoose(int label, PriorityQueue* queue) {
    LabelPosition* lp = candidatesById[label];
    // Candidate ids must match their index in candidatesById; a mismatch is only logged.
    if (lp->getId() != label) EngineLine(DiagnosticLevel::Info) << "Error: " << lp->getId() << " <--> " << label;

    int const f = lp->getProbFeat();
    solution.chosen[f] = label;
    // All candidates of the feature leave the queue, including the chosen one that getBest already
    // removed, and each removal lowers the priorities of the candidates it conflicted with.
    for (int j = 0; j < candidateCountOf[f]; ++j)
        ignoreLabel(candidatesById[firstCandidateOf[f] + j], queue, candidateTree);

    FalpContext context{queue, lp, candidateTree};
    double amin[2];
    double amax[2];
    boxOf(lp, amin, amax);
    candidateTree->Search(amin, amax, falpCallback1, &context);
    lp->insertIntoIndex(solutionTree);
}

// Overlaps are counted against the labels already in the solution tree, so a feature handled later
// sees the labels placed here. This overwrites the countOverlaps counts of every candidate it
// looks at.
void Problem::labelEveryRemainingFeature() {
    for (int f = 0; f < featureCount; ++f) {
        if (solution.chosen[f] != -1 || candidateCountOf[f] < 1) continue;
        int best = -1;
        int bestCount = 0;
        for (int j = 0; j < candidateCountOf[f]; ++j) {
            LabelPosition* lp = candidatesById[firstCandidateOf[f] + j];
            lp->resetNumOverlaps();
            double amin[2];
            double amax[2];
            boxOf(lp, amin, amax);
            solutionTree->Search(amin, amax, countOverlapCallback, lp);
            // Ties keep the earlier candidate: counts of 2, 1, 1 choose the second.
            if (best == -1 || lp->getNumOverlaps() < bestCount) {
                best = firstCandidateOf[f] + j;
                bestCount = lp->getNumOverlaps();
            }
        }
        solution.chosen[f] = best;
        candidatesById[best]->insertIntoIndex(solutionTree);
    }
}

// ---------------------------------------------------------------------------
// Solution cost and result

void Problem::solution_cost() {
    // A hidden feature pays its hidden cost. A labelled one pays its own cost plus whatever
    // countFullOverlapCallback adds for the chosen labels around it, and counts as clean when that
    // search found no overlap.
    solution.cost = 0;
    cleanLabelCount = 0;
    for (int f = 0; f < featureCount; ++f) {
        int const label = solution.chosen ? solution.chosen[f] : -1;
        if (label == -1) {
            solution.cost += hiddenCost[f];
            continue;
        }
        LabelPosition* lp = candidatesById[label];
        int nbOverlap = 0;
        CountContext context{lp, &nbOverlap, &solution.cost, hiddenCost};
        double amin[2];
        double amax[2];
        boxOf(lp, amin, amax);
        solutionTree->Search(amin, amax, countFullOverlapCallback, &context);
        solution.cost += lp->getCost();
        if (nbOverlap == 0) ++cleanLabelCount;
    }
}

// The list is new and belongs to the caller. With returnInactive, an unlabelled feature that has
// candidates is reported through its first candidate, made with toLabel(false).
std::list<Label*>* Problem::getSolution(bool returnInactive) {
    auto* labels = new std::list<Label*>();
    for (int f = 0; f < featureCount; ++f) {
        int const label = solution.chosen ? solution.chosen[f] : -1;
        if (label != -1)
            labels->push_back(candidatesById[label]->toLabel(true));
        else if (returnInactive && candidateCountOf[f] > 0)
            labels->push_back(candidatesById[firstCandidateOf[f]]->toLabel(false));
    }
    return labels;
}

namespace {

bool checkCallback(LabelPosition* lp, void* ctx) {
    static_cast<std::vector<LabelPosition*>*>(ctx)->push_back(lp);
    return true;
}

}  // namespace

// Only logs. The labels found in the solution tree over the whole area must equal the labelled
// features in number, give one label per feature, and match solution.chosen.
void Problem::check_solution() {
    EngineLine(DiagnosticLevel::Warning) << "Check Solution";
    std::vector<LabelPosition*> found;
    double amin[2] = {area[0], area[1]};
    double amax[2] = {area[2], area[3]};
    solutionTree->Search(amin, amax, checkCallback, &found);

    int labelled = 0;
    for (int f = 0; f < featureCount; ++f) {
        if (solution.chosen && solution.chosen[f] != -1) ++labelled;
    }
    if (static_cast<int>(found.size()) != labelled) EngineLine(DiagnosticLevel::Error) << "Error in solution !!!!";

    std::vector<int> collected(featureCount, -1);
    for (LabelPosition* lp : found) {
        int const f = lp->getProbFeat();
        if (collected[f] != -1)
            EngineLine(DiagnosticLevel::Error) << "Doublon : " << f << " " << collected[f] << "<->" << lp->getId();
        else
            collected[f] = lp->getId();
    }
    for (int f = 0; f < featureCount; ++f) {
        int const chosen = solution.chosen ? solution.chosen[f] : -1;
        if (collected[f] != chosen)
            EngineLine(DiagnosticLevel::Error) << "Feat " << f << " : " << collected[f] << "<-->" << chosen;
    }
}

// The PalStat and its name copies belong to the caller. Each feature's layer is found by matching
// the layer name of its first candidate's feature against layerNames, so every feature needs at
// least one candidate. An unknown name is logged and kept out of the per-layer and labelled
// counts.
PalStat* Problem::getStats() {
    auto* stats = new PalStat();
    stats->objectCount = featureCount;
    stats->labelledObjectCount = 0;
    stats->layerCount = layerCount;
    stats->layerNames = new char*[layerCount];
    stats->layerObjectCounts = new int[layerCount];
    stats->layerLabelledObjectCounts = new int[layerCount];
    for (int i = 0; i < layerCount; ++i) {
        size_t const n = std::strlen(layerNames[i]) + 1;
        stats->layerNames[i] = new char[n];
        std::memcpy(stats->layerNames[i], layerNames[i], n);
        stats->layerObjectCounts[i] = 0;
        stats->layerLabelledObjectCounts[i] = 0;
    }

    for (int f = 0; f < featureCount; ++f) {
        const char* name = candidatesById[firstCandidateOf[f]]->getFeature()->getLayer()->getName();
        int k = 0;
        while (k < layerCount && std::strcmp(name, layerNames[k]) != 0) ++k;
        if (k == layerCount) {
            EngineLine(DiagnosticLevel::Error) << "Error unknown layers while computing stats: " << name;
            continue;
        }
        ++stats->layerObjectCounts[k];
        if (solution.chosen && solution.chosen[f] != -1) {
            ++stats->layerLabelledObjectCounts[k];
            ++stats->labelledObjectCount;
        }
    }
    return stats;
}

// ---------------------------------------------------------------------------
// Ejection chains

namespace {

// Context of the conflict search of one option of a chain step.
struct ChainContext {
    LabelPosition* lp;                                     // the option
    LinkedList<int>* conflicts;                            // features (or positions) pushed out
    LinkedList<_elementary_transformation*>* currentChain; // steps so far
    double* delta;                                         // deltaTmp of the option
    double* hiddenCost;
    // Sub-part form only:
    int* positionOf;
    int* tentative;
    int borderCount;
    bool abandoned;  // set when the option cannot be part of the chain
};

bool inChain(LinkedList<_elementary_transformation*>* chain, int feat) {
    for (Cell<_elementary_transformation*>* cell = chain->getFirst(); cell; cell = cell->next) {
        if (cell->item->feat == feat) return true;
    }
    return false;
}

// Collects the features that conflict with the option. The option is
// abandoned when it meets a feature already moved by the chain, or a fixed
// border feature of a POPMUSIC sub-part: the visitor then marks it and stops
// the search (stopping is cheaper than unwinding an exception through the
// tree, and the partial conflict list is dropped either way).
bool chainCallback(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<ChainContext*>(ctx);
    if (!context->lp->isInConflict(lp)) return true;

    int const feat = lp->getProbFeat();
    int g = feat;
    if (context->positionOf) {
        g = context->positionOf[feat];
        // In the sub-part form, a feature outside the sub-part has position -1. A border position
        // whose current label is the one met cannot move. Both cases abandon the option.
        if (g < 0 || (g < context->borderCount && context->tentative[g] == lp->getId())) {
            context->abandoned = true;
            return false;
        }
    }
    // A feature met through several of its candidates is counted once.
    if (context->conflicts->isIn(g)) return true;
    if (inChain(context->currentChain, g)) {
        context->abandoned = true;
        return false;
    }
    context->conflicts->push_back(g);
    *context->delta += lp->getCost() + context->hiddenCost[feat];
    return true;
}

// A new chain: the steps of current, then (feat, label) and the extra pairs.
_chain* makeChain(LinkedList<_elementary_transformation*>* current, int feat, int label, double delta,
                  LinkedList<int>* ejected = nullptr) {
    // Features ejected by an option with several conflicts are appended with label -1, that is,
    // hidden. The chain and its arrays belong to the caller and are freed with delete_chain.
    int const extra = ejected ? ejected->size() : 0;
    auto* chain = new _chain;
    chain->length = current->size() + 1 + extra;
    chain->delta = delta;
    chain->features = new int[chain->length];
    chain->labels = new int[chain->length];
    int k = 0;
    for (Cell<_elementary_transformation*>* cell = current->getFirst(); cell; cell = cell->next, ++k) {
        chain->features[k] = cell->item->feat;
        chain->labels[k] = cell->item->new_label;
    }
    chain->features[k] = feat;
    chain->labels[k] = label;
    ++k;
    if (ejected) {
        for (Cell<int>* cell = ejected->getFirst(); cell; cell = cell->next, ++k) {
            chain->features[k] = cell->item;
            chain->labels[k] = -1;
        }
    }
    return chain;
}

void emptyList(LinkedList<int>* list) {
    while (list->size() > 0) list->pop_front();
}

// The chain construction shared by the whole-problem and the sub-part forms: the
// differences are the tree, the tentative labels, the hidden-cost lookup and the
// border test of the conflict visitor.
struct ChainSetup {
    RTree<LabelPosition*, double, 2, double, 8, 4>* tree;
    int* tentative;            // per feature or per position
    int const* feature;        // position -> feature (null: identity)
    int* positionOf;           // feature -> position (null: identity)
    int borderCount;
    const char* conflictsWarning;
};

// From the seed it tries every other option of the feature: hiding it, or any other candidate. An
// option with no conflict, or with several (which are then hidden), ends a chain, and the cheapest
// end so far is kept in best. Among options with exactly one conflict, the cheapest is applied
// tentatively and the conflicting feature becomes the next seed. The walk stops when no
// single-conflict option remains or the chain grows too long. Returns null when no option ended a
// chain.
_chain* buildChain(int seed, ChainSetup const& setup, LabelPosition** candidatesById,
                          int const* firstCandidateOf, int const* candidateCountOf, double* hiddenCost,
                          int maxDegree) {
    auto featureOf = [&](int g) { return setup.feature ? setup.feature[g] : g; };
    int* tent = setup.tentative;

    LinkedList<_elementary_transformation*> current(
        [](_elementary_transformation* a, _elementary_transformation* b) { return a == b; });
    LinkedList<int> conflicts([](int a, int b) { return a == b; });
    _chain* best = nullptr;
    double bestDelta = DBL_MAX;
    double delta = 0;

    while (seed != -1) {
        int const feat = featureOf(seed);
        int const n = candidateCountOf[feat];
        double deltaMin = DBL_MAX;
        int nextSeed = -1;
        int retained = -2;

        // delta is the cost change of the whole chain so far, with the seed's current label cost,
        // or its hidden cost, taken out first. Example: a label of cost 0.3 and a hidden cost of 1
        // give -0.3. Hiding then totals 0.7, while a conflict-free candidate of cost 0.1 totals
        // -0.2, an improving chain.
        delta -= tent[seed] == -1 ? hiddenCost[feat] : candidatesById[tent[seed]]->getCost();

        for (int i = -1; i < n; ++i) {
            if (i == -1) {
                // Hiding is offered only to a feature that is labelled now.
                if (tent[seed] == -1) continue;
                double const total = delta + hiddenCost[feat];
                if (!best || total < bestDelta) {
                    delete_chain(best);
                    best = makeChain(&current, seed, -1, total);
                    bestDelta = total;
                }
                continue;
            }
            int const label = firstCandidateOf[feat] + i;
            if (label == tent[seed]) continue;
            LabelPosition* lp = candidatesById[label];

            double deltaTmp = delta;
            // conflicts is emptied after every option, so this warning reports a list left over.
            if (conflicts.size() != 0) EngineLine(DiagnosticLevel::Warning) << setup.conflictsWarning;
            ChainContext context{lp, &conflicts, &current, &deltaTmp, hiddenCost, setup.positionOf, tent,
                                 setup.borderCount, false};
            double amin[2];
            double amax[2];
            lp->getBoundingBox(amin, amax);
            setup.tree->Search(amin, amax, chainCallback, &context);
            if (context.abandoned) {
                emptyList(&conflicts);
                continue;
            }

            if (conflicts.size() == 0) {
                double const total = delta + lp->getCost();
                if (!best || total < bestDelta) {
                    delete_chain(best);
                    best = makeChain(&current, seed, label, total);
                    bestDelta = total;
                }
            } else if (conflicts.size() == 1) {
                // Only the cheapest single-conflict option is kept to extend the chain. Its
                // deltaTmp includes the label cost and hidden cost of the feature it pushes out.
                if (deltaTmp < deltaMin) {
                    deltaMin = deltaTmp;
                    retained = label;
                    nextSeed = conflicts.getFirst()->item;
                }
                emptyList(&conflicts);
            } else {
                // Every conflicting feature is hidden, and each one pays its hidden cost.
                double total = delta + lp->getCost();
                for (Cell<int>* cell = conflicts.getFirst(); cell; cell = cell->next)
                    total += hiddenCost[featureOf(cell->item)];
                if (total < bestDelta) {
                    delete_chain(best);
                    best = makeChain(&current, seed, label, total, &conflicts);
                    bestDelta = total;
                }
                emptyList(&conflicts);
            }
        }

        if (nextSeed == -1) break;
        // Checked before the next step is recorded, so the move list reaches at most maxDegree + 1
        // steps.
        if (current.size() > maxDegree) {
            EngineLine(DiagnosticLevel::Info) << "Max degree reached !! (" << maxDegree << ")";
            break;
        }
        // The move is applied both in the tree and in tent, so the next seed's conflict search
        // sees it.
        current.push_back(new _elementary_transformation{seed, tent[seed], retained});
        if (tent[seed] != -1) candidatesById[tent[seed]]->removeFromIndex(setup.tree);
        candidatesById[retained]->insertIntoIndex(setup.tree);
        tent[seed] = retained;
        delta += candidatesById[retained]->getCost();
        seed = nextSeed;
    }

    // Undo the tentative moves: the tree and the tentative labels are as before.
    while (current.size() > 0) {
        // Steps are undone first to last, restoring the tree entries and the tent values.
        _elementary_transformation* step = current.pop_front();
        if (step->new_label != -1) candidatesById[step->new_label]->removeFromIndex(setup.tree);
        if (step->old_label != -1) candidatesById[step->old_label]->insertIntoIndex(setup.tree);
        tent[step->feat] = step->old_label;
        delete step;
    }
    return best;
}

}  // namespace

// Whole-problem form, seeded by feature number. It reads the shared tentative array, which
// chain_search keeps equal to solution.chosen. When literalSteps is set or no such array exists,
// it uses a fresh copy of solution.chosen instead; buildChain leaves either as it found it.
_chain* Problem::chain(int seed) {
    int* tent = tentative;
    std::vector<int> copy;
    if (literalSteps || !tent) {
        copy.assign(solution.chosen, solution.chosen + featureCount);
        tent = copy.data();
    }
    ChainSetup setup{solutionTree, tent, nullptr, nullptr, 0, "Conflicts not empty"};
    return buildChain(seed, setup, candidatesById, firstCandidateOf, candidateCountOf, hiddenCost,
                      engine->getEjChainDeg());
}

// Sub-part form: seeds, chain entries and tentative labels are positions in the sub-part, mapped
// through members and subpartPositionOf, so enterSubpart must run first. The tree is the
// sub-solution tree.
_chain* Problem::chain(_subpart* part, int position) {
    std::vector<int> tent(part->assignment, part->assignment + part->memberCount);
    ChainSetup setup{subSolutionTree, tent.data(), part->members, subpartPositionOf, part->borderCount,
                     "Conflicts not empty !!"};
    return buildChain(position, setup, candidatesById, firstCandidateOf, candidateCountOf, hiddenCost,
                      engine->getEjChainDeg());
}

// ---------------------------------------------------------------------------
// Chain search

namespace {

struct NokContext {
    LabelPosition* lp;
    char* marked;
    CyclicMarks* unmarked;
};

// A feature with a candidate in conflict with a label that has just left the solution may be
// improvable again, so it is unmarked.
bool nokCallback(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<NokContext*>(ctx);
    if (context->lp->isInConflict(lp)) {
        int const f = lp->getProbFeat();
        context->marked[f] = 0;
        if (context->unmarked) context->unmarked->unmark(f);
    }
    return true;
}

}  // namespace

// Besides logging, this appends the cost, the clean count and the ratio to the statistics line.
void Problem::printInitialSolution(double secs) {
    double const ratio = featureCount > 0 ? static_cast<double>(cleanLabelCount) / featureCount : 0;
    EngineLine(DiagnosticLevel::Timing) << "   Compute initial solution: " << secs << " (solution cost: " << solution.cost
              << ", nbDisplayed: " << cleanLabelCount << "(" << ratio << "%)";
    statistics << "\t" << solution.cost << "\t" << cleanLabelCount << "\t" << ratio;
}

// Steps are applied in order. The old label leaves the solution tree and unmarks the features near
// it, the new label enters (unless it is -1, which hides), and the feature itself is unmarked. The
// shared tentative array is kept equal to solution.chosen.
void Problem::applyChain(_chain* c, char* marked, CyclicMarks* unmarked) {
    for (int k = 0; k < c->length; ++k) {
        int const f = c->features[k];
        int const label = c->labels[k];
        if (solution.chosen[f] != -1) {
            LabelPosition* old = candidatesById[solution.chosen[f]];
            old->removeFromIndex(solutionTree);
            NokContext context{old, marked, unmarked};
            double amin[2];
            double amax[2];
            boxOf(old, amin, amax);
            candidateTree->Search(amin, amax, nokCallback, &context);
        }
        solution.chosen[f] = label;
        if (tentative) tentative[f] = label;
        if (label >= 0) candidatesById[label]->insertIntoIndex(solutionTree);
        marked[f] = 0;
        if (unmarked) unmarked->unmark(f);
    }
    // The cost is updated by the chain's delta rather than recomputed.
    solution.cost += c->delta;
}

// Repeatedly tries a chain from the next unmarked feature after a cursor that advances by one each
// round. An improving chain is applied and unmarks the features it touches; any other result marks
// the feature. The search ends when no feature besides the cursor is unmarked, and the cost is
// recomputed at the end.
void Problem::chain_search() {
    if (featureCount == 0) return;

    std::vector<char> marked(featureCount, 0);
    CyclicMarks unmarked(featureCount);
    std::clock_t const start = std::clock();
    double const wallStart = wallNow();

    init_sol_falp();
    solution_cost();
    std::clock_t const initEnd = std::clock();
    initWallTime = wallNow() - wallStart;
    printInitialSolution(seconds(initEnd - start));

    // tentative mirrors solution.chosen for the whole search, so chain need not copy it each
    // round; it is freed and nulled afterwards.
    delete[] tentative;
    tentative = new int[featureCount];
    std::memcpy(tentative, solution.chosen, sizeof(int) * featureCount);

    int seed = 0;
    int iterations = 0;
    for (;;) {
        int it;
        if (literalSteps) {
            // Both branches pick the first unmarked feature after seed, cyclically, or seed itself
            // when there is none. marked and unmarked receive the same updates, and the bit
            // hierarchy avoids the linear scan.
            it = (seed + 1) % featureCount;
            while (marked[it] == 1 && it != seed) it = (it + 1) % featureCount;
        } else {
            it = unmarked.nextAfter(seed);
            if (it < 0) it = seed;
        }
        if (it == seed) break;
        // The cursor moves by one, not to it, so the next search starts right after the old
        // cursor.
        seed = (seed + 1) % featureCount;

        _chain* c = chain(it);
        // Only a chain that lowers the cost by more than EPSILON is applied.
        if (c && c->delta < -EPSILON) {
            applyChain(c, marked.data(), &unmarked);
        } else {
            marked[it] = 1;
            unmarked.mark(it);
        }
        delete_chain(c);
        ++iterations;
    }
    delete[] tentative;
    tentative = nullptr;

    solution_cost();
    std::clock_t const end = std::clock();
    searchWallTime = wallNow() - wallStart - initWallTime;
    double const ratio = static_cast<double>(cleanLabelCount) / featureCount;
    EngineLine(DiagnosticLevel::Timing) << "   Improved solution: " << seconds(end - start) << " (solution cost: " << solution.cost
              << ", nbDisplayed: " << cleanLabelCount << " (" << ratio << "%)";
    statistics << "\tna\tchain"
              << "\tna\t" << iterations << "\tna\t" << seconds(initEnd - start) << "\t" << seconds(end - initEnd)
              << "\t" << seconds(end - start) << "\t" << solution.cost << "\t" << cleanLabelCount << "\t" << ratio;
}

// ---------------------------------------------------------------------------
// POPMUSIC

namespace {

// One entry of the candidate list of the tabu searches.
struct Triple {
    int position;
    int label;
    double cost;
};

// True when the left entry costs less; passed to sort for the candidate lists.
bool decreaseCost(void* tl, void* tr) { return static_cast<Triple*>(tl)->cost < static_cast<Triple*>(tr)->cost; }

// True when the left sub-part has more border features; passed to sort for the sub-parts.
bool borderSizeInc(void* l, void* r) {
    return static_cast<_subpart*>(l)->borderCount > static_cast<_subpart*>(r)->borderCount;
}

struct SubPartContext {
    LinkedList<int>* queue;
    int* isIn;
    LabelPosition* lp;
};

// Queues each feature not yet seen whose candidate conflicts with the expanded candidate; isIn
// stops a feature from being queued twice.
bool subPartCallback(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<SubPartContext*>(ctx);
    int const f = lp->getProbFeat();
    if (context->isIn[f] == 0 && context->lp->isInConflict(lp)) {
        context->queue->push_back(f);
        context->isIn[f] = 1;
    }
    return true;
}

}  // namespace

// Order of candidate-list entries by increasing cost (offered for the searches).
bool increaseCost(void* tl, void* tr) { return static_cast<Triple*>(tl)->cost > static_cast<Triple*>(tr)->cost; }

// Breadth-first walk over candidate conflicts from featseed: up to r features are expanded, and
// those still queued at the end form the border. members holds the border first, then the inner
// features with the seed first. isIn is cleared before return, so one zeroed array serves every
// call. Example: r = 2, the seed conflicts with A and B, and A with C; the seed and A are
// expanded, and B and C form the border.
_subpart* Problem::subPart(int r, int featseed, int* isIn) {
    LinkedList<int> queue([](int a, int b) { return a == b; });
    LinkedList<int> expanded([](int a, int b) { return a == b; });
    queue.push_back(featseed);
    isIn[featseed] = 1;

    while (expanded.size() < r && queue.size() > 0) {
        int const f = queue.pop_front();
        expanded.push_back(f);
        for (int i = 0; i < candidateCountOf[f]; ++i) {
            LabelPosition* lp = candidatesById[firstCandidateOf[f] + i];
            SubPartContext context{&queue, isIn, lp};
            double amin[2];
            double amax[2];
            boxOf(lp, amin, amax);
            candidateTree->Search(amin, amax, subPartCallback, &context);
        }
    }

    auto* part = new _subpart;
    part->borderCount = queue.size();
    part->innerCount = expanded.size();
    part->memberCount = part->borderCount + part->innerCount;
    part->members = new int[part->memberCount];
    // assignment is filled by popmusic before each search.
    part->assignment = new int[part->memberCount];
    int i = 0;
    while (queue.size() > 0) {
        int const f = queue.pop_front();
        isIn[f] = 0;
        part->members[i++] = f;
    }
    while (expanded.size() > 0) {
        int const f = expanded.pop_front();
        isIn[f] = 0;
        part->members[i++] = f;
    }
    return part;
}

// Hiding costs the feature's hidden cost. A label costs its own cost plus whatever
// countFullOverlapCallback adds for the sub-solution labels it meets.
double Problem::compute_feature_cost(_subpart* part, int position, int label, int* nbOverlap) {
    *nbOverlap = 0;
    if (label < 0) return hiddenCost[part->members[position]];
    LabelPosition* lp = candidatesById[label];
    double cost = 0;
    CountContext context{lp, nbOverlap, &cost, hiddenCost};
    double amin[2];
    double amax[2];
    boxOf(lp, amin, amax);
    subSolutionTree->Search(amin, amax, countFullOverlapCallback, &context);
    return cost + lp->getCost();
}

double Problem::compute_subsolution_cost(_subpart* part, int* assignment, int* nbOverlap) {
    double cost = 0;
    *nbOverlap = 0;
    for (int i = 0; i < part->memberCount; ++i) {
        int overlaps = 0;
        cost += compute_feature_cost(part, i, assignment[i], &overlaps);
        *nbOverlap += overlaps;
    }
    return cost;
}

// Keeps the sub-solution tree equal to the assignment; -1 on either side means hidden.
void Problem::moveSubLabel(int oldLabel, int newLabel) {
    if (oldLabel != -1) candidatesById[oldLabel]->removeFromIndex(subSolutionTree);
    if (newLabel != -1) candidatesById[newLabel]->insertIntoIndex(subSolutionTree);
}

// Maps each member feature to its position, as chainCallback and updateCandidatesCost need.
void Problem::enterSubpart(_subpart* part) {
    for (int i = 0; i < part->memberCount; ++i) subpartPositionOf[part->members[i]] = i;
}

// Writes the best assignment found back and resets the members' positions to -1, so the next
// sub-part sees no stale positions.
void Problem::leaveSubpart(_subpart* part, std::vector<int> const& bestAssignment) {
    std::copy(bestAssignment.begin(), bestAssignment.end(), part->assignment);
    for (int i = 0; i < part->memberCount; ++i) subpartPositionOf[part->members[i]] = -1;
}

// The border features of a sub-part stay tabu for the whole search.
std::vector<int> Problem::initialTabu(_subpart* part, int maxIt) {
    std::vector<int> tabu(part->memberCount, -1);
    for (int i = 0; i < part->borderCount; ++i) tabu[i] = maxIt;
    return tabu;
}

// Tries a chain from each inner position in turn. A chain is taken when its seed position is not
// tabu, or when it would beat the best cost, and every position it moves becomes tabu for tenure
// iterations. The run lasts window iterations, and each new best extends it to window + it, capped
// at maxIt. Example: minIt 2, maxIt 5 and 4 inner features give a window of 8 and a cap of 20; a
// best at it = 6 sets the limit to 14. Returns the gain, the initial cost minus the best.
double Problem::popmusic_chain(_subpart* part) {
    int* sol = part->assignment;
    enterSubpart(part);
    std::vector<int> bestSol(sol, sol + part->memberCount);

    int overlaps = 0;
    double current = compute_subsolution_cost(part, sol, &overlaps);
    double const initial = current;
    double best = current;

    int const maxIt = engine->getMaxIt() * part->innerCount;
    int const window = engine->getMinIt() * part->innerCount;
    int limit = window;
    int const tenure = engine->getTenure();
    std::vector<int> tabu = initialTabu(part, maxIt);

    for (int it = 0; it < limit; ++it) {
        int const position = part->borderCount + (it % part->innerCount);
        _chain* c = chain(part, position);
        if (c && (tabu[position] < it || c->delta + current - best < 0)) {
            for (int k = 0; k < c->length; ++k) {
                int const p = c->features[k];
                moveSubLabel(sol[p], c->labels[k]);
                sol[p] = c->labels[k];
                tabu[p] = tenure + it;
            }
            current += c->delta;
            if (best - current > EPSILON) {
                best = current;
                bestSol.assign(sol, sol + part->memberCount);
                limit = std::min(maxIt, window + it);
            }
        }
        delete_chain(c);
    }

    leaveSubpart(part, bestSol);
    return initial - best;
}

// Like popmusic_chain, but each iteration tries chains from the first listSize entries of a list
// of inner positions, re-sorted by label cost after each move, and applies the admissible chain
// with the lowest delta. An iteration with no admissible chain changes nothing.
double Problem::popmusic_tabu_chain(_subpart* part) {
    int* sol = part->assignment;
    enterSubpart(part);
    std::vector<int> bestSol(sol, sol + part->memberCount);

    int overlaps = 0;
    double current = compute_subsolution_cost(part, sol, &overlaps);
    double const initial = current;
    double best = current;

    int const maxIt = engine->getMaxIt() * part->innerCount;
    int const window = engine->getMinIt() * part->innerCount;
    int limit = window;
    int const tenure = engine->getTenure();
    std::vector<int> tabu = initialTabu(part, maxIt);

    auto labelCost = [&](int position, int label) {
        return label >= 0 ? candidatesById[label]->getCost() : hiddenCost[part->members[position]];
    };
    std::vector<Triple> entries(part->innerCount);
    std::vector<Triple*> list(part->innerCount);
    std::vector<Triple*> entryOf(part->memberCount, nullptr);
    for (int i = 0; i < part->innerCount; ++i) {
        int const p = part->borderCount + i;
        entries[i] = Triple{p, sol[p], labelCost(p, sol[p])};
        list[i] = &entries[i];
        entryOf[p] = &entries[i];
    }
    sort(reinterpret_cast<void**>(list.data()), part->innerCount, decreaseCost);

    // A rounded share of the inner features: 0.2 of 12 gives 0.5 + 2.4 = 2.9, so two positions.
    int listSize = static_cast<int>(0.5 + engine->getCandListSize() * part->innerCount);
    if (listSize > part->innerCount) listSize = part->innerCount;

    for (int it = 0; it < limit; ++it) {
        _chain* retained = nullptr;
        for (int c = 0; c < listSize; ++c) {
            int const position = list[c]->position;
            _chain* candidate = chain(part, position);
            if (candidate && (tabu[position] < it || candidate->delta + current - best < 0) &&
                (!retained || candidate->delta - retained->delta < EPSILON)) {
                delete_chain(retained);
                retained = candidate;
            } else {
                delete_chain(candidate);
            }
        }
        if (!retained) continue;

        for (int k = 0; k < retained->length; ++k) {
            int const p = retained->features[k];
            int const label = retained->labels[k];
            moveSubLabel(sol[p], label);
            sol[p] = label;
            tabu[p] = tenure + it;
            // Only inner positions have a list entry; border positions map to null.
            if (entryOf[p]) {
                entryOf[p]->label = label;
                entryOf[p]->cost = labelCost(p, label);
            }
        }
        current += retained->delta;
        if (best - current > EPSILON) {
            best = current;
            bestSol.assign(sol, sol + part->memberCount);
            limit = std::min(maxIt, window + it);
        }
        delete_chain(retained);
        sort(reinterpret_cast<void**>(list.data()), part->innerCount, decreaseCost);
    }

    leaveSubpart(part, bestSol);
    return initial - best;
}

namespace {

struct UpdateContext {
    LabelPosition* lp;
    double diff;
    double* costCopy;
    int* conflictCopy;
    int* positionOf;
    int borderCount;
    int* assignment;
    std::vector<Triple*>* entryOf;
};

// Each candidate in conflict with a label that left or entered the sub-solution gets diff added to
// its working cost, and its conflict count moves by one in the sign of diff. A feature outside the
// sub-part has position -1, so it never matches the test below. An inner feature whose current
// label is this candidate also has its list entry updated.
bool updateCandidatesCost(LabelPosition* lp, void* ctx) {
    auto* context = static_cast<UpdateContext*>(ctx);
    if (!context->lp->isInConflict(lp)) return true;
    int const id = lp->getId();
    context->costCopy[id] += context->diff;
    context->conflictCopy[id] += context->diff > 0 ? 1 : -1;
    int const position = context->positionOf[lp->getProbFeat()];
    if (position >= context->borderCount && context->assignment[position] == id) {
        Triple* entry = (*context->entryOf)[position];
        if (entry) entry->cost += context->diff;
    }
    return true;
}

}  // namespace

// Tabu search over single-feature moves with incremental costs. candidateCostCopy holds each
// member candidate's cost in the current sub-solution and candidateConflictCopy its overlap count;
// both are first computed in full, then kept current by updateCandidatesCost after each move.
// Border positions are never in the list, so they never move. The search ends at limit, which each
// new best extends as in popmusic_chain, or once the best cost is below EPSILON.
double Problem::popmusic_tabu(_subpart* part) {
    int* sol = part->assignment;
    int const members = part->memberCount;
    enterSubpart(part);

    for (int p = 0; p < members; ++p) {
        int const f = part->members[p];
        for (int j = 0; j < candidateCountOf[f]; ++j) {
            int const label = firstCandidateOf[f] + j;
            candidateCostCopy[label] = compute_feature_cost(part, p, label, &candidateConflictCopy[label]);
        }
    }

    int tenure = 10;
    int const period = 50;
    int const minTenure = 9;
    double const tenureFactor = 0.5;
    int const minListSize = 18;
    double const baseListFactor = 0.73;
    double listFactor = baseListFactor;
    double const growthFactor = 15.0;
    double const reductionFactor = 1.3;
    int listSize = minListSize;
    int const maxIt = engine->getMaxIt() * part->innerCount;
    int const window = engine->getMinIt() * part->innerCount;
    int limit = window;
    // Hiding a feature is an allowed move only when not every feature must be labelled.
    bool const canHide = !labelEveryFeature;

    std::vector<int> tabu(members, -1);
    std::vector<Triple> entries(part->innerCount);
    std::vector<Triple*> list(part->innerCount);
    std::vector<Triple*> entryOf(members, nullptr);
    auto workingCost = [&](int position, int label) {
        return label >= 0 ? candidateCostCopy[label] : hiddenCost[part->members[position]];
    };
    for (int i = 0; i < part->innerCount; ++i) {
        int const p = part->borderCount + i;
        entries[i] = Triple{p, sol[p], workingCost(p, sol[p])};
        list[i] = &entries[i];
        entryOf[p] = &entries[i];
    }
    sort(reinterpret_cast<void**>(list.data()), part->innerCount, decreaseCost);

    double current = 0;
    int overlaps = 0;
    for (int p = 0; p < members; ++p) {
        current += workingCost(p, sol[p]);
        if (sol[p] >= 0) overlaps += candidateConflictCopy[sol[p]];
    }
    double const initial = current;
    double best = current;
    std::vector<int> bestSol(sol, sol + members);

    // The weight of an option: its working cost plus its conflicts, each paid
    // with the label's own cost and the feature's hidden cost.
    auto weight = [&](int feat, int label) {
        if (label < 0) return hiddenCost[feat];
        LabelPosition* lp = candidatesById[label];
        return candidateCostCopy[label] + candidateConflictCopy[label] * (lp->getCost() + hiddenCost[feat]);
    };

    for (int it = 0; it < limit && best >= EPSILON; ++it) {
        // After a growth step, the list factor shrinks by 1.3 each iteration until it is at or
        // under the base factor.
        if (listFactor > baseListFactor) listFactor /= reductionFactor;
        if (it % period == 0) {
            // Recomputed every period iterations from the overlap count taken before the loop.
            // With 10 overlaps, tenure is 9 + 5 = 14 and listSize is 18 + 7 = 25, capped at the
            // inner count.
            tenure = minTenure + static_cast<int>(overlaps * tenureFactor);
            listSize = minListSize + static_cast<int>(overlaps * listFactor);
            if (listSize > part->innerCount) listSize = part->innerCount;
        }

        int moveEntry = -1;
        int moveLabel = -2;
        double moveDelta = DBL_MAX;
        for (int c = 0; c < listSize; ++c) {
            int const p = list[c]->position;
            int const feat = part->members[p];
            int const old = list[c]->label;
            double const oldWeight = weight(feat, old);
            for (int j = -1; j < candidateCountOf[feat]; ++j) {
                int const label = j < 0 ? -1 : firstCandidateOf[feat] + j;
                // Keeping the current label is not a move.
                if (label == old || (label < 0 && !canHide)) continue;
                double const delta = -oldWeight + weight(feat, label);
                // A move is admissible when the position's tabu has run out or the move would beat
                // the best cost. The lowest delta over the whole list wins, and the first one
                // found wins a tie.
                if ((it >= tabu[p] || current + delta < best) && delta < moveDelta) {
                    moveDelta = delta;
                    moveEntry = c;
                    moveLabel = label;
                }
            }
        }

        if (moveEntry < 0) {
            if (listSize < part->innerCount) {
                // With no admissible move the list grows: the factor is multiplied by 15, so with
                // 10 overlaps a factor of 0.73 becomes 10.95 and listSize 18 + 109, capped at the
                // inner count.
                listFactor *= growthFactor;
                listSize = minListSize + static_cast<int>(overlaps * listFactor);
                if (listSize > part->innerCount) listSize = part->innerCount;
            }
            continue;
        }

        Triple* entry = list[moveEntry];
        int const p = entry->position;
        int const feat = part->members[p];
        int const old = entry->label;
        tabu[p] = tenure + it;
        sol[p] = moveLabel;
        entry->label = moveLabel;
        entry->cost = workingCost(p, moveLabel);
        moveSubLabel(old, moveLabel);
        current += moveDelta;

        // The old label's conflicts lose the old label's cost and the feature's hidden cost; the
        // new label's conflicts gain the new label's cost and the same hidden cost.
        UpdateContext context{nullptr, 0, candidateCostCopy, candidateConflictCopy, subpartPositionOf,
                              part->borderCount, sol, &entryOf};
        double amin[2];
        double amax[2];
        if (old >= 0) {
            context.lp = candidatesById[old];
            context.diff = -(hiddenCost[feat] + context.lp->getCost());
            boxOf(context.lp, amin, amax);
            candidateTree->Search(amin, amax, updateCandidatesCost, &context);
        }
        if (moveLabel >= 0) {
            context.lp = candidatesById[moveLabel];
            context.diff = context.lp->getCost() + hiddenCost[feat];
            boxOf(context.lp, amin, amax);
            candidateTree->Search(amin, amax, updateCandidatesCost, &context);
        }
        sort(reinterpret_cast<void**>(list.data()), part->innerCount, decreaseCost);

        if (best - current > EPSILON) {
            best = current;
            bestSol.assign(sol, sol + members);
            limit = std::min(maxIt, window + it);
        }
    }

    leaveSubpart(part, bestSol);
    return initial - best;
}

// Builds a sub-part around every feature, starts from the greedy solution, then repeatedly
// optimises the sub-part at the next unmarked index with the engine's search method. A gain copies
// the inner assignment into the solution and unmarks the members; no gain marks the index. The
// working arrays and sub-parts are freed at the end, while subSolutionTree is kept and emptied on
// the next call.
void Problem::popmusic() {
    if (featureCount == 0) return;

    int const r = engine->getPopmusicR();
    _searchMethod const method = engine->getSearch();

    if (subSolutionTree)
        subSolutionTree->RemoveAll();
    else
        subSolutionTree = new RTree<LabelPosition*, double, 2, double, 8, 4>();
    delete[] candidateCostCopy;
    delete[] candidateConflictCopy;
    // Zeroed and indexed by candidate id; only popmusic_tabu fills them.
    candidateCostCopy = new double[createdCandidateCount]();
    candidateConflictCopy = new int[createdCandidateCount]();
    delete[] subpartPositionOf;
    subpartPositionOf = new int[featureCount];
    for (int i = 0; i < featureCount; ++i) subpartPositionOf[i] = -1;

    std::vector<char> marks(featureCount, 0);
    CyclicMarks unmarked(featureCount);
    std::vector<int> flags(featureCount, 0);

    std::clock_t const start = std::clock();
    double const wallStart = wallNow();
    std::vector<_subpart*> parts(featureCount);
    long sumSize = 0;
    for (int i = 0; i < featureCount; ++i) {
        // flags stays all zeros between calls, since subPart clears what it sets.
        parts[i] = subPart(r, i, flags.data());
        sumSize += parts[i]->memberCount;
    }
    sort(reinterpret_cast<void**>(parts.data()), featureCount, borderSizeInc);
    std::clock_t const subpartEnd = std::clock();
    // sumSize / featureCount is an integer average; featureCount is non-zero here.
    EngineLine(DiagnosticLevel::Timing) << "   SubPart (averagesize: " << sumSize / featureCount
              << ") creation: " << seconds(subpartEnd - start);

    init_sol_falp();
    solution_cost();
    std::clock_t const initEnd = std::clock();
    initWallTime = wallNow() - wallStart;
    printInitialSolution(seconds(initEnd - subpartEnd));

    int k = 0;
    int iterations = 0;
    bool unknownMethod = false;
    for (;;) {
        int next;
        if (literalSteps) {
            next = (k + 1) % featureCount;
            while (next != k && marks[next] == 1) next = (next + 1) % featureCount;
        } else {
            next = unmarked.nextAfter(k);
            if (next < 0) next = k;
        }
        // The loop ends when no index but k is unmarked and k is marked too. An unmarked k that is
        // the only one left is searched again.
        if (next == k && marks[k] == 1) break;
        k = next;

        _subpart* part = parts[k];
        // The sub-solution tree holds exactly the current labels of the members, border included,
        // and assignment mirrors them.
        subSolutionTree->RemoveAll();
        for (int i = 0; i < part->memberCount; ++i) {
            int const label = solution.chosen[part->members[i]];
            part->assignment[i] = label;
            if (label != -1) candidatesById[label]->insertIntoIndex(subSolutionTree);
        }

        double gain;
        if (method == POPMUSIC_TABU) {
            gain = popmusic_tabu(part);
        } else if (method == POPMUSIC_CHAIN) {
            gain = popmusic_chain(part);
        } else if (method == POPMUSIC_TABU_CHAIN) {
            gain = popmusic_tabu_chain(part);
        } else {
            EngineLine(DiagnosticLevel::Error) << "Unknown search method...";
            unknownMethod = true;
            break;
        }

        // Marks are set by position in the sorted sub-parts and cleared by
        // feature number.
        if (gain > EPSILON) {
            // Border members are only unmarked, never changed; inner members take their new labels
            // in the solution and its tree. solution.cost is left as is until solution_cost runs
            // at the end.
            for (int i = 0; i < part->borderCount; ++i) {
                marks[part->members[i]] = 0;
                unmarked.unmark(part->members[i]);
            }
            for (int i = part->borderCount; i < part->memberCount; ++i) {
                int const f = part->members[i];
                int const label = part->assignment[i];
                if (solution.chosen[f] != -1) candidatesById[solution.chosen[f]]->removeFromIndex(solutionTree);
                solution.chosen[f] = label;
                if (label != -1) candidatesById[label]->insertIntoIndex(solutionTree);
                marks[f] = 0;
                unmarked.unmark(f);
            }
        } else {
            marks[k] = 1;
            unmarked.mark(k);
        }
        ++iterations;
    }

    // An unknown method stops the loop and skips the final cost and statistics, but the cleanup
    // below still runs.
    if (!unknownMethod) {
        solution_cost();
        std::clock_t const end = std::clock();
        searchWallTime = wallNow() - wallStart - initWallTime;
        double const ratio = static_cast<double>(cleanLabelCount) / featureCount;
        EngineLine(DiagnosticLevel::Timing) << "   Improved solution: " << seconds(end - start) << " (solution cost: " << solution.cost
                  << ", nbDisplayed: " << cleanLabelCount << " (" << ratio << ")";
        const char* name = method == POPMUSIC_TABU ? "\tpop_tabu\t"
                           : method == POPMUSIC_TABU_CHAIN ? "\tpop_tabu_chain\t"
                                                           : "\tpop_chain\t";
        statistics << "\t" << sumSize << name << r << "\t" << iterations << "\t" << seconds(subpartEnd - start)
                  << "\t" << seconds(initEnd - subpartEnd) << "\t" << seconds(end - initEnd) << "\t"
                  << seconds(end - start) << "\t" << solution.cost << "\t" << cleanLabelCount << "\t" << ratio;
    }

    delete[] candidateCostCopy;
    delete[] candidateConflictCopy;
    candidateCostCopy = nullptr;
    candidateConflictCopy = nullptr;
    for (_subpart* part : parts) {
        delete[] part->members;
        delete[] part->assignment;
        delete part;
    }
}

}  // namespace pal
