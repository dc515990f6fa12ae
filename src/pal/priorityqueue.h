#pragma once

namespace pal {

// Orders of the queue: outranks(a, b) is true when the entry of priority a
// must lie below the entry of priority b.
inline bool smaller(double l, double r) { return l > r; }
inline bool bigger(double l, double r) { return l < r; }

// Indexed binary heap of the ids 0 .. largestId, each with a double priority.
// Throws InternalException::Full and Empty by value.
class PriorityQueue {
public:
    // min: the smallest priority comes first.
    PriorityQueue(int capacity, int largestId, bool min);
    ~PriorityQueue();
    PriorityQueue(PriorityQueue const&) = delete;
    PriorityQueue& operator=(PriorityQueue const&) = delete;

    int getSize() const { return entryCount; }
    bool isIn(int id) const;
    // Heap position of the id, -1 when absent or out of range.
    int getId(int id) const;

    void insert(int id, double priority);
    int getBest();
    void remove(int id);
    void setPriority(int id, double priority);
    // Lowers the priority by exactly 1.
    void decreaseKey(int id);

    void upheap(int id);
    void downheap(int position);
    void sort();

    void print() const;
    int getSizeByPos() const;

private:
    void swapEntries(int a, int b);

    int entryCount;
    int capacity;
    int largestId;
    int* heapIds;
    double* heapPriorities;
    int* positionOfId;
    bool (*outranks)(double, double);
};

}  // namespace pal
