#pragma once

#include "app/qt/rastercanvas.h"
#include "barcode/layout.h"

#include <QString>
#include <QStringList>

// Paints on a real raster and keeps a log of the calls that matter to the layout, so a test can
// check both what was painted and in which order.
class RecordingCanvas final : public barcode::Canvas {
public:
    RecordingCanvas() : raster_(barcode::pictureWidth, barcode::pictureHeight) {}

    const QImage& image() const { return raster_.image(); }
    // One entry per TextOut: "x,y:text".
    const QStringList& texts() const { return texts_; }
    // One entry per call, in order: "brush W", "pen B", "font 13", "rect x1,y1,x2,y2", "text
    // x,y:t".
    const QStringList& calls() const { return calls_; }
    void forget() {
        texts_.clear();
        calls_.clear();
    }

    void setBrushColor(barcode::Color color) override {
        calls_ << QStringLiteral("brush %1").arg(name(color));
        raster_.setBrushColor(color);
    }
    void setPenColor(barcode::Color color) override {
        calls_ << QStringLiteral("pen %1").arg(name(color));
        raster_.setPenColor(color);
    }
    void setFontSize(int points) override {
        calls_ << QStringLiteral("font %1").arg(points);
        raster_.setFontSize(points);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        calls_ << QStringLiteral("rect %1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
        raster_.Rectangle(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, std::string_view text) override {
        const QString entry = QStringLiteral("%1,%2:%3")
                                  .arg(x)
                                  .arg(y)
                                  .arg(QString::fromUtf8(text.data(), qsizetype(text.size())));
        texts_ << entry;
        calls_ << QStringLiteral("text ") + entry;
        raster_.TextOut(x, y, text);
    }
    int width() const override { return raster_.width(); }
    int height() const override { return raster_.height(); }

private:
    static QChar name(barcode::Color color) {
        return color == barcode::Color::Black ? QLatin1Char('B') : QLatin1Char('W');
    }

    RasterCanvas raster_;
    QStringList texts_;
    QStringList calls_;
};
