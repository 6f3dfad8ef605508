// EAN-8: the check digit, the painted symbol against its fixed geometry, and the length check.
#include "barcode/draw.h"
#include "barcode/ean8.h"
#include "support/engine.h"
#include "support/picture.h"
#include "support/qtables.h"

#include <QRegularExpression>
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
    for (const tables::Symbol& symbol : tables::ean8Symbols)
        QTest::newRow(symbol.name) << tables::qs(symbol.input) << tables::qs(symbol.modules)
                                   << tables::qStrings(symbol.texts);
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
    // Guards reach on to row 109; their light modules stay clear of the printed digits. The
    // centre guard's first light module is the exception: the fourth digit, printed at x 84, may
    // reach its column 92 with ink 9 pixels wide, which reads as '?'.
    static const QRegularExpression guards(QStringLiteral("^101 [0?]1010 101$"));
    for (int row = 95; row <= 109; ++row) {
        const QString read = picture::guardModules(image, row, barcode::ean8Stops);
        QVERIFY2(guards.match(read).hasMatch(),
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(read)));
    }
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
