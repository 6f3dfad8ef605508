#include "barcode/ean13.h"

#include "barcode/codesets.h"
#include "barcode/digits.h"
#include "barcode/layout.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

namespace barcode {

std::string S1;
std::string SL;
std::string SR;

namespace {

constexpr std::size_t digitsPerHalf = 6;
// Positions in the thirteen-digit code, from 0: the leading digit, then each half's first digit.
constexpr std::size_t leftHalfFirst = 1;
constexpr std::size_t rightHalfFirst = leftHalfFirst + digitsPerHalf;

// A half's six digits of `code` from `first` on, with single blanks between neighbours.
std::string spacedGroup(const std::string& code, std::size_t first) {
    std::string group;
    for (std::size_t i = first; i < first + digitsPerHalf; ++i) {
        if (!group.empty())
            group += ' ';
        group += code[i];
    }
    return group;
}

// Prints `text` with brush white and pen black, as every printed group is.
void printGroup(int x, int y, const std::string& text) {
    Canvas& canvas = picture();
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    canvas.TextOut(x, y, text);
}

} // namespace

// Weights run 1, 3, 1, 3, ... from the left, the other way round from EAN-8's.
void KONSUM13(std::string& digits) {
    digits += checkDigitFor(std::string_view(digits).substr(0, ean13DataDigits), 1);
    S1 = digits.substr(0, 1);
    SL = spacedGroup(digits, leftHalfFirst);
    SR = spacedGroup(digits, rightHalfFirst);
}

void DRAWL13() {
    const std::string_view parity = MASONE[digitValue(S1[0])];
    for (std::size_t i = 0; i < parity.size(); ++i) {
        const int digit = digitValue(S[leftHalfFirst + i]);
        paintPattern(parity[i] == 'L' ? MASL[digit] : MASG[digit]);
    }
}

void DRAWR13() {
    for (std::size_t i = rightHalfFirst; i < rightHalfFirst + digitsPerHalf; ++i)
        paintPattern(MASR[digitValue(S[i])]);
}

// Each group is printed before the bars over it, so the bars cover the top of its text cell and
// the guards painted later cover whatever text they stand on.
void paintEan13() {
    X = ean13Stops.startGuard;
    Y = symbolTop;
    printGroup(X + ean13LeadingDigitOffset, Y + digitTextDrop, S1);
    DRAWBORDER();
    X = ean13Stops.leftHalf;
    printGroup(X + digitTextIndent, Y + digitTextDrop, SL);
    DRAWL13();
    X = ean13Stops.centreGuard;
    DRAWMIDDLE();
    X = ean13Stops.rightHalf;
    printGroup(X + digitTextIndent, Y + digitTextDrop, SR);
    DRAWR13();
    X = ean13Stops.endGuard;
    DRAWBORDER();
}

} // namespace barcode
