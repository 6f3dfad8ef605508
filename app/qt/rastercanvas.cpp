#include "app/qt/rastercanvas.h"

#include "app/fonts/digitfont.h"
#include "app/qt/pixels.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QtGlobal>

// The digit font sits in this library's resources, which a static library only links in when
// asked for by name; the macro must stand outside any namespace.
static void initDigitFontResource() {
    Q_INIT_RESOURCE(digitfont);
}

namespace {

// The picture's pixels do not depend on the display's scale (the picture box enlarges the
// finished raster), so points convert at the classic 96 dpi: 13 pt becomes 17 pixels.
constexpr int pixelsForPoints(int points) {
    return (points * 96 + 36) / 72;
}

constexpr int defaultFontPoints = 9;

// Registers the bundled digit font with Qt, once, and returns its family name. At 17 pixels each
// digit advances 10 pixels and the blank 4, so a spaced EAN-13 digit stands under its own
// 14-pixel symbol character, and its ink, at most 9 pixels wide, stays clear of the guards.
QString bundledDigitFamily() {
    static const QString family = [] {
        initDigitFontResource();
        const QString name = QString::fromLatin1(digitfont::digitFontFamily);
        QFile file(QStringLiteral(":/fonts/") + QString::fromLatin1(digitfont::digitFontFile));
        if (!file.open(QIODevice::ReadOnly) ||
            !QFontDatabase::applicationFontFamilies(
                 QFontDatabase::addApplicationFontFromData(file.readAll()))
                 .contains(name))
            qWarning("project1: the bundled digit font %s did not load", qPrintable(name));
        return name;
    }();
    return family;
}

QFont digitFont() {
    QFont font(bundledDigitFamily());
    // Pure black glyphs on whole pixels: the picture holds black and white pixels only.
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
