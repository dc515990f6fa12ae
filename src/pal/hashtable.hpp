#pragma once

#include <cstring>

#include "pal/linkedlist.hpp"

namespace pal {

// One key/item pair of a HashTable. The entry owns its copy of the key.
template <typename T>
class HashTableEntry {
public:
    HashTableEntry(char const* key, T const& item) : key(new char[std::strlen(key) + 1]), item(item)
    {
        std::strcpy(this->key, key);
    }
    ~HashTableEntry() { delete[] key; }

    HashTableEntry(HashTableEntry const&) = delete;
    HashTableEntry& operator=(HashTableEntry const&) = delete;

    char* key;
    T item;
};

// Equality of two entries: equal key strings.
template <typename T>
bool hashEntryCompare(HashTableEntry<T>* a, HashTableEntry<T>* b)
{
    return std::strcmp(a->key, b->key) == 0;
}

// String-keyed chained hash table with a fixed number of buckets. It owns its
// buckets, entries and keys, never what an item points to.
template <typename T>
class HashTable {
public:
    explicit HashTable(int size) : tableSize(size > 0 ? size : 1), buckets(new LinkedList<HashTableEntry<T>*>*[tableSize])
    {
        for (int i = 0; i < tableSize; ++i)
            buckets[i] = nullptr;
    }

    ~HashTable()
    {
        for (int i = 0; i < tableSize; ++i) {
            if (!buckets[i])
                continue;
            while (buckets[i]->size() > 0)
                delete buckets[i]->pop_front();
            delete buckets[i];
        }
        delete[] buckets;
    }

    HashTable(HashTable const&) = delete;
    HashTable& operator=(HashTable const&) = delete;

    // djb2 over the key's bytes taken as signed chars, modulo the bucket count.
    int hash(char const* key) const
    {
        unsigned int value = 5381;
        for (char const* c = key; *c; ++c)
            value = value * 33u + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*c)));
        return static_cast<int>(value % static_cast<unsigned int>(tableSize));
    }

    // False when the key was present (its item is replaced), true when a new
    // entry was appended to the key's bucket.
    bool insertItem(char const* key, T item)
    {
        int index = hash(key);
        if (HashTableEntry<T>* entry = findEntry(index, key)) {
            entry->item = item;
            return false;
        }
        if (!buckets[index])
            buckets[index] = new LinkedList<HashTableEntry<T>*>(hashEntryCompare<T>);
        buckets[index]->push_back(new HashTableEntry<T>(key, item));
        return true;
    }

    // The stored item, changeable in place, or null.
    T* find(char const* key)
    {
        HashTableEntry<T>* entry = findEntry(hash(key), key);
        return entry ? &entry->item : nullptr;
    }

private:
    // Equal to a bucket search with a probe entry, without copying the key.
    HashTableEntry<T>* findEntry(int index, char const* key) const
    {
        if (!buckets[index])
            return nullptr;
        for (Cell<HashTableEntry<T>*>* cell = buckets[index]->getFirst(); cell; cell = cell->next) {
            if (std::strcmp(cell->item->key, key) == 0)
                return cell->item;
        }
        return nullptr;
    }

    int tableSize;
    LinkedList<HashTableEntry<T>*>** buckets;
};

}  // namespace pal
