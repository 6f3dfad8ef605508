#pragma once

#include <cstddef>
#include <string>

// EAN-8: seven data digits and a check digit, four digits a half.
namespace barcode {

// Digits the user types; the check digit makes one more.
inline constexpr std::size_t ean8DataDigits = 7;

// Appends the check digit of the first seven digits of `digits` (at least seven ASCII digits).
void KONSUM8(std::string& digits);

// Left half at the cursor: prints digits 1 to 4 of S, then paints them in set A; X moves on by 56.
void DRAWL8();
// Right half at the cursor: prints digits 5 to 8 of S, then paints them in set C; X moves on by 56.
void DRAWR8();

// The whole symbol at its fixed place: guards, halves and printed digits for the eight digits in
// S as they stand, check digit included. Leaves X on the end guard and S as it was.
void paintEan8();

} // namespace barcode
