#pragma once

#include "barcode/canvas.h"

#include <QImage>

// Writing pixels straight into a 32-bit raster: the one primitive of the raster canvas.
namespace pixels {

inline QRgb rgb(barcode::Color color) {
    return color == barcode::Color::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

// Fills columns x1..x2-1 and rows y1..y2-1 of `image`, clipped to it, with `color`. The bars'
// two-pixel columns and whole white rows, which make up most fills, take loops of their own.
void fill(QImage& image, int x1, int y1, int x2, int y2, QRgb color);

} // namespace pixels
