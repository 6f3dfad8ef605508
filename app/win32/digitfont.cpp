#include "app/win32/digitfont.h"

#include "app/win32/resource.h"
#include "app/win32/utf.h"

#include <string>

namespace digitfont {

namespace {

// Adds the face in the resources to this process's fonts, for no other program to see. False if
// the executable carries no such resource.
bool addBundledFace() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(IDR_DIGITFONT), RT_RCDATA);
    HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    if (!data)
        return false;
    DWORD fonts = 0;
    return AddFontMemResourceEx(LockResource(data), SizeofResource(module, resource), nullptr,
                                &fonts) != nullptr &&
           fonts > 0;
}

} // namespace

HFONT create(int pixels) {
    // Added once, for the life of the process; Windows removes it when the process ends.
    static const bool added = addBundledFace();
    static_cast<void>(added);
    static const std::wstring family = utf::widen(digitFontFamily);
    // A negative height asks for the character height, without the internal leading.
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, family.c_str());
}

} // namespace digitfont
