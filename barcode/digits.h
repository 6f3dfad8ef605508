#pragma once

// Small helpers shared by both symbologies.
namespace barcode {

// Value of an ASCII digit '0' to '9'.
constexpr int digitValue(char digit) {
    return digit - '0';
}

// The check digit that rounds a weighted digit sum up to the next multiple of ten.
constexpr char checkDigitFor(int weightedSum) {
    return static_cast<char>('0' + (10 - weightedSum % 10) % 10);
}

} // namespace barcode
