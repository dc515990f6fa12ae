#pragma once

// The symbol drawn for a bookmark.
enum SymbolType {
    SYMBOL_BORDERED_CIRCLE = 0,
    SYMBOL_CIRCLE = 1,
    SYMBOL_SQUARE = 2,
    SYMBOL_CROSS = 3,
    SYMBOL_TRIANGLE = 4,
};

const int SYMBOL_TYPE_COUNT = 5;
