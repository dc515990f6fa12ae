/*
 * Builds object ids from a letter and a number padded on the left to 10 characters: 'e' and 42
 * give e0000000042.
 */
#include "data/PoliticalObject.h"

std::string PoliticalObject::formatId(char letter, unsigned int number, char fill) {
    std::string digits = std::to_string(number);
    std::string result(1, letter);
    if (digits.size() < 10) result.append(10 - digits.size(), fill);
    result += digits;
    return result;
}
