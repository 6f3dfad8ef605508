#pragma once

#include "barcode/codesets.h"

// Where every pixel of the picture comes from: the picture's size, the sizes of modules and
// bars, and the fixed places of the guards, halves and printed digits of both symbols. The bars
// of a digit come from the code-set tables (codesets.h); everything else is here.
namespace barcode {

// The picture area in pixels; x runs to the right and y downwards from its top-left corner.
inline constexpr int pictureWidth = 276;
inline constexpr int pictureHeight = 162;

// A module is one bar position, two pixels wide; a symbol character is seven modules.
inline constexpr int moduleWidth = 2;
inline constexpr int modulesPerDigit = 7;
inline constexpr int digitWidth = modulesPerDigit * moduleWidth;
// The normal guard at both ends (dark, light, dark) and the centre guard (light, dark, light,
// dark, light), as codesets.h spells them.
inline constexpr int normalGuardWidth = int(normalGuard.size()) * moduleWidth;
inline constexpr int centreGuardWidth = int(centreGuard.size()) * moduleWidth;

// Data bars are 75 pixels high; guard bars reach 15 pixels further down, into the row of printed
// digits.
inline constexpr int dataBarHeight = 75;
inline constexpr int guardBarHeight = dataBarHeight + 15;

// The start guard's top-left corner, the same for both symbols.
inline constexpr int symbolLeft = 30;
inline constexpr int symbolTop = 20;

// Printed digits are 13 pt, 17 pixels high. Their text cells start three rows above the foot of
// the data bars, which paint over those rows, and a little in from the left edge of their half.
inline constexpr int digitFontSize = 13;
inline constexpr int digitTextDrop = dataBarHeight - 3;
inline constexpr int digitTextIndent = 3;
// EAN-8 prints its digits one at a time, 15 pixels apart; the check digit, last of the right
// half, stands 2 pixels further left than the pitch puts it.
inline constexpr int ean8DigitPitch = 15;
inline constexpr int ean8CheckDigitShift = -2;
// EAN-13's leading digit, which has no bars of its own, is printed left of the start guard.
inline constexpr int ean13LeadingDigitOffset = -13;

// The stops of the drawing cursor from left to right, for a symbol of `digitsPerHalf` symbol
// characters a half: start guard, left half, centre guard, right half, end guard.
struct SymbolStops {
    int startGuard;
    int leftHalf;
    int centreGuard;
    int rightHalf;
    int endGuard;
};

constexpr SymbolStops symbolStops(int digitsPerHalf) {
    const int halfWidth = digitsPerHalf * digitWidth;
    const int leftHalf = symbolLeft + normalGuardWidth;
    const int centreGuard = leftHalf + halfWidth;
    const int rightHalf = centreGuard + centreGuardWidth;
    return {symbolLeft, leftHalf, centreGuard, rightHalf, rightHalf + halfWidth};
}

// EAN-8: 30, 36, 92, 102, 158. EAN-13: 30, 36, 120, 130, 214.
inline constexpr SymbolStops ean8Stops = symbolStops(4);
inline constexpr SymbolStops ean13Stops = symbolStops(6);

} // namespace barcode
