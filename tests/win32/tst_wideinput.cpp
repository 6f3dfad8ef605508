// Draw on every case of tests/cases.txt as the Windows window reads its input, UTF-16 turned
// into UTF-8: the code drawn, or the one message and a cleared picture.
#include "app/win32/utf.h"
#include "barcode/draw.h"
#include "support/cases.h"
#include "support/engine.h"
#include "support/picture.h"
#include "support/runner.h"

#include <string>

namespace {

// The picture of `digits` on a raster of its own, by an engine that has drawn nothing else.
barcode::Raster drawnAlone(const std::string& digits, barcode::Symbology symbology) {
    Engine engine;
    barcode::draw(digits, symbology);
    return engine.picture;
}

void checkTyped(const std::wstring& input, barcode::Symbology symbology,
                const std::string& expected, bool drawn) {
    Engine engine;
    barcode::draw(utf::narrow(input), symbology);
    if (drawn) {
        CHECK(engine.messages.empty());
        const std::string digits = expected.substr(0, expected.size() - 1);
        CHECK_EQ(picture::differingPixelsBetween(engine.picture, drawnAlone(digits, symbology)), 0);
        CHECK(!picture::isCleared(engine.picture));
        return;
    }
    CHECK_EQ(engine.messages, std::vector<std::string>{expected});
    CHECK(picture::isCleared(engine.picture));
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
    return runner::run("tst_wideinput", {{"inputIsCheckedAsTyped", inputIsCheckedAsTyped}});
}
