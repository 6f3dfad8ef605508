#pragma once

#include "barcode/layout.h"
#include "barcode/raster.h"
#include "support/pbm.h"

#include <string>

// Reading a picture back as a user sees it, pixel by pixel: the engine's raster here, a picture
// taken from the screen through a colourAt of its own (support/screen.h).
namespace picture {

// 'B' for black, 'W' for white, '?' for anything else.
inline char colourAt(const barcode::Raster& raster, int x, int y) {
    const std::uint8_t value = raster.pixels()[y * barcode::Raster::stride + x];
    return value == barcode::Raster::black ? 'B' : value == barcode::Raster::white ? 'W' : '?';
}

// True when every pixel in columns x1..x2-1 and rows y1..y2-1 is `colour` ('B' or 'W').
template <class Picture>
bool allOf(const Picture& picture, int x1, int y1, int x2, int y2, char colour) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (colourAt(picture, x, y) != colour)
                return false;
    return true;
}

template <class Picture>
bool isBlackAndWhite(const Picture& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (colourAt(picture, x, y) == '?')
                return false;
    return true;
}

// White inside a one-pixel black frame.
template <class Picture>
bool isCleared(const Picture& picture) {
    const int w = picture.width(), h = picture.height();
    return w > 2 && h > 2 && allOf(picture, 0, 0, w, 1, 'B') &&
           allOf(picture, 0, h - 1, w, h, 'B') && allOf(picture, 0, 0, 1, h, 'B') &&
           allOf(picture, w - 1, 0, w, h, 'B') && allOf(picture, 1, 1, w - 1, h - 1, 'W');
}

// '1' where both pixel columns of a module are black, '0' where both are white, '?' otherwise.
template <class Picture>
std::string modules(const Picture& picture, int row, int left, int count) {
    std::string result;
    for (int m = 0; m < count; ++m) {
        const int x = left + m * barcode::moduleWidth;
        const char a = colourAt(picture, x, row), b = colourAt(picture, x + 1, row);
        result += a == 'B' && b == 'B' ? '1' : a == 'W' && b == 'W' ? '0' : '?';
    }
    return result;
}

// The three guards' modules on `row`, as "101 01010 101" when they stand clear.
template <class Picture>
std::string guardModules(const Picture& picture, int row, const barcode::SymbolStops& stops) {
    return modules(picture, row, stops.startGuard, 3) + ' ' +
           modules(picture, row, stops.centreGuard, 5) + ' ' +
           modules(picture, row, stops.endGuard, 3);
}

// Pixels that differ from `reference`, or -1 when the sizes differ.
template <class Picture>
int differingPixels(const Picture& picture, const pbm::Bitmap& reference) {
    if (picture.width() != reference.width || picture.height() != reference.height)
        return -1;
    int differing = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
            differing += colourAt(picture, x, y) != (reference.isBlack(x, y) ? 'B' : 'W');
    return differing;
}

// Pixels in which two pictures differ, or -1 when their sizes do.
template <class A, class B>
int differingPixelsBetween(const A& a, const B& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += colourAt(a, x, y) != colourAt(b, x, y);
    return differing;
}

} // namespace picture
