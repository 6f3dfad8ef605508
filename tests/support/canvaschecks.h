#pragma once

#include "barcode/canvas.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/layout.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "support/enginestate.h"
#include "support/glyphart.h"
#include "support/pbm.h"
#include "support/references.h"
#include "support/runner.h"
#include "support/tables.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The checks the toolkit-free canvases (GDI, browser) share, held to the same rows so that the
// front ends cannot drift apart. A canvas reads a pixel back as a word of its own format, so each
// test program tells these checks its canvas's black and white through Colours<its canvas>.
namespace canvaschecks {

// static constexpr std::uint32_t black, white: what `Canvas::pixel` returns for each.
template <class Canvas>
struct Colours;

template <class Canvas>
constexpr std::uint32_t colour(bool black) {
    return black ? Colours<Canvas>::black : Colours<Canvas>::white;
}

// True when every pixel in columns x1..x2-1 and rows y1..y2-1 is `colour`.
template <class Canvas>
bool allOf(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (canvas.pixel(x, y) != colour)
                return false;
    return true;
}

template <class Canvas>
bool isBlackAndWhite(const Canvas& canvas) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != Colours<Canvas>::black &&
                canvas.pixel(x, y) != Colours<Canvas>::white)
                return false;
    return true;
}

// White inside a one-pixel black frame.
template <class Canvas>
bool isCleared(const Canvas& canvas) {
    constexpr std::uint32_t black = Colours<Canvas>::black, white = Colours<Canvas>::white;
    const int w = canvas.width(), h = canvas.height();
    return allOf(canvas, 0, 0, w, 1, black) && allOf(canvas, 0, h - 1, w, h, black) &&
           allOf(canvas, 0, 0, 1, h, black) && allOf(canvas, w - 1, 0, w, h, black) &&
           allOf(canvas, 1, 1, w - 1, h - 1, white);
}

// '1' where both pixel columns of a module are black, '0' where both are white, '?' otherwise.
template <class Canvas>
std::string modules(const Canvas& canvas, int row, int left, int count) {
    constexpr std::uint32_t black = Colours<Canvas>::black, white = Colours<Canvas>::white;
    std::string result;
    for (int m = 0; m < count; ++m) {
        const int x = left + m * barcode::moduleWidth;
        const std::uint32_t a = canvas.pixel(x, row), b = canvas.pixel(x + 1, row);
        result += a == black && b == black ? '1' : a == white && b == white ? '0' : '?';
    }
    return result;
}

// The three guards' modules on `row`, as "101 01010 101" when they stand clear.
template <class Canvas>
std::string guardModules(const Canvas& canvas, int row, const barcode::SymbolStops& stops) {
    return modules(canvas, row, stops.startGuard, 3) + ' ' +
           modules(canvas, row, stops.centreGuard, 5) + ' ' +
           modules(canvas, row, stops.endGuard, 3);
}

// The shared tables' strings, to compare with what a LoggingCanvas logged.
inline std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

// A canvas of the picture's size, whether the canvas's size is fixed or chosen.
template <class Inner>
Inner pictureSized() {
    if constexpr (std::is_constructible_v<Inner, int, int>)
        return Inner(barcode::pictureWidth, barcode::pictureHeight);
    else
        return Inner();
}

// Paints on a real canvas of the picture's size and logs every call in the shared tables'
// format: "brush W", "pen B", "font 13", "rect x1,y1,x2,y2", "text x,y:t".
template <class Inner>
class LoggingCanvas final : public barcode::Canvas {
public:
    LoggingCanvas() : inner_(pictureSized<Inner>()) {}

    const Inner& inner() const { return inner_; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::string>& texts() const { return texts_; }
    void forget() {
        calls_.clear();
        texts_.clear();
    }

    void setBrushColor(barcode::Color color) override {
        calls_.push_back(std::string("brush ") + name(color));
        inner_.setBrushColor(color);
    }
    void setPenColor(barcode::Color color) override {
        calls_.push_back(std::string("pen ") + name(color));
        inner_.setPenColor(color);
    }
    void setFontSize(int points) override {
        calls_.push_back("font " + std::to_string(points));
        inner_.setFontSize(points);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        calls_.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                         std::to_string(x2) + "," + std::to_string(y2));
        inner_.Rectangle(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, std::string_view text) override {
        const std::string entry =
            std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text);
        texts_.push_back(entry);
        calls_.push_back("text " + entry);
        inner_.TextOut(x, y, text);
    }
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }

private:
    static char name(barcode::Color color) { return color == barcode::Color::Black ? 'B' : 'W'; }

    Inner inner_;
    std::vector<std::string> calls_;
    std::vector<std::string> texts_;
};

// A fresh logging canvas attached to the engine, its messages collected, the engine's state
// reset; detaches again when it goes.
template <class Inner>
struct Engine {
    Engine() {
        resetEngineState();
        barcode::attach(canvas.get(),
                        [this](std::string_view text) { messages.emplace_back(text); });
    }
    ~Engine() { barcode::attach(nullptr, {}); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Inner& picture() const { return canvas->inner(); }
    // The whole picture in one colour, brush and pen alike, and the log emptied of it.
    void fill(barcode::Color color) {
        canvas->setBrushColor(color);
        canvas->setPenColor(color);
        canvas->Rectangle(0, 0, canvas->width(), canvas->height());
        canvas->forget();
    }

    std::unique_ptr<LoggingCanvas<Inner>> canvas = std::make_unique<LoggingCanvas<Inner>>();
    std::vector<std::string> messages;
};

// Made as the window makes it: the picture's size, black until the window clears it.
template <class Inner>
void pictureStartsBlack() {
    const Inner canvas = pictureSized<Inner>();
    CHECK_EQ(canvas.width(), 276);
    CHECK_EQ(canvas.height(), 162);
    CHECK(allOf(canvas, 0, 0, 276, 162, Colours<Inner>::black));
}

// Rectangle(5, 4, 15, 12) in the row's colours on a canvas of one colour, `outside`: the brush
// inside, the pen on x1, y1, x2-1 and y2-1, and column x2 and row y2 left alone.
template <class Canvas>
void checkRectangle(Canvas& canvas, const tables::RectangleColours& row, std::uint32_t outside) {
    const std::uint32_t brush = colour<Canvas>(row.brushBlack);
    const std::uint32_t pen = colour<Canvas>(row.penBlack);
    const int w = canvas.width(), h = canvas.height();
    canvas.setBrushColor(row.brushBlack ? barcode::Color::Black : barcode::Color::White);
    canvas.setPenColor(row.penBlack ? barcode::Color::Black : barcode::Color::White);
    canvas.Rectangle(5, 4, 15, 12);
    CHECK(allOf(canvas, 6, 5, 14, 11, brush));  // inside
    CHECK(allOf(canvas, 5, 4, 15, 5, pen));     // top row y1
    CHECK(allOf(canvas, 5, 11, 15, 12, pen));   // bottom row y2-1
    CHECK(allOf(canvas, 5, 4, 6, 12, pen));     // left column x1
    CHECK(allOf(canvas, 14, 4, 15, 12, pen));   // right column x2-1
    CHECK(allOf(canvas, 15, 0, w, h, outside)); // column x2 and right of it
    CHECK(allOf(canvas, 0, 12, w, h, outside)); // row y2 and below it
    CHECK(allOf(canvas, 0, 0, 5, h, outside));
    CHECK(allOf(canvas, 0, 0, w, 4, outside));
}

// A module is the narrowest rectangle the engine paints: two columns, solid, on a canvas of one
// colour, `outside`, that keeps it around them.
template <class Canvas>
void checkTwoColumnRectangle(Canvas& canvas, std::uint32_t outside) {
    const int w = canvas.width(), h = canvas.height();
    canvas.setBrushColor(barcode::Color::Black);
    canvas.setPenColor(barcode::Color::Black);
    canvas.Rectangle(4, 2, 6, 8);
    CHECK(allOf(canvas, 4, 2, 6, 8, Colours<Canvas>::black));
    CHECK(allOf(canvas, 6, 0, w, h, outside));
    CHECK(allOf(canvas, 0, 8, w, h, outside));
    CHECK(allOf(canvas, 0, 0, 4, h, outside));
}

// The row's text printed on a canvas of one colour, `background`, differs from the glyph table in
// no pixel: the cell and the ink, and nothing outside the cell.
template <class Canvas>
void checkText(Canvas& canvas, const tables::Text& text, std::uint32_t background) {
    canvas.setFontSize(barcode::digitFontSize);
    canvas.setBrushColor(text.blackBrush ? barcode::Color::Black : barcode::Color::White);
    canvas.setPenColor(barcode::Color::Black);
    canvas.TextOut(text.x, text.y, text.text);

    const glyphart::Picture expected = glyphart::printed(canvas.width(), canvas.height(), text.x,
                                                         text.y, text.text, text.blackBrush);
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const char pixel = expected.at(x, y);
            differing += canvas.pixel(x, y) != (pixel == 'B'   ? Colours<Canvas>::black
                                                : pixel == 'W' ? Colours<Canvas>::white
                                                               : background);
        }
    CHECK_EQ(differing, 0);
}

// A rectangle reaching past the picture paints what lies inside it; an empty one, of no width or
// turned round (which GDI alone would turn back), paints nothing.
template <class Canvas>
void rectangleIsClippedToThePicture() {
    constexpr std::uint32_t white = Colours<Canvas>::white;
    Canvas canvas(20, 10);
    canvas.setBrushColor(barcode::Color::White);
    canvas.setPenColor(barcode::Color::White);
    canvas.Rectangle(-5, -5, 30, 30);
    CHECK(allOf(canvas, 0, 0, 20, 10, white));
    canvas.setBrushColor(barcode::Color::Black);
    canvas.Rectangle(8, 4, 8, 9); // empty: x2 == x1
    canvas.Rectangle(8, 4, 3, 9); // empty: x2 < x1
    canvas.Rectangle(3, 9, 8, 4); // empty: y2 < y1
    CHECK(allOf(canvas, 0, 0, 20, 10, white));
}

// The canvas tells its owner after every operation that may change pixels, and only then.
template <class Canvas>
void reportsEveryChange() {
    Canvas canvas(10, 10);
    int changes = 0;
    canvas.setChangeHandler([&] { ++changes; });
    canvas.setBrushColor(barcode::Color::White);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, "1");
    CHECK_EQ(changes, 2);
}

// Every module routine of the table, on black and on white: the cursor moved, the calls made, and
// exactly its columns painted.
template <class Inner>
void routinesPaintTheirColumns() {
    for (const tables::Routine& row : tables::moduleRoutines) {
        runner::state().currentCase = std::string("routinePaintsItsColumns: ") + row.name;
        Engine<Inner> engine;
        engine.fill(row.startBlack ? barcode::Color::Black : barcode::Color::White);
        const std::uint32_t before = colour<Inner>(row.startBlack);
        const std::uint32_t painted = colour<Inner>(row.paintsBlack);
        barcode::X = row.startX;
        barcode::Y = 20;
        row.routine();

        CHECK_EQ(barcode::X, row.xAfter);
        CHECK_EQ(barcode::Y, 20);
        CHECK_EQ(engine.canvas->calls(), strings(row.calls));
        int wrong = 0;
        for (int y = 0; y < barcode::pictureHeight; ++y) {
            for (int x = 0; x < barcode::pictureWidth; ++x) {
                const bool inColumns = std::count(row.columns.begin(), row.columns.end(), x) &&
                                       y >= 20 && y <= row.lastRow;
                wrong += engine.picture().pixel(x, y) != (inColumns ? painted : before);
            }
        }
        CHECK_EQ(wrong, 0);
    }
}

// What `engine` holds after drawing `symbol`: bars on every row of the data bars, guards alone
// below them, digits under the halves (EAN-13's leading digit left of the start guard, each group
// printed before the bars over it), nothing outside the symbol, only black and white.
template <class Inner>
void checkSymbol(const Engine<Inner>& engine, const tables::Symbol& symbol,
                 barcode::Symbology symbology) {
    constexpr std::uint32_t white = Colours<Inner>::white;
    const bool ean8 = symbology == barcode::Symbology::EAN8;
    const barcode::SymbolStops stops = ean8 ? barcode::ean8Stops : barcode::ean13Stops;
    const Inner& picture = engine.picture();

    CHECK(engine.messages.empty());
    CHECK_EQ(engine.canvas->texts(), strings(symbol.texts));
    if (!ean8 && CHECK_EQ(symbol.texts.size(), std::size_t{3})) {
        const std::vector<std::string>& calls = engine.canvas->calls();
        const auto at = [&](const std::string& call) {
            return std::find(calls.begin(), calls.end(), call) - calls.begin();
        };
        const std::string text = "text ";
        CHECK(at(text + std::string(symbol.texts[0])) < at("rect 30,20,32,110"));
        CHECK(at(text + std::string(symbol.texts[1])) < at("rect 36,20,38,95"));
        CHECK(at(text + std::string(symbol.texts[2])) < at("rect 130,20,132,95"));
    }
    for (int row = 20; row <= 94; ++row)
        CHECK_EQ(modules(picture, row, 30, ean8 ? 67 : 95), std::string(symbol.modules));
    // Below the data bars the guards alone, their light modules clear of the printed digits, but
    // for EAN-8's centre guard's first light module: the fourth digit, printed at x 84, may reach
    // its column 92 (a '?' module).
    for (int row = 95; row <= 109; ++row) {
        std::string read = guardModules(picture, row, stops);
        if (ean8 && read[4] == '?')
            read[4] = '0';
        CHECK_EQ(read, "101 01010 101");
    }
    const int right = stops.endGuard + barcode::normalGuardWidth;
    CHECK(!allOf(picture, stops.leftHalf, 95, stops.centreGuard, 110, white));
    CHECK(!allOf(picture, stops.rightHalf, 95, stops.endGuard, 110, white));
    CHECK(allOf(picture, 1, 1, 275, 20, white));
    CHECK(allOf(picture, right, 20, 275, 161, white));
    CHECK(allOf(picture, 1, 112, 275, 161, white));
    if (ean8) {
        CHECK(allOf(picture, 1, 20, 30, 161, white));
    } else {
        CHECK(!allOf(picture, 17, 95, 30, 110, white)); // the leading digit, left of the guard
        CHECK(allOf(picture, 1, 20, 17, 161, white));
        CHECK(allOf(picture, 17, 20, 30, 92, white));
    }
    CHECK(isBlackAndWhite(picture));
    // Left as a complete drawing leaves it: the cursor on the end guard, no digits pending.
    CHECK_EQ(barcode::X, stops.endGuard);
    CHECK_EQ(barcode::Y, barcode::symbolTop);
    CHECK(barcode::S.empty());
}

// `check(symbol, symbology)` on every row of both symbols' tables, each its own case.
template <class Check>
void forEverySymbol(Check check) {
    for (const tables::Symbol& symbol : tables::ean8Symbols) {
        runner::state().currentCase = std::string("EAN-8 ") + symbol.name;
        check(symbol, barcode::Symbology::EAN8);
    }
    for (const tables::Symbol& symbol : tables::ean13Symbols) {
        runner::state().currentCase = std::string("EAN-13 ") + symbol.name;
        check(symbol, barcode::Symbology::EAN13);
    }
}

// Every reference picture of the Linux front end, each leading digit of EAN-13 among them, drawn
// as the window draws, equal pixel for pixel.
template <class Inner>
void picturesEqualTheReferences(const std::string& picturesDir) {
    const auto all = references::all(picturesDir);
    CHECK(!all.empty());
    for (const references::Reference& reference : all) {
        runner::state().currentCase = "picturesEqualTheReferences: " + reference.path;
        const auto expected = pbm::read(reference.path);
        if (!CHECK(expected && expected->width == barcode::pictureWidth &&
                   expected->height == barcode::pictureHeight))
            continue;
        Engine<Inner> engine;
        barcode::clearPicture();
        barcode::draw(reference.input,
                      reference.ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
        CHECK(engine.messages.empty());
        int differing = 0;
        for (int y = 0; y < expected->height; ++y)
            for (int x = 0; x < expected->width; ++x)
                differing += engine.picture().pixel(x, y) != colour<Inner>(expected->isBlack(x, y));
        CHECK_EQ(differing, 0);
    }
}

} // namespace canvaschecks
