#include "barcode/modules.h"

#include "barcode/codesets.h"
#include "barcode/platform.h"

namespace barcode {

std::string S;
std::string drawnCode;
Symbology drawnSymbology = Symbology::EAN8;
int X = 0;
int Y = 0;

namespace {

// Pen and brush share the colour, so outline and fill make one solid block.
void paintModule(Color color) {
    Canvas& canvas = picture();
    canvas.setBrushColor(color);
    canvas.setPenColor(color);
    canvas.Rectangle(X, Y, X + moduleWidth, Y + dataBarHeight);
    X += moduleWidth;
}

// The dark modules of a guard pattern from X, as guard-length bars; the light modules between
// them rely on the picture having been cleared to white.
void paintGuardBars(std::string_view guard) {
    Canvas& canvas = picture();
    canvas.setBrushColor(Color::Black);
    canvas.setPenColor(Color::Black);
    for (std::size_t module = 0; module < guard.size(); ++module) {
        if (guard[module] == '0')
            continue;
        const int left = X + int(module) * moduleWidth;
        canvas.Rectangle(left, Y, left + moduleWidth, Y + guardBarHeight);
    }
}

} // namespace

void DRAWWHITE() {
    paintModule(Color::White);
}

void DRAWBLACK() {
    paintModule(Color::Black);
}

void DRAWBORDER() {
    paintGuardBars(normalGuard);
}

void DRAWMIDDLE() {
    paintGuardBars(centreGuard);
}

void paintPattern(std::string_view pattern) {
    for (char module : pattern) {
        if (module == '0')
            DRAWWHITE();
        else
            DRAWBLACK();
    }
}

} // namespace barcode
