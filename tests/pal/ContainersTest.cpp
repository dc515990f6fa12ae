/*
 * Unit tests for the engine's small containers and helpers. They cover a singly linked list driven
 * through its head, tail and removal calls, and a string-keyed hash table with its bucket hash and
 * replace-on-insert. They also cover two sort forms and the scalar geometry helpers: one sort
 * orders pointers by a greater-than callback, the other sorts a key array that carries two
 * parallel arrays. Each test builds its own containers, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "pal/hashtable.hpp"
#include "pal/linkedlist.hpp"
#include "pal/sort.h"
#include "pal/util.h"

namespace {

// Equality callback the list is built with; search and isIn compare items through it.
bool sameInt(int a, int b)
{
    return a == b;
}

// Copies the items in order by following the next links from the first cell; an empty list gives
// an empty vector.
std::vector<int> items(pal::LinkedList<int> const& list)
{
    std::vector<int> result;
    for (pal::Cell<int>* cell = list.getFirst(); cell; cell = cell->next)
        result.push_back(cell->item);
    return result;
}

TEST(LinkedListTest, PushPopSearchAndRemove)
{
    pal::LinkedList<int> list(sameInt);
    // Popping an empty list is expected to return 0, a default int, and to leave both ends null.
    EXPECT_EQ(0, list.pop_front());
    EXPECT_EQ(0, list.size());
    EXPECT_EQ(nullptr, list.getFirst());

    list.push_back(7);
    EXPECT_EQ(list.getFirst(), list.getLast());
    list.push_back(8);
    list.push_back(9);
    EXPECT_EQ((std::vector<int>{7, 8, 9}), items(list));
    EXPECT_EQ(8, list.search(8)->item);
    EXPECT_EQ(nullptr, list.search(5));
    EXPECT_TRUE(list.isIn(9));
    EXPECT_FALSE(list.isIn(10));

    // Removing the last cell makes its predecessor the last; the walk goes on.
    pal::Cell<int>* second = list.getFirst()->next;
    // remove takes the predecessor and the cell; removing the tail (9) returns the removed cell's
    // next, which is null here.
    EXPECT_EQ(nullptr, list.remove(second, second->next));
    EXPECT_EQ(second, list.getLast());
    list.push_back(10);
    EXPECT_EQ((std::vector<int>{7, 8, 10}), items(list));

    // Removing the first cell returns the new first.
    EXPECT_EQ(second, list.remove(nullptr, list.getFirst()));
    EXPECT_EQ(8, list.getFirst()->item);

    // After 7 was removed the list holds 8 and 10; two pops drain it, and both ends must go back
    // to null.
    EXPECT_EQ(8, list.pop_front());
    EXPECT_EQ(10, list.pop_front());
    EXPECT_EQ(nullptr, list.getFirst());
    EXPECT_EQ(nullptr, list.getLast());

    // Remove of the only cell empties the list.
    list.push_back(1);
    list.remove(nullptr, list.getFirst());
    EXPECT_EQ(0, list.size());
    EXPECT_EQ(nullptr, list.getLast());
    list.push_back(2);
    EXPECT_EQ(list.getFirst(), list.getLast());
}

TEST(HashTableTest, HashReplaceAndCollisions)
{
    pal::HashTable<int> table(2048);
    // The empty key keeps the seed, 5381 % 2048 = 1285; "a" gives (5381*33 + 97) % 2048 = 177670 %
    // 2048 = 1542.
    EXPECT_EQ(static_cast<int>(5381u % 2048u), table.hash(""));
    EXPECT_EQ(static_cast<int>((5381u * 33u + 97u) % 2048u), table.hash("a"));
    // Bytes above 127 count as negative: 0xE9 adds -23.
    EXPECT_EQ(static_cast<int>((5381u * 33u - 23u) % 2048u), table.hash("\xE9"));

    EXPECT_TRUE(table.insertItem("a", 1));
    // A second insert under an existing key returns false but still stores the new value, so find
    // then gives 2.
    EXPECT_FALSE(table.insertItem("a", 2));
    ASSERT_NE(nullptr, table.find("a"));
    EXPECT_EQ(2, *table.find("a"));
    EXPECT_EQ(nullptr, table.find("b"));

    // Find two keys of one bucket in a small table; both stay reachable.
    pal::HashTable<int> small(7);
    std::vector<std::string> keys;
    // Tries k0, k1, ... until two keys share k0's bucket; k0 always matches itself, so keys[0] is
    // "k0".
    for (int i = 0; keys.size() < 2; ++i) {
        std::string key = "k" + std::to_string(i);
        if (small.hash(key.c_str()) == small.hash("k0"))
            keys.push_back(key);
    }
    EXPECT_TRUE(small.insertItem(keys[0].c_str(), 10));
    EXPECT_TRUE(small.insertItem(keys[1].c_str(), 20));
    EXPECT_EQ(10, *small.find(keys[0].c_str()));
    EXPECT_EQ(20, *small.find(keys[1].c_str()));

    // The vector instance: items are changed in place through find.
    pal::HashTable<std::vector<int>> vectors(2048);
    vectors.insertItem("f", std::vector<int>());
    vectors.find("f")->push_back(3);
    vectors.find("f")->push_back(4);
    EXPECT_EQ((std::vector<int>{3, 4}), *vectors.find("f"));
}

struct Costed {
    double cost;
};

// Greater-than callback on the stored pointers; with it, the sort is expected to leave costs in
// ascending order.
bool costGreater(void* a, void* b)
{
    return static_cast<Costed*>(a)->cost > static_cast<Costed*>(b)->cost;
}

TEST(SortTest, PointerHeapSortOrdersByTheGreaterFunction)
{
    Costed c3{3}, c1{1}, c2{2};
    void* three[] = {&c3, &c1, &c2};
    // Costs 3, 1, 2 come out as c1, c2, c3.
    pal::sort(three, 3, costGreater);
    EXPECT_EQ(&c1, three[0]);
    EXPECT_EQ(&c2, three[1]);
    EXPECT_EQ(&c3, three[2]);

    void* one[] = {&c3};
    pal::sort(one, 1, costGreater);
    // Lengths 1 and 0 must leave the array unchanged.
    pal::sort(one, 0, costGreater);
    EXPECT_EQ(&c3, one[0]);

    std::mt19937 rng(7);
    std::uniform_int_distribution<int> value(0, 20);
    // Fifty arrays of sizes 2 to 51 with integer costs 0 to 20, so ties occur; only non-decreasing
    // order is checked, not the order among equal costs.
    for (int run = 0; run < 50; ++run) {
        int n = run + 2;
        std::vector<Costed> costs(n);
        std::vector<void*> pointers(n);
        for (int i = 0; i < n; ++i) {
            costs[i].cost = value(rng);
            pointers[i] = &costs[i];
        }
        pal::sort(pointers.data(), n, costGreater);
        for (int i = 1; i < n; ++i)
            ASSERT_LE(static_cast<Costed*>(pointers[i - 1])->cost, static_cast<Costed*>(pointers[i])->cost);
    }
}

TEST(SortTest, KeySortCarriesTheParallelArrays)
{
    double keys[] = {5, 1, 4, 2, 3};
    int a[] = {50, 10, 40, 20, 30};
    int b[] = {-5, -1, -4, -2, -3};
    // The keys sort ascending and a and b move with them: key 1 brings 10 and -1 into slot 0.
    pal::sort(keys, a, b, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i + 1, keys[i]);
        EXPECT_EQ(10 * (i + 1), a[i]);
        EXPECT_EQ(-(i + 1), b[i]);
    }
    // A zero-length call is made only to see that it returns.
    pal::sort(keys, a, b, 0);

    int toA[2], toB[2];
    double toC[2];
    // Copies the first two entries of a, b and keys into the targets; index 1 holds the key-2 row,
    // 20 and -2.
    pal::tabcpy(2, a, b, keys, toA, toB, toC);
    EXPECT_EQ(20, toA[1]);
    EXPECT_EQ(-2, toB[1]);
    EXPECT_EQ(2, toC[1]);
}

TEST(UtilTest, SmallFunctions)
{
    EXPECT_EQ(2, pal::min(2, 3));
    EXPECT_EQ(3, pal::max(2, 3));
    EXPECT_EQ(-1.5, pal::min(-1.5, 0.0));
    EXPECT_EQ(0.0, pal::max(-1.5, 0.0));
    EXPECT_EQ(2.5, pal::vabs(-2.5));
    // The two calls differ only in the sign of the last argument, and the result flips from 1 to
    // -1.
    EXPECT_EQ(1, pal::cross_product(0, 0, 1, 0, 0, 1));
    EXPECT_EQ(-1, pal::cross_product(0, 0, 1, 0, 0, -1));
    // The 3-4-5 triangle: the distance is 5 and its square is 25.
    EXPECT_EQ(5, pal::dist_euc2d(0, 0, 3, 4));
    EXPECT_EQ(25, pal::dist_euc2d_sq(0, 0, 3, 4));
}

}  // namespace
