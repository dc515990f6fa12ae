#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small deterministic random source (splitmix64): the same seed gives the same
// sequence on every platform, unlike the distributions of <random>.
class Random {
public:
    explicit Random(uint64_t seed);

    uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double uniform(double low, double high);
    // Uniform integer in [low, high].
    int range(int low, int high);
    bool chance(double probability);
    // A new source whose sequence depends on this one's seed and the salt only.
    Random fork(uint64_t salt) const;

    template <typename T>
    T const& pick(std::vector<T> const& items) {
        return items[static_cast<size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(range(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

    // Mixes integers into one hash value, for lattice noise.
    static uint64_t hash(uint64_t a, uint64_t b, uint64_t c);

private:
    uint64_t seed;
    uint64_t state;
};
