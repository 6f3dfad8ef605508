#pragma once

#include <QFont>
#include <QImage>

#include <memory>
#include <string_view>
#include <vector>

// Digits and blanks rendered once per font size and then copied as runs of black pixels, which
// prints the barcode's digits several times faster than a QPainter per text.
//
// The font renders without antialiasing and fully hinted, so a glyph lands on whole pixels and
// mostly moves the pen on by whole pixels: then a string is its glyphs side by side. A glyph
// whose advance is fractional, or a pair of glyphs that the font kerns ("11" in some faces), is
// left to QPainter. The pixel tests compare the result with QPainter's.
class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Fills the text cell at (x, y) with `brush` and prints `text` in black on it, as QPainter
    // would. Returns false, having painted nothing, for text the cache cannot reproduce.
    bool print(QImage& image, const QFont& font, int x, int y, std::string_view text, QRgb brush);

private:
    struct GlyphSet;

    GlyphSet& glyphSet(const QFont& font);

    // Glyphs already rendered, per font pixel size; only a few sizes are ever kept.
    std::vector<std::unique_ptr<GlyphSet>> sets_;
    GlyphSet* current_ = nullptr;
};
