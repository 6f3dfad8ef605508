// The GDI canvas: pixel semantics of every operation the engine paints with, the same as the
// Qt canvas's (tests/tst_canvas.cpp).
#include "support/glyphart.h"
#include "win32/gdipicture.h"
#include "win32/runner.h"

#include <string>

using barcode::Color;
using namespace gdipicture;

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

void startsBlack() {
    GdiCanvas canvas(barcode::pictureWidth, barcode::pictureHeight);
    CHECK_EQ(canvas.width(), 276);
    CHECK_EQ(canvas.height(), 162);
    CHECK(allOf(canvas, 0, 0, 276, 162, black));
}

void rectangleFillsAndOutlines() {
    for (const tables::RectangleColours& row : tables::rectangleColours) {
        runner::state().currentCase = std::string("rectangleFillsAndOutlines: ") + row.name;
        const std::uint32_t brush = row.brushBlack ? black : white;
        const std::uint32_t pen = row.penBlack ? black : white;
        GdiCanvas canvas(40, 30);
        paintGrey(canvas);
        canvas.setBrushColor(row.brushBlack ? Color::Black : Color::White);
        canvas.setPenColor(row.penBlack ? Color::Black : Color::White);
        canvas.Rectangle(5, 4, 15, 12);

        CHECK(allOf(canvas, 6, 5, 14, 11, brush)); // inside
        CHECK(allOf(canvas, 5, 4, 15, 5, pen));    // top row y1
        CHECK(allOf(canvas, 5, 11, 15, 12, pen));  // bottom row y2-1
        CHECK(allOf(canvas, 5, 4, 6, 12, pen));    // left column x1
        CHECK(allOf(canvas, 14, 4, 15, 12, pen));  // right column x2-1
        CHECK(allOf(canvas, 15, 0, 40, 30, grey)); // column x2 and right of it
        CHECK(allOf(canvas, 0, 12, 40, 30, grey)); // row y2 and below it
        CHECK(allOf(canvas, 0, 0, 5, 30, grey));
        CHECK(allOf(canvas, 0, 0, 40, 4, grey));
    }
}

// A module is the narrowest rectangle the engine paints: two columns, solid.
void twoColumnRectangleIsSolid() {
    GdiCanvas canvas(20, 10);
    paintGrey(canvas);
    canvas.setBrushColor(Color::Black);
    canvas.setPenColor(Color::Black);
    canvas.Rectangle(4, 2, 6, 8);
    CHECK(allOf(canvas, 4, 2, 6, 8, black));
    CHECK(allOf(canvas, 6, 0, 20, 10, grey));
    CHECK(allOf(canvas, 0, 8, 20, 10, grey));
    CHECK(allOf(canvas, 0, 0, 4, 10, grey));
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
        canvas.setFontSize(13);
        canvas.setBrushColor(text.blackBrush ? Color::Black : Color::White);
        canvas.setPenColor(Color::Black);
        canvas.TextOut(text.x, text.y, text.text);

        const glyphart::Picture expected = glyphart::printed(
            canvas.width(), canvas.height(), text.x, text.y, text.text, text.blackBrush);
        int differing = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const char pixel = expected.at(x, y);
                differing += canvas.pixel(x, y) != (pixel == 'B'   ? black
                                                    : pixel == 'W' ? white
                                                                   : grey);
            }
        CHECK_EQ(differing, 0);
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
                           {"startsBlack", startsBlack},
                           {"rectangleFillsAndOutlines", rectangleFillsAndOutlines},
                           {"twoColumnRectangleIsSolid", twoColumnRectangleIsSolid},
                           {"rectangleIsClippedToThePicture", rectangleIsClippedToThePicture},
                           {"textIsTheGlyphTable", textIsTheGlyphTable},
                           {"reportsEveryChange", reportsEveryChange},
                       });
}
