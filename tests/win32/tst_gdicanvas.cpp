// The GDI canvas: pixel semantics of every operation the engine paints with, the same as the
// Qt canvas's (tests/tst_canvas.cpp).
#include "support/runner.h"
#include "win32/gdipicture.h"

#include <string>

using namespace canvaschecks;

namespace {

constexpr std::uint32_t grey = 0x808080;

// Fills the whole canvas with grey, which shows every pixel an operation touches and every one
// it must not.
void paintGrey(GdiCanvas& canvas) {
    HBRUSH brush = CreateSolidBrush(RGB(128, 128, 128));
    const RECT all = {0, 0, canvas.width(), canvas.height()};
    FillRect(canvas.dc(), &all, brush);
    DeleteObject(brush);
}

void rectangleFillsAndOutlines() {
    for (const tables::RectangleColours& row : tables::rectangleColours) {
        runner::state().currentCase = std::string("rectangleFillsAndOutlines: ") + row.name;
        GdiCanvas canvas(40, 30);
        paintGrey(canvas);
        checkRectangle(canvas, row, grey);
    }
}

void twoColumnRectangleIsSolid() {
    GdiCanvas canvas(20, 10);
    paintGrey(canvas);
    checkTwoColumnRectangle(canvas, grey);
}

// Printed on grey, which shows every pixel the text cell covers and every one it must not.
void textIsTheGlyphTable() {
    for (const tables::Text& text : tables::texts) {
        runner::state().currentCase = std::string("textIsTheGlyphTable: ") + text.name;
        GdiCanvas canvas(barcode::pictureWidth, barcode::pictureHeight);
        paintGrey(canvas);
        checkText(canvas, text, grey);
    }
}

} // namespace

int main() {
    return runner::run("tst_gdicanvas",
                       {
                           {"startsBlack", pictureStartsBlack<GdiCanvas>},
                           {"rectangleFillsAndOutlines", rectangleFillsAndOutlines},
                           {"twoColumnRectangleIsSolid", twoColumnRectangleIsSolid},
                           {"rectangleIsClippedToThePicture",
                            canvaschecks::rectangleIsClippedToThePicture<GdiCanvas>},
                           {"textIsTheGlyphTable", textIsTheGlyphTable},
                           {"reportsEveryChange", canvaschecks::reportsEveryChange<GdiCanvas>},
                       });
}
