#include "barcode/ean13.h"

#include "barcode/codesets.h"
#include "barcode/digits.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

namespace barcode {

std::string S1;
std::string SL;
std::string SR;

namespace {

constexpr std::size_t DATA_DIGITS = 12;

// Six digits of `code` from `first` on, with single blanks between neighbours.
std::string spacedGroup(const std::string& code, std::size_t first) {
    std::string group;
    for (std::size_t i = first; i < first + 6; ++i) {
        if (!group.empty())
            group += ' ';
        group += code[i];
    }
    return group;
}

// Prints `text` with brush white and pen black, as every printed group is.
void printGroup(int x, int y, const std::string& text) {
    Canvas& canvas = CANVAS();
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    canvas.TextOut(x, y, text);
}

} // namespace

// Weights run 1, 3, 1, 3, ... from the left, the other way round from EAN-8's.
void KONSUM13(std::string& digits) {
    int total = 0;
    for (std::size_t i = 0; i < DATA_DIGITS; ++i)
        total += digitValue(digits[i]) * (i % 2 == 0 ? 1 : 3);
    digits += checkDigitFor(total);
    S1 = digits.substr(0, 1);
    SL = spacedGroup(digits, 1);
    SR = spacedGroup(digits, 7);
}

void DRAWL13() {
    const std::string_view parity = MASONE[digitValue(S1[0])];
    for (std::size_t i = 0; i < parity.size(); ++i) {
        const int digit = digitValue(S[i + 1]);
        paintPattern(parity[i] == 'L' ? MASL[digit] : MASG[digit]);
    }
}

void DRAWR13() {
    for (std::size_t i = 7; i < 13; ++i)
        paintPattern(MASR[digitValue(S[i])]);
}

// Each group is printed before the bars over it, so the bars cover the top of its text cell and
// the guards painted later cover whatever text they stand on.
void PAINTEAN13() {
    X = 30;
    Y = SYMBOL_TOP;
    printGroup(X - 13, Y + DIGIT_TEXT_DROP, S1);
    DRAWBORDER();
    X = 36;
    printGroup(X + 3, Y + DIGIT_TEXT_DROP, SL);
    DRAWL13();
    X = 120;
    DRAWMIDDLE();
    X = 130;
    printGroup(X + 3, Y + DIGIT_TEXT_DROP, SR);
    DRAWR13();
    X = 214;
    DRAWBORDER();
}

void DRAWEAN13() {
    if (S.size() != DATA_DIGITS) {
        ShowMessage(MESSAGE_EAN13_LENGTH);
        return;
    }
    KONSUM13(S);
    PAINTEAN13();
    DRAWN = S;
    S.clear();
}

} // namespace barcode
