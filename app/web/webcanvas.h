#pragma once

#include "barcode/canvas.h"
#include "barcode/layout.h"

#include <array>
#include <cstdint>

// The engine's canvas in the browser: the picture as 32-bit pixels in wasm memory, laid out as
// ImageData's RGBA bytes, so the page copies it to its <canvas> as it stands. Black when
// created, like the desktop's raster, until the window clears it.
class WebCanvas final : public barcode::Canvas {
public:
    // RGBA bytes R, G, B, A read as one little-endian word, alpha opaque.
    static constexpr std::uint32_t black = 0xFF000000;
    static constexpr std::uint32_t white = 0xFFFFFFFF;

    WebCanvas() { pixels_.fill(black); }

    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t pixel(int x, int y) const { return pixels_[y * barcode::pictureWidth + x]; }

    void setBrushColor(barcode::Color color) override { brush_ = rgba(color); }
    void setPenColor(barcode::Color color) override { pen_ = rgba(color); }
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int width() const override { return barcode::pictureWidth; }
    int height() const override { return barcode::pictureHeight; }

private:
    static constexpr std::uint32_t rgba(barcode::Color color) {
        return color == barcode::Color::Black ? black : white;
    }
    // Columns x1..x2-1 and rows y1..y2-1, clipped to the picture.
    void fill(int x1, int y1, int x2, int y2, std::uint32_t colour);

    std::array<std::uint32_t, barcode::pictureWidth * barcode::pictureHeight> pixels_;
    std::uint32_t brush_ = white;
    std::uint32_t pen_ = black;
};
