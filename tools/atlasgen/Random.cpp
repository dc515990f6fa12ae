/*
 * A splitmix64 source in which next adds a fixed increment to the state and mixes the result. fork
 * derives a new seed from the original seed, not the current state, so a fork is the same however
 * many values were already drawn.
 */
#include "tools/atlasgen/Random.h"

namespace {

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(uint64_t seed) : seed(seed), state(seed) {}

uint64_t Random::next() {
    state += 0x9e3779b97f4a7c15ULL;
    return mix(state);
}

double Random::uniform() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::uniform(double low, double high) {
    return low + (high - low) * uniform();
}

int Random::range(int low, int high) {
    if (high <= low) return low;
    uint64_t span = static_cast<uint64_t>(high - low) + 1;
    // Modulo of the span: range(3, 5) has span 3 and returns 3, 4 or 5. When high is at or below
    // low, it returns low.
    return low + static_cast<int>(next() % span);
}

bool Random::chance(double probability) {
    return uniform() < probability;
}

Random Random::fork(uint64_t salt) const {
    return Random(mix(seed ^ mix(salt + 0x632be59bd9b4e019ULL)));
}

uint64_t Random::hash(uint64_t a, uint64_t b, uint64_t c) {
    return mix(mix(mix(a) ^ b) ^ c);
}
