#pragma once

#include <string>
#include <string_view>

// The Draw and Clear commands as the engine sees them: the window hands over the input text and
// the chosen symbology, the engine checks, paints or complains.
namespace barcode {

enum class Symbology { EAN8, EAN13 };

inline constexpr std::string_view MESSAGE_NOT_DIGITS = "Вводите цифры!";
// Longer input is refused as not being a digit string at all.
inline constexpr std::size_t MAX_INPUT_LENGTH = 255;
// Text size of the printed digits.
inline constexpr int DIGIT_FONT_SIZE = 13;

// Paints the whole picture white inside a one-pixel frame in the current pen colour; DRAWN is
// empty afterwards.
void CLEARPICTURE();

// True for 1 to 255 characters, each an ASCII digit '0' to '9'.
bool isDigitString(std::string_view text);

// Clears the picture, then draws `text` as the chosen symbology, or tells the user what is
// wrong with it and leaves the picture cleared. DRAWN holds the drawn code afterwards, or is empty.
void DRAW(std::string_view text, Symbology symbology);

} // namespace barcode
