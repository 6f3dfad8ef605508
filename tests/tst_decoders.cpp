// Symbols drawn by the engine on its raster, read back by two independent barcode
// readers: each must report the symbology and exactly the input followed by its check digit.
#include "barcode/digits.h"
#include "barcode/ean8.h"
#include "support/cases.h"
#include "support/decoders.h"
#include "support/engine.h"
#include "support/oracle.h"
#include "support/qtpicture.h"
#include "support/seed.h"

#include <QRandomGenerator>
#include <QtTest>

Q_DECLARE_METATYPE(barcode::Symbology)

namespace {

using decoders::Reading;

constexpr int randomSampleSize = 1000;

QString nameOf(barcode::Symbology symbology) {
    return symbology == barcode::Symbology::EAN8 ? QStringLiteral("EAN-8")
                                                 : QStringLiteral("EAN-13");
}

QChar checkDigit(const QString& data) {
    return QLatin1Char(oracle::checkDigit(data.toStdString()));
}

// The picture of `text` drawn as the window draws it.
QImage draw(const Engine& engine, const QString& text, barcode::Symbology symbology) {
    barcode::draw(text.toStdString(), symbology);
    return imageOf(engine.picture);
}

QString joined(const std::vector<std::string>& messages) {
    QStringList list;
    for (const std::string& message : messages)
        list << QString::fromStdString(message);
    return list.join(u'|');
}

} // namespace

class TestDecoders : public QObject {
    Q_OBJECT

private slots:
    void bothReadersReadTheSymbol_data();
    void bothReadersReadTheSymbol();
    void randomSample_data();
    void randomSample();
    void readersRejectAWrongCheckDigit_data();
    void readersRejectAWrongCheckDigit();

private:
    // One seed a run for every random sample, printed with the results.
    const quint32 seed = testSeed();
};

void TestDecoders::bothReadersReadTheSymbol_data() {
    QTest::addColumn<barcode::Symbology>("symbology");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Every drawn case of the table, each leading digit of EAN-13 among them: the readers
    // recover it from the number sets of the left half, as it has no bars of its own.
    for (const cases::Case& row : cases::read())
        if (row.drawn())
            QTest::newRow(row.label().c_str()) << row.symbology << QString::fromStdString(row.input)
                                               << QString::fromStdString(row.expected);
}

void TestDecoders::bothReadersReadTheSymbol() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    Engine engine;
    const QImage& image = draw(engine, input, symbology);
    QVERIFY2(engine.messages.empty(), qPrintable(joined(engine.messages)));
    const Reading wanted{nameOf(symbology), expected};
    QCOMPARE(decoders::readWithZXing(image), wanted);
    QCOMPARE(decoders::readWithZBar(image), wanted);
}

void TestDecoders::randomSample_data() {
    QTest::addColumn<barcode::Symbology>("symbology");
    QTest::newRow("EAN-8") << barcode::Symbology::EAN8;
    QTest::newRow("EAN-13") << barcode::Symbology::EAN13;
}

void TestDecoders::randomSample() {
    QFETCH(barcode::Symbology, symbology);
    QRandomGenerator random(seed);
    Engine engine;
    int readByBoth = 0;
    int mismatches = 0;
    QStringList firstMismatches;
    for (int i = 0; i < randomSampleSize; ++i) {
        QString input;
        for (int d = 0; d < int(oracle::dataLength(symbology)); ++d)
            input += QChar(u'0' + random.bounded(10));
        const QImage& image = draw(engine, input, symbology);
        const Reading wanted{nameOf(symbology), input + checkDigit(input)};
        const Reading zxing = decoders::readWithZXing(image);
        const Reading zbar = decoders::readWithZBar(image);
        if (zxing == wanted && zbar == wanted && engine.messages.empty()) {
            ++readByBoth;
            continue;
        }
        ++mismatches;
        if (firstMismatches.size() < 5)
            firstMismatches << QStringLiteral("%1: ZXing read %2, ZBar read %3, messages [%4]")
                                   .arg(input, decoders::describe(zxing), decoders::describe(zbar),
                                        joined(engine.messages));
        engine.messages.clear();
    }
    qInfo("%s: %d random inputs (seed %u), read by both readers: %d, mismatches: %d",
          qPrintable(nameOf(symbology)), randomSampleSize, seed, readByBoth, mismatches);
    QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("replay with PROJECT1_SEED=%1; %2")
                                             .arg(seed)
                                             .arg(firstMismatches.join(QStringLiteral("; ")))));
}

void TestDecoders::readersRejectAWrongCheckDigit_data() {
    QTest::addColumn<barcode::Symbology>("symbology");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("offset");
    // Offset 0 paints the right check digit: the readers must read that one, which shows that
    // the hand-made layout below is a real symbol and only the check digit spoils the others.
    for (int offset = 0; offset <= 9; ++offset) {
        QTest::addRow("EAN-8 check digit +%d", offset)
            << barcode::Symbology::EAN8 << QStringLiteral("9638507") << offset;
        QTest::addRow("EAN-13 check digit +%d", offset)
            << barcode::Symbology::EAN13 << QStringLiteral("590123412345") << offset;
    }
}

// A calibration of the oracle, not a test of the program: the readers must refuse a symbol whose
// check digit is wrong, or their readings above would prove nothing about ours. Paints the symbol
// with the engine's own routines and layout, but with the check digit moved on by `offset`
// between working it out and painting it.
void TestDecoders::readersRejectAWrongCheckDigit() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(QString, input);
    QFETCH(int, offset);
    Engine engine;
    barcode::clearPicture();
    engine.picture.setFontSize(barcode::digitFontSize);
    barcode::S = input.toStdString();
    using namespace barcode;
    const auto shiftCheckDigit = [&] {
        S.back() = char('0' + (digitValue(S.back()) + offset) % 10);
    };
    if (symbology == Symbology::EAN8) {
        KONSUM8(S);
        shiftCheckDigit();
        paintEan8();
    } else {
        // The printed groups keep the true check digit; the readers read bars only.
        KONSUM13(S);
        shiftCheckDigit();
        paintEan13();
    }
    const QImage image = imageOf(engine.picture);
    const Reading painted{nameOf(symbology), QString::fromStdString(S)};
    const Reading zxing = decoders::readWithZXing(image);
    const Reading zbar = decoders::readWithZBar(image);
    barcode::S.clear();
    if (offset == 0) {
        QCOMPARE(zxing, painted);
        QCOMPARE(zbar, painted);
    } else {
        QVERIFY2(!zxing.found(), qPrintable(decoders::describe(zxing)));
        QVERIFY2(!zbar.found(), qPrintable(decoders::describe(zbar)));
    }
}

QTEST_MAIN(TestDecoders)
#include "tst_decoders.moc"
