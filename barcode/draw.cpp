#include "barcode/draw.h"

#include "barcode/ean13.h"
#include "barcode/ean8.h"
#include "barcode/layout.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

#include <algorithm>

namespace barcode {

// Only the brush is set: the pen is black from the start and after every complete symbol, which
// gives the picture its black frame.
void clearPicture() {
    Canvas& canvas = picture();
    canvas.setBrushColor(Color::White);
    canvas.Rectangle(0, 0, canvas.width(), canvas.height());
    drawnCode.clear();
}

bool isDigitString(std::string_view text) {
    return !text.empty() && text.size() <= maxInputLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// What tells the two symbologies' branches of Draw apart.
struct Branch {
    std::size_t dataDigits;
    std::string_view lengthMessage;
    void (*appendCheckDigit)(std::string& digits);
    void (*paint)();
};

constexpr Branch ean8Branch = {ean8DataDigits, messageEan8Length, KONSUM8, paintEan8};
constexpr Branch ean13Branch = {ean13DataDigits, messageEan13Length, KONSUM13, paintEan13};

// A branch runs on S holding nothing but digits: it refuses any length but its own with a
// message, otherwise draws the whole symbol with its check digit and empties S.
void drawBranch(const Branch& branch) {
    if (S.size() != branch.dataDigits) {
        ShowMessage(branch.lengthMessage);
        return;
    }
    branch.appendCheckDigit(S);
    branch.paint();
    drawnCode = S;
    S.clear();
}

} // namespace

void draw(std::string_view text, Symbology symbology) {
    clearPicture();
    picture().setFontSize(digitFontSize);
    S = text;
    if (!isDigitString(S)) {
        ShowMessage(messageNotDigits);
        return;
    }
    drawBranch(symbology == Symbology::EAN8 ? ean8Branch : ean13Branch);
}

} // namespace barcode
