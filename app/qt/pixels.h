#pragma once

#include "barcode/canvas.h"

#include <QImage>

// Writing pixels straight into the picture's raster, one byte a pixel (QImage::Format_Grayscale8):
// the picture is black and white only, and a quarter of the bytes of 32-bit pixels makes clearing
// and painting it several times faster.
namespace pixels {

inline constexpr QImage::Format format = QImage::Format_Grayscale8;

inline uchar value(barcode::Color color) {
    return color == barcode::Color::Black ? 0 : 255;
}

// Fills columns x1..x2-1 and rows y1..y2-1 of `image`, clipped to it, with `value`.
void fill(QImage& image, int x1, int y1, int x2, int y2, uchar value);

} // namespace pixels
