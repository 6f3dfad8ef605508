// The raster every front end shows: the pixels of each operation the engine paints with. Every
// operation runs on a black and on a white picture, so that a pixel it must leave alone keeps the
// colour it had in both.
#include "barcode/raster.h"
#include "support/glyphart.h"
#include "support/picture.h"

#include <QtTest>

#include <string_view>

using barcode::Color;
using picture::allOf;

namespace {

constexpr int w = barcode::pictureWidth;
constexpr int h = barcode::pictureHeight;

// A raster of one colour, brush and pen alike.
barcode::Raster filled(Color colour) {
    barcode::Raster raster;
    raster.setBrushColor(colour);
    raster.setPenColor(colour);
    raster.Rectangle(0, 0, w, h);
    return raster;
}

char letter(Color colour) {
    return colour == Color::Black ? 'B' : 'W';
}

const Color backgrounds[] = {Color::Black, Color::White};

} // namespace

Q_DECLARE_METATYPE(Color)

class TestRaster : public QObject {
    Q_OBJECT

private slots:
    void rectangleFillsAndOutlines_data();
    void rectangleFillsAndOutlines();
    void twoColumnRectangleIsSolid();
    void narrowRectanglesAreExact();
    void rectangleIsClippedToThePicture();
    void textIsTheGlyphTable_data();
    void textIsTheGlyphTable();
};

// Rectangle(5, 4, 15, 12) in each pairing of brush and pen: the brush inside, the pen on x1, y1,
// x2-1 and y2-1, and column x2 and row y2 left alone.
void TestRaster::rectangleFillsAndOutlines_data() {
    QTest::addColumn<Color>("brush");
    QTest::addColumn<Color>("pen");
    QTest::newRow("white fill, black frame") << Color::White << Color::Black;
    QTest::newRow("black fill, white frame") << Color::Black << Color::White;
    QTest::newRow("solid black") << Color::Black << Color::Black;
    QTest::newRow("solid white") << Color::White << Color::White;
}

void TestRaster::rectangleFillsAndOutlines() {
    QFETCH(Color, brush);
    QFETCH(Color, pen);
    for (Color background : backgrounds) {
        barcode::Raster raster = filled(background);
        raster.setBrushColor(brush);
        raster.setPenColor(pen);
        raster.Rectangle(5, 4, 15, 12);
        const char outside = letter(background);
        QVERIFY(allOf(raster, 6, 5, 14, 11, letter(brush))); // inside
        QVERIFY(allOf(raster, 5, 4, 15, 5, letter(pen)));    // top row y1
        QVERIFY(allOf(raster, 5, 11, 15, 12, letter(pen)));  // bottom row y2-1
        QVERIFY(allOf(raster, 5, 4, 6, 12, letter(pen)));    // left column x1
        QVERIFY(allOf(raster, 14, 4, 15, 12, letter(pen)));  // right column x2-1
        QVERIFY(allOf(raster, 15, 0, w, h, outside));        // column x2 and right of it
        QVERIFY(allOf(raster, 0, 12, w, h, outside));        // row y2 and below it
        QVERIFY(allOf(raster, 0, 0, 5, h, outside));
        QVERIFY(allOf(raster, 0, 0, w, 4, outside));
    }
}

// A module is the narrowest rectangle the engine paints: two columns, solid.
void TestRaster::twoColumnRectangleIsSolid() {
    barcode::Raster raster = filled(Color::White);
    raster.setBrushColor(Color::Black);
    raster.setPenColor(Color::Black);
    raster.Rectangle(4, 2, 6, 8);
    QVERIFY(allOf(raster, 4, 2, 6, 8, 'B'));
    QVERIFY(allOf(raster, 6, 0, w, h, 'W'));
    QVERIFY(allOf(raster, 0, 8, w, h, 'W'));
    QVERIFY(allOf(raster, 0, 0, 4, h, 'W'));
    QVERIFY(allOf(raster, 0, 0, w, 2, 'W'));
}

// Runs of ink and single digits' cells are a few columns wide, and the raster has short fills of
// its own for them: each width up to past the widest, from an odd column, on either background,
// paints its columns and not one more.
void TestRaster::narrowRectanglesAreExact() {
    for (Color background : backgrounds) {
        const Color ink = background == Color::Black ? Color::White : Color::Black;
        for (int width = 1; width <= 20; ++width) {
            barcode::Raster raster = filled(background);
            raster.setBrushColor(ink);
            raster.setPenColor(ink);
            raster.Rectangle(7, 3, 7 + width, 6);
            QVERIFY2(allOf(raster, 7, 3, 7 + width, 6, letter(ink)),
                     qPrintable(QString("width %1 leaves a gap").arg(width)));
            QVERIFY2(allOf(raster, 0, 0, 7, h, letter(background)) &&
                         allOf(raster, 7 + width, 0, w, h, letter(background)) &&
                         allOf(raster, 0, 0, w, 3, letter(background)) &&
                         allOf(raster, 0, 6, w, h, letter(background)),
                     qPrintable(QString("width %1 paints outside its columns").arg(width)));
        }
    }
}

// A rectangle reaching past the picture paints what lies inside it; an empty one, of no width or
// turned round, paints nothing.
void TestRaster::rectangleIsClippedToThePicture() {
    barcode::Raster raster = filled(Color::Black);
    raster.setBrushColor(Color::White);
    raster.setPenColor(Color::Black);
    raster.Rectangle(-5, -5, w + 24, h + 38); // its outline lies wholly outside
    QVERIFY(allOf(raster, 0, 0, w, h, 'W'));
    raster.setBrushColor(Color::Black);
    raster.Rectangle(8, 4, 8, 9); // empty: x2 == x1
    raster.Rectangle(8, 4, 3, 9); // empty: x2 < x1
    raster.Rectangle(3, 9, 8, 4); // empty: y2 < y1
    QVERIFY(allOf(raster, 0, 0, w, h, 'W'));
    raster.Rectangle(w - 6, h - 12, w + 14, h + 8);
    QVERIFY(allOf(raster, 0, 0, w, h - 12, 'W'));
    QVERIFY(allOf(raster, 0, 0, w - 6, h, 'W'));
    QVERIFY(allOf(raster, w - 6, h - 12, w, h, 'B'));
}

// TextOut held to the glyph table's own rows (support/glyphart.h): every digit, the spaced
// groups, cells cut by the picture's edges, a character the table lacks and a black brush.
void TestRaster::textIsTheGlyphTable_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Color>("brush");
    for (char digit = '0'; digit <= '9'; ++digit)
        QTest::addRow("digit %c", digit) << 20 << 15 << QByteArray(1, digit) << Color::White;
    QTest::newRow("EAN-13 left group") << 2 << 15 << QByteArray("9 0 1 2 3 4") << Color::White;
    QTest::newRow("EAN-13 right group") << 2 << 15 << QByteArray("1 2 3 4 5 7") << Color::White;
    QTest::newRow("all digits unspaced") << 5 << 5 << QByteArray("0123456789") << Color::White;
    QTest::newRow("blanks only") << 5 << 5 << QByteArray("   ") << Color::White;
    QTest::newRow("cut by the left and top edges")
        << -4 << -6 << QByteArray("4 7 1") << Color::White;
    QTest::newRow("cut by the right and bottom edges")
        << 262 << 150 << QByteArray("8 0 9") << Color::White;
    QTest::newRow("a character the table lacks, as an empty cell")
        << 5 << 5 << QByteArray("1Ж2") << Color::White;
    QTest::newRow("black brush: the cell black, glyphs and all")
        << 5 << 5 << QByteArray("5 9") << Color::Black;
}

void TestRaster::textIsTheGlyphTable() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QByteArray, text);
    QFETCH(Color, brush);
    const std::string_view printed(text.constData(), std::size_t(text.size()));
    const glyphart::Picture expected =
        glyphart::printed(w, h, x, y, printed, brush == Color::Black);
    for (Color background : backgrounds) {
        barcode::Raster raster = filled(background);
        raster.setFontSize(barcode::digitFontSize);
        raster.setBrushColor(brush);
        raster.setPenColor(Color::Black);
        raster.TextOut(x, y, printed);
        int differing = 0;
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                const char pixel = expected.at(column, row);
                differing += picture::colourAt(raster, column, row) !=
                             (pixel == '.' ? letter(background) : pixel);
            }
        QCOMPARE(differing, 0);
    }
}

QTEST_MAIN(TestRaster)
#include "tst_raster.moc"
