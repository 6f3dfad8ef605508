#include "app/win32/digitfont.h"

namespace digitfont {

HFONT create(int pixels) {
    // A negative height asks for the character height, without the internal leading.
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, face);
}

} // namespace digitfont
