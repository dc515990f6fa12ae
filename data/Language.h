#pragma once

// The language of a name, 0 to 3. The values have no names of their own.
typedef int Language;

const int LANGUAGE_COUNT = 4;

// The language territory names are read in for a year: 3 up to 500, 2 from 600 on.
inline Language getDefaultLanguage(int year) {
    return year / 100 <= 5 ? 3 : 2;
}

// The kind of a name.
typedef int OrvantisNameType;
const OrvantisNameType NAME_TYPE_SHORT = 0;
const OrvantisNameType NAME_TYPE_LONG = 1;
const OrvantisNameType NAME_TYPE_VARIANT = 2;
