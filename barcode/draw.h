#pragma once

#include "barcode/symbology.h"

#include <string_view>

// The Draw and Clear commands as the engine sees them: the window hands over the input text and
// the chosen symbology, the engine checks, paints or complains.
namespace barcode {

// Longer input is refused as not being a digit string at all.
inline constexpr std::size_t maxInputLength = 255;

// Paints the whole picture white inside a one-pixel frame in the current pen colour; drawnCode is
// empty afterwards.
void clearPicture();

// True for 1 to 255 characters, each an ASCII digit '0' to '9'.
bool isDigitString(std::string_view text);

// Clears the picture, then draws `text` as the chosen symbology, or tells the user what is
// wrong with it and leaves the picture cleared. drawnCode holds the drawn code afterwards, or is
// empty, and drawnSymbology its symbology.
void draw(std::string_view text, Symbology symbology);

} // namespace barcode
