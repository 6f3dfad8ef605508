// The browser's canvas under node: the pixel semantics of every operation the engine paints
// with, and both symbols against the rows every front end's canvas is held to
// (support/tables.h). Given a folder, it also saves the picture of each row there, as PPM named
// "8-1234567.ppm", for the comparison with the Linux pictures (webcanvas_pictures.py).
#include "app/web/webcanvas.h"
#include "barcode/draw.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "barcode/text.h"
#include "support/enginestate.h"
#include "support/glyphart.h"
#include "support/pbm.h"
#include "support/references.h"
#include "support/tables.h"
#include "win32/runner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using barcode::Color;

namespace {

constexpr std::uint32_t black = WebCanvas::black;
constexpr std::uint32_t white = WebCanvas::white;

// True when every pixel in columns x1..x2-1 and rows y1..y2-1 is `colour`.
bool allOf(const WebCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (canvas.pixel(x, y) != colour)
                return false;
    return true;
}

bool isBlackAndWhite(const WebCanvas& canvas) {
    return std::all_of(canvas.pixels(), canvas.pixels() + canvas.width() * canvas.height(),
                       [](std::uint32_t pixel) { return pixel == black || pixel == white; });
}

bool isCleared(const WebCanvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    return allOf(canvas, 0, 0, w, 1, black) && allOf(canvas, 0, h - 1, w, h, black) &&
           allOf(canvas, 0, 0, 1, h, black) && allOf(canvas, w - 1, 0, w, h, black) &&
           allOf(canvas, 1, 1, w - 1, h - 1, white);
}

// '1' where both pixel columns of a module are black, '0' where both are white, '?' otherwise.
std::string modules(const WebCanvas& canvas, int row, int left, int count) {
    std::string result;
    for (int m = 0; m < count; ++m) {
        const int x = left + m * barcode::moduleWidth;
        const std::uint32_t a = canvas.pixel(x, row), b = canvas.pixel(x + 1, row);
        result += a == black && b == black ? '1' : a == white && b == white ? '0' : '?';
    }
    return result;
}

// The whole picture in one colour, brush and pen alike.
void fill(barcode::Canvas& canvas, Color colour) {
    canvas.setBrushColor(colour);
    canvas.setPenColor(colour);
    canvas.Rectangle(0, 0, canvas.width(), canvas.height());
}

// Paints on a WebCanvas and logs every call in the shared tables' format: "brush W", "pen B",
// "font 13", "rect x1,y1,x2,y2", "text x,y:t".
class RecordingCanvas final : public barcode::Canvas {
public:
    const WebCanvas& web() const { return web_; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::string>& texts() const { return texts_; }
    void forget() {
        calls_.clear();
        texts_.clear();
    }

    void setBrushColor(Color color) override {
        calls_.push_back(std::string("brush ") + name(color));
        web_.setBrushColor(color);
    }
    void setPenColor(Color color) override {
        calls_.push_back(std::string("pen ") + name(color));
        web_.setPenColor(color);
    }
    void setFontSize(int points) override {
        calls_.push_back("font " + std::to_string(points));
        web_.setFontSize(points);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        calls_.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                         std::to_string(x2) + "," + std::to_string(y2));
        web_.Rectangle(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, std::string_view text) override {
        const std::string entry =
            std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text);
        texts_.push_back(entry);
        calls_.push_back("text " + entry);
        web_.TextOut(x, y, text);
    }
    int width() const override { return web_.width(); }
    int height() const override { return web_.height(); }

private:
    static char name(Color color) { return color == Color::Black ? 'B' : 'W'; }

    WebCanvas web_;
    std::vector<std::string> calls_;
    std::vector<std::string> texts_;
};

std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

// A fresh recording canvas attached to the engine, its messages collected, the engine's state
// reset; detaches again when it goes.
struct Engine {
    Engine() {
        resetEngineState();
        barcode::attach(canvas.get(),
                        [this](std::string_view text) { messages.emplace_back(text); });
    }
    ~Engine() { barcode::attach(nullptr, {}); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    std::unique_ptr<RecordingCanvas> canvas = std::make_unique<RecordingCanvas>();
    std::vector<std::string> messages;
};

void startsBlack() {
    WebCanvas canvas;
    CHECK_EQ(canvas.width(), 276);
    CHECK_EQ(canvas.height(), 162);
    CHECK(allOf(canvas, 0, 0, 276, 162, black));
}

// Run on a black and on a white picture, an operation shows every pixel it touches: an
// untouched one keeps the background in both runs.
void rectangleFillsAndOutlines() {
    for (const tables::RectangleColours& row : tables::rectangleColours) {
        runner::state().currentCase = std::string("rectangleFillsAndOutlines: ") + row.name;
        const std::uint32_t brush = row.brushBlack ? black : white;
        const std::uint32_t pen = row.penBlack ? black : white;
        for (Color background : {Color::Black, Color::White}) {
            const std::uint32_t outside = background == Color::Black ? black : white;
            WebCanvas canvas;
            fill(canvas, background);
            canvas.setBrushColor(row.brushBlack ? Color::Black : Color::White);
            canvas.setPenColor(row.penBlack ? Color::Black : Color::White);
            canvas.Rectangle(5, 4, 15, 12);
            CHECK(allOf(canvas, 6, 5, 14, 11, brush));      // inside
            CHECK(allOf(canvas, 5, 4, 15, 5, pen));         // top row y1
            CHECK(allOf(canvas, 5, 11, 15, 12, pen));       // bottom row y2-1
            CHECK(allOf(canvas, 5, 4, 6, 12, pen));         // left column x1
            CHECK(allOf(canvas, 14, 4, 15, 12, pen));       // right column x2-1
            CHECK(allOf(canvas, 15, 0, 276, 162, outside)); // column x2 and right of it
            CHECK(allOf(canvas, 0, 12, 276, 162, outside)); // row y2 and below it
            CHECK(allOf(canvas, 0, 0, 5, 162, outside));
            CHECK(allOf(canvas, 0, 0, 276, 4, outside));
        }
    }
}

// A module is the narrowest rectangle the engine paints: two columns, solid.
void twoColumnRectangleIsSolid() {
    WebCanvas canvas;
    fill(canvas, Color::White);
    canvas.setBrushColor(Color::Black);
    canvas.setPenColor(Color::Black);
    canvas.Rectangle(4, 2, 6, 8);
    CHECK(allOf(canvas, 4, 2, 6, 8, black));
    CHECK(allOf(canvas, 6, 0, 276, 162, white));
    CHECK(allOf(canvas, 0, 8, 276, 162, white));
    CHECK(allOf(canvas, 0, 0, 4, 162, white));
}

void rectangleIsClippedToThePicture() {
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
        const Color brush = text.blackBrush ? Color::Black : Color::White;
        const std::uint32_t background = text.blackBrush ? white : black;
        WebCanvas canvas;
        fill(canvas, text.blackBrush ? Color::White : Color::Black);
        canvas.setFontSize(barcode::digitFontSize);
        canvas.setBrushColor(brush);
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
                                                                   : background);
            }
        CHECK_EQ(differing, 0);
    }
}

void routinePaintsItsColumns() {
    for (const tables::Routine& row : tables::moduleRoutines) {
        runner::state().currentCase = std::string("routinePaintsItsColumns: ") + row.name;
        Engine engine;
        fill(*engine.canvas, row.startBlack ? Color::Black : Color::White);
        engine.canvas->forget();
        const std::uint32_t before = row.startBlack ? black : white;
        const std::uint32_t colour = row.paintsBlack ? black : white;
        barcode::X = row.startX;
        barcode::Y = 20;
        row.routine();

        CHECK_EQ(barcode::X, row.xAfter);
        CHECK_EQ(engine.canvas->calls(), strings(row.calls));
        int wrong = 0;
        for (int y = 0; y < barcode::pictureHeight; ++y) {
            for (int x = 0; x < barcode::pictureWidth; ++x) {
                const bool painted = std::count(row.columns.begin(), row.columns.end(), x) &&
                                     y >= 20 && y <= row.lastRow;
                wrong += engine.canvas->web().pixel(x, y) != (painted ? colour : before);
            }
        }
        CHECK_EQ(wrong, 0);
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

// Bars on every row of the data bars from the start guard, the printed digits where the table
// has them, nothing but black and white, and the picture saved for the comparison.
void checkSymbol(const tables::Symbol& symbol, barcode::Symbology symbology) {
    const bool ean8 = symbology == barcode::Symbology::EAN8;
    Engine engine;
    barcode::clearPicture(); // as the window does when it is built
    engine.canvas->forget();
    barcode::draw(symbol.input, symbology);
    const WebCanvas& web = engine.canvas->web();

    CHECK(engine.messages.empty());
    CHECK_EQ(engine.canvas->texts(), strings(symbol.texts));
    for (int row = 20; row <= 94; ++row)
        CHECK_EQ(modules(web, row, 30, ean8 ? 67 : 95), std::string(symbol.modules));
    CHECK(isBlackAndWhite(web));
    CHECK(allOf(web, 1, 1, 275, 20, white));
    CHECK(allOf(web, 1, 112, 275, 161, white));
    if (!pictureFolder.empty()) {
        const std::string path =
            pictureFolder + (ean8 ? "/8-" : "/13-") + std::string(symbol.input) + ".ppm";
        CHECK(savePicture(web, path));
    }
}

void symbolsMatchTheTables() {
    for (const tables::Symbol& symbol : tables::ean8Symbols) {
        runner::state().currentCase = std::string("EAN-8 ") + symbol.name;
        checkSymbol(symbol, barcode::Symbology::EAN8);
    }
    for (const tables::Symbol& symbol : tables::ean13Symbols) {
        runner::state().currentCase = std::string("EAN-13 ") + symbol.name;
        checkSymbol(symbol, barcode::Symbology::EAN13);
    }
}

// Every reference picture, each leading digit of EAN-13 among them, drawn as the window draws.
void picturesEqualTheReferences() {
    const auto all = references::all(PROJECT1_PICTURES_DIR);
    CHECK(!all.empty());
    for (const references::Reference& reference : all) {
        runner::state().currentCase = "picturesEqualTheReferences: " + reference.path;
        Engine engine;
        barcode::clearPicture();
        barcode::draw(reference.input,
                      reference.ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
        const auto expected = pbm::read(reference.path);
        if (!CHECK(expected && expected->width == 276 && expected->height == 162))
            continue;
        int wrong = 0;
        for (int y = 0; y < 162; ++y)
            for (int x = 0; x < 276; ++x)
                wrong +=
                    engine.canvas->web().pixel(x, y) != (expected->isBlack(x, y) ? black : white);
        CHECK_EQ(wrong, 0);
    }
}

// A refused input leaves the picture cleared, whatever was drawn before.
void messageLeavesThePictureCleared() {
    Engine engine;
    barcode::draw("1234567", barcode::Symbology::EAN8);
    barcode::draw("123456", barcode::Symbology::EAN8);
    CHECK_EQ(engine.messages, std::vector<std::string>{"Введите 7 цифр!!!"});
    CHECK(isCleared(engine.canvas->web()));
    CHECK(barcode::drawnCode.empty());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1)
        pictureFolder = argv[1];
    return runner::run("tst_webcanvas",
                       {
                           {"startsBlack", startsBlack},
                           {"rectangleFillsAndOutlines", rectangleFillsAndOutlines},
                           {"twoColumnRectangleIsSolid", twoColumnRectangleIsSolid},
                           {"rectangleIsClippedToThePicture", rectangleIsClippedToThePicture},
                           {"textIsTheGlyphTable", textIsTheGlyphTable},
                           {"routinePaintsItsColumns", routinePaintsItsColumns},
                           {"symbolsMatchTheTables", symbolsMatchTheTables},
                           {"picturesEqualTheReferences", picturesEqualTheReferences},
                           {"messageLeavesThePictureCleared", messageLeavesThePictureCleared},
                       });
}
