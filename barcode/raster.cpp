#include "barcode/raster.h"

#include "barcode/text.h"

#include <algorithm>
#include <cstring>

namespace barcode {

namespace {

// Sets `count` bytes from `at`, 1 to 16 of them, by two stores that may overlap. The glyphs' runs
// of ink and the cells of single digits are this narrow; for them GCC expands memset into
// `rep stos`, whose start-up cost, paid on every row, made EAN-8's Draw (its digits printed one
// by one) as slow as EAN-13's (bench/draw.sh times Draw).
void setShort(std::uint8_t* at, std::size_t count, std::uint8_t value) {
    const auto store = [&](auto word) {
        word *= value;
        std::memcpy(at, &word, sizeof word);
        std::memcpy(at + count - sizeof word, &word, sizeof word);
    };
    if (count >= 8)
        store(std::uint64_t(0x0101010101010101));
    else if (count >= 4)
        store(std::uint32_t(0x01010101));
    else if (count >= 2)
        store(std::uint16_t(0x0101));
    else
        *at = value;
}

} // namespace

void Raster::fill(int x1, int y1, int x2, int y2, std::uint8_t value) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, pictureWidth);
    y2 = std::min(y2, pictureHeight);
    if (x2 <= x1 || y2 <= y1)
        return;
    std::uint8_t* first = pixels_.data() + y1 * stride + x1;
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
    } else if (columns <= 16) {
        for (int row = y1; row < y2; ++row, first += stride)
            setShort(first, columns, value);
    } else {
        for (int row = y1; row < y2; ++row, first += stride)
            std::memset(first, value, columns);
    }
}

void Raster::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    fill(x1, y1, x2, y2, brush_);
    if (pen_ == brush_)
        return;
    fill(x1, y1, x2, y1 + 1, pen_);
    fill(x1, y2 - 1, x2, y2, pen_);
    fill(x1, y1, x1 + 1, y2, pen_);
    fill(x2 - 1, y1, x2, y2, pen_);
}

void Raster::TextOut(int x, int y, std::string_view text) {
    printText(
        x, y, text, [this](int x1, int y1, int x2, int y2) { fill(x1, y1, x2, y2, brush_); },
        [this](int x1, int row, int x2) { fill(x1, row, x2, row + 1, black); });
}

} // namespace barcode
