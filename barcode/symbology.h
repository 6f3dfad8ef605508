#pragma once

#include "barcode/ean13.h"
#include "barcode/ean8.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The symbologies Draw knows, each described once: what it is called, how many digits the user
// types, which of the form's radio buttons chooses it, what Draw says to any other length, and
// how its check digit and its symbol are made. Draw, what screen readers hear of the picture and
// every front end's radio buttons read this table.
namespace barcode {

enum class Symbology { EAN8, EAN13 };

// Draw's answer to an input that is not a digit string at all, whatever the symbology.
inline constexpr std::string_view messageNotDigits = "Вводите цифры!";

struct SymbologyDescription {
    Symbology symbology;
    std::string_view name;          // as the picture's description begins: "EAN-13 5901234123457"
    std::size_t dataDigits;         // typed by the user; the check digit makes one more
    std::string_view radioButton;   // the form's name of the radio button that chooses it
    std::string_view lengthMessage; // Draw's answer to digits of any other length
    // Appends the check digit to the data digits.
    void (*appendCheckDigit)(std::string& digits);
    // Paints the whole symbol of the code in S, check digit included.
    void (*paint)();
};

// clang-format off
inline constexpr std::array<SymbologyDescription, 2> symbologies = {{
    // symbology, name, data digits, radio button, length message, check digit, painter
    {Symbology::EAN8, "EAN-8", ean8DataDigits, "RadioButton1", "Введите 7 цифр!!!",
        KONSUM8, paintEan8},
    {Symbology::EAN13, "EAN-13", ean13DataDigits, "RadioButton2", "Введите 12 цифр!!!",
        KONSUM13, paintEan13},
}};
// clang-format on

// In the order of the enumeration, so that a symbology finds its row by its value.
static_assert([] {
    for (std::size_t i = 0; i < symbologies.size(); ++i)
        if (symbologies[i].symbology != Symbology(i))
            return false;
    return true;
}());

constexpr const SymbologyDescription& describe(Symbology symbology) {
    return symbologies[std::size_t(symbology)];
}

} // namespace barcode
