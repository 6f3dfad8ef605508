#include "app/rastercanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

QRgb rgb(barcode::Color color) {
    return color == barcode::Color::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

// The picture is not scaled for the display, so points convert at the classic 96 dpi:
// 13 pt becomes a 17-pixel character height.
constexpr int pixelsForPoints(int points) {
    return (points * 96 + 36) / 72;
}

constexpr int DEFAULT_FONT_POINTS = 9;

// A narrow face, because at 13 pt the ink of every digit, "4" included, must stay inside its
// 15-pixel slot and each spaced group of six before the next guard; the regular sans faces
// reach one pixel into the centre guard. Falls back to the default sans face where missing.
QFont digitFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    // Pure black glyphs: the picture holds black and white pixels only.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(pixelsForPoints(DEFAULT_FONT_POINTS));
    return font;
}

// The engine prints digits and blanks only; those are cached, any other text goes through
// QPainter every time.
constexpr int CACHED_CHARACTERS = 11;
constexpr int NOT_CACHED = -1;

constexpr int cacheIndex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    return c == ' ' ? 10 : NOT_CACHED;
}

// Most fills are the bars' two-pixel columns, which gain from a loop of their own.
constexpr int MODULE_COLUMNS = 2;
// White is all bits set, so it can be filled byte by byte.
constexpr QRgb WHITE = 0xffffffffu;
static_assert(qRgb(255, 255, 255) == WHITE);

template <int COLUMNS>
void fillNarrow(uchar* first, qsizetype stride, int rows, QRgb color) {
    for (int row = 0; row < rows; ++row, first += stride) {
        auto* line = reinterpret_cast<QRgb*>(first);
        for (int column = 0; column < COLUMNS; ++column)
            line[column] = color;
    }
}

// Font sizes whose glyphs are kept; the engine uses one.
constexpr std::size_t MAX_GLYPH_SETS = 4;

// Black text without any smoothing, exactly as every cell is printed.
void drawBlackText(QImage& image, const QFont& font, int x, int baseline, const QString& text) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(rgb(barcode::Color::Black)));
    painter.drawText(x, baseline, text);
}

} // namespace

// The font renders without antialiasing and fully hinted, so a glyph lands on whole pixels and
// mostly moves the pen on by whole pixels: then a string is its glyphs side by side, each of
// which is rendered once and afterwards copied as runs of black pixels. A glyph whose advance
// is fractional, or a pair of glyphs that the font kerns ("11" in some faces), takes the
// QPainter path instead. The pixel tests compare both against QPainter.
struct RasterCanvas::GlyphSet {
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
    enum class Pair : std::uint8_t { Unknown, SideBySide, Kerned };

    int pixelSize = 0;
    int ascent = 0;
    int height = 0;
    std::array<Glyph, CACHED_CHARACTERS> glyphs;
    std::array<std::array<Pair, CACHED_CHARACTERS>, CACHED_CHARACTERS> pairs{};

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
    void render(const QFont& font, char c, Glyph& glyph) const {
        const QString text(QChar::fromLatin1(c));
        const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
        glyph.advance = qRound(advance);
        glyph.wholePixelAdvance = advance == glyph.advance;
        // Ink may overhang the advance and the cell; a cell height of margin all round holds it.
        const int margin = height;
        QImage scratch(glyph.advance + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
        scratch.fill(rgb(barcode::Color::White));
        drawBlackText(scratch, font, margin, margin + ascent, text);
        const QRgb black = rgb(barcode::Color::Black);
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
                glyph.ink.push_back({row - margin, left - margin, x - margin});
            }
        }
        glyph.rendered = true;
    }
};

RasterCanvas::RasterCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), width_(width), height_(height),
      brush_(rgb(barcode::Color::White)), pen_(rgb(barcode::Color::Black)), font_(digitFont()) {
    image_.fill(rgb(barcode::Color::Black));
}

RasterCanvas::~RasterCanvas() = default;

void RasterCanvas::setBrushColor(barcode::Color color) {
    brush_ = rgb(color);
}

void RasterCanvas::setPenColor(barcode::Color color) {
    pen_ = rgb(color);
}

void RasterCanvas::setFontSize(int points) {
    const int pixels = pixelsForPoints(points);
    if (font_.pixelSize() != pixels)
        font_.setPixelSize(pixels);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    fill(x1, y1, x2, y2, brush_);
    if (pen_ != brush_) {
        fill(x1, y1, x2, y1 + 1, pen_);
        fill(x1, y2 - 1, x2, y2, pen_);
        fill(x1, y1, x1 + 1, y2, pen_);
        fill(x2 - 1, y1, x2, y2, pen_);
    }
    notifyChanged();
}

void RasterCanvas::TextOut(int x, int y, std::string_view text) {
    if (!textOutFromGlyphs(x, y, text))
        textOutWithPainter(x, y, text);
    notifyChanged();
}

bool RasterCanvas::textOutFromGlyphs(int x, int y, std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), [](char c) { return cacheIndex(c) != NOT_CACHED; }))
        return false;
    GlyphSet& glyphs = glyphSet();
    int cellWidth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const GlyphSet::Glyph& glyph = glyphs.glyph(font_, text[i]);
        if (!glyph.wholePixelAdvance || (i > 0 && !glyphs.sideBySide(font_, text[i - 1], text[i])))
            return false;
        cellWidth += glyph.advance;
    }
    fill(x, y, x + cellWidth, y + glyphs.height, brush_);

    const QRgb black = rgb(barcode::Color::Black);
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    int pen = x;
    for (char c : text) {
        const GlyphSet::Glyph& glyph = glyphs.glyph(font_, c);
        for (const GlyphSet::Span& span : glyph.ink) {
            const int row = y + span.row;
            const int left = std::max(pen + span.left, 0);
            const int right = std::min(pen + span.right, width_);
            if (row < 0 || row >= height_ || left >= right)
                continue;
            auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
            std::fill(line + left, line + right, black);
        }
        pen += glyph.advance;
    }
    return true;
}

void RasterCanvas::textOutWithPainter(int x, int y, std::string_view text) {
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font_);
    fill(x, y, x + metrics.horizontalAdvance(string), y + metrics.height(), brush_);
    drawBlackText(image_, font_, x, y + metrics.ascent(), string);
}

RasterCanvas::GlyphSet& RasterCanvas::glyphSet() {
    const int pixelSize = font_.pixelSize();
    if (currentGlyphs_ && currentGlyphs_->pixelSize == pixelSize)
        return *currentGlyphs_;
    const auto found = std::find_if(glyphSets_.begin(), glyphSets_.end(),
                                    [&](const auto& set) { return set->pixelSize == pixelSize; });
    if (found != glyphSets_.end()) {
        currentGlyphs_ = found->get();
        return *currentGlyphs_;
    }
    if (glyphSets_.size() == MAX_GLYPH_SETS)
        glyphSets_.erase(glyphSets_.begin());
    glyphSets_.push_back(std::make_unique<GlyphSet>(font_));
    currentGlyphs_ = glyphSets_.back().get();
    return *currentGlyphs_;
}

// Writes straight into the rows of the raster, clipped to it.
void RasterCanvas::fill(int x1, int y1, int x2, int y2, QRgb color) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_);
    y2 = std::min(y2, height_);
    if (x2 <= x1 || y2 <= y1)
        return;
    // One detach check for the whole area, not one a row.
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const int columns = x2 - x1;
    uchar* first = bits + y1 * stride + x1 * qsizetype(sizeof(QRgb));
    if (columns == MODULE_COLUMNS) {
        fillNarrow<MODULE_COLUMNS>(first, stride, y2 - y1, color);
    } else if (color == WHITE && columns * qsizetype(sizeof(QRgb)) == stride) {
        std::memset(first, 0xff, std::size_t(stride) * std::size_t(y2 - y1));
    } else {
        for (int row = y1; row < y2; ++row, first += stride) {
            auto* line = reinterpret_cast<QRgb*>(first);
            std::fill(line, line + columns, color);
        }
    }
}

void RasterCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
