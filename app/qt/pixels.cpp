#include "app/qt/pixels.h"

#include <algorithm>
#include <cstring>

namespace pixels {

void fill(QImage& image, int x1, int y1, int x2, int y2, uchar value) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image.width());
    y2 = std::min(y2, image.height());
    if (x2 <= x1 || y2 <= y1)
        return;
    // One detach check for the whole area, not one a row.
    uchar* first = image.bits() + y1 * image.bytesPerLine() + x1;
    const qsizetype stride = image.bytesPerLine();
    const std::size_t columns = std::size_t(x2 - x1);
    // Bars, two pixels wide, and the frame's one-pixel columns make up most fills: a call of
    // memset a row would cost them more than the stores themselves.
    if (columns == std::size_t(stride)) {
        std::memset(first, value, columns * std::size_t(y2 - y1));
    } else if (columns == 2) {
        for (int row = y1; row < y2; ++row, first += stride)
            first[0] = first[1] = value;
    } else if (columns == 1) {
        for (int row = y1; row < y2; ++row, first += stride)
            first[0] = value;
    } else {
        for (int row = y1; row < y2; ++row, first += stride)
            std::memset(first, value, columns);
    }
}

} // namespace pixels
