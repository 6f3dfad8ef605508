#pragma once

#include <string>

// Small helpers shared by both symbologies.
namespace barcode {

// Top row of every bar: the symbols stand 20 pixels below the top of the picture.
inline constexpr int SYMBOL_TOP = 20;
// Printed digits start 72 pixels below the top of the bars, so the bars cover the top three
// rows of their text cells and guard bars reach down between them.
inline constexpr int DIGIT_TEXT_DROP = 72;

// Value of an ASCII digit '0' to '9'.
constexpr int digitValue(char digit) {
    return digit - '0';
}

// The check digit that rounds a weighted digit sum up to the next multiple of ten.
constexpr char checkDigitFor(int weightedSum) {
    return static_cast<char>('0' + (10 - weightedSum % 10) % 10);
}

} // namespace barcode
