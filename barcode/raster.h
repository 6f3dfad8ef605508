#pragma once

#include "barcode/canvas.h"
#include "barcode/layout.h"

#include <array>
#include <cstdint>

namespace barcode {

// The picture itself, which every front end only shows: 276 x 162 pixels of one byte each, 0 for
// black and 255 for white, row after row from the top with no padding. That is an 8-bit grey
// image to Qt (QImage::Format_Grayscale8), a top-down 8-bit DIB with a grey palette to Windows
// (a row of 276 bytes is already a whole number of 32-bit words), and one channel of the page's
// ImageData. Black until the window clears it.
class Raster final : public Canvas {
public:
    static constexpr std::uint8_t black = 0;
    static constexpr std::uint8_t white = 255;
    // Bytes from one row to the next.
    static constexpr int stride = pictureWidth;

    const std::uint8_t* pixels() const { return pixels_.data(); }
    // (x, y) inside the picture.
    bool isBlack(int x, int y) const { return pixels_[std::size_t(y * stride + x)] == black; }

    void setBrushColor(Color color) override { brush_ = value(color); }
    void setPenColor(Color color) override { pen_ = value(color); }
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int width() const override { return pictureWidth; }
    int height() const override { return pictureHeight; }

private:
    static constexpr std::uint8_t value(Color color) {
        return color == Color::Black ? black : white;
    }
    // Fills columns x1..x2-1 and rows y1..y2-1, clipped to the picture, with `value`.
    void fill(int x1, int y1, int x2, int y2, std::uint8_t value);

    std::array<std::uint8_t, std::size_t(pictureWidth) * pictureHeight> pixels_{};
    std::uint8_t brush_ = white;
    std::uint8_t pen_ = black;
};

} // namespace barcode
