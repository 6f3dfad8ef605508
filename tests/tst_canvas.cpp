// The raster canvas: pixel semantics of every operation the engine paints with.
#include "app/qt/rastercanvas.h"
#include "support/glyphart.h"
#include "support/picture.h"
#include "support/tables.h"

#include <QtTest>

using barcode::Color;

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsBlack();
    void rectangleFillsAndOutlines_data();
    void rectangleFillsAndOutlines();
    void rectangleIsClippedToThePicture();
    void textIsTheGlyphTable_data();
    void textIsTheGlyphTable();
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
    const_cast<QImage&>(canvas.image()).fill(QColor(128, 128, 128));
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

void TestCanvas::textIsTheGlyphTable_data() {
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < tables::texts.size(); ++row)
        QTest::newRow(tables::texts[row].name) << int(row);
}

// Printed on grey, which shows every pixel the text cell covers and every one it must not.
void TestCanvas::textIsTheGlyphTable() {
    QFETCH(int, row);
    const tables::Text& text = tables::texts[std::size_t(row)];
    const QRgb grey = qRgb(128, 128, 128);
    RasterCanvas canvas(barcode::pictureWidth, barcode::pictureHeight);
    const_cast<QImage&>(canvas.image()).fill(QColor(grey));
    canvas.setFontSize(13);
    canvas.setBrushColor(text.blackBrush ? Color::Black : Color::White);
    canvas.setPenColor(Color::Black);
    canvas.TextOut(text.x, text.y, text.text);

    const glyphart::Picture expected = glyphart::printed(canvas.width(), canvas.height(), text.x,
                                                         text.y, text.text, text.blackBrush);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const char pixel = expected.at(x, y);
            const QRgb rgb = pixel == 'B'   ? qRgb(0, 0, 0)
                             : pixel == 'W' ? qRgb(255, 255, 255)
                                            : grey;
            if (canvas.image().pixel(x, y) != rgb)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, the glyph table says '%4'")
                                     .arg(x)
                                     .arg(y)
                                     .arg(canvas.image().pixel(x, y), 0, 16)
                                     .arg(QLatin1Char(pixel))));
        }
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
