// The GDI canvas: pixel semantics of every operation the engine paints with, the same as the
// Qt canvas's (tests/tst_canvas.cpp).
#include "app/win32/digitfont.h"
#include "app/win32/utf.h"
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

void textCellIsOpaqueWithBlackGlyphs() {
    GdiCanvas canvas(120, 60);
    canvas.setFontSize(13);
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    canvas.TextOut(10, 20, "8");

    SIZE cell = {};
    GetTextExtentPoint32W(canvas.dc(), L"8", 1, &cell);
    int blackInside = 0, whiteInside = 0, wrongOutside = 0, grey = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t pixel = canvas.pixel(x, y);
            const bool inside = x >= 10 && x < 10 + cell.cx && y >= 20 && y < 20 + cell.cy;
            if (!inside)
                wrongOutside += pixel != black;
            else if (pixel == black)
                ++blackInside;
            else if (pixel == white)
                ++whiteInside;
            else
                ++grey; // antialiased
        }
    }
    CHECK_EQ(wrongOutside, 0);
    CHECK_EQ(grey, 0);
    CHECK(whiteInside > blackInside && blackInside > 20);
    // The cell's top-left is white background: glyphs hang below the cell's top.
    CHECK_EQ(canvas.pixel(10, 20), white);
}

// The text's UTF-8 reaches GDI as UTF-16: a Cyrillic letter prints one glyph, not two bytes' worth.
void textIsUtf8() {
    GdiCanvas canvas(60, 30);
    canvas.setFontSize(13);
    canvas.setBrushColor(Color::White);
    canvas.TextOut(0, 0, "Ж");
    SIZE cell = {};
    GetTextExtentPoint32W(canvas.dc(), L"\u0416", 1, &cell);
    CHECK(allOf(canvas, 0, 0, cell.cx, cell.cy, white) == false);
    CHECK(allOf(canvas, cell.cx, 0, 60, 30, black));
}

// The font asked for has the character height of the size at 96 dpi; what GDI measures may be
// a pixel more, as Wine rounds ascent and descent one by one. The face is the digit font's.
void fontSizeThirteenIsSeventeenPixels() {
    GdiCanvas canvas(10, 10);
    const auto characterHeight = [&canvas] {
        LOGFONTW font = {};
        GetObjectW(GetCurrentObject(canvas.dc(), OBJ_FONT), sizeof(font), &font);
        return -font.lfHeight;
    };
    canvas.setFontSize(13);
    CHECK_EQ(characterHeight(), 17);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(canvas.dc(), &metrics);
    const int measured = metrics.tmHeight - metrics.tmInternalLeading;
    CHECK(measured == 17 || measured == 18);
    canvas.setFontSize(9);
    CHECK_EQ(characterHeight(), 12);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(canvas.dc(), LF_FACESIZE, face);
    CHECK_EQ(utf::narrow(face), std::string(digitfont::digitFontFamily));
}

void reportsEveryChange() {
    GdiCanvas canvas(10, 10);
    int changes = 0;
    canvas.setChangeHandler([&] { ++changes; });
    canvas.setBrushColor(Color::White);
    canvas.setFontSize(13);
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
                           {"textCellIsOpaqueWithBlackGlyphs", textCellIsOpaqueWithBlackGlyphs},
                           {"textIsUtf8", textIsUtf8},
                           {"fontSizeThirteenIsSeventeenPixels", fontSizeThirteenIsSeventeenPixels},
                           {"reportsEveryChange", reportsEveryChange},
                       });
}
