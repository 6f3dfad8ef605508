#pragma once

#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/ean8.h"

#include <algorithm>
#include <string_view>

// What Draw must make of an input, worked out without the engine's own routines: the oracle that
// the tests and the fuzzer share. Toolkit-free, so the fuzzer can use it as it is.
namespace oracle {

inline std::size_t dataLength(barcode::Symbology symbology) {
    return symbology == barcode::Symbology::EAN8 ? 7 : 12;
}

// The check digit worked out from the right, the way both EAN lengths share it: the data digit
// next to the check digit weighs 3, its neighbour 1, and so on.
inline char checkDigit(std::string_view data) {
    int sum = 0;
    int weight = 3;
    for (auto digit = data.rbegin(); digit != data.rend(); ++digit, weight = 4 - weight)
        sum += weight * (*digit - '0');
    return char('0' + (10 - sum % 10) % 10);
}

// The one message Draw must show for `input` (UTF-8 bytes as the engine receives them), or an
// empty view when it must draw the symbol instead.
inline std::string_view expectedMessage(std::string_view input, barcode::Symbology symbology) {
    const bool digitsOnly =
        std::all_of(input.begin(), input.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (input.empty() || input.size() > 255 || !digitsOnly)
        return barcode::messageNotDigits;
    if (input.size() != dataLength(symbology))
        return barcode::describe(symbology).lengthMessage;
    return {};
}

} // namespace oracle
