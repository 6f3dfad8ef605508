#include "app/qt/pixels.h"

#include <algorithm>
#include <cstring>

namespace pixels {

namespace {

// Most fills are the bars' two-pixel columns, which gain from a loop of their own.
constexpr int moduleColumns = 2;
// White is all bits set, so it can be filled byte by byte.
constexpr QRgb white = 0xffffffffu;
static_assert(qRgb(255, 255, 255) == white);

template <int columns>
void fillNarrow(uchar* first, qsizetype stride, int rows, QRgb color) {
    for (int row = 0; row < rows; ++row, first += stride) {
        auto* line = reinterpret_cast<QRgb*>(first);
        for (int column = 0; column < columns; ++column)
            line[column] = color;
    }
}

} // namespace

void fill(QImage& image, int x1, int y1, int x2, int y2, QRgb color) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width());
    y2 = std::min(y2, image.height());
    if (x2 <= x1 || y2 <= y1)
        return;
    // One detach check for the whole area, not one a row.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int columns = x2 - x1;
    uchar* first = bits + y1 * stride + x1 * qsizetype(sizeof(QRgb));
    if (columns == moduleColumns) {
        fillNarrow<moduleColumns>(first, stride, y2 - y1, color);
    } else if (color == white && columns * qsizetype(sizeof(QRgb)) == stride) {
        std::memset(first, 0xff, std::size_t(stride) * std::size_t(y2 - y1));
    } else {
        for (int row = y1; row < y2; ++row, first += stride) {
            auto* line = reinterpret_cast<QRgb*>(first);
            std::fill(line, line + columns, color);
        }
    }
}

} // namespace pixels
