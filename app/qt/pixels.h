#pragma once

#include "barcode/canvas.h"

#include <QImage>

#include <algorithm>
#include <cstring>

// Writing pixels straight into the picture's raster, one byte a pixel (QImage::Format_Grayscale8):
// the picture is black and white only, and a quarter of the bytes of 32-bit pixels makes clearing
// and painting it several times faster.
namespace pixels {

inline constexpr QImage::Format format = QImage::Format_Grayscale8;

inline uchar value(barcode::Color color) {
    return color == barcode::Color::Black ? 0 : 255;
}

// The raster's bytes, taken once for a whole operation: QImage::bits() checks for a shared copy
// every time, which cost more than the stores of a text's two hundred one-row runs.
struct Raster {
    explicit Raster(QImage& image)
        : bits(image.bits()), stride(image.bytesPerLine()), width(image.width()),
          height(image.height()) {}

    uchar* bits;
    qsizetype stride;
    int width;
    int height;
};

// Fills columns x1..x2-1 and rows y1..y2-1 of `raster`, clipped to it, with `value`.
inline void fill(const Raster& raster, int x1, int y1, int x2, int y2, uchar value) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, raster.width);
    y2 = std::min(y2, raster.height);
    if (x2 <= x1 || y2 <= y1)
        return;
    uchar* first = raster.bits + y1 * raster.stride + x1;
    const std::size_t columns = std::size_t(x2 - x1);
    // Bars, two pixels wide, and the frame's one-pixel columns make up most fills: a call of
    // memset a row would cost them more than the stores themselves.
    if (columns == std::size_t(raster.stride)) {
        std::memset(first, value, columns * std::size_t(y2 - y1));
    } else if (columns == 2) {
        for (int row = y1; row < y2; ++row, first += raster.stride)
            first[0] = first[1] = value;
    } else if (columns == 1) {
        for (int row = y1; row < y2; ++row, first += raster.stride)
            first[0] = value;
    } else {
        for (int row = y1; row < y2; ++row, first += raster.stride)
            std::memset(first, value, columns);
    }
}

} // namespace pixels
