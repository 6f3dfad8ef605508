// EAN-8 and EAN-13 in the engine: the code-set tables, the check digit, the number sets that
// EAN-13's leading digit picks, every case of tests/cases.txt as Draw handles it, and the painted
// symbols against their fixed geometry.
#include "barcode/codesets.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/ean8.h"
#include "support/cases.h"
#include "support/engine.h"
#include "support/oracle.h"
#include "support/picture.h"
#include "support/qtables.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(barcode::Symbology)

namespace {

using tables::qs;

QString inverted(std::string_view pattern) {
    QString result;
    for (char module : pattern)
        result += module == '0' ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}

// The digits printed under the symbol, in order and without their spacing: the code as a
// reader of the label sees it.
QString printedDigits(const QStringList& texts) {
    QString digits;
    for (const QString& text : texts)
        digits += text.section(QLatin1Char(':'), 1).remove(QLatin1Char(' '));
    return digits;
}

} // namespace

class TestSymbols : public QObject {
    Q_OBJECT

private slots:
    void codeSetsAgreeWithEachOther();
    void parityTableHasTheStandardsShape();
    void checkDigit_data();
    void checkDigit();
    void everyCase_data();
    void everyCase();
    void leadingDigitPicksNumberSets_data();
    void leadingDigitPicksNumberSets();
    void symbolMatchesGeometry_data();
    void symbolMatchesGeometry();
};

void TestSymbols::codeSetsAgreeWithEachOther() {
    QVERIFY(barcode::MASL == barcode::MASA);
    QVERIFY(barcode::MASR == barcode::MASC);
    for (int digit = 0; digit < 10; ++digit) {
        // Set C is set A with light and dark swapped; set B is set C read backwards.
        QCOMPARE(qs(barcode::MASC[digit]), inverted(barcode::MASA[digit]));
        QString reversedC = qs(barcode::MASC[digit]);
        std::reverse(reversedC.begin(), reversedC.end());
        QCOMPARE(qs(barcode::MASG[digit]), reversedC);
    }
    QCOMPARE(qs(barcode::MASA[0]), QStringLiteral("0001101"));
    QCOMPARE(qs(barcode::MASA[9]), QStringLiteral("0001011"));
    QCOMPARE(qs(barcode::MASG[0]), QStringLiteral("0100111"));
    QCOMPARE(qs(barcode::MASG[9]), QStringLiteral("0010111"));
}

// The shape only: ten different rows of six letters, each starting with set A and using set B
// three times (never for leading digit 0). The rows themselves are proved by
// leadingDigitPicksNumberSets below and by both barcode readers recovering every leading digit.
void TestSymbols::parityTableHasTheStandardsShape() {
    QSet<QString> rows;
    for (int digit = 0; digit < 10; ++digit) {
        const QString row = qs(barcode::MASONE[digit]);
        rows << row;
        QCOMPARE(row.size(), 6);
        QVERIFY(row.startsWith(QLatin1Char('L')));
        QCOMPARE(row.count(QLatin1Char('L')) + row.count(QLatin1Char('G')), 6);
        QCOMPARE(row.count(QLatin1Char('G')), digit == 0 ? 0 : 3);
    }
    QCOMPARE(rows.size(), 10);
}

// KONSUM8 and KONSUM13 on every drawn case's digits, which append the check digit that the
// table, worked out by hand, gives.
void TestSymbols::checkDigit_data() {
    QTest::addColumn<barcode::Symbology>("symbology");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("code");
    for (const cases::Case& row : cases::read())
        if (row.drawn())
            QTest::newRow(row.label().c_str())
                << row.symbology << qs(row.input) << qs(row.expected);
    QTest::newRow("EAN-8, only the first seven digits count")
        << barcode::Symbology::EAN8 << "12345679"
        << "123456790";
}

void TestSymbols::checkDigit() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(QString, input);
    QFETCH(QString, code);
    std::string digits = input.toStdString();
    if (symbology == barcode::Symbology::EAN8)
        barcode::KONSUM8(digits);
    else
        barcode::KONSUM13(digits);
    QCOMPARE(QString::fromStdString(digits), code);
}

void TestSymbols::everyCase_data() {
    QTest::addColumn<barcode::Symbology>("symbology");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("drawn");
    for (const cases::Case& row : cases::read())
        QTest::newRow(row.label().c_str())
            << row.symbology << qs(row.input) << qs(row.expected) << row.drawn();
}

// Draw on each input: the code printed under its bars, or the one message and a cleared picture.
// The engine's own message texts are the ones held to the table's.
void TestSymbols::everyCase() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, drawn);
    EngineFixture engine;
    barcode::draw(input.toStdString(), symbology);
    if (drawn) {
        // The table's hand-made check digit, confirmed by the independent oracle.
        QCOMPARE(QString(input + QLatin1Char(oracle::checkDigit(input.toStdString()))), expected);
        QCOMPARE(engine.messages, QStringList());
        QCOMPARE(printedDigits(engine.canvas->texts()), expected);
        QCOMPARE(QString::fromStdString(barcode::drawnCode), expected);
        QVERIFY(!picture::isCleared(engine.canvas->image()));
    } else {
        QCOMPARE(engine.messages, QStringList{expected});
        QVERIFY(picture::isCleared(engine.canvas->image()));
        QVERIFY(engine.canvas->texts().isEmpty());
        QVERIFY(barcode::drawnCode.empty());
    }
}

void TestSymbols::leadingDigitPicksNumberSets_data() {
    QTest::addColumn<int>("leading");
    QTest::addColumn<QString>("parities");
    // The left half's number sets by leading digit, from the standard's table (A = L, B = G).
    const char* standard[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    for (int digit = 0; digit < 10; ++digit)
        QTest::addRow("leading %d", digit) << digit << QString::fromLatin1(standard[digit]);
}

void TestSymbols::leadingDigitPicksNumberSets() {
    QFETCH(int, leading);
    QFETCH(QString, parities);
    EngineFixture engine;
    barcode::draw(std::to_string(leading) + "12345678901", barcode::Symbology::EAN13);
    const QString left = picture::modules(engine.canvas->image(), 50, 36, 42);
    // Set A patterns hold an odd number of dark modules, set B an even number: reading the
    // parity off the pixels needs no code table.
    QString seen;
    for (int i = 0; i < 6; ++i)
        seen +=
            left.mid(i * 7, 7).count(QLatin1Char('1')) % 2 ? QLatin1Char('L') : QLatin1Char('G');
    QCOMPARE(seen, parities);
}

void TestSymbols::symbolMatchesGeometry_data() {
    QTest::addColumn<barcode::Symbology>("symbology");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("modules"); // every module from the start guard's left edge
    QTest::addColumn<QStringList>("texts");
    for (const tables::Symbol& symbol : tables::ean8Symbols)
        QTest::addRow("EAN-8 %s", symbol.name)
            << barcode::Symbology::EAN8 << qs(symbol.input) << qs(symbol.modules)
            << tables::qStrings(symbol.texts);
    for (const tables::Symbol& symbol : tables::ean13Symbols)
        QTest::addRow("EAN-13 %s", symbol.name)
            << barcode::Symbology::EAN13 << qs(symbol.input) << qs(symbol.modules)
            << tables::qStrings(symbol.texts);
}

// Bars on every row of the data bars, the guards alone below them, the digits printed under the
// halves (and EAN-13's leading digit left of the start guard), nothing else painted.
void TestSymbols::symbolMatchesGeometry() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(QString, input);
    QFETCH(QString, modules);
    QFETCH(QStringList, texts);
    const bool ean8 = symbology == barcode::Symbology::EAN8;
    const barcode::SymbolStops stops = ean8 ? barcode::ean8Stops : barcode::ean13Stops;
    EngineFixture engine;
    barcode::draw(input.toStdString(), symbology);
    const QImage& image = engine.canvas->image();

    QVERIFY(engine.messages.isEmpty());
    QCOMPARE(engine.canvas->texts(), texts);
    const QStringList& calls = engine.canvas->calls();
    if (!ean8) {
        // Each group is printed before the bars over it.
        QVERIFY(calls.indexOf("text " + texts[0]) < calls.indexOf("rect 30,20,32,110"));
        QVERIFY(calls.indexOf("text " + texts[1]) < calls.indexOf("rect 36,20,38,95"));
        QVERIFY(calls.indexOf("text " + texts[2]) < calls.indexOf("rect 130,20,132,95"));
    }
    for (int row = 20; row <= 94; ++row)
        QCOMPARE(picture::modules(image, row, stops.startGuard, int(modules.size())), modules);
    // Below the data bars the guards reach on to row 109, their light modules clear of the
    // printed digits. EAN-8's centre guard's first light module is the exception: the fourth
    // digit, printed at x 84, may reach its column 92 with ink 9 pixels wide, which reads as '?'.
    static const QRegularExpression guards(QStringLiteral("^101 [0?]1010 101$"));
    for (int row = 95; row <= 109; ++row) {
        const QString read = picture::guardModules(image, row, stops);
        if (ean8)
            QVERIFY2(guards.match(read).hasMatch(),
                     qPrintable(QStringLiteral("row %1: %2").arg(row).arg(read)));
        else
            QCOMPARE(read, QStringLiteral("101 01010 101"));
    }
    const QRgb white = qRgb(255, 255, 255);
    const int right = stops.endGuard + barcode::normalGuardWidth;
    QVERIFY(!picture::allOf(image, stops.leftHalf, 95, stops.centreGuard, 110, white));
    QVERIFY(!picture::allOf(image, stops.rightHalf, 95, stops.endGuard, 110, white));
    QVERIFY(picture::allOf(image, 1, 1, 275, 20, white));
    QVERIFY(picture::allOf(image, right, 20, 275, 161, white));
    QVERIFY(picture::allOf(image, 1, 112, 275, 161, white));
    if (ean8) {
        QVERIFY(picture::allOf(image, 1, 20, 30, 161, white));
    } else {
        QVERIFY(!picture::allOf(image, 17, 95, 30, 110, white)); // the leading digit
        QVERIFY(picture::allOf(image, 1, 20, 17, 161, white));
        QVERIFY(picture::allOf(image, 17, 20, 30, 92, white));
    }
    QVERIFY(picture::isBlackAndWhite(image));

    // Left as a complete drawing leaves it: the cursor on the end guard, the pen black, so that
    // the next Clear frames the picture in black.
    QCOMPARE(barcode::X, stops.endGuard);
    QCOMPARE(barcode::Y, barcode::symbolTop);
    barcode::clearPicture();
    QVERIFY(picture::isCleared(image));
}

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
