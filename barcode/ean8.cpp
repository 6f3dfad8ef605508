#include "barcode/ean8.h"

#include "barcode/codesets.h"
#include "barcode/digits.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

#include <array>

namespace barcode {

namespace {

constexpr std::size_t DATA_DIGITS = 7;

// Left edges of the four printed digits, from the left edge of their half. The right half's last
// digit, the check digit, stands two pixels further left than the left half's.
constexpr std::array<int, 4> LEFT_DIGIT_OFFSETS = {3, 18, 33, 48};
constexpr std::array<int, 4> RIGHT_DIGIT_OFFSETS = {3, 18, 33, 46};

// Prints S[first..first+3] under the half at X, then paints them with `codeSet`.
void drawHalf(std::size_t first, const std::array<int, 4>& textOffsets,
              const PatternTable& codeSet) {
    Canvas& canvas = CANVAS();
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    for (std::size_t i = 0; i < textOffsets.size(); ++i)
        canvas.TextOut(X + textOffsets[i], Y + DIGIT_TEXT_DROP, S.substr(first + i, 1));
    for (std::size_t i = 0; i < textOffsets.size(); ++i)
        paintPattern(codeSet[digitValue(S[first + i])]);
}

} // namespace

// Weights run 3, 1, 3, 1, 3, 1, 3 from the left.
void KONSUM8(std::string& digits) {
    int total = 0;
    for (std::size_t i = 0; i < DATA_DIGITS; ++i)
        total += digitValue(digits[i]) * (i % 2 == 0 ? 3 : 1);
    digits += checkDigitFor(total);
}

void DRAWL8() {
    drawHalf(0, LEFT_DIGIT_OFFSETS, MASA);
}

void DRAWR8() {
    drawHalf(4, RIGHT_DIGIT_OFFSETS, MASC);
}

void PAINTEAN8() {
    X = 30;
    Y = SYMBOL_TOP;
    DRAWBORDER();
    X = 36;
    DRAWL8();
    X = 92;
    DRAWMIDDLE();
    X = 102;
    DRAWR8();
    X = 158;
    DRAWBORDER();
}

void DRAWEAN8() {
    if (S.size() != DATA_DIGITS) {
        ShowMessage(MESSAGE_EAN8_LENGTH);
        return;
    }
    KONSUM8(S);
    PAINTEAN8();
    DRAWN = S;
    S.clear();
}

} // namespace barcode
