#pragma once

#include <vector>

#include <list>
#include <sstream>

#include "pal/rtree.hpp"

namespace pal {

class CyclicMarks;
class Label;
class LabelPosition;
class Pal;
class PalStat;
class PriorityQueue;

// A proposed change of the solution: features[k] gets the candidate labels[k]
// (-1: unlabelled); delta is the cost change it claims.
struct _chain {
    int length;
    double delta;
    int* features;
    int* labels;
};

// Frees a chain and its arrays; accepts null.
void delete_chain(_chain* chain);

// One step of a chain under construction.
struct _elementary_transformation {
    int feat;
    int old_label;
    int new_label;
};

// A POPMUSIC sub-part: border members first (fixed), then the inner ones.
struct _subpart {
    int innerCount;
    int borderCount;
    int memberCount;
    int* members;
    int* assignment;
};

// The placement problem of one labelling run and its searches. Built by
// Pal::extract, solved and deleted inside one Pal::labeller call; nothing here
// locks.
class Problem {
public:
    Problem();
    ~Problem();
    Problem(Problem const&) = delete;
    Problem& operator=(Problem const&) = delete;

    // Drops, per feature, every candidate after its first conflict-free one.
    void reduce();
    void init_sol_empty();
    // Counts for every created candidate the others it conflicts with (its
    // overlap count) and sets the problem's overlap count to the number of
    // conflicting pairs. The extraction calls it once the candidates are made.
    void countOverlaps();
    // Greedy start: repeatedly the candidate with the fewest conflicts.
    void init_sol_falp();
    void chain_search();
    // The best ejection chain from a feature, or null. Changes nothing.
    _chain* chain(int seed);
    void solution_cost();
    // A new list of the chosen candidates' labels (and, with returnInactive,
    // the first candidate of every unlabelled feature); the caller owns it.
    std::list<Label*>* getSolution(bool returnInactive);
    void check_solution();
    void post_optimization() {}
    void popmusic();
    PalStat* getStats();

    int getFeatureCount() const { return featureCount; }
    int getCreatedCandidateCount() const { return createdCandidateCount; }
    int getActiveCandidateCount() const { return activeCandidateCount; }
    int getOverlapCount() const { return overlapCount; }
    int getCleanLabelCount() const { return cleanLabelCount; }
    double getSolutionCost() const { return solution.cost; }
    // Chosen candidate id of a feature, -1 when unlabelled.
    int getChosen(int feature) const { return solution.chosen ? solution.chosen[feature] : -1; }
    // Wall-clock seconds of the last search's initial solution and improvement.
    double getInitWallTime() const { return initWallTime; }
    double getSearchWallTime() const { return searchWallTime; }

private:
    friend class Pal;
    friend class ProblemTestAccess;

    struct Solution {
        int* chosen;
        double cost;
    };

    void falpChoose(int id, PriorityQueue* queue);
    void labelEveryRemainingFeature();
    void applyChain(_chain* c, char* marked, CyclicMarks* unmarked);
    void printInitialSolution(double seconds);

    _subpart* subPart(int r, int featseed, int* isIn);
    double compute_feature_cost(_subpart* part, int position, int label, int* nbOverlap);
    double compute_subsolution_cost(_subpart* part, int* assignment, int* nbOverlap);
    double popmusic_chain(_subpart* part);
    double popmusic_tabu(_subpart* part);
    double popmusic_tabu_chain(_subpart* part);
    _chain* chain(_subpart* part, int position);
    void moveSubLabel(int oldLabel, int newLabel);
    // Maps the members of a sub-part to their positions for a search of it.
    void enterSubpart(_subpart* part);
    // Gives the sub-part its best assignment back and forgets the positions.
    void leaveSubpart(_subpart* part, std::vector<int> const& bestAssignment);
    std::vector<int> initialTabu(_subpart* part, int maxIt);

    int layerCount;
    char** layerNames;
    int activeCandidateCount;
    int createdCandidateCount;
    int featureCount;
    bool labelEveryFeature;
    double area[4];
    double mapScale;
    double* candidateCostCopy;
    int* candidateConflictCopy;
    LabelPosition** candidatesById;
    RTree<LabelPosition*, double, 2, double, 8, 4>* candidateTree;
    RTree<LabelPosition*, double, 2, double, 8, 4>* solutionTree;
    RTree<LabelPosition*, double, 2, double, 8, 4>* subSolutionTree;
    int* firstCandidateOf;
    int* candidateCountOf;
    double* hiddenCost;
    Solution solution;
    int cleanLabelCount;
    int overlapCount;
    int* subpartPositionOf;
    Pal* engine;

    // chain(int) keeps this equal to solution.chosen between calls instead of
    // copying the whole solution for every chain.
    int* tentative;
    // Test-only: run the literal quadratic steps (whole-solution copy per chain,
    // linear scan for the next unmarked feature) to compare results.
    bool literalSteps;
    // The statistics line of a labelling, assembled by its steps and written
    // when the problem goes, on the standard error stream as it always was.
    std::ostringstream statistics;
    double initWallTime;
    double searchWallTime;
};

}  // namespace pal
