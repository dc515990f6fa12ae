#pragma once

#include <string>

// The key of the atlas database, assembled at run time from three pieces of
// seven characters (three characters per step, over seven steps). The caller
// owns the result and should wipe it after use; it is never printed.
std::string getDbPassword();

// Overwrites a secret held in a string before it is released.
void wipeSecret(std::string& secret);
