// EAN-8: the check digit, the painted symbol against its fixed geometry, and the length check.
#include "barcode/draw.h"
#include "barcode/ean8.h"
#include "support/engine.h"
#include "support/picture.h"

#include <QtTest>

class TestEan8 : public QObject {
    Q_OBJECT

private slots:
    void checkDigit_data();
    void checkDigit();
    void symbolMatchesGeometry_data();
    void symbolMatchesGeometry();
    void wrongLengthIsRefused_data();
    void wrongLengthIsRefused();
};

void TestEan8::checkDigit_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("withCheckDigit");
    QTest::newRow("weighted total 60, check 0") << "1234567"
                                                << "12345670";
    QTest::newRow("check 4") << "9638507"
                             << "96385074";
    QTest::newRow("all zeros") << "0000000"
                               << "00000000";
    QTest::newRow("all nines, total 135") << "9999999"
                                          << "99999995";
    QTest::newRow("published example 55123457") << "5512345"
                                                << "55123457";
    QTest::newRow("only the first seven digits count") << "12345679"
                                                       << "123456790";
}

void TestEan8::checkDigit() {
    QFETCH(QString, input);
    QFETCH(QString, withCheckDigit);
    std::string digits = input.toStdString();
    barcode::KONSUM8(digits);
    QCOMPARE(QString::fromStdString(digits), withCheckDigit);
}

void TestEan8::symbolMatchesGeometry_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("modules"); // the 67 modules from the start guard's left edge
    QTest::addColumn<QStringList>("texts");
    // Module strings worked out by hand: guard 101, four set A patterns, centre 01010, four set C
    // patterns, guard 101.
    QTest::newRow("12345670")
        << "1234567"
        << "1010011001001001101111010100011010101001110101000010001001110010101"
        << QStringList{"39,92:1",  "54,92:2",  "69,92:3",  "84,92:4",
                       "105,92:5", "120,92:6", "135,92:7", "148,92:0"};
    QTest::newRow("96385074")
        << "9638507"
        << "1010001011010111101111010110111010101001110111001010001001011100101"
        << QStringList{"39,92:9",  "54,92:6",  "69,92:3",  "84,92:8",
                       "105,92:5", "120,92:0", "135,92:7", "148,92:4"};
    QTest::newRow("00000000")
        << "0000000"
        << "1010001101000110100011010001101010101110010111001011100101110010101"
        << QStringList{"39,92:0",  "54,92:0",  "69,92:0",  "84,92:0",
                       "105,92:0", "120,92:0", "135,92:0", "148,92:0"};
}

void TestEan8::symbolMatchesGeometry() {
    QFETCH(QString, input);
    QFETCH(QString, modules);
    QFETCH(QStringList, texts);
    EngineFixture engine;
    barcode::draw(input.toStdString(), barcode::Symbology::EAN8);
    const QImage& image = engine.canvas->image();

    QVERIFY(engine.messages.isEmpty());
    QCOMPARE(engine.canvas->texts(), texts);
    // Bars: every row of the data bars shows all 67 modules, from column 30 to 163.
    for (int row = 20; row <= 94; ++row)
        QCOMPARE(picture::modules(image, row, 30, 67), modules);
    // Guards reach on to row 109; their light modules stay clear of the printed digits.
    for (int row = 95; row <= 109; ++row)
        QCOMPARE(picture::guardModules(image, row, barcode::ean8Stops),
                 QStringLiteral("101 01010 101"));
    // Printed digits stand between the guards, under the bars; nothing else is painted.
    const QRgb white = qRgb(255, 255, 255);
    QVERIFY(!picture::allOf(image, 36, 95, 92, 110, white));
    QVERIFY(!picture::allOf(image, 102, 95, 158, 110, white));
    QVERIFY(picture::allOf(image, 1, 1, 275, 20, white));
    QVERIFY(picture::allOf(image, 1, 20, 30, 161, white));
    QVERIFY(picture::allOf(image, 164, 20, 275, 161, white));
    QVERIFY(picture::allOf(image, 1, 112, 275, 161, white));
    QVERIFY(picture::isBlackAndWhite(image));

    // Left as a complete drawing leaves it: cursor on the end guard, colours black, S empty.
    QCOMPARE(barcode::X, 158);
    QCOMPARE(barcode::Y, 20);
    QVERIFY(barcode::S.empty());
    QCOMPARE(engine.canvas->calls().mid(engine.canvas->calls().size() - 4, 2),
             (QStringList{"brush B", "pen B"}));
}

void TestEan8::wrongLengthIsRefused_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("6 digits") << "123456";
    QTest::newRow("8 digits") << "12345678";
    QTest::newRow("12 digits") << "590123412345";
    QTest::newRow("255 digits") << QString(255, QLatin1Char('7'));
}

void TestEan8::wrongLengthIsRefused() {
    QFETCH(QString, input);
    EngineFixture engine;
    barcode::draw(input.toStdString(), barcode::Symbology::EAN8);
    QCOMPARE(engine.messages, QStringList{QString::fromUtf8("Введите 7 цифр!!!")});
    QVERIFY(picture::isCleared(engine.canvas->image()));
    QVERIFY(engine.canvas->texts().isEmpty());
    QCOMPARE(QString::fromStdString(barcode::S), input); // the typed text is kept
}

QTEST_MAIN(TestEan8)
#include "tst_ean8.moc"
