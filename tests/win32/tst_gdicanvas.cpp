// The GDI canvas: pixel semantics of every operation the engine paints with, the same as the
// Qt canvas's (tests/tst_canvas.cpp).
#include "win32/gdipicture.h"
#include "win32/runner.h"

#include <string>

using barcode::Color;
using namespace canvaschecks;

namespace {

constexpr std::uint32_t white = Colours<GdiCanvas>::white;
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

void rectangleIsClippedToThePicture() {
    GdiCanvas canvas(20, 10);
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::White);
    canvas.Rectangle(-5, -5, 30, 30);
    CHECK(allOf(canvas, 0, 0, 20, 10, white));
    canvas.setBrushColor(Color::Black);
    canvas.Rectangle(8, 4, 8, 9); // empty: x2 == x1
    canvas.Rectangle(8, 4, 3, 9); // empty: x2 < x1, which GDI alone would turn round
    canvas.Rectangle(3, 9, 8, 4); // empty: y2 < y1
    CHECK(allOf(canvas, 0, 0, 20, 10, white));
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

void reportsEveryChange() {
    GdiCanvas canvas(10, 10);
    int changes = 0;
    canvas.setChangeHandler([&] { ++changes; });
    canvas.setBrushColor(Color::White);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, "1");
    CHECK_EQ(changes, 2);
}

} // namespace

int main() {
    return runner::run("tst_gdicanvas",
                       {
                           {"startsBlack", pictureStartsBlack<GdiCanvas>},
                           {"rectangleFillsAndOutlines", rectangleFillsAndOutlines},
                           {"twoColumnRectangleIsSolid", twoColumnRectangleIsSolid},
                           {"rectangleIsClippedToThePicture", rectangleIsClippedToThePicture},
                           {"textIsTheGlyphTable", textIsTheGlyphTable},
                           {"reportsEveryChange", reportsEveryChange},
                       });
}
