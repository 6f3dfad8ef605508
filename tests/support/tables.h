#pragma once

#include "barcode/modules.h"

#include <string_view>
#include <vector>

// Expected pictures as plain data, shared by the Qt tests and the Windows test runner so that
// both front ends' canvases are held to the same rows.
namespace tables {

// A symbol drawn from `input`: its modules on every row of the data bars, from the start guard's
// left edge, and its TextOut calls in order, each "x,y:text".
struct Symbol {
    const char* name;
    std::string_view input;
    std::string_view modules;
    std::vector<std::string_view> texts;
};

// The 67 modules of EAN-8, worked out by hand: guard 101, four set A patterns, centre 01010, four
// set C patterns, guard 101.
inline const std::vector<Symbol> ean8Symbols = {
    {"12345670",
     "1234567",
     "1010011001001001101111010100011010101001110101000010001001110010101",
     {"39,92:1", "54,92:2", "69,92:3", "84,92:4", "105,92:5", "120,92:6", "135,92:7", "148,92:0"}},
    {"96385074",
     "9638507",
     "1010001011010111101111010110111010101001110111001010001001011100101",
     {"39,92:9", "54,92:6", "69,92:3", "84,92:8", "105,92:5", "120,92:0", "135,92:7", "148,92:4"}},
    {"00000000",
     "0000000",
     "1010001101000110100011010001101010101110010111001011100101110010101",
     {"39,92:0", "54,92:0", "69,92:0", "84,92:0", "105,92:0", "120,92:0", "135,92:0", "148,92:0"}},
};

// The 95 modules of EAN-13, worked out by hand from the standard's number sets and parity table.
inline const std::vector<Symbol> ean13Symbols = {
    {"5901234123457, parities LGGLLG",
     "590123412345",
     "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101"
     "000100101",
     {"17,92:5", "39,92:9 0 1 2 3 4", "133,92:1 2 3 4 5 7"}},
    {"4006381333931, parities LGLLGG",
     "400638133393",
     "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101"
     "100110101",
     {"17,92:4", "39,92:0 0 6 3 8 1", "133,92:3 3 3 9 3 1"}},
};

// A module-painter routine run with the cursor at (startX, 20) on a black or a white picture:
// the columns it paints on rows 20 to lastRow, in black or white, where it leaves the cursor,
// and its canvas calls in order.
struct Routine {
    const char* name;
    void (*routine)();
    int startX;
    bool startBlack;
    std::vector<int> columns;
    int lastRow;
    bool paintsBlack;
    int xAfter;
    std::vector<std::string_view> calls;
};

inline const std::vector<Routine> moduleRoutines = {
    {"DRAWWHITE: light module at 36",
     barcode::DRAWWHITE,
     36,
     true,
     {36, 37},
     94,
     false,
     38,
     {"brush W", "pen W", "rect 36,20,38,95"}},
    {"DRAWBLACK: dark module at 50",
     barcode::DRAWBLACK,
     50,
     false,
     {50, 51},
     94,
     true,
     52,
     {"brush B", "pen B", "rect 50,20,52,95"}},
    {"DRAWBORDER: end guard at 30, light module left alone",
     barcode::DRAWBORDER,
     30,
     false,
     {30, 31, 34, 35},
     109,
     true,
     30,
     {"brush B", "pen B", "rect 30,20,32,110", "rect 34,20,36,110"}},
    {"DRAWMIDDLE: centre guard at 92, light modules left alone",
     barcode::DRAWMIDDLE,
     92,
     false,
     {94, 95, 98, 99},
     109,
     true,
     92,
     {"brush B", "pen B", "rect 94,20,96,110", "rect 98,20,100,110"}},
};

// The canvas's Rectangle with each pairing of brush and pen colours.
struct RectangleColours {
    const char* name;
    bool brushBlack;
    bool penBlack;
};

inline const std::vector<RectangleColours> rectangleColours = {
    {"white fill, black frame", false, true},
    {"black fill, white frame", true, false},
    {"solid black", true, true},
    {"solid white", false, false},
};

// TextOut on a picture of the picture's size, each held to the glyph table's own rows
// (support/glyphart.h): every digit, the spaced groups, cells cut by the picture's edges, a
// character the table lacks and a black brush.
struct Text {
    const char* name;
    int x;
    int y;
    std::string_view text;
    bool blackBrush;
};

inline const std::vector<Text> texts = {
    {"digit 0", 20, 15, "0", false},
    {"digit 1", 20, 15, "1", false},
    {"digit 2", 20, 15, "2", false},
    {"digit 3", 20, 15, "3", false},
    {"digit 4", 20, 15, "4", false},
    {"digit 5", 20, 15, "5", false},
    {"digit 6", 20, 15, "6", false},
    {"digit 7", 20, 15, "7", false},
    {"digit 8", 20, 15, "8", false},
    {"digit 9", 20, 15, "9", false},
    {"EAN-13 left group", 2, 15, "9 0 1 2 3 4", false},
    {"EAN-13 right group", 2, 15, "1 2 3 4 5 7", false},
    {"all digits unspaced", 5, 5, "0123456789", false},
    {"blanks only", 5, 5, "   ", false},
    {"cut by the left and top edges", -4, -6, "4 7 1", false},
    {"cut by the right and bottom edges", 262, 150, "8 0 9", false},
    {"a character the table lacks, as an empty cell", 5, 5, "1Ж2", false},
    {"black brush: the cell black, glyphs and all", 5, 5, "5 9", true},
};

} // namespace tables
