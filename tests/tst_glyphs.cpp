// The raster canvas prints text from glyphs it has rendered once. Whatever it prints must be
// pixel for pixel what QPainter paints for the whole string: single digits, spaced groups, text
// cut by the picture's edges, several font sizes, and whole symbols.
#include "app/qt/rastercanvas.h"
#include "barcode/draw.h"
#include "barcode/layout.h"
#include "barcode/platform.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include <string>

using barcode::Color;

namespace {

const QRgb grey = qRgb(128, 128, 128);

QRgb rgb(Color color) {
    return color == Color::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

// The canvas painted the plain way, everything through QPainter: rectangles with fillRect and
// text as one drawText call for the whole string on its filled cell. Uses the raster canvas's
// own font so that only the way of painting differs.
class PainterCanvas final : public barcode::Canvas {
public:
    PainterCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
        image_.fill(grey);
    }

    const QImage& image() const { return image_; }

    void setBrushColor(Color color) override { brush_ = rgb(color); }
    void setPenColor(Color color) override { pen_ = rgb(color); }
    void setFontSize(int points) override { fontSource_.setFontSize(points); }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        if (x2 <= x1 || y2 <= y1)
            return;
        QPainter painter(&image_);
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), QColor(brush_));
        for (const QRect& edge : {QRect(x1, y1, x2 - x1, 1), QRect(x1, y2 - 1, x2 - x1, 1),
                                  QRect(x1, y1, 1, y2 - y1), QRect(x2 - 1, y1, 1, y2 - y1)})
            painter.fillRect(edge, QColor(pen_));
    }
    void TextOut(int x, int y, std::string_view text) override {
        const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
        const QFont& font = fontSource_.font();
        const QFontMetrics metrics(font);
        QPainter painter(&image_);
        painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(), QColor(brush_));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(x, y + metrics.ascent(), string);
    }
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

private:
    QImage image_;
    QRgb brush_ = rgb(Color::White);
    QRgb pen_ = rgb(Color::Black);
    RasterCanvas fontSource_{1, 1};
};

// A raster canvas on the same grey background, so that a pixel painted by one side and left
// alone by the other shows.
void paintGrey(RasterCanvas& canvas) {
    const_cast<QImage&>(canvas.image()).fill(grey);
}

void printOn(barcode::Canvas& canvas, int points, int x, int y, const QString& text) {
    const std::string utf8 = text.toStdString();
    canvas.setFontSize(points);
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    canvas.TextOut(x, y, utf8);
}

// The first pixel where the two pictures differ, for the failure message.
QByteArray firstDifference(const QImage& actual, const QImage& expected) {
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 0, 16)
                    .arg(expected.pixel(x, y), 0, 16)
                    .toUtf8();
    return {};
}

#define COMPARE_PICTURES(actual, expected)                                                         \
    QVERIFY2((actual) == (expected), firstDifference(actual, expected).constData())

} // namespace

class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void textMatchesPainter_data();
    void textMatchesPainter();
    void fontSizesComeAndGo();
    void symbolsMatchPainter_data();
    void symbolsMatchPainter();
};

void TestGlyphs::textMatchesPainter_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("text");
    for (char digit = '0'; digit <= '9'; ++digit)
        QTest::addRow("digit %c", digit) << 13 << 20 << 15 << QString(QLatin1Char(digit));
    const char* const groups[] = {"9 0 1 2 3 4", "1 2 3 4 5 7", "0 1 2 3 4 5", "5 6 7 8 9 0",
                                  "1 1 1 1 1 1", "4 4 4 4 4 4", "7 7 7 7 7 7", "1 4 7 1 4 7"};
    for (const char* group : groups)
        QTest::addRow("group %s", group) << 13 << 20 << 15 << QString::fromLatin1(group);
    QTest::newRow("all digits, unspaced") << 13 << 5 << 5 << "0123456789";
    QTest::newRow("default size") << 9 << 5 << 5 << "5 9 0 1 2 3";
    QTest::newRow("pairs at 11 pt") << 11 << 5 << 5 << "11 1 17 71 00 44";
    QTest::newRow("pairs at 13 pt") << 13 << 5 << 5 << "11 1 17 71 00 44";
    QTest::newRow("blanks only") << 13 << 5 << 5 << "   ";
    QTest::newRow("printable ASCII") << 13 << 2 << 30 << "Draw: \"Clear\" & {Close}? ~_|";
    QTest::newRow("cut by the left and top edges") << 13 << -4 << -6 << "4 7 1";
    QTest::newRow("cut by the right and bottom edges") << 13 << 110 << 48 << "8 0 9";
    QTest::newRow("not ASCII") << 13 << 5 << 5 << "Вводите 1 2";
}

void TestGlyphs::textMatchesPainter() {
    QFETCH(int, points);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, text);
    PainterCanvas expected(120, 60);
    RasterCanvas actual(120, 60);
    paintGrey(actual);
    printOn(expected, points, x, y, text);
    printOn(actual, points, x, y, text);
    COMPARE_PICTURES(actual.image(), expected.image());
    // Printed again from glyphs already rendered, over what is there.
    printOn(expected, points, x + 3, y + 1, text);
    printOn(actual, points, x + 3, y + 1, text);
    COMPARE_PICTURES(actual.image(), expected.image());
}

// More sizes than the canvas keeps glyphs for, then back to the first.
void TestGlyphs::fontSizesComeAndGo() {
    PainterCanvas expected(160, 60);
    RasterCanvas actual(160, 60);
    paintGrey(actual);
    for (int points : {13, 9, 8, 10, 11, 12, 14, 13, 9}) {
        const QString text = QStringLiteral("%1 0 4 7").arg(points);
        printOn(expected, points, points * 4, points * 2, text);
        printOn(actual, points, points * 4, points * 2, text);
        COMPARE_PICTURES(actual.image(), expected.image());
    }
}

void TestGlyphs::symbolsMatchPainter_data() {
    QTest::addColumn<QStringList>("ean8");
    QTest::addColumn<QStringList>("ean13");
    QTest::newRow("published examples") << QStringList{"5512345"} << QStringList{"590123412345"};
    QTest::newRow("every digit in every place")
        << QStringList{"0123456", "7890123", "4567890", "1111111", "4444444"}
        << QStringList{"012345678901", "123456789012", "456789012345",
                       "789012345678", "999999999999", "444444444444"};
}

// Draws one symbol after another on one picture, as the window does, and compares each.
void TestGlyphs::symbolsMatchPainter() {
    QFETCH(QStringList, ean8);
    QFETCH(QStringList, ean13);
    PainterCanvas expected(barcode::pictureWidth, barcode::pictureHeight);
    RasterCanvas actual(barcode::pictureWidth, barcode::pictureHeight);
    paintGrey(actual);
    const auto drawOn = [](barcode::Canvas& canvas, const QString& digits,
                           barcode::Symbology symbology) {
        barcode::attach(&canvas, {});
        barcode::draw(digits.toStdString(), symbology);
        barcode::attach(nullptr, {});
    };
    for (const auto& [codes, symbology] :
         {std::pair{ean8, barcode::Symbology::EAN8}, std::pair{ean13, barcode::Symbology::EAN13}}) {
        for (const QString& digits : codes) {
            drawOn(expected, digits, symbology);
            drawOn(actual, digits, symbology);
            COMPARE_PICTURES(actual.image(), expected.image());
        }
    }
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
