/*
 * Keeps the ids 0 .. largestId in a binary heap. heapIds and heapPriorities hold the entries side
 * by side, and positionOfId maps each id back to its slot, or -1 when absent, so an id can be
 * found, re-prioritised or removed in logarithmic time. The outranks function chosen at
 * construction decides the order. swapEntries is the one place that moves entries, so it rewrites
 * positionOfId for both slots on every swap. upheap takes an id while downheap takes a heap
 * position; after a priority change both are called, and at most one of them moves the entry.
 */
#include "pal/priorityqueue.h"

#include <cstdio>

#include "core/Diagnostics.h"

#include "pal/internalexception.h"

namespace pal {

// A negative capacity becomes 0 and a negative largestId becomes -1, which gives an empty position
// table. With min set, outranks is smaller: a parent of priority 5 above a child of priority 3
// outranks it, so the two swap and the smaller priority rises.
PriorityQueue::PriorityQueue(int capacity, int largestId, bool min)
    : entryCount(0), capacity(capacity > 0 ? capacity : 0), largestId(largestId >= 0 ? largestId : -1),
      heapIds(new int[this->capacity]), heapPriorities(new double[this->capacity]),
      positionOfId(new int[this->largestId + 1]), outranks(min ? smaller : bigger)
{
    for (int i = 0; i <= this->largestId; ++i)
        positionOfId[i] = -1;
}

PriorityQueue::~PriorityQueue()
{
    delete[] heapIds;
    delete[] heapPriorities;
    delete[] positionOfId;
}

bool PriorityQueue::isIn(int id) const
{
    return id >= 0 && id <= largestId && positionOfId[id] != -1;
}

int PriorityQueue::getId(int id) const
{
    return (id >= 0 && id <= largestId) ? positionOfId[id] : -1;
}

void PriorityQueue::insert(int id, double priority)
{
    // Full also covers an id outside 0 .. largestId. The entry is appended at the last leaf and
    // then lifted to its place.
    if (entryCount == capacity || id > largestId || id < 0)
        throw InternalException::Full();
    heapIds[entryCount] = id;
    heapPriorities[entryCount] = priority;
    positionOfId[id] = entryCount;
    ++entryCount;
    upheap(id);
}

int PriorityQueue::getBest()
{
    if (entryCount < 1)
        throw InternalException::Empty();
    int best = heapIds[0];
    // The last leaf fills the vacated root and sinks; when the queue held only the best entry,
    // nothing is moved.
    positionOfId[best] = -1;
    --entryCount;
    if (entryCount > 0) {
        heapIds[0] = heapIds[entryCount];
        heapPriorities[0] = heapPriorities[entryCount];
        positionOfId[heapIds[0]] = 0;
        downheap(0);
    }
    return best;
}

void PriorityQueue::remove(int id)
{
    if (!isIn(id))
        return;
    int i = positionOfId[id];
    --entryCount;
    positionOfId[id] = -1;
    if (i == entryCount)
        return;
    heapIds[i] = heapIds[entryCount];
    heapPriorities[i] = heapPriorities[entryCount];
    positionOfId[heapIds[i]] = i;
    // The leaf moved into slot i may belong above or below it: it rises when its parent must lie
    // below it, and sinks otherwise.
    if (i > 0 && outranks(heapPriorities[(i - 1) / 2], heapPriorities[i]))
        upheap(heapIds[i]);
    else
        downheap(i);
}

void PriorityQueue::setPriority(int id, double priority)
{
    if (id < 0 || id > largestId)
        return;
    // An absent id is inserted, which throws Full when the queue is at capacity.
    if (positionOfId[id] == -1) {
        insert(id, priority);
        return;
    }
    heapPriorities[positionOfId[id]] = priority;
    upheap(id);
    downheap(positionOfId[id]);
}

void PriorityQueue::decreaseKey(int id)
{
    if (!isIn(id))
        return;
    // In a min queue this can only move the entry towards the root; in a max queue, towards the
    // leaves.
    heapPriorities[positionOfId[id]] -= 1.0;
    upheap(id);
    downheap(positionOfId[id]);
}

void PriorityQueue::upheap(int id)
{
    if (!isIn(id))
        return;
    int i = positionOfId[id];
    while (i > 0) {
        int p = (i - 1) / 2;
        if (!outranks(heapPriorities[p], heapPriorities[i]))
            break;
        swapEntries(p, i);
        i = p;
    }
}

void PriorityQueue::downheap(int position)
{
    if (position < 0)
        return;
    int i = position;
    while (2 * i + 1 < entryCount) {
        int left = 2 * i + 1;
        int right = left + 1;
        int child;
        // The child chosen is the one that must come first; on a tie the right child is taken.
        if (right < entryCount && outranks(heapPriorities[right], heapPriorities[left]))
            child = left;
        else
            child = right < entryCount ? right : left;
        if (!outranks(heapPriorities[i], heapPriorities[child]))
            break;
        swapEntries(i, child);
        i = child;
    }
}

void PriorityQueue::sort()
{
    // Sinking every slot from the last one back to the root restores heap order over the whole
    // array.
    for (int i = entryCount - 1; i >= 0; --i)
        downheap(i);
}

void PriorityQueue::print() const
{
    // A dump for debugging, on the standard error stream.
    char line[128];
    std::snprintf(line, sizeof line, "Size: %d", entryCount);
    logWarning(line);
    std::snprintf(line, sizeof line, "MaxSize: %d", capacity);
    logWarning(line);
    for (int i = 0; i < entryCount; ++i) {
        std::snprintf(line, sizeof line, "id: %7d  ->  key: %7d -> id: %7d   p: %7f", i, heapIds[i],
                      positionOfId[heapIds[i]], heapPriorities[i]);
        logWarning(line);
    }
    logWarning("");
}

int PriorityQueue::getSizeByPos() const
{
    // Counts the ids that hold a position, among the ids below both capacity and largestId + 1.
    int limit = capacity < largestId + 1 ? capacity : largestId + 1;
    int count = 0;
    for (int id = 0; id < limit; ++id) {
        if (positionOfId[id] != -1)
            ++count;
    }
    return count;
}

void PriorityQueue::swapEntries(int a, int b)
{
    int id = heapIds[a];
    double priority = heapPriorities[a];
    heapIds[a] = heapIds[b];
    heapPriorities[a] = heapPriorities[b];
    heapIds[b] = id;
    heapPriorities[b] = priority;
    positionOfId[heapIds[a]] = a;
    positionOfId[heapIds[b]] = b;
}

}  // namespace pal
