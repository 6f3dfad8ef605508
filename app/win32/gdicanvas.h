#pragma once

#include "app/win32/win32.h"
#include "barcode/canvas.h"

#include <cstdint>
#include <functional>

// The barcode engine's canvas over a GDI device-independent bitmap: a 32-bit raster of fixed
// size, black when created, selected into a memory device context that keeps one pen and one
// brush selected. GDI's Rectangle is exactly the canvas's: it fills and outlines x1..x2-1,
// y1..y2-1 and leaves column x2 and row y2 alone. Text comes from the engine's glyph table, its
// cell and ink filled with PatBlt, so that it is the same pixels as on every front end.
class GdiCanvas final : public barcode::Canvas {
public:
    // Throws std::runtime_error when GDI cannot make the picture; whatever was made is freed.
    GdiCanvas(int width, int height);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // The memory device context holding the picture, to copy it onto the screen.
    HDC dc() const { return dc_; }
    // The colour of a pixel, 0x00RRGGBB, after every pending GDI operation has landed.
    std::uint32_t pixel(int x, int y) const;
    // Called after every operation that may have changed pixels.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    void setBrushColor(barcode::Color color) override;
    void setPenColor(barcode::Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    // Makes nothing. The public constructor delegates to it, so that once it has returned the
    // destructor frees whatever was made before a failure.
    struct Empty {};
    GdiCanvas(int width, int height, Empty) : width_(width), height_(height) {}

    void notifyChanged();

    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    // One stock of each colour, made once; selecting is all that changes colours.
    HPEN pens_[2] = {};
    HBRUSH brushes_[2] = {};
    // What the device context held before, put back before anything is deleted.
    HGDIOBJ originalBitmap_ = nullptr;
    HGDIOBJ originalPen_ = nullptr;
    HGDIOBJ originalBrush_ = nullptr;
    std::function<void()> changed_;
};
