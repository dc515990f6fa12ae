#pragma once

namespace pal {

// One cell of a LinkedList. The item is stored by value; for pointer items the
// list never owns what they point to.
template <typename T>
class Cell {
public:
    explicit Cell(T item) : item(item), next(nullptr) {}

    T item;
    Cell<T>* next;
};

// Singly linked list with a tail pointer. It owns its cells, never the items.
// The equality function is used only by search().
template <typename T>
class LinkedList {
public:
    explicit LinkedList(bool (*equal)(T, T)) : first(nullptr), last(nullptr), count(0), equal(equal) {}

    ~LinkedList()
    {
        while (first) {
            Cell<T>* next = first->next;
            delete first;
            first = next;
        }
    }

    LinkedList(LinkedList const&) = delete;
    LinkedList& operator=(LinkedList const&) = delete;

    int size() const { return count; }

    void push_back(T item)
    {
        Cell<T>* cell = new Cell<T>(item);
        if (last)
            last->next = cell;
        else
            first = cell;
        last = cell;
        ++count;
    }

    // Null (0 for int) when the list is empty.
    T pop_front()
    {
        if (!first)
            return T();
        Cell<T>* cell = first;
        T item = cell->item;
        first = cell->next;
        if (!first)
            last = nullptr;
        delete cell;
        --count;
        return item;
    }

    Cell<T>* search(T item) const
    {
        for (Cell<T>* cell = first; cell; cell = cell->next) {
            if (equal(cell->item, item))
                return cell;
        }
        return nullptr;
    }

    // Plain value comparison, for the int instance.
    bool isIn(int value) const
    {
        for (Cell<T>* cell = first; cell; cell = cell->next) {
            if (cell->item == value)
                return true;
        }
        return false;
    }

    Cell<T>* getFirst() const { return first; }
    Cell<T>* getLast() const { return last; }

    // Unlinks and frees cell, whose predecessor is previous (null for the
    // first cell). Returns the cell now following previous, so that a walk
    // can go on.
    Cell<T>* remove(Cell<T>* previous, Cell<T>* cell)
    {
        Cell<T>* next = cell->next;
        if (previous)
            previous->next = next;
        else
            first = next;
        if (cell == last)
            last = previous;
        delete cell;
        --count;
        return next;
    }

private:
    Cell<T>* first;
    Cell<T>* last;
    int count;
    bool (*equal)(T, T);
};

}  // namespace pal
