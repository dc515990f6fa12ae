#pragma once

// Political levels, the values of the database column political_level.
typedef int OrvantisPoliticalLevel;
const OrvantisPoliticalLevel LEVEL_ENTITY = 1;
const OrvantisPoliticalLevel LEVEL_PROVINCE = 2;
const OrvantisPoliticalLevel LEVEL_DIOCESE = 3;
const OrvantisPoliticalLevel LEVEL_PEOPLE = 5;
const OrvantisPoliticalLevel LEVEL_SUPRANATIONAL = 10;

const int CENTURY_SLICES = 21;

// The century slice of a year, 0 to 20; -1 for a year outside 0 to 2099.
inline int centurySlice(int year) {
    return (year >= 0 && year < CENTURY_SLICES * 100) ? year / 100 : -1;
}
