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

void draw(std::string_view text, Symbology symbology) {
    clearPicture();
    picture().setFontSize(digitFontSize);
    S = text;
    if (!isDigitString(S)) {
        ShowMessage(messageNotDigits);
        return;
    }
    switch (symbology) {
    case Symbology::EAN8:
        drawEan8();
        break;
    case Symbology::EAN13:
        drawEan13();
        break;
    }
}

} // namespace barcode
