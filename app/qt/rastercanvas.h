#pragma once

#include "barcode/canvas.h"

#include <QImage>

#include <functional>

// The barcode engine's canvas over a QImage of one byte a pixel: a raster of fixed size, black
// when created, that remembers brush and pen between calls and tells its owner after every
// change. Text comes from the engine's glyph table, as on every front end.
class RasterCanvas final : public barcode::Canvas {
public:
    RasterCanvas(int width, int height);

    const QImage& image() const { return image_; }
    // The colour of a pixel, as QImage::pixel gives it.
    QRgb pixel(int x, int y) const { return image_.pixel(x, y); }
    // Called after every operation that may have changed pixels.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    void setBrushColor(barcode::Color color) override;
    void setPenColor(barcode::Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

private:
    void notifyChanged();

    QImage image_;
    uchar brush_;
    uchar pen_;
    std::function<void()> changed_;
};
