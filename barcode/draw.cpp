#include "barcode/draw.h"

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

// A symbology's branch runs on S holding nothing but digits: it refuses any length but its own
// with a message, otherwise draws the whole symbol with its check digit and empties S.
void drawBranch(const SymbologyDescription& symbology) {
    if (S.size() != symbology.dataDigits) {
        ShowMessage(symbology.lengthMessage);
        return;
    }
    symbology.appendCheckDigit(S);
    symbology.paint();
    drawnCode = S;
    drawnSymbology = symbology.symbology;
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
    drawBranch(describe(symbology));
}

} // namespace barcode
