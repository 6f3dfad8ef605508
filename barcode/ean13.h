#pragma once

#include <cstddef>
#include <string>

// EAN-13: twelve data digits and a check digit. The leading digit has no bars of its own; it
// chooses the number sets of the left half and is printed left of the symbol.
namespace barcode {

// Digits the user types; the check digit makes one more.
inline constexpr std::size_t ean13DataDigits = 12;

// The printed groups of the last EAN-13 code, set by KONSUM13: the leading digit, and digits 2 to
// 7 and 8 to 13, each group spaced with single blanks ("9 0 1 2 3 4").
extern std::string S1;
extern std::string SL;
extern std::string SR;

// Appends the check digit of the first twelve digits of `digits` (at least twelve ASCII digits)
// and sets S1, SL and SR from the thirteen-digit result.
void KONSUM13(std::string& digits);

// Left half at the cursor: digits 2 to 7 of S, each in the number set that the leading digit
// picks for it; prints nothing; X moves on by 84.
void DRAWL13();
// Right half at the cursor: digits 8 to 13 of S in set C; prints nothing; X moves on by 84.
void DRAWR13();

// The whole symbol at its fixed place: bars for the thirteen digits in S as they stand, check
// digit included, and the printed groups S1, SL and SR. Leaves X on the end guard and S as it was.
void paintEan13();

} // namespace barcode
