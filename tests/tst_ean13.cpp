// EAN-13: the code-set tables, the check digit and printed groups, the number sets that the
// leading digit picks, and the painted symbol against its fixed geometry.
#include "barcode/codesets.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "support/engine.h"
#include "support/picture.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

// Passes the view's size explicitly, because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Swaps light and dark module by module: 0001101 becomes 1110010. Any character other than '0'
// comes out as '0'.
QString inverted(std::string_view pattern) {
    QString result;
    for (char module : pattern)
        result += module == '0' ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}

} // namespace

// The first two tests only read the tables and the third calls KONSUM13 directly. The rest go
// through barcode::draw() on an EngineFixture of their own, so pixels, recorded calls and messages
// start afresh for each data row.
class TestEan13 : public QObject {
    Q_OBJECT

private slots:
    void codeSetsAgreeWithEachOther();
    void parityTableHasTheStandardsShape();
    // Qt Test runs the _data slot first, then the slot of the same name once for each row it
    // added; the two names must keep matching.
    void checkDigitAndGroups_data();
    void checkDigitAndGroups();
    void leadingDigitPicksNumberSets_data();
    void leadingDigitPicksNumberSets();
    void symbolMatchesGeometry_data();
    void symbolMatchesGeometry();
    void wrongLengthIsRefused_data();
    void wrongLengthIsRefused();
};

// The loop proves only that the sets fit each other, so a slip carried through all of them would
// pass. The literal patterns for digits 0 and 9 tie them to fixed values. For 0, set A 0001101
// inverts to 1110010, which read backwards is the set B pattern 0100111.
void TestEan13::codeSetsAgreeWithEachOther() {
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
void TestEan13::parityTableHasTheStandardsShape() {
    // A set drops duplicates, so ten entries at the end mean that no two leading digits share a
    // row.
    QSet<QString> rows;
    for (int digit = 0; digit < 10; ++digit) {
        const QString row = qs(barcode::MASONE[digit]);
        rows << row;
        QCOMPARE(row.size(), 6);
        QVERIFY(row.startsWith(QLatin1Char('L')));
        // With the length already held to six, this rules out any letter but L and G.
        QCOMPARE(row.count(QLatin1Char('L')) + row.count(QLatin1Char('G')), 6);
        QCOMPARE(row.count(QLatin1Char('G')), digit == 0 ? 0 : 3);
    }
    QCOMPARE(rows.size(), 10);
}

// Weights run 1, 3, 1, 3 from the left. For 590123412345 the sum is 83, and 7 brings it to 90. The
// rows with a sum already divisible by ten, such as all zeros or 501234567890 with 90, must give 0
// and not 10. The UPC-A row is the 12-digit code with a 0 put in front.
void TestEan13::checkDigitAndGroups_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("5901234123457") << "590123412345"
                                   << "5901234123457"
                                   << "9 0 1 2 3 4"
                                   << "1 2 3 4 5 7";
    QTest::newRow("4006381333931") << "400638133393"
                                   << "4006381333931"
                                   << "0 0 6 3 8 1"
                                   << "3 3 3 9 3 1";
    QTest::newRow("all zeros") << "000000000000"
                               << "0000000000000"
                               << "0 0 0 0 0 0"
                               << "0 0 0 0 0 0";
    QTest::newRow("UPC-A 036000291452") << "003600029145"
                                        << "0036000291452"
                                        << "0 3 6 0 0 0"
                                        << "2 9 1 4 5 2";
    QTest::newRow("ISBN 9780306406157") << "978030640615"
                                        << "9780306406157"
                                        << "7 8 0 3 0 6"
                                        << "4 0 6 1 5 7";
    QTest::newRow("all nines") << "999999999999"
                               << "9999999999994"
                               << "9 9 9 9 9 9"
                               << "9 9 9 9 9 4";
    QTest::newRow("leading 1") << "111111111111"
                               << "1111111111116"
                               << "1 1 1 1 1 1"
                               << "1 1 1 1 1 6";
    QTest::newRow("leading 2") << "211111111110"
                               << "2111111111108"
                               << "1 1 1 1 1 1"
                               << "1 1 1 1 0 8";
    QTest::newRow("leading 3") << "300000000000"
                               << "3000000000007"
                               << "0 0 0 0 0 0"
                               << "0 0 0 0 0 7";
    QTest::newRow("leading 5") << "501234567890"
                               << "5012345678900"
                               << "0 1 2 3 4 5"
                               << "6 7 8 9 0 0";
    QTest::newRow("leading 6") << "629104150021"
                               << "6291041500213"
                               << "2 9 1 0 4 1"
                               << "5 0 0 2 1 3";
    QTest::newRow("leading 7") << "761234567890"
                               << "7612345678900"
                               << "6 1 2 3 4 5"
                               << "6 7 8 9 0 0";
    QTest::newRow("leading 8") << "850006000012"
                               << "8500060000122"
                               << "5 0 0 0 6 0"
                               << "0 0 0 1 2 2";
}

void TestEan13::checkDigitAndGroups() {
    QFETCH(QString, input);
    QFETCH(QString, code);
    QFETCH(QString, left);
    QFETCH(QString, right);
    // KONSUM13 appends the check digit to its argument in place, so it needs a string of its own
    // that can be changed.
    std::string digits = input.toStdString();
    barcode::KONSUM13(digits);
    QCOMPARE(QString::fromStdString(digits), code);
    // The printed groups are left in globals: the leading digit alone in S1, the other twelve
    // split six and six between SL and SR with blanks between the digits.
    QCOMPARE(QString::fromStdString(barcode::S1), code.left(1));
    QCOMPARE(QString::fromStdString(barcode::SL), left);
    QCOMPARE(QString::fromStdString(barcode::SR), right);
}

void TestEan13::leadingDigitPicksNumberSets_data() {
    QTest::addColumn<int>("leading");
    QTest::addColumn<QString>("parities");
    // The left half's number sets by leading digit, from the standard's table (A = L, B = G).
    const char* standard[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    for (int digit = 0; digit < 10; ++digit)
        QTest::addRow("leading %d", digit) << digit << QString::fromLatin1(standard[digit]);
}

void TestEan13::leadingDigitPicksNumberSets() {
    QFETCH(int, leading);
    QFETCH(QString, parities);
    EngineFixture engine;
    // The same eleven digits follow each leading digit, so the left half encodes 1 to 6 in every
    // row and only the choice of number sets differs.
    barcode::draw(std::to_string(leading) + "12345678901", barcode::Symbology::EAN13);
    // Row 50 lies well inside the data bars. Column 36 is the start guard's edge at 30 plus three
    // modules of two pixels, and 42 modules are six digits of seven.
    const QString left = picture::modules(engine.canvas->image(), 50, 36, 42);
    // Set A patterns hold an odd number of dark modules, set B an even number: reading the
    // parity off the pixels needs no code table.
    QString seen;
    // For example, 9 in set A is 0001011 with three dark modules, giving L; 0 in set B is 0100111
    // with four, giving G.
    for (int i = 0; i < 6; ++i)
        seen +=
            left.mid(i * 7, 7).count(QLatin1Char('1')) % 2 ? QLatin1Char('L') : QLatin1Char('G');
    QCOMPARE(seen, parities);
}

// The 95 modules are 3 for the start guard, 42 for the left half, 5 for the centre guard, 42 for
// the right half and 3 for the end guard. The first row thus opens with 101, then 9 from set A as
// 0001011 and 0 from set B as 0100111.
void TestEan13::symbolMatchesGeometry_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("modules"); // the 95 modules from the start guard's left edge
    // Each entry is "x,y:text"; the whole list is compared, so order and number count too.
    QTest::addColumn<QStringList>("texts");
    // Module strings worked out by hand from the standard's number sets and parity table.
    QTest::newRow("5901234123457, parities LGGLLG")
        << "590123412345"
        << "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101"
           "000100101"
        << QStringList{"17,92:5", "39,92:9 0 1 2 3 4", "133,92:1 2 3 4 5 7"};
    QTest::newRow("4006381333931, parities LGLLGG")
        << "400638133393"
        << "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101"
           "100110101"
        << QStringList{"17,92:4", "39,92:0 0 6 3 8 1", "133,92:3 3 3 9 3 1"};
}

void TestEan13::symbolMatchesGeometry() {
    QFETCH(QString, input);
    QFETCH(QString, modules);
    QFETCH(QStringList, texts);
    EngineFixture engine;
    barcode::draw(input.toStdString(), barcode::Symbology::EAN13);
    const QImage& image = engine.canvas->image();

    QVERIFY(engine.messages.isEmpty());
    QCOMPARE(engine.canvas->texts(), texts);
    // Each group is printed before the bars over it.
    const QStringList& calls = engine.canvas->calls();
    // The text starts at y 92 and the data bars reach row 94, so printing after the bars could
    // leave ink in rows that the scan below reads. A rectangle that was never painted has index -1
    // and fails the comparison.
    QVERIFY(calls.indexOf("text " + texts[0]) < calls.indexOf("rect 30,20,32,110"));
    QVERIFY(calls.indexOf("text " + texts[1]) < calls.indexOf("rect 36,20,38,95"));
    QVERIFY(calls.indexOf("text " + texts[2]) < calls.indexOf("rect 130,20,132,95"));

    // Every row is read, so a bar that starts late, stops early or is broken midway fails.
    for (int row = 20; row <= 94; ++row)
        QCOMPARE(picture::modules(image, row, 30, 95), modules);
    // Below the data bars only the guards go on; no glyph stands in their light modules.
    for (int row = 95; row <= 109; ++row)
        QCOMPARE(picture::guardModules(image, row, barcode::ean13Stops),
                 QStringLiteral("101 01010 101"));
    // In the areas below, right and bottom are exclusive, and they start at 1 to leave out the
    // frame. The negated checks ask for some ink where each printed group belongs; the others
    // demand blank margins around the symbol, whose right edge is 30 + 95 * 2 = 220.
    const QRgb white = qRgb(255, 255, 255);
    QVERIFY(!picture::allOf(image, 17, 95, 30, 110, white)); // leading digit, left of the guard
    QVERIFY(!picture::allOf(image, 36, 95, 120, 110, white));
    QVERIFY(!picture::allOf(image, 130, 95, 214, 110, white));
    QVERIFY(picture::allOf(image, 1, 1, 275, 20, white));
    QVERIFY(picture::allOf(image, 1, 20, 17, 161, white));
    QVERIFY(picture::allOf(image, 17, 20, 30, 92, white));
    QVERIFY(picture::allOf(image, 220, 20, 275, 161, white));
    QVERIFY(picture::allOf(image, 1, 112, 275, 161, white));
    QVERIFY(picture::isBlackAndWhite(image));

    // The position left behind is the end guard's left edge: 30 + (3 + 42 + 5 + 42) * 2 = 214.
    QCOMPARE(barcode::X, 214);
    QCOMPARE(barcode::Y, 20);
    // draw() must leave the shared digit string empty.
    QVERIFY(barcode::S.empty());
}

// Lengths just below and above twelve are tried. The 13-digit row is a complete code with its
// right check digit, refused all the same, and seven digits would suit EAN-8 but not the symbology
// asked for.
void TestEan13::wrongLengthIsRefused_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("11 digits") << "59012341234";
    QTest::newRow("13 digits") << "5901234123457";
    QTest::newRow("7 digits") << "1234567";
}

void TestEan13::wrongLengthIsRefused() {
    QFETCH(QString, input);
    EngineFixture engine;
    barcode::draw(input.toStdString(), barcode::Symbology::EAN13);
    // Comparing with a one-element list also proves that the message is shown just once.
    QCOMPARE(engine.messages, QStringList{QString::fromUtf8("Введите 12 цифр!!!")});
    QVERIFY(picture::isCleared(engine.canvas->image()));
    QVERIFY(engine.canvas->texts().isEmpty());
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(TestEan13)
#include "tst_ean13.moc"
