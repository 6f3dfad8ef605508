/*
 * Rectangles and text both end in fill, which alone clips, so callers may pass coordinates beyond
 * the picture.
 */
#include "app/web/webcanvas.h"

#include "barcode/text.h"

#include <algorithm>

void WebCanvas::fill(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, barcode::pictureWidth);
    y2 = std::min(y2, barcode::pictureHeight);
    for (int y = y1; y < y2; ++y) {
        auto row = pixels_.begin() + y * barcode::pictureWidth;
        // Clipping can leave x2 below x1: columns -5 to -2 become 0 to -2, which max turns into an
        // empty range.
        std::fill(row + x1, row + std::max(x1, x2), colour);
    }
}

void WebCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    fill(x1, y1, x2, y2, brush_);
    if (pen_ == brush_)
        return;
    fill(x1, y1, x2, y1 + 1, pen_);
    // Bottom and right are exclusive, so the border stays inside.
    fill(x1, y2 - 1, x2, y2, pen_);
    fill(x1, y1, x1 + 1, y2, pen_);
    fill(x2 - 1, y1, x2, y2, pen_);
}

void WebCanvas::TextOut(int x, int y, std::string_view text) {
    // Runs are black whatever the pen.
    barcode::printText(
        x, y, text, [this](int x1, int y1, int x2, int y2) { fill(x1, y1, x2, y2, brush_); },
        [this](int x1, int row, int x2) { fill(x1, row, x2, row + 1, black); });
}
