// libFuzzer target on the Draw command's input path: the engine's draw() on its raster.
// The first byte chooses the symbology (even EAN-8, odd EAN-13, so seed files may start with a
// readable "8" or "3"); the other bytes are the input text. Besides crashes and undefined
// behaviour, it stops at any input that ends in neither of the two allowed outcomes: exactly
// the expected message with the picture cleared, or the complete symbol.
#include "barcode/codesets.h"
#include "barcode/draw.h"
#include "support/engine.h"
#include "support/oracle.h"
#include "support/picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A row through the data bars, above the printed digits.
constexpr int barRow = barcode::symbolTop + barcode::dataBarHeight / 2;

Engine* engine = nullptr;

[[noreturn]] void fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "fuzz_draw: %s (input of %zu bytes)\n", what, input.size());
    std::abort();
}

// The modules of the whole symbol, guards included, built straight from the code-set tables.
std::string expectedModules(std::string code) {
    using namespace barcode;
    std::string modules = "101";
    if (code.size() == 8) {
        for (int i = 0; i < 4; ++i)
            modules += MASA[code[i] - '0'];
        modules += "01010";
        for (int i = 4; i < 8; ++i)
            modules += MASC[code[i] - '0'];
    } else {
        const std::string_view parity = MASONE[code[0] - '0'];
        for (int i = 1; i < 7; ++i)
            modules += (parity[i - 1] == 'L' ? MASL : MASG)[code[i] - '0'];
        modules += "01010";
        for (int i = 7; i < 13; ++i)
            modules += MASR[code[i] - '0'];
    }
    return modules + "101";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine = new Engine;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto symbology = data[0] % 2 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string>& messages = engine->messages;
    messages.clear();
    barcode::draw(input, symbology);

    const std::string_view expectedMessage = oracle::expectedMessage(input, symbology);

    if (!expectedMessage.empty()) {
        if (messages.size() != 1 || messages.front() != expectedMessage)
            fail("not exactly the expected message", input);
        if (!picture::isCleared(engine->picture))
            fail("message shown but the picture is not cleared", input);
        return 0;
    }
    if (!messages.empty())
        fail("message shown for a good input", input);
    const std::string modules = expectedModules(std::string(input) + oracle::checkDigit(input));
    if (picture::modules(engine->picture, barRow, barcode::symbolLeft, int(modules.size())) !=
        modules)
        fail("the bars are not the whole symbol", input);
    return 0;
}
