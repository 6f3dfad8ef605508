#pragma once

#include "app/form.h"

#include <algorithm>
#include <cmath>

// How the form's layout (app/form.h) and the picture grow on a given screen with a given font.
// Every front end measures the two for itself, the screen's scale and the interface font it is
// given, and lays out the same design through these functions.
namespace form {

// The design font: the form was laid out for the interface font at 9 points on a screen of 96
// dots per inch, an em of 12 layout pixels (the Windows message font at 100 %, and Qt's own
// default). Its places and sizes hold for that font; a larger one grows them.
inline constexpr double designFontPixels = 12;

// The layout's growth for an interface font of `fontPixels` to the em, measured in layout pixels
// (the screen's pixels at 96 dots per inch): in proportion to the design font, and never below
// it, so that a smaller font keeps the design's places. Any `fontPixels` >= 0.
constexpr double fontScale(double fontPixels) {
    return std::max(1.0, fontPixels / designFontPixels);
}

// A place or length of the layout at `scale` (screen scale times font scale), to the nearest
// whole pixel, halves away from zero as Windows' MulDiv rounds them.
constexpr int scaled(int layoutPixels, double scale) {
    const double exact = layoutPixels * scale;
    return int(exact < 0 ? exact - 0.5 : exact + 0.5);
}

// A box at `scale`: its edges are scaled, not its size, so that boxes that meet in the design
// still meet, and never overlap, once rounded.
constexpr Box scaled(const Box& box, double scale) {
    const int left = scaled(box.left, scale);
    const int top = scaled(box.top, scale);
    return {left, top, scaled(box.left + box.width, scale) - left,
            scaled(box.top + box.height, scale) - top};
}

// Width and height, in layout pixels.
struct Size {
    int width;
    int height;
};

// The room `control`'s caption has in the design: its box, and for a control that grows with
// its caption (Fit::text), what the window leaves it to the right and below.
constexpr Size designRoom(const Control& control) {
    const Box box = inWindow(control);
    if (control.fit == Fit::text)
        return {window.width - box.left, window.height - box.top};
    return {box.width, box.height};
}

// How much a caption that needs `need` pixels of a `room` (both in the same pixels) makes the
// layout grow: nothing while it fits, so that at the design font nothing moves; otherwise a pixel
// more than it needs, as scaled edges round to the nearest pixel. Any `room` > 0.
constexpr double captionGrowth(double need, double room) {
    return need <= room ? 0 : (need + 1) / room;
}

// Device pixels a side for one picture pixel at a total `scale` (device pixels per layout pixel,
// the font's growth included): its whole part, at least 1, so that every picture pixel is an
// exact square of device pixels and the bars stay crisp, never blurred: 2 at 200 %, 1 at 150 %.
// A scale that arithmetic leaves a hair below a whole number (1.9999999 for 2) counts as it.
inline int pictureZoom(double scale) {
    return std::max(1, int(std::floor(scale + 1e-6)));
}

} // namespace form
