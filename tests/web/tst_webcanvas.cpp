// The browser's canvas under node: the pixel semantics of every operation the engine paints
// with, and both symbols against the rows every front end's canvas is held to
// (support/tables.h). Given a folder, it also saves the picture of each row there, as PPM named
// "8-1234567.ppm", for the comparison with the Linux pictures (webcanvas_pictures.py).
#include "app/web/webcanvas.h"
#include "barcode/draw.h"
#include "barcode/platform.h"
#include "support/canvaschecks.h"
#include "support/cases.h"
#include "support/runner.h"
#include "support/tables.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using barcode::Color;
using namespace canvaschecks;

// The browser's canvas reads a pixel back as its RGBA word.
template <>
struct canvaschecks::Colours<WebCanvas> {
    static constexpr std::uint32_t black = WebCanvas::black;
    static constexpr std::uint32_t white = WebCanvas::white;
};

namespace {

constexpr std::uint32_t black = WebCanvas::black;
constexpr std::uint32_t white = WebCanvas::white;

using Engine = canvaschecks::Engine<WebCanvas>;

// The whole picture in one colour, brush and pen alike.
void fill(barcode::Canvas& canvas, Color colour) {
    canvas.setBrushColor(colour);
    canvas.setPenColor(colour);
    canvas.Rectangle(0, 0, canvas.width(), canvas.height());
}

// Run on a black and on a white picture, an operation shows every pixel it touches: an
// untouched one keeps the background in both runs.
void rectangleFillsAndOutlines() {
    for (const tables::RectangleColours& row : tables::rectangleColours) {
        runner::state().currentCase = std::string("rectangleFillsAndOutlines: ") + row.name;
        for (Color background : {Color::Black, Color::White}) {
            WebCanvas canvas;
            fill(canvas, background);
            checkRectangle(canvas, row, background == Color::Black ? black : white);
        }
    }
}

void twoColumnRectangleIsSolid() {
    WebCanvas canvas;
    fill(canvas, Color::White);
    checkTwoColumnRectangle(canvas, white);
}

void rectangleIsClippedAtThePictureEdges() {
    WebCanvas canvas;
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    canvas.Rectangle(-5, -5, 300, 200); // its outline lies wholly outside
    CHECK(allOf(canvas, 0, 0, 276, 162, white));
    canvas.setBrushColor(Color::Black);
    canvas.Rectangle(8, 4, 8, 9); // empty: x2 == x1
    canvas.Rectangle(8, 4, 3, 9); // empty: x2 < x1
    canvas.Rectangle(3, 9, 8, 4); // empty: y2 < y1
    canvas.Rectangle(270, 150, 290, 170);
    CHECK(allOf(canvas, 0, 0, 276, 150, white));
    CHECK(allOf(canvas, 0, 0, 270, 162, white));
    CHECK(allOf(canvas, 270, 150, 276, 162, black));
}

// Printed on the other colour than the brush, which shows every pixel the text cell covers
// and every one it must not.
void textIsTheGlyphTable() {
    for (const tables::Text& text : tables::texts) {
        runner::state().currentCase = std::string("textIsTheGlyphTable: ") + text.name;
        WebCanvas canvas;
        fill(canvas, text.blackBrush ? Color::White : Color::Black);
        checkText(canvas, text, text.blackBrush ? white : black);
    }
}

// Saves the picture as binary PPM, black and white as they are.
bool savePicture(const WebCanvas& canvas, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", canvas.width(), canvas.height());
    for (int i = 0; i < canvas.width() * canvas.height(); ++i) {
        const std::uint32_t pixel = canvas.pixels()[i];
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel >> 16)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

std::string pictureFolder;

// Every symbol drawn on the cleared picture, as the window does when it is built, held to the
// tables and saved for the comparison.
void symbolsMatchTheTables() {
    forEverySymbol([](const tables::Symbol& symbol, barcode::Symbology symbology) {
        Engine engine;
        barcode::clearPicture();
        engine.canvas->forget();
        barcode::draw(symbol.input, symbology);
        checkSymbol(engine, symbol, symbology);
        if (!pictureFolder.empty()) {
            const std::string path = pictureFolder +
                                     (symbology == barcode::Symbology::EAN8 ? "/8-" : "/13-") +
                                     std::string(symbol.input) + ".ppm";
            CHECK(savePicture(engine.picture(), path));
        }
    });
}

// A refused input leaves the picture cleared, whatever was drawn before.
void messageLeavesThePictureCleared() {
    const std::vector<cases::Case> all = cases::read();
    const cases::Case& refused = cases::named(all, "EAN-8 6 digits");
    Engine engine;
    barcode::draw("1234567", barcode::Symbology::EAN8);
    barcode::draw(refused.input, refused.symbology);
    CHECK_EQ(engine.messages, std::vector<std::string>{refused.expected});
    CHECK(isCleared(engine.picture()));
    CHECK(barcode::drawnCode.empty());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1)
        pictureFolder = argv[1];
    return runner::run("tst_webcanvas",
                       {
                           {"startsBlack", pictureStartsBlack<WebCanvas>},
                           {"rectangleFillsAndOutlines", rectangleFillsAndOutlines},
                           {"twoColumnRectangleIsSolid", twoColumnRectangleIsSolid},
                           {"rectangleIsClippedToThePicture", rectangleIsClippedAtThePictureEdges},
                           {"textIsTheGlyphTable", textIsTheGlyphTable},
                           {"routinePaintsItsColumns", routinesPaintTheirColumns<WebCanvas>},
                           {"symbolsMatchTheTables", symbolsMatchTheTables},
                           {"picturesEqualTheReferences",
                            [] { picturesEqualTheReferences<WebCanvas>(PROJECT1_PICTURES_DIR); }},
                           {"messageLeavesThePictureCleared", messageLeavesThePictureCleared},
                       });
}
