#pragma once

#include "app/fonts/digitfont.h"
#include "app/win32/win32.h"

// The bundled face of the printed digits, on Windows.
namespace digitfont {

// The digit font with a character height of `pixels`, without antialiasing so that its glyphs
// are pure black on white. The face comes from the program's resources (IDR_DIGITFONT), made
// known to this process the first time a font is asked for. The caller deletes the font.
HFONT create(int pixels);

} // namespace digitfont
