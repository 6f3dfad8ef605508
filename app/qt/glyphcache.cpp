/*
 * Prints digits and blanks by copying stored runs of black pixels instead of drawing text each
 * time. A request picks the glyph set for the font's pixel size, renders glyphs it has not met yet
 * into a scratch image, and keeps their ink as spans relative to the pen. Printing first checks
 * that the whole string can be reproduced, and only then fills the cell and copies the spans, so a
 * refusal leaves the image untouched.
 */
#include "app/qt/glyphcache.h"

#include "app/qt/pixels.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The engine prints digits and blanks only; those are cached, any other text is left to
// QPainter.
constexpr int cachedCharacters = 11;
constexpr int notCached = -1;

// The digits take 0 to 9 by value, so '7' gives 7, and the blank takes 10, the last slot.
constexpr int cacheIndex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    return c == ' ' ? 10 : notCached;
}

// Font sizes whose glyphs are kept; the engine uses one.
constexpr std::size_t maxGlyphSets = 4;

} // namespace

struct GlyphCache::GlyphSet {
    // Black pixels of one row of a glyph, columns left..right-1, relative to the pen position
    // at the top of the text cell.
    struct Span {
        int row;
        int left;
        int right;
    };
    struct Glyph {
        bool rendered = false;
        bool wholePixelAdvance = false;
        int advance = 0;
        std::vector<Span> ink;
    };
    // Unknown is the zero value, so the value-initialised table starts with no pair measured.
    enum class Pair : std::uint8_t { Unknown, SideBySide, Kerned };

    int pixelSize = 0;
    int ascent = 0;
    int height = 0;
    std::array<Glyph, cachedCharacters> glyphs;
    std::array<std::array<Pair, cachedCharacters>, cachedCharacters> pairs{};

    explicit GlyphSet(const QFont& font) : pixelSize(font.pixelSize()) {
        const QFontMetrics metrics(font);
        ascent = metrics.ascent();
        height = metrics.height();
    }

    // The cached glyph of a character that cacheIndex() accepts.
    const Glyph& glyph(const QFont& font, char c) {
        Glyph& glyph = glyphs[std::size_t(cacheIndex(c))];
        if (!glyph.rendered)
            render(font, c, glyph);
        return glyph;
    }

    // Measures a pair once and remembers the answer. Two digits 7 wide that measure 14 together
    // are side by side; 13.5 together means kerned. Both characters must be ones cacheIndex()
    // accepts, since the index is not checked.
    bool sideBySide(const QFont& font, char first, char second) {
        Pair& pair = pairs[std::size_t(cacheIndex(first))][std::size_t(cacheIndex(second))];
        if (pair == Pair::Unknown) {
            const QFontMetricsF metrics(font);
            const char both[] = {first, second};
            const qreal together = metrics.horizontalAdvance(QString::fromLatin1(both, 2));
            const qreal apart = metrics.horizontalAdvance(QChar::fromLatin1(first)) +
                                metrics.horizontalAdvance(QChar::fromLatin1(second));
            pair = together == apart ? Pair::SideBySide : Pair::Kerned;
        }
        return pair == Pair::SideBySide;
    }

private:
    // Draws the glyph black on white and scans each row for runs of exact black. With a height of
    // 13 and an advance of 7 the scratch image is 33 by 39, and a run over columns 15 to 17 is
    // stored as left 2, right 5.
    void render(const QFont& font, char c, Glyph& glyph) const {
        const QString text(QChar::fromLatin1(c));
        const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
        glyph.advance = qRound(advance);
        glyph.wholePixelAdvance = advance == glyph.advance;
        // Ink may overhang the advance and the cell; a cell height of margin all round holds it.
        const int margin = height;
        QImage scratch(glyph.advance + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
        scratch.fill(pixels::rgb(barcode::Color::White));
        pixels::drawBlackText(scratch, font, margin, margin + ascent, text);
        const QRgb black = pixels::rgb(barcode::Color::Black);
        for (int row = 0; row < scratch.height(); ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
            for (int x = 0; x < scratch.width();) {
                if (line[x] != black) {
                    ++x;
                    continue;
                }
                const int left = x;
                while (x < scratch.width() && line[x] == black)
                    ++x;
                // Taking the margin off makes positions relative to the pen and the cell's top;
                // overhanging ink gets negative values.
                glyph.ink.push_back({row - margin, left - margin, x - margin});
            }
        }
        glyph.rendered = true;
    }
};

// Defined here because destroying the unique_ptrs needs the complete GlyphSet, which the header
// only declares.
GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

bool GlyphCache::print(QImage& image, const QFont& font, int x, int y, std::string_view text,
                       QRgb brush) {
    if (!std::all_of(text.begin(), text.end(), [](char c) { return cacheIndex(c) != notCached; }))
        return false;
    GlyphSet& glyphs = glyphSet(font);
    int cellWidth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const GlyphSet::Glyph& glyph = glyphs.glyph(font, text[i]);
        // The pen moves in whole pixels, so a fractional advance or a kerned pair would misplace
        // the glyphs that follow.
        if (!glyph.wholePixelAdvance || (i > 0 && !glyphs.sideBySide(font, text[i - 1], text[i])))
            return false;
        cellWidth += glyph.advance;
    }
    // The whole cell is filled before any ink, as filling glyph by glyph would wipe ink that
    // overhangs into the next one. An empty text has a cell of no width and paints nothing, yet
    // succeeds.
    pixels::fill(image, x, y, x + cellWidth, y + glyphs.height, brush);

    const QRgb black = pixels::rgb(barcode::Color::Black);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int pen = x;
    for (char c : text) {
        const GlyphSet::Glyph& glyph = glyphs.glyph(font, c);
        for (const GlyphSet::Span& span : glyph.ink) {
            const int row = y + span.row;
            // Clips to the image: with the pen at -3, a span from 2 to 5 becomes columns 0 and 1.
            const int left = std::max(pen + span.left, 0);
            const int right = std::min(pen + span.right, image.width());
            if (row < 0 || row >= image.height() || left >= right)
                continue;
            auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
            std::fill(line + left, line + right, black);
        }
        pen += glyph.advance;
    }
    return true;
}

// Sets are told apart by pixel size alone, so the fonts passed in must not differ in anything else
// that changes the glyphs.
GlyphCache::GlyphSet& GlyphCache::glyphSet(const QFont& font) {
    const int pixelSize = font.pixelSize();
    if (current_ && current_->pixelSize == pixelSize)
        return *current_;
    const auto found = std::find_if(sets_.begin(), sets_.end(),
                                    [&](const auto& set) { return set->pixelSize == pixelSize; });
    if (found != sets_.end()) {
        current_ = found->get();
        return *current_;
    }
    // Drops the set created first, even if it was used last. That may be the one current_ points
    // to, so current_ must be set again below.
    if (sets_.size() == maxGlyphSets)
        sets_.erase(sets_.begin());
    sets_.push_back(std::make_unique<GlyphSet>(font));
    current_ = sets_.back().get();
    return *current_;
}
