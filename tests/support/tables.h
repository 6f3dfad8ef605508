#pragma once

#include "barcode/modules.h"

#include <string_view>
#include <vector>

// The symbols and the module painter's routines, worked out by hand as plain data.
namespace tables {

// A symbol drawn from `input`: its modules on every row of the data bars, from the start guard's
// left edge.
struct Symbol {
    const char* name;
    std::string_view input;
    std::string_view modules;
};

// The 67 modules of EAN-8, worked out by hand: guard 101, four set A patterns, centre 01010, four
// set C patterns, guard 101.
inline const std::vector<Symbol> ean8Symbols = {
    {"12345670", "1234567", "1010011001001001101111010100011010101001110101000010001001110010101"},
    {"96385074", "9638507", "1010001011010111101111010110111010101001110111001010001001011100101"},
    {"00000000", "0000000", "1010001101000110100011010001101010101110010111001011100101110010101"},
};

// The 95 modules of EAN-13, worked out by hand from the standard's number sets and parity table.
inline const std::vector<Symbol> ean13Symbols = {
    {"5901234123457, parities LGGLLG", "590123412345",
     "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101"
     "000100101"},
    {"4006381333931, parities LGLLGG", "400638133393",
     "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101"
     "100110101"},
};

// A module-painter routine run with the cursor at (startX, 20) on a black or a white picture:
// the columns it paints on rows 20 to lastRow, in black or white, and where it leaves the cursor.
struct Routine {
    const char* name;
    void (*routine)();
    int startX;
    bool startBlack;
    std::vector<int> columns;
    int lastRow;
    bool paintsBlack;
    int xAfter;
};

inline const std::vector<Routine> moduleRoutines = {
    {"DRAWWHITE: light module at 36", barcode::DRAWWHITE, 36, true, {36, 37}, 94, false, 38},
    {"DRAWBLACK: dark module at 50", barcode::DRAWBLACK, 50, false, {50, 51}, 94, true, 52},
    {"DRAWBORDER: end guard at 30, light module left alone",
     barcode::DRAWBORDER,
     30,
     false,
     {30, 31, 34, 35},
     109,
     true,
     30},
    {"DRAWMIDDLE: centre guard at 92, light modules left alone",
     barcode::DRAWMIDDLE,
     92,
     false,
     {94, 95, 98, 99},
     109,
     true,
     92},
};

} // namespace tables
