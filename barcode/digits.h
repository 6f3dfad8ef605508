#pragma once

#include <string_view>

// Small helpers shared by both symbologies.
namespace barcode {

// Value of an ASCII digit '0' to '9'.
constexpr int digitValue(char digit) {
    return digit - '0';
}

// The check digit of `data`, ASCII digits that weigh `firstWeight` and then 1 and 3 by turns from
// the left: the digit that rounds their weighted sum up to the next multiple of ten.
constexpr char checkDigitFor(std::string_view data, int firstWeight) {
    int total = 0;
    int weight = firstWeight;
    for (char digit : data) {
        total += digitValue(digit) * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - total % 10) % 10);
}

} // namespace barcode
