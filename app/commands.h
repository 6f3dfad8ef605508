#pragma once

#include "app/form.h"
#include "app/texts.h"
#include "barcode/canvas.h"
#include "barcode/draw.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "barcode/symbology.h"

#include <string>
#include <string_view>
#include <utility>

// The window's commands, written once for every front end. A front end's handlers read their
// toolkit's controls, call these and show what comes back; what stays theirs is the toolkit's
// work: the raster on screen, the message box, the announcement, the input.
namespace commands {

// What a command leaves for the front end to show, in this order: the picture, which has new
// pixels after every command (the raster attached to the engine), what screen readers hear of it
// and are told, the input, then the message over all of it.
struct Shown {
    form::Heard picture;
    // Said to screen readers where the focus is not; empty: nothing to say (a front end whose
    // announcement stays readable takes it back).
    std::string announcement;
    // Clear is a command, not an edit: the input is emptied and its undo history goes with it.
    bool inputEmptied = false;
    // For a modal box with a single OK button; empty: none.
    std::string message;
};

namespace detail {
// What the engine said during the running command.
inline std::string message;
} // namespace detail

// Hands the engine the picture it paints on, with a message hook that keeps what it says for the
// command's Shown; nullptr detaches it.
inline void attach(barcode::Canvas* picture) {
    if (picture)
        barcode::attach(picture, [](std::string_view text) { detail::message = text; });
    else
        barcode::attach(nullptr, {});
}

// The symbology whose radio button `isChecked(name)` finds selected, the first when none is.
template <typename IsChecked>
barcode::Symbology chosenSymbology(IsChecked isChecked) {
    for (const barcode::SymbologyDescription& each : barcode::symbologies)
        if (isChecked(each.radioButton))
            return each.symbology;
    return barcode::symbologies.front().symbology;
}

namespace detail {
// The picture white in its frame, nothing to hear of it, the input empty.
inline Shown cleared() {
    barcode::clearPicture();
    return {form::heardPicture(barcode::drawnSymbology, barcode::drawnCode), {}, true, {}};
}
} // namespace detail

// The window is created (FormCreate).
inline Shown create() {
    return detail::cleared();
}

// Draw (Button1Click) with the input's `text` (UTF-8) as `symbology`: the symbol, or the cleared
// picture and a message. The focus stays on Draw, so what was drawn is also said; a refused input
// says so in its message alone.
inline Shown draw(std::string_view text, barcode::Symbology symbology) {
    detail::message.clear();
    barcode::draw(text, symbology);
    Shown shown{form::heardPicture(barcode::drawnSymbology, barcode::drawnCode),
                {},
                false,
                std::exchange(detail::message, {})};
    shown.announcement = shown.picture.description;
    return shown;
}

// Clear (Button2Click): as at creation, and said, since the focus stays on the button.
inline Shown clear() {
    Shown shown = detail::cleared();
    shown.announcement = texts::accessible::cleared;
    return shown;
}

} // namespace commands
