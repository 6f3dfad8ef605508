// The one seam between the page's script and C++: the window's commands (app/commands.h), what
// each left to show, the picture's pixels, and the input's paste rule. Strings cross as UTF-8
// (UTF-16 for the paste, whose limit counts UTF-16 units).
#include "app/commands.h"
#include "app/input.h"
#include "barcode/raster.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

barcode::Raster picture;
// The picture as ImageData takes it: R, G, B and A bytes a pixel, read here as one little-endian
// word, opaque.
std::array<std::uint32_t, std::size_t(barcode::pictureWidth) * barcode::pictureHeight> rgba;
// What the last command left for the page to show.
commands::Shown shown;

} // namespace

extern "C" {

// The window is created: the engine gets its picture.
EMSCRIPTEN_KEEPALIVE void FormCreate() {
    commands::attach(&picture);
    shown = commands::create();
}

// Draw with `text` (UTF-8), the symbology chosen by the radio button named `radioButton`, the
// one selected.
EMSCRIPTEN_KEEPALIVE void Button1Click(const char* text, const char* radioButton) {
    shown = commands::draw(text, commands::chosenSymbology([radioButton](std::string_view name) {
                               return name == radioButton;
                           }));
}

EMSCRIPTEN_KEEPALIVE void Button2Click() {
    shown = commands::clear();
}

// The picture's 276 x 162 RGBA pixels, row by row, as the engine left them.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* picturePixels() {
    const std::uint8_t* grey = picture.pixels();
    std::transform(grey, grey + rgba.size(), rgba.begin(),
                   [](std::uint8_t value) { return 0xFF000000u | value * 0x010101u; });
    return rgba.data();
}

// What screen readers hear of the picture besides its name, which the page holds.
EMSCRIPTEN_KEEPALIVE const char* pictureDescription() {
    return shown.picture.description.c_str();
}

// What the page's live region says after the last command, "" for nothing.
EMSCRIPTEN_KEEPALIVE const char* commandAnnouncement() {
    return shown.announcement.c_str();
}

// Whether the last command emptied the input.
EMSCRIPTEN_KEEPALIVE int inputEmptied() {
    return shown.inputEmptied;
}

// The message of the last command for the page's dialog, "" for none.
EMSCRIPTEN_KEEPALIVE const char* commandMessage() {
    return shown.message.c_str();
}

// How many leading units of a pasted or dropped `text` (UTF-16, `length` units) go into an input
// holding `inputLength` units with `selected` of them about to be replaced.
EMSCRIPTEN_KEEPALIVE int pastedLength(const char16_t* text, int length, int inputLength,
                                      int selected) {
    const std::u16string_view pasted(text, std::size_t(length));
    return int(
        input::pastedPart(pasted, input::room(std::size_t(inputLength), std::size_t(selected)))
            .size());
}

} // extern "C"
