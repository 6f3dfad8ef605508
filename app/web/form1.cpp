// The one seam between the page's script and C++: the window's commands as the engine sees
// them, the picture's pixels and name, and the input's paste rule. Strings cross as UTF-8
// (UTF-16 for the paste, whose limit counts UTF-16 units).
#include "app/form.h"
#include "app/input.h"
#include "app/texts.h"
#include "barcode/draw.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "barcode/raster.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

barcode::Raster picture;
// The picture as ImageData takes it: R, G, B and A bytes a pixel, read here as one little-endian
// word, opaque.
std::array<std::uint32_t, std::size_t(barcode::pictureWidth) * barcode::pictureHeight> rgba;
// The message of the last command, empty when it had none; the page shows it in its dialog.
// The engine has already left the picture cleared by then, as on the desktop.
std::string message;
// What screen readers hear of the picture: "EAN-13 5901234123457", empty when cleared.
std::string description;
// What screen readers are told after the last command, away from the focus: the drawn code
// after a Draw, that all is empty after Clear; nothing after a refused input, whose message
// says it.
std::string announcement;

void clearPicture() {
    barcode::clearPicture();
    description.clear();
}

} // namespace

extern "C" {

// The window is created: the engine gets its picture and message box, the picture is cleared.
EMSCRIPTEN_KEEPALIVE void FormCreate() {
    barcode::attach(&picture, [](std::string_view text) { message = text; });
    clearPicture();
    announcement.clear();
}

// Draw with `text` (UTF-8) as EAN-13 or EAN-8; returns the message to show, or "".
EMSCRIPTEN_KEEPALIVE const char* Button1Click(const char* text, int ean13) {
    message.clear();
    const auto symbology = ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8;
    barcode::draw(text, symbology);
    description = form::heardPicture(barcode::drawnCode).description;
    announcement = description;
    return message.c_str();
}

// Clear: the picture only; the page empties its input.
EMSCRIPTEN_KEEPALIVE void Button2Click() {
    clearPicture();
    announcement = texts::accessible::cleared;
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
    return description.c_str();
}

// What the page's live region says after the last command, "" for nothing.
EMSCRIPTEN_KEEPALIVE const char* commandAnnouncement() {
    return announcement.c_str();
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
