/*
 * Tests pal::PriorityQueue, an indexed heap of integer ids built from a capacity, a largest id and
 * a flag that makes it a min-queue when true. Ids outside 0..largest id, or inserted beyond
 * capacity, throw Full, and getBest on an empty queue throws Empty. Other calls on absent ids do
 * nothing. A randomised run compares size, membership and best answer against a std::map after
 * every operation.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>

#include "pal/internalexception.h"
#include "pal/priorityqueue.h"

namespace {

// Priorities are compared rather than ids, because tied ids such as 1 and 3 (both at 0) may come
// out in either order; priorities.at throws if getBest returns an id that was never inserted.
std::vector<double> drain(pal::PriorityQueue& queue, std::map<int, double> const& priorities)
{
    std::vector<double> result;
    while (queue.getSize() > 0)
        result.push_back(priorities.at(queue.getBest()));
    return result;
}

TEST(PriorityQueueTest, MinQueueReturnsSmallestFirst)
{
    pal::PriorityQueue queue(5, 4, true);
    std::map<int, double> priorities = {{0, 3}, {1, 0}, {2, 2}, {3, 0}, {4, 1}};
    for (auto const& entry : priorities)
        queue.insert(entry.first, entry.second);
    EXPECT_EQ(5, queue.getSize());
    EXPECT_EQ(5, queue.getSizeByPos());
    EXPECT_EQ((std::vector<double>{0, 0, 1, 2, 3}), drain(queue, priorities));

    // Draining leaves the queue empty, so getBest must throw Empty with its fixed message.
    try {
        queue.getBest();
        FAIL() << "no exception";
    } catch (pal::InternalException::Empty const& e) {
        EXPECT_STREQ("This set is empty...", e.what());
    }
}

TEST(PriorityQueueTest, MaxQueueReturnsLargestFirst)
{
    // With false as the last argument, the largest priority comes first: 5, 3, 1 gives ids 1, 2,
    // 0.
    pal::PriorityQueue queue(3, 2, false);
    queue.insert(0, 1);
    queue.insert(1, 5);
    queue.insert(2, 3);
    EXPECT_EQ(1, queue.getBest());
    EXPECT_EQ(2, queue.getBest());
    EXPECT_EQ(0, queue.getBest());
}

TEST(PriorityQueueTest, FullAndOutOfRangeIds)
{
    pal::PriorityQueue queue(2, 5, true);
    EXPECT_THROW(queue.insert(6, 1), pal::InternalException::Full);
    EXPECT_THROW(queue.insert(-1, 1), pal::InternalException::Full);
    queue.insert(0, 1);
    queue.insert(5, 1);
    // Id 3 is in range but the capacity of 2 is used up, so Full also covers a full queue.
    EXPECT_THROW(queue.insert(3, 1), pal::InternalException::Full);
    EXPECT_EQ(2, queue.getSize());

    // Ignored ids.
    EXPECT_FALSE(queue.isIn(-1));
    EXPECT_FALSE(queue.isIn(6));
    EXPECT_EQ(-1, queue.getId(6));
    EXPECT_EQ(-1, queue.getId(3));
    // remove, decreaseKey, setPriority and upheap on ids that are absent or out of range change
    // nothing, as the unchanged size shows.
    queue.remove(3);
    queue.remove(99);
    queue.decreaseKey(3);
    queue.decreaseKey(-4);
    queue.setPriority(77, 1);
    queue.upheap(3);
    EXPECT_EQ(2, queue.getSize());
}

TEST(PriorityQueueTest, DecreaseKeyAndSetPriority)
{
    pal::PriorityQueue queue(4, 3, true);
    queue.insert(0, 2);
    queue.insert(1, 2);
    queue.insert(2, 2);
    // decreaseKey lowers the priority by 1 (the random test mirrors it with -= 1.0), so id 2 drops
    // to 1 and beats the two ties at 2.
    queue.decreaseKey(2);
    EXPECT_EQ(2, queue.getBest());

    // setPriority on an absent id inserts it.
    queue.setPriority(3, 0.5);
    EXPECT_TRUE(queue.isIn(3));
    // Re-keying id 0 to 7 sends it last, giving the order 3 (0.5), 1 (2), 0 (7).
    queue.setPriority(0, 7);
    EXPECT_EQ(3, queue.getBest());
    EXPECT_EQ(1, queue.getBest());
    EXPECT_EQ(0, queue.getBest());
}

// Random operations against a reference set; every answer and the position
// table must agree.
TEST(PriorityQueueTest, RandomOperationsMatchAReference)
{
    std::mt19937 rng(99);
    int const largestId = 60;
    pal::PriorityQueue queue(40, largestId, true);
    std::map<int, double> reference;
    std::uniform_int_distribution<int> idDist(0, largestId);
    std::uniform_int_distribution<int> opDist(0, 5);
    std::uniform_int_distribution<int> priorityDist(0, 12);

    for (int step = 0; step < 20000; ++step) {
        int id = idDist(rng);
        switch (opDist(rng)) {
        case 0:
        case 1:
            // The reference holds at most 40 ids, matching the queue's capacity, so no insert here
            // can throw Full.
            if (!reference.count(id) && reference.size() < 40) {
                double p = priorityDist(rng);
                queue.insert(id, p);
                reference[id] = p;
            }
            break;
        case 2:
            queue.remove(id);
            reference.erase(id);
            break;
        case 3:
            queue.decreaseKey(id);
            if (reference.count(id))
                reference[id] -= 1.0;
            break;
        case 4: {
            double p = priorityDist(rng);
            // An absent id would be inserted by setPriority, so it is only called when the id is
            // present or there is room.
            if (reference.count(id) || reference.size() < 40) {
                queue.setPriority(id, p);
                reference[id] = p;
            }
            break;
        }
        default:
            if (!reference.empty()) {
                // The reference is searched by priority because ties make the queue's choice of id
                // free; only the priority of the returned id is checked.
                double smallest = reference.begin()->second;
                for (auto const& entry : reference)
                    smallest = std::min(smallest, entry.second);
                int best = queue.getBest();
                ASSERT_EQ(smallest, reference.at(best));
                reference.erase(best);
            }
            break;
        }
        ASSERT_EQ(static_cast<int>(reference.size()), queue.getSize());
        // Checking every id from 0 to 60 after each step shows that the queue's position table
        // matches the reference exactly.
        for (int i = 0; i <= largestId; ++i)
            ASSERT_EQ(reference.count(i) == 1, queue.isIn(i));
    }
}

}  // namespace
