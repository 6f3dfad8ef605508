#include "app/qt/rastercanvas.h"

#include "app/qt/pixels.h"

#include <QFontMetrics>
#include <QString>

namespace {

// The picture is not scaled for the display, so points convert at the classic 96 dpi:
// 13 pt becomes a 17-pixel character height.
constexpr int pixelsForPoints(int points) {
    return (points * 96 + 36) / 72;
}

constexpr int defaultFontPoints = 9;

// A narrow face, because at 13 pt the ink of every digit, "4" included, must stay inside its
// 15-pixel slot and each spaced group of six before the next guard; the regular sans faces
// reach one pixel into the centre guard. Falls back to the default sans face where missing.
QFont digitFont() {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    // Pure black glyphs: the picture holds black and white pixels only.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(pixelsForPoints(defaultFontPoints));
    return font;
}

} // namespace

RasterCanvas::RasterCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), brush_(pixels::rgb(barcode::Color::White)),
      pen_(pixels::rgb(barcode::Color::Black)), font_(digitFont()) {
    image_.fill(pixels::rgb(barcode::Color::Black));
}

void RasterCanvas::setBrushColor(barcode::Color color) {
    brush_ = pixels::rgb(color);
}

void RasterCanvas::setPenColor(barcode::Color color) {
    pen_ = pixels::rgb(color);
}

void RasterCanvas::setFontSize(int points) {
    const int pixels = pixelsForPoints(points);
    if (font_.pixelSize() != pixels)
        font_.setPixelSize(pixels);
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    pixels::fill(image_, x1, y1, x2, y2, brush_);
    if (pen_ != brush_) {
        pixels::fill(image_, x1, y1, x2, y1 + 1, pen_);
        pixels::fill(image_, x1, y2 - 1, x2, y2, pen_);
        pixels::fill(image_, x1, y1, x1 + 1, y2, pen_);
        pixels::fill(image_, x2 - 1, y1, x2, y2, pen_);
    }
    notifyChanged();
}

// Digits and blanks come from the glyph cache; any other text is painted by QPainter on its
// filled cell.
void RasterCanvas::TextOut(int x, int y, std::string_view text) {
    if (!glyphs_.print(image_, font_, x, y, text, brush_)) {
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetrics metrics(font_);
        pixels::fill(image_, x, y, x + metrics.horizontalAdvance(string), y + metrics.height(),
                     brush_);
        pixels::drawBlackText(image_, font_, x, y + metrics.ascent(), string);
    }
    notifyChanged();
}

void RasterCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
