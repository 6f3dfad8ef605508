#include "barcode/draw.h"

#include "barcode/ean13.h"
#include "barcode/ean8.h"
#include "barcode/modules.h"
#include "barcode/platform.h"

#include <algorithm>

namespace barcode {

// Only the brush is set: the pen is black from the start and after every complete symbol, which
// gives the picture its black frame.
void CLEARPICTURE() {
    Canvas& canvas = CANVAS();
    canvas.setBrushColor(Color::White);
    canvas.Rectangle(0, 0, canvas.width(), canvas.height());
    DRAWN.clear();
}

bool isDigitString(std::string_view text) {
    return !text.empty() && text.size() <= MAX_INPUT_LENGTH &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void DRAW(std::string_view text, Symbology symbology) {
    CLEARPICTURE();
    CANVAS().setFontSize(DIGIT_FONT_SIZE);
    S = text;
    if (!isDigitString(S)) {
        ShowMessage(MESSAGE_NOT_DIGITS);
        return;
    }
    switch (symbology) {
    case Symbology::EAN8:
        DRAWEAN8();
        break;
    case Symbology::EAN13:
        DRAWEAN13();
        break;
    }
}

} // namespace barcode
