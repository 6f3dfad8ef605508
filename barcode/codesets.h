#pragma once

#include <array>
#include <string_view>

// The module patterns of EAN-8 and EAN-13 (ISO/IEC 15420). A pattern is read left to right, one
// character a module: "1" dark, "0" light. Every digit table is indexed by digit value.
namespace barcode {

using PatternTable = std::array<std::string_view, 10>;

// The guard patterns: the normal guard at both ends of a symbol and the centre guard between its
// halves. Guard bars are longer than data bars and only their dark modules are painted.
inline constexpr std::string_view normalGuard = "101";
inline constexpr std::string_view centreGuard = "01010";

// Number set A ("L" patterns, odd parity): the left half of EAN-8.
inline constexpr PatternTable MASA = {
    "0001101", // 0
    "0011001", // 1
    "0010011", // 2
    "0111101", // 3
    "0100011", // 4
    "0110001", // 5
    "0101111", // 6
    "0111011", // 7
    "0110111", // 8
    "0001011", // 9
};

// Number set C ("R" patterns): the right half of EAN-8.
inline constexpr PatternTable MASC = {
    "1110010", // 0
    "1100110", // 1
    "1101100", // 2
    "1000010", // 3
    "1011100", // 4
    "1001110", // 5
    "1010000", // 6
    "1000100", // 7
    "1001000", // 8
    "1110100", // 9
};

// Number set A again, the EAN-13 left half's odd-parity ("L") choice.
inline constexpr PatternTable MASL = MASA;

// Number set B ("G" patterns, even parity): the EAN-13 left half's other choice.
inline constexpr PatternTable MASG = {
    "0100111", // 0
    "0110011", // 1
    "0011011", // 2
    "0100001", // 3
    "0011101", // 4
    "0111001", // 5
    "0000101", // 6
    "0010001", // 7
    "0001001", // 8
    "0010111", // 9
};

// Number set C again, the EAN-13 right half.
inline constexpr PatternTable MASR = MASC;

// Number set combinations of the EAN-13 left half, indexed by the leading digit, which the
// symbol carries only through them: letter i picks set A ("L") or B ("G") for left digit i.
inline constexpr std::array<std::string_view, 10> MASONE = {
    "LLLLLL", // 0
    "LLGLGG", // 1
    "LLGGLG", // 2
    "LLGGGL", // 3
    "LGLLGG", // 4
    "LGGLLG", // 5
    "LGGGLL", // 6
    "LGLGLG", // 7
    "LGLGGL", // 8
    "LGGLGL", // 9
};

} // namespace barcode
