#pragma once

#include "app/win32/win32.h"

// The font of the printed digits, named here and nowhere else.
namespace digitfont {

// The face of the printed digits, the one the Linux front end prints them in: narrow enough that
// a digit stays clear of the guard next to it.
inline constexpr wchar_t face[] = L"Liberation Sans Narrow";

// The digit font with a character height of `pixels`, without antialiasing so that its glyphs
// are pure black on white. The caller deletes it.
HFONT create(int pixels);

} // namespace digitfont
