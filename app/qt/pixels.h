#pragma once

#include "barcode/canvas.h"

#include <QFont>
#include <QImage>
#include <QString>

// Writing pixels straight into a 32-bit raster: the few primitives that the raster canvas and its
// glyph cache share.
namespace pixels {

inline QRgb rgb(barcode::Color color) {
    return color == barcode::Color::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

// Fills columns x1..x2-1 and rows y1..y2-1 of `image`, clipped to it, with `color`. The bars'
// two-pixel columns and whole white rows, which make up most fills, take loops of their own.
void fill(QImage& image, int x1, int y1, int x2, int y2, QRgb color);

// Draws `text` in black without any smoothing, its baseline at `baseline`.
void drawBlackText(QImage& image, const QFont& font, int x, int baseline, const QString& text);

} // namespace pixels
