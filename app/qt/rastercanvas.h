#pragma once

#include "app/qt/glyphcache.h"
#include "barcode/canvas.h"

#include <QFont>
#include <QImage>

#include <functional>

// The barcode engine's canvas over a QImage: a raster of fixed size, black when created, that
// remembers brush, pen and font size between calls and tells its owner after every change.
class RasterCanvas final : public barcode::Canvas {
public:
    RasterCanvas(int width, int height);

    const QImage& image() const { return image_; }
    // Called after every operation that may have changed pixels.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    void setBrushColor(barcode::Color color) override;
    void setPenColor(barcode::Color color) override;
    void setFontSize(int points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

    const QFont& font() const { return font_; }

private:
    void notifyChanged();

    QImage image_;
    QRgb brush_;
    QRgb pen_;
    QFont font_;
    GlyphCache glyphs_;
    std::function<void()> changed_;
};
