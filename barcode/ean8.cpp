#include "barcode/ean8.h"

#include "barcode/codesets.h"
#include "barcode/digits.h"
#include "barcode/layout.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

#include <array>

namespace barcode {

namespace {

constexpr std::size_t digitsPerHalf = 4;
using TextOffsets = std::array<int, digitsPerHalf>;

// Left edges of the four printed digits, from the left edge of their half: 3, 18, 33, 48.
constexpr TextOffsets evenlySpaced(int lastShift) {
    TextOffsets offsets{};
    for (std::size_t i = 0; i < digitsPerHalf; ++i)
        offsets[i] = digitTextIndent + int(i) * ean8DigitPitch;
    offsets.back() += lastShift;
    return offsets;
}
constexpr TextOffsets leftDigitOffsets = evenlySpaced(0);
// The right half's last digit, the check digit, stands two pixels further left: 3, 18, 33, 46.
constexpr TextOffsets rightDigitOffsets = evenlySpaced(ean8CheckDigitShift);

// Prints S[first..first+3] under the half at X, then paints them with `codeSet`.
void drawHalf(std::size_t first, const TextOffsets& textOffsets, const PatternTable& codeSet) {
    Canvas& canvas = picture();
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    for (std::size_t i = 0; i < textOffsets.size(); ++i)
        canvas.TextOut(X + textOffsets[i], Y + digitTextDrop, S.substr(first + i, 1));
    for (std::size_t i = 0; i < textOffsets.size(); ++i)
        paintPattern(codeSet[digitValue(S[first + i])]);
}

} // namespace

// Weights run 3, 1, 3, 1, 3, 1, 3 from the left.
void KONSUM8(std::string& digits) {
    digits += checkDigitFor(std::string_view(digits).substr(0, ean8DataDigits), 3);
}

void DRAWL8() {
    drawHalf(0, leftDigitOffsets, MASA);
}

void DRAWR8() {
    drawHalf(digitsPerHalf, rightDigitOffsets, MASC);
}

void paintEan8() {
    X = ean8Stops.startGuard;
    Y = symbolTop;
    DRAWBORDER();
    X = ean8Stops.leftHalf;
    DRAWL8();
    X = ean8Stops.centreGuard;
    DRAWMIDDLE();
    X = ean8Stops.rightHalf;
    DRAWR8();
    X = ean8Stops.endGuard;
    DRAWBORDER();
}

} // namespace barcode
