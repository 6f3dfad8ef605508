#pragma once

#include "barcode/raster.h"
#include "support/picture.h"

#include <QImage>

// Pictures as Qt holds them: the engine's raster as an image of its own, for the barcode readers
// and OCR, and any image read back pixel by pixel as support/picture.h reads the raster.

// A copy of `raster`, one byte a pixel.
inline QImage imageOf(const barcode::Raster& raster) {
    return QImage(raster.pixels(), raster.width(), raster.height(), barcode::Raster::stride,
                  QImage::Format_Grayscale8)
        .copy();
}

// 'B' for black, 'W' for white, '?' for anything else. Found by the checks of support/picture.h
// through the image's namespace.
inline char colourAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return pixel == qRgb(0, 0, 0) ? 'B' : pixel == qRgb(255, 255, 255) ? 'W' : '?';
}
