/*
 * Checks the R-tree, instantiated with 8 and 4 as its last template arguments, against a linear
 * scan over random, point and segment boxes. It also checks the exact shape of the first root
 * split, and edge cases of searching and removing. InspectedTree derives from the tree to read its
 * protected nodes and walk them, checking levels, fills and covering rectangles. Searches gather
 * their hits into a multiset, so an item stored twice is counted twice. Each search's returned
 * count is compared with the number of callback calls. Per these tests, Remove returns false when
 * it took the item out and true when it did not find it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "pal/rtree.hpp"

namespace {

struct Item {
    double min[2];
    double max[2];
};

using Tree = pal::RTree<Item*, double, 2, double, 8, 4>;

// Reads the tree's structure to check its invariants.
class InspectedTree : public Tree {
public:
    // These read the root directly; childCount only makes sense once the root is internal, with i
    // below rootCount().
    int rootLevel() const { return m_root->m_level; }
    int rootCount() const { return m_root->m_count; }
    int childCount(int i) const { return m_root->m_branch[i].m_child->m_count; }

    // Levels, fills and covers of every node; returns the number of items.
    int check() const { return checkNode(m_root, true); }

private:
    // Recurses from the root, summing leaf counts into the item total. Only non-root nodes must
    // hold at least MINNODES entries, since a root may hold fewer. Each branch rectangle must
    // contain every rectangle stored in its child on both axes, and each child sits exactly one
    // level below its parent.
    int checkNode(Node const* node, bool isRoot) const
    {
        EXPECT_GE(node->m_level, 0);
        EXPECT_LE(node->m_count, MAXNODES);
        if (!isRoot) {
            EXPECT_GE(node->m_count, MINNODES);
        }
        if (node->IsLeaf())
            return node->m_count;
        int items = 0;
        for (int i = 0; i < node->m_count; ++i) {
            Node const* child = node->m_branch[i].m_child;
            EXPECT_EQ(node->m_level - 1, child->m_level);
            Rect const& cover = node->m_branch[i].m_rect;
            for (int j = 0; j < child->m_count; ++j) {
                for (int axis = 0; axis < 2; ++axis) {
                    EXPECT_LE(cover.m_min[axis], child->m_branch[j].m_rect.m_min[axis]);
                    EXPECT_GE(cover.m_max[axis], child->m_branch[j].m_rect.m_max[axis]);
                }
            }
            items += checkNode(child, false);
        }
        return items;
    }
};

// The context must point to a std::multiset<Item*>; returning true lets the search go on to the
// next hit.
bool collect(Item* item, void* context)
{
    static_cast<std::multiset<Item*>*>(context)->insert(item);
    return true;
}

// Returning false asks the search to stop after this first hit.
bool stopAtOnce(Item*, void*)
{
    return false;
}

// Used where no callback should run, or to check that an exception propagates out of Search.
bool throwing(Item*, void*)
{
    throw -1;
}

std::multiset<Item*> search(Tree& tree, double x1, double y1, double x2, double y2)
{
    double min[2] = {x1, y1};
    double max[2] = {x2, y2};
    std::multiset<Item*> found;
    int count = tree.Search(min, max, collect, &found);
    EXPECT_EQ(static_cast<int>(found.size()), count);
    return found;
}

std::multiset<Item*> bruteForce(std::vector<Item*> const& stored, double x1, double y1, double x2, double y2)
{
    std::multiset<Item*> found;
    for (Item* item : stored) {
        // Treats boxes as closed: touching counts. For example, item x range [0, 10] against query
        // x range [10, 12] passes both tests, because 0 > 12 and 10 > 10 are both false.
        if (!(item->min[0] > x2 || x1 > item->max[0] || item->min[1] > y2 || y1 > item->max[1]))
            found.insert(item);
    }
    return found;
}

TEST(RTreeTest, SearchAndRemoveMatchBruteForceOnRandomBoxes)
{
    // A fixed seed makes every run build the same boxes and queries.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> coord(0, 1000);
    std::uniform_real_distribution<double> size(0, 40);
    std::uniform_int_distribution<int> shape(0, 5);

    std::vector<Item> items(3000);
    for (Item& item : items) {
        item.min[0] = coord(rng);
        item.min[1] = coord(rng);
        // Some points and horizontal or vertical segments among the boxes.
        int kind = shape(rng);
        // kind 0 is a point, kind 1 a zero-width vertical segment, kind 2 a zero-height horizontal
        // segment, and kinds 3 to 5 full boxes.
        item.max[0] = item.min[0] + (kind == 0 || kind == 1 ? 0 : size(rng));
        item.max[1] = item.min[1] + (kind == 0 || kind == 2 ? 0 : size(rng));
    }

    InspectedTree tree;
    std::vector<Item*> stored;
    for (Item& item : items) {
        tree.Insert(item.min, item.max, &item);
        stored.push_back(&item);
    }
    EXPECT_EQ(3000, tree.check());

    auto compareQueries = [&]() {
        for (int q = 0; q < 150; ++q) {
            double x = coord(rng);
            double y = coord(rng);
            // Every tenth query (q = 0, 10, ...) is a single point.
            double w = q % 10 == 0 ? 0 : size(rng) * 3;
            double h = q % 10 == 0 ? 0 : size(rng) * 3;
            // ASSERT_EQ returns only from the lambda, so a mismatch ends that batch of queries but
            // not the test.
            ASSERT_EQ(bruteForce(stored, x, y, x + w, y + h), search(tree, x, y, x + w, y + h));
        }
    };
    compareQueries();

    // Remove two thirds in random order; re-inserted orphans must still be found.
    std::shuffle(stored.begin(), stored.end(), rng);
    // Removes 2000 of the 3000 items. The ones left are the first 1000 of the shuffled order.
    while (stored.size() > 1000) {
        Item* item = stored.back();
        stored.pop_back();
        EXPECT_FALSE(tree.Remove(item->min, item->max, item));
    }
    EXPECT_EQ(1000, tree.check());
    compareQueries();

    for (Item* item : stored)
        EXPECT_FALSE(tree.Remove(item->min, item->max, item));
    stored.clear();
    // Once the last item is gone, the root is a leaf again at level 0.
    EXPECT_EQ(0, tree.rootLevel());
    EXPECT_EQ(0, tree.check());
    EXPECT_TRUE(search(tree, -1e9, -1e9, 1e9, 1e9).empty());

    // An emptied tree takes new items.
    tree.Insert(items[0].min, items[0].max, &items[0]);
    EXPECT_EQ(1u, search(tree, -1e9, -1e9, 1e9, 1e9).size());
}

TEST(RTreeTest, NinthItemSplitsTheRootLeafFiveAndFour)
{
    std::vector<Item> items(9);
    InspectedTree tree;
    for (int i = 0; i < 9; ++i) {
        items[i] = {{i * 10.0, 0}, {i * 10.0 + 5, 5}};
        tree.Insert(items[i].min, items[i].max, &items[i]);
        // For i = 0 to 7 the root stays a leaf; the ninth insert (i = 8) overflows it and adds a
        // level.
        EXPECT_EQ(i < 8 ? 0 : 1, tree.rootLevel());
    }
    ASSERT_EQ(2, tree.rootCount());
    std::multiset<int> fills = {tree.childCount(0), tree.childCount(1)};
    // The nine entries are dealt out as four and five, so each half meets the minimum fill that
    // checkNode enforces.
    EXPECT_EQ((std::multiset<int>{4, 5}), fills);
    EXPECT_EQ(9, tree.check());

    // Removing down to 3 entries in a leaf re-inserts them; the root shrinks back.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(tree.Remove(items[i].min, items[i].max, &items[i]));
    EXPECT_EQ(0, tree.rootLevel());
    EXPECT_EQ(4, tree.check());
    EXPECT_EQ(4u, search(tree, -100, -100, 1000, 100).size());
}

TEST(RTreeTest, EdgeCasesOfSearchAndRemove)
{
    Tree tree;
    Item a = {{0, 0}, {10, 10}};
    Item point = {{20, 20}, {20, 20}};
    Item vertical = {{30, 0}, {30, 10}};

    // Empty tree.
    double min[2] = {-100, -100};
    double max[2] = {100, 100};
    // The throwing callback proves that an empty tree calls nothing.
    EXPECT_EQ(0, tree.Search(min, max, throwing, nullptr));

    tree.Insert(a.min, a.max, &a);
    tree.Insert(point.min, point.max, &point);
    tree.Insert(vertical.min, vertical.max, &vertical);

    // Touching at an edge and at a corner counts.
    EXPECT_EQ(1u, search(tree, 10, 2, 12, 3).size());
    EXPECT_EQ(1u, search(tree, -5, -5, 0, 0).size());
    EXPECT_EQ(1u, search(tree, 20, 20, 20, 20).size());
    EXPECT_EQ(1u, search(tree, 25, 5, 30, 5).size());
    // This box lies in the gap between item a (up to 10) and the point at 20, so it touches
    // neither.
    EXPECT_EQ(0u, search(tree, 10.5, 10.5, 19.5, 19.5).size());

    // A stopping callback counts its item.
    EXPECT_EQ(1, tree.Search(min, max, stopAtOnce, nullptr));

    // An exception leaves the search; the tree is unchanged.
    EXPECT_THROW(tree.Search(min, max, throwing, nullptr), int);
    EXPECT_EQ(3u, search(tree, -100, -100, 100, 100).size());

    // Same item twice: one occurrence per Remove.
    tree.Insert(a.min, a.max, &a);
    EXPECT_EQ(2u, search(tree, 0, 0, 1, 1).count(&a));
    EXPECT_FALSE(tree.Remove(a.min, a.max, &a));
    EXPECT_EQ(1u, search(tree, 0, 0, 1, 1).count(&a));

    // Below an internal root, a box that misses the stored one does not find
    // the item.
    std::vector<Item> fillers(20);
    for (int i = 0; i < 20; ++i) {
        fillers[i] = {{100.0 + i, 100}, {101.0 + i, 101}};
        tree.Insert(fillers[i].min, fillers[i].max, &fillers[i]);
    }
    double farMin[2] = {-500, -500};
    double farMax[2] = {-400, -400};
    // The 20 fillers force an internal root. A removal box away from a's stored box then finds
    // nothing, so Remove reports true and a stays.
    EXPECT_TRUE(tree.Remove(farMin, farMax, &a));
    EXPECT_EQ(1u, search(tree, 0, 0, 1, 1).count(&a));

    tree.RemoveAll();
    EXPECT_EQ(0u, search(tree, -1000, -1000, 1000, 1000).size());
    tree.Insert(a.min, a.max, &a);
    EXPECT_EQ(1u, search(tree, -1000, -1000, 1000, 1000).size());
}

}  // namespace

// A box reaching to infinity makes every area of the split NaN, so no waste or
// growth compares: the split must still deal every box out once.
TEST(RTreeTest, SplitsWithAnInfiniteBoxKeepEveryItem)
{
    double const inf = std::numeric_limits<double>::infinity();
    // Each of the nine boxes present at the first split takes its turn as the infinite one.
    for (int infinite = 0; infinite < 9; ++infinite) {
        std::vector<Item> items(20);
        InspectedTree tree;
        for (int i = 0; i < 20; ++i) {
            items[i] = {{i * 10.0, 0}, {i * 10.0 + 5, 5}};
            if (i == infinite)
                items[i].min[0] = -inf;
            tree.Insert(items[i].min, items[i].max, &items[i]);
        }
        // The search box spans both infinities on x, so it must reach every item.
        EXPECT_EQ(20u, search(tree, -inf, -100, inf, 100).size()) << "infinite box " << infinite;
    }
}
