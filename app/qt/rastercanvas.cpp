#include "app/qt/rastercanvas.h"

#include "app/qt/pixels.h"
#include "barcode/text.h"

#include <algorithm>

RasterCanvas::RasterCanvas(int width, int height)
    : image_(width, height, pixels::format), brush_(pixels::value(barcode::Color::White)),
      pen_(pixels::value(barcode::Color::Black)) {
    image_.fill(Qt::black);
}

void RasterCanvas::setBrushColor(barcode::Color color) {
    brush_ = pixels::value(color);
}

void RasterCanvas::setPenColor(barcode::Color color) {
    pen_ = pixels::value(color);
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

// A text is some two hundred runs of one row each: they are written straight into the raster,
// its bits fetched once, which measured several times faster than a fill call a run.
void RasterCanvas::TextOut(int x, int y, std::string_view text) {
    const auto fillCell = [&](int x1, int y1, int x2, int y2) {
        pixels::fill(image_, x1, y1, x2, y2, brush_);
    };
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const uchar black = pixels::value(barcode::Color::Black);
    const auto fillInk = [&](int x1, int row, int x2) {
        x1 = std::max(x1, 0);
        x2 = std::min(x2, image_.width());
        if (row < 0 || row >= image_.height() || x1 >= x2)
            return;
        uchar* const line = bits + row * stride;
        std::fill(line + x1, line + x2, black);
    };
    barcode::printText(x, y, text, fillCell, fillInk);
    notifyChanged();
}

void RasterCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
