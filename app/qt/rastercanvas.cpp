/*
 * Paints rectangles and text straight into an 8-bit image it owns, with the current brush and pen.
 * Each operation that gets as far as painting ends by notifying the owner's callback.
 */
#include "app/qt/rastercanvas.h"

#include "app/qt/pixels.h"
#include "barcode/text.h"

RasterCanvas::RasterCanvas(int width, int height)
    : image_(width, height, pixels::format), brush_(pixels::value(barcode::Color::White)),
      pen_(pixels::value(barcode::Color::Black)) {
    // A new QImage's pixels are uninitialised until filled.
    image_.fill(Qt::black);
}

void RasterCanvas::setBrushColor(barcode::Color color) {
    brush_ = pixels::value(color);
}

void RasterCanvas::setPenColor(barcode::Color color) {
    pen_ = pixels::value(color);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    const pixels::Raster raster(image_);
    pixels::fill(raster, x1, y1, x2, y2, brush_);
    // With equal colours the fill has already painted the border. The right and bottom edges are
    // exclusive, so a rectangle from 0 to 10 has its right border in column 9.
    if (pen_ != brush_) {
        pixels::fill(raster, x1, y1, x2, y1 + 1, pen_);
        pixels::fill(raster, x1, y2 - 1, x2, y2, pen_);
        pixels::fill(raster, x1, y1, x1 + 1, y2, pen_);
        pixels::fill(raster, x2 - 1, y1, x2, y2, pen_);
    }
    notifyChanged();
}

// The brush fills the background, but the ink is black whatever the pen.
void RasterCanvas::TextOut(int x, int y, std::string_view text) {
    const pixels::Raster raster(image_);
    const uchar black = pixels::value(barcode::Color::Black);
    barcode::printText(
        x, y, text,
        [&](int x1, int y1, int x2, int y2) { pixels::fill(raster, x1, y1, x2, y2, brush_); },
        [&](int x1, int row, int x2) { pixels::fill(raster, x1, row, x2, row + 1, black); });
    notifyChanged();
}

void RasterCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
