// The raster canvas: pixel semantics of every operation the engine paints with.
#include "app/fonts/digitfont.h"
#include "app/qt/rastercanvas.h"
#include "support/picture.h"
#include "support/tables.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

using barcode::Color;

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsBlack();
    void rectangleFillsAndOutlines_data();
    void rectangleFillsAndOutlines();
    void rectangleIsClippedToThePicture();
    void textCellIsOpaqueWithBlackGlyphs();
    void fontSizeThirteenIsSeventeenPixels();
    void reportsEveryChange();
};

void TestCanvas::startsBlack() {
    RasterCanvas canvas(barcode::pictureWidth, barcode::pictureHeight);
    QCOMPARE(canvas.width(), 276);
    QCOMPARE(canvas.height(), 162);
    QVERIFY(picture::allOf(canvas.image(), 0, 0, 276, 162, qRgb(0, 0, 0)));
}

void TestCanvas::rectangleFillsAndOutlines_data() {
    QTest::addColumn<Color>("brush");
    QTest::addColumn<Color>("pen");
    for (const tables::RectangleColours& row : tables::rectangleColours)
        QTest::newRow(row.name) << (row.brushBlack ? Color::Black : Color::White)
                                << (row.penBlack ? Color::Black : Color::White);
}

void TestCanvas::rectangleFillsAndOutlines() {
    QFETCH(Color, brush);
    QFETCH(Color, pen);
    const QRgb brushRgb = brush == Color::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const QRgb penRgb = pen == Color::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    // A grey background shows every pixel the rectangle touches and every one it must not.
    RasterCanvas canvas(40, 30);
    const_cast<QImage&>(canvas.image()).fill(qRgb(128, 128, 128));
    canvas.setBrushColor(brush);
    canvas.setPenColor(pen);
    canvas.Rectangle(5, 4, 15, 12);

    const QImage& image = canvas.image();
    QVERIFY(picture::allOf(image, 6, 5, 14, 11, brushRgb)); // inside
    QVERIFY(picture::allOf(image, 5, 4, 15, 5, penRgb));    // top row y1
    QVERIFY(picture::allOf(image, 5, 11, 15, 12, penRgb));  // bottom row y2-1
    QVERIFY(picture::allOf(image, 5, 4, 6, 12, penRgb));    // left column x1
    QVERIFY(picture::allOf(image, 14, 4, 15, 12, penRgb));  // right column x2-1
    const QRgb grey = qRgb(128, 128, 128);
    QVERIFY(picture::allOf(image, 15, 0, 40, 30, grey)); // column x2 and right of it
    QVERIFY(picture::allOf(image, 0, 12, 40, 30, grey)); // row y2 and below it
    QVERIFY(picture::allOf(image, 0, 0, 5, 30, grey));
    QVERIFY(picture::allOf(image, 0, 0, 40, 4, grey));
}

void TestCanvas::rectangleIsClippedToThePicture() {
    RasterCanvas canvas(20, 10);
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::White);
    canvas.Rectangle(-5, -5, 30, 30);
    QVERIFY(picture::allOf(canvas.image(), 0, 0, 20, 10, qRgb(255, 255, 255)));
    canvas.setBrushColor(Color::Black);
    canvas.Rectangle(8, 4, 8, 9); // empty: x2 == x1
    canvas.Rectangle(8, 4, 3, 9); // empty: x2 < x1
    QVERIFY(picture::allOf(canvas.image(), 0, 0, 20, 10, qRgb(255, 255, 255)));
}

void TestCanvas::textCellIsOpaqueWithBlackGlyphs() {
    RasterCanvas canvas(120, 60);
    canvas.setFontSize(13);
    canvas.setBrushColor(Color::White);
    canvas.setPenColor(Color::Black);
    canvas.TextOut(10, 20, "8");

    const QImage& image = canvas.image();
    const QFontMetrics metrics(canvas.font());
    const QRect cell(10, 20, metrics.horizontalAdvance(QStringLiteral("8")), metrics.height());
    int black = 0;
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!cell.contains(x, y)) {
                QVERIFY2(picture::isBlack(image, x, y), "painted outside the text cell");
                continue;
            }
            picture::isBlack(image, x, y) ? ++black : ++white;
            QVERIFY2(picture::isBlack(image, x, y) || picture::isWhite(image, x, y),
                     "text must not be antialiased");
        }
    }
    QVERIFY2(white > black && black > 20, "a black glyph on a white cell");
    // The cell's top-left is white background: glyphs hang below the cell's top.
    QVERIFY(picture::isWhite(image, 10, 20));
}

void TestCanvas::fontSizeThirteenIsSeventeenPixels() {
    RasterCanvas canvas(10, 10);
    canvas.setFontSize(13);
    QCOMPARE(canvas.font().pixelSize(), 17);
    canvas.setFontSize(9);
    QCOMPARE(canvas.font().pixelSize(), 12);
    // The bundled face, whatever fonts the machine has.
    QCOMPARE(QFontInfo(canvas.font()).family(), QString::fromLatin1(digitfont::digitFontFamily));
}

void TestCanvas::reportsEveryChange() {
    RasterCanvas canvas(10, 10);
    int changes = 0;
    canvas.setChangeHandler([&] { ++changes; });
    canvas.setBrushColor(Color::White);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, "1");
    QCOMPARE(changes, 2);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
