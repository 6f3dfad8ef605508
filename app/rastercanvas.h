#pragma once

#include "barcode/canvas.h"

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The barcode engine's canvas over a QImage: a raster of fixed size, black when created, that
// remembers brush, pen and font size between calls and tells its owner after every change.
class RasterCanvas final : public barcode::Canvas {
public:
    RasterCanvas(int width, int height);
    ~RasterCanvas() override;

    const QImage& image() const { return image_; }
    // Called after every operation that may have changed pixels.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    void setBrushColor(barcode::Color color) override;
    void setPenColor(barcode::Color color) override;
    void setFontSize(int points) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    const QFont& font() const { return font_; }

private:
    struct GlyphSet;

    void fill(int x1, int y1, int x2, int y2, QRgb color);
    // False, having painted nothing, for text that the cached glyphs cannot reproduce.
    bool textOutFromGlyphs(int x, int y, std::string_view text);
    void textOutWithPainter(int x, int y, std::string_view text);
    GlyphSet& glyphSet();
    void notifyChanged();

    QImage image_;
    // The raster's size never changes; kept here to spare a library call per operation.
    int width_;
    int height_;
    QRgb brush_;
    QRgb pen_;
    QFont font_;
    // Glyphs already rendered, per font pixel size; only a few sizes are ever kept.
    std::vector<std::unique_ptr<GlyphSet>> glyphSets_;
    GlyphSet* currentGlyphs_ = nullptr;
    std::function<void()> changed_;
};
