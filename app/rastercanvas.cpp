#include "app/rastercanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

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

} // namespace

RasterCanvas::RasterCanvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), brush_(rgb(barcode::Color::White)),
      pen_(rgb(barcode::Color::Black)), font_(digitFont()) {
    image_.fill(rgb(barcode::Color::Black));
}

void RasterCanvas::setBrushColor(barcode::Color color) {
    brush_ = rgb(color);
}

void RasterCanvas::setPenColor(barcode::Color color) {
    pen_ = rgb(color);
}

void RasterCanvas::setFontSize(int points) {
    font_.setPixelSize(pixelsForPoints(points));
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
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font_);
    fill(x, y, x + metrics.horizontalAdvance(string), y + metrics.height(), brush_);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    painter.setPen(QColor(rgb(barcode::Color::Black)));
    painter.drawText(x, y + metrics.ascent(), string);
    painter.end();
    notifyChanged();
}

// Writes straight into the rows of the raster, clipped to it.
void RasterCanvas::fill(int x1, int y1, int x2, int y2, QRgb color) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image_.width());
    y2 = std::min(y2, image_.height());
    if (x2 <= x1 || y2 <= y1)
        return;
    for (int row = y1; row < y2; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::fill(line + x1, line + x2, color);
    }
}

void RasterCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
