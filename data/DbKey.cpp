/*
 * Assembles the database key by interleaving three pieces, and zeroes secret strings before
 * clearing them.
 */
#include "data/DbKey.h"

#include "DbKeyPieces.h"

std::string getDbPassword() {
    std::string key;
    key.reserve(21);
    for (int step = 0; step < 7; ++step) {
        key.push_back(dbkey::PIECE_0[step]);
        key.push_back(dbkey::PIECE_1[step]);
        key.push_back(dbkey::PIECE_2[step]);
    }
    return key;
}

void wipeSecret(std::string& secret) {
    // Volatile stores keep the zeroing from being optimized away; an empty string gives null and
    // skips the loop.
    volatile char* bytes = secret.empty() ? nullptr : &secret[0];
    for (size_t i = 0; i < secret.size(); ++i) {
        bytes[i] = 0;
    }
    secret.clear();
}
