#include "barcode/modules.h"

#include "barcode/platform.h"

namespace barcode {

std::string S;
std::string drawnCode;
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

// Dark guard bars at the given module offsets from X; the light modules between them rely on
// the picture having been cleared to white.
void paintGuardBars(int firstModule, int secondModule) {
    Canvas& canvas = picture();
    canvas.setBrushColor(Color::Black);
    canvas.setPenColor(Color::Black);
    for (int module : {firstModule, secondModule}) {
        const int left = X + module * moduleWidth;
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
    paintGuardBars(0, 2);
}

void DRAWMIDDLE() {
    paintGuardBars(1, 3);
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
