// The engine painting on the GDI canvas: the module painter, both symbols against their fixed
// geometry, and every case of tests/cases.txt as the window feeds it (UTF-16 turned into UTF-8).
// The rows are the Qt tests' own (support/tables.h, support/cases.h), so both canvases are held
// to the same pictures and the same messages.
#include "app/win32/utf.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/modules.h"
#include "support/cases.h"
#include "support/enginestate.h"
#include "support/pbm.h"
#include "support/references.h"
#include "win32/gdipicture.h"
#include "win32/runner.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace gdipicture;

namespace {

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

    const GdiCanvas& gdi() const { return canvas->gdi(); }

    std::unique_ptr<RecordingCanvas> canvas = std::make_unique<RecordingCanvas>();
    std::vector<std::string> messages;
};

void fill(Engine& engine, barcode::Color color) {
    engine.canvas->setBrushColor(color);
    engine.canvas->setPenColor(color);
    engine.canvas->Rectangle(0, 0, barcode::pictureWidth, barcode::pictureHeight);
    engine.canvas->forget();
}

void routinePaintsItsColumns() {
    for (const tables::Routine& row : tables::moduleRoutines) {
        runner::state().currentCase = std::string("routinePaintsItsColumns: ") + row.name;
        Engine engine;
        fill(engine, row.startBlack ? barcode::Color::Black : barcode::Color::White);
        const std::uint32_t before = row.startBlack ? black : white;
        const std::uint32_t colour = row.paintsBlack ? black : white;
        barcode::X = row.startX;
        barcode::Y = 20;
        row.routine();

        CHECK_EQ(barcode::X, row.xAfter);
        CHECK_EQ(barcode::Y, 20);
        CHECK_EQ(engine.canvas->calls(), strings(row.calls));
        int wrong = 0;
        for (int y = 0; y < barcode::pictureHeight; ++y) {
            for (int x = 0; x < barcode::pictureWidth; ++x) {
                const bool painted = std::count(row.columns.begin(), row.columns.end(), x) &&
                                     y >= 20 && y <= row.lastRow;
                wrong += engine.gdi().pixel(x, y) != (painted ? colour : before);
            }
        }
        CHECK_EQ(wrong, 0);
    }
}

void patternPaintsModuleByModule() {
    Engine engine;
    fill(engine, barcode::Color::White);
    barcode::X = 36;
    barcode::Y = 20;
    barcode::paintPattern("0001101");
    CHECK_EQ(barcode::X, 50);
    for (int row : {20, 57, 94})
        CHECK_EQ(modules(engine.gdi(), row, 36, 7), "0001101");
    CHECK_EQ(modules(engine.gdi(), 95, 36, 7), "0000000");
    CHECK_EQ(modules(engine.gdi(), 19, 36, 7), "0000000");
}

// Bars on every row of the data bars, guards alone below them, digits under the halves,
// nothing outside the symbol, only black and white.
void checkSymbol(const tables::Symbol& symbol, barcode::Symbology symbology) {
    const bool ean8 = symbology == barcode::Symbology::EAN8;
    const barcode::SymbolStops stops = ean8 ? barcode::ean8Stops : barcode::ean13Stops;
    const int moduleCount = ean8 ? 67 : 95;
    Engine engine;
    barcode::draw(symbol.input, symbology);
    const GdiCanvas& gdi = engine.gdi();

    CHECK(engine.messages.empty());
    CHECK_EQ(engine.canvas->texts(), strings(symbol.texts));
    for (int row = 20; row <= 94; ++row)
        CHECK_EQ(modules(gdi, row, 30, moduleCount), std::string(symbol.modules));
    // Below the data bars the guards alone, their light modules clear of the printed digits, but
    // for EAN-8's centre guard's first light module: the fourth digit, printed at x 84, may reach
    // its column 92 (a '?' module).
    for (int row = 95; row <= 109; ++row) {
        std::string read = guardModules(gdi, row, stops);
        if (ean8 && read[4] == '?')
            read[4] = '0';
        CHECK_EQ(read, "101 01010 101");
    }
    const int right = stops.endGuard + barcode::normalGuardWidth;
    CHECK(!allOf(gdi, stops.leftHalf, 95, stops.centreGuard, 110, white));
    CHECK(!allOf(gdi, stops.rightHalf, 95, stops.endGuard, 110, white));
    CHECK(allOf(gdi, 1, 1, 275, 20, white));
    CHECK(allOf(gdi, right, 20, 275, 161, white));
    CHECK(allOf(gdi, 1, 112, 275, 161, white));
    if (ean8)
        CHECK(allOf(gdi, 1, 20, 30, 161, white));
    else
        CHECK(!allOf(gdi, 17, 95, 30, 110, white)); // the leading digit, left of the guard
    CHECK(isBlackAndWhite(gdi));
    CHECK_EQ(barcode::X, stops.endGuard);
    CHECK(barcode::S.empty());
}

void symbolsMatchGeometry() {
    for (const tables::Symbol& symbol : tables::ean8Symbols) {
        runner::state().currentCase = std::string("EAN-8 ") + symbol.name;
        checkSymbol(symbol, barcode::Symbology::EAN8);
    }
    for (const tables::Symbol& symbol : tables::ean13Symbols) {
        runner::state().currentCase = std::string("EAN-13 ") + symbol.name;
        checkSymbol(symbol, barcode::Symbology::EAN13);
    }
}

// Whole pictures, pixel for pixel, against the Linux front end's reference pictures.
void picturesAreTheReferences() {
    const auto references = references::all(PROJECT1_PICTURES_DIR);
    CHECK(!references.empty());
    for (const references::Reference& reference : references) {
        runner::state().currentCase = "picturesAreTheReferences: " + reference.path;
        const auto expected = pbm::read(reference.path);
        CHECK(expected.has_value());
        if (!expected)
            continue;
        Engine engine;
        barcode::clearPicture();
        barcode::draw(reference.input,
                      reference.ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
        CHECK(engine.messages.empty());
        int differing = 0;
        for (int y = 0; y < expected->height; ++y)
            for (int x = 0; x < expected->width; ++x)
                differing += engine.gdi().pixel(x, y) != (expected->isBlack(x, y) ? black : white);
        CHECK_EQ(differing, 0);
    }
}

// What Draw makes of `input` as the window reads it, UTF-16: the code drawn, or the one message
// and a cleared picture.
void checkTyped(const std::wstring& input, barcode::Symbology symbology,
                const std::string& expected, bool drawn) {
    Engine engine;
    barcode::draw(utf::narrow(input), symbology);
    if (drawn) {
        CHECK(engine.messages.empty());
        CHECK_EQ(barcode::drawnCode, expected);
        CHECK(!isCleared(engine.gdi()));
        return;
    }
    CHECK_EQ(engine.messages, std::vector<std::string>{expected});
    CHECK(isCleared(engine.gdi()));
    CHECK(engine.canvas->texts().empty());
}

// Every case of the table, typed as UTF-16; then unpaired surrogates, which only UTF-16 can hold
// and so no UTF-8 table, refused as not digits.
void inputIsCheckedAsTyped() {
    const std::vector<cases::Case> all = cases::read();
    for (const cases::Case& row : all) {
        runner::state().currentCase = "inputIsCheckedAsTyped: " + row.label();
        checkTyped(utf::widen(row.input), row.symbology, row.expected, row.drawn());
    }
    const std::string& notDigits = cases::named(all, "EAN-8 letter inside").expected;
    const std::wstring unpairedHigh(1, wchar_t(0xD83D));
    const std::wstring unpairedLow(1, wchar_t(0xDE00));
    runner::state().currentCase = "inputIsCheckedAsTyped: unpaired high surrogate";
    checkTyped(L"123" + unpairedHigh + L"567", barcode::Symbology::EAN8, notDigits, false);
    runner::state().currentCase = "inputIsCheckedAsTyped: unpaired low surrogate";
    checkTyped(unpairedLow + L"234567", barcode::Symbology::EAN8, notDigits, false);
}

} // namespace

int main() {
    return runner::run("tst_gdisymbols",
                       {
                           {"routinePaintsItsColumns", routinePaintsItsColumns},
                           {"patternPaintsModuleByModule", patternPaintsModuleByModule},
                           {"symbolsMatchGeometry", symbolsMatchGeometry},
                           {"picturesAreTheReferences", picturesAreTheReferences},
                           {"inputIsCheckedAsTyped", inputIsCheckedAsTyped},
                       });
}
