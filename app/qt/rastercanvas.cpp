#include "app/qt/rastercanvas.h"

#include "app/qt/pixels.h"
#include "barcode/text.h"

RasterCanvas::RasterCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), brush_(pixels::rgb(barcode::Color::White)),
      pen_(pixels::rgb(barcode::Color::Black)) {
    image_.fill(pixels::rgb(barcode::Color::Black));
}

void RasterCanvas::setBrushColor(barcode::Color color) {
    brush_ = pixels::rgb(color);
}

void RasterCanvas::setPenColor(barcode::Color color) {
    pen_ = pixels::rgb(color);
}

// The glyph table holds the one size the picture prints in.
void RasterCanvas::setFontSize(int /*points*/) {}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    pixels::fill(image_, x1, y1, x2, y2, brush_);
    if (pen_ != brush_) {
        pixels::fill(image_, x1, y1, x2, y1 + 1, pen_);
        pixels::fill(image_, x1, y2 - 1, x2, y2, pen_);
        pixels::fill(image_, x1, y1, x1 + 1, y2, pen_);
        pixels::fill(image_, x2 - 1, y1, x2, y2, pen_);
    }
    notifyChanged();
}

void RasterCanvas::TextOut(int x, int y, std::string_view text) {
    const QRgb black = pixels::rgb(barcode::Color::Black);
    barcode::printText(
        x, y, text,
        [&](int x1, int y1, int x2, int y2) { pixels::fill(image_, x1, y1, x2, y2, brush_); },
        [&](int x1, int row, int x2) { pixels::fill(image_, x1, row, x2, row + 1, black); });
    notifyChanged();
}

void RasterCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
