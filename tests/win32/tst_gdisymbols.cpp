// The engine painting on the GDI canvas: the module painter, both symbols against their fixed
// geometry, and every case of tests/cases.txt as the window feeds it (UTF-16 turned into UTF-8).
// The rows are the Qt tests' own (support/tables.h, support/cases.h), so both canvases are held
// to the same pictures and the same messages.
#include "app/win32/utf.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/modules.h"
#include "support/cases.h"
#include "support/runner.h"
#include "win32/gdipicture.h"

#include <string>

using namespace canvaschecks;

namespace {

using Engine = canvaschecks::Engine<GdiCanvas>;

void patternPaintsModuleByModule() {
    Engine engine;
    engine.fill(barcode::Color::White);
    barcode::X = 36;
    barcode::Y = 20;
    barcode::paintPattern("0001101");
    CHECK_EQ(barcode::X, 50);
    for (int row : {20, 57, 94})
        CHECK_EQ(modules(engine.picture(), row, 36, 7), "0001101");
    CHECK_EQ(modules(engine.picture(), 95, 36, 7), "0000000");
    CHECK_EQ(modules(engine.picture(), 19, 36, 7), "0000000");
}

void symbolsMatchGeometry() {
    forEverySymbol([](const tables::Symbol& symbol, barcode::Symbology symbology) {
        Engine engine;
        barcode::draw(symbol.input, symbology);
        checkSymbol(engine, symbol, symbology);
    });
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
        CHECK(!isCleared(engine.picture()));
        return;
    }
    CHECK_EQ(engine.messages, std::vector<std::string>{expected});
    CHECK(isCleared(engine.picture()));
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
                           {"routinePaintsItsColumns", routinesPaintTheirColumns<GdiCanvas>},
                           {"patternPaintsModuleByModule", patternPaintsModuleByModule},
                           {"symbolsMatchGeometry", symbolsMatchGeometry},
                           {"picturesEqualTheReferences",
                            [] { picturesEqualTheReferences<GdiCanvas>(PROJECT1_PICTURES_DIR); }},
                           {"inputIsCheckedAsTyped", inputIsCheckedAsTyped},
                       });
}
