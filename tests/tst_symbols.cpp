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
#include "support/tables.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(barcode::Symbology)

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString inverted(std::string_view pattern) {
    QString result;
    for (char module : pattern)
        result += module == '0' ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}

QStringList qStrings(const std::vector<std::string>& texts) {
    QStringList result;
    for (const std::string& text : texts)
        result << QString::fromStdString(text);
    return result;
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
    Engine engine;
    barcode::draw(input.toStdString(), symbology);
    if (drawn) {
        // The table's hand-made check digit, confirmed by the independent oracle.
        QCOMPARE(QString(input + QLatin1Char(oracle::checkDigit(input.toStdString()))), expected);
        QCOMPARE(qStrings(engine.messages), QStringList());
        // The code the window tells screen readers the picture shows.
        QCOMPARE(QString::fromStdString(barcode::drawnCode), expected);
        QVERIFY(!picture::isCleared(engine.picture));
    } else {
        QCOMPARE(qStrings(engine.messages), QStringList{expected});
        QVERIFY(picture::isCleared(engine.picture));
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
    Engine engine;
    barcode::draw(std::to_string(leading) + "12345678901", barcode::Symbology::EAN13);
    const QString left = QString::fromStdString(picture::modules(engine.picture, 50, 36, 42));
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
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < tables::ean8Symbols.size(); ++row)
        QTest::addRow("EAN-8 %s", tables::ean8Symbols[row].name)
            << barcode::Symbology::EAN8 << int(row);
    for (std::size_t row = 0; row < tables::ean13Symbols.size(); ++row)
        QTest::addRow("EAN-13 %s", tables::ean13Symbols[row].name)
            << barcode::Symbology::EAN13 << int(row);
}

// Every symbol of the tables drawn as the window draws it: its bars on every row of the data
// bars, the guards alone below them, digits under the halves (EAN-13's leading digit left of the
// start guard), nothing outside the symbol, only black and white. Then Clear frames the picture
// in black again, as the pen a complete drawing leaves is black.
void TestSymbols::symbolMatchesGeometry() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(int, row);
    const bool ean8 = symbology == barcode::Symbology::EAN8;
    const tables::Symbol& symbol = (ean8 ? tables::ean8Symbols : tables::ean13Symbols)[row];
    const barcode::SymbolStops stops = ean8 ? barcode::ean8Stops : barcode::ean13Stops;
    Engine engine;
    barcode::draw(symbol.input, symbology);
    const barcode::Raster& drawn = engine.picture;
    using picture::allOf;

    QVERIFY(engine.messages.empty());
    for (int y = 20; y <= 94; ++y)
        QCOMPARE(picture::modules(drawn, y, 30, ean8 ? 67 : 95), std::string(symbol.modules));
    // Below the data bars the guards alone, their light modules clear of the printed digits, but
    // for EAN-8's centre guard's first light module: the fourth digit, printed at x 84, may reach
    // its column 92 (a '?' module).
    for (int y = 95; y <= 109; ++y) {
        std::string read = picture::guardModules(drawn, y, stops);
        if (ean8 && read[4] == '?')
            read[4] = '0';
        QCOMPARE(read, std::string("101 01010 101"));
    }
    const int right = stops.endGuard + barcode::normalGuardWidth;
    QVERIFY(!allOf(drawn, stops.leftHalf, 95, stops.centreGuard, 110, 'W'));
    QVERIFY(!allOf(drawn, stops.rightHalf, 95, stops.endGuard, 110, 'W'));
    QVERIFY(allOf(drawn, 1, 1, 275, 20, 'W'));
    QVERIFY(allOf(drawn, right, 20, 275, 161, 'W'));
    QVERIFY(allOf(drawn, 1, 112, 275, 161, 'W'));
    if (ean8) {
        QVERIFY(allOf(drawn, 1, 20, 30, 161, 'W'));
    } else {
        QVERIFY(!allOf(drawn, 17, 95, 30, 110, 'W')); // the leading digit, left of the guard
        QVERIFY(allOf(drawn, 1, 20, 17, 161, 'W'));
        QVERIFY(allOf(drawn, 17, 20, 30, 92, 'W'));
    }
    QVERIFY(picture::isBlackAndWhite(drawn));
    barcode::clearPicture();
    QVERIFY(picture::isCleared(drawn));
}

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
