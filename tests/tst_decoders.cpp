// Symbols drawn by the engine on the real raster canvas, read back by two independent barcode
// readers: each must report the symbology and exactly the input followed by its check digit.
#include "app/qt/rastercanvas.h"
#include "barcode/digits.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/ean8.h"
#include "barcode/layout.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "support/decoders.h"
#include "support/oracle.h"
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

// A raster canvas of the picture's size attached to the engine, with the messages it shows.
struct Picture {
    Picture() {
        barcode::attach(&canvas, [this](std::string_view text) {
            messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
        });
    }
    ~Picture() { barcode::attach(nullptr, {}); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const QImage& draw(const QString& text, barcode::Symbology symbology) {
        barcode::draw(text.toStdString(), symbology);
        return canvas.image();
    }

    RasterCanvas canvas{barcode::pictureWidth, barcode::pictureHeight};
    QStringList messages;
};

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
    using barcode::Symbology;
    // Known codes, their check digits worked out by hand.
    QTest::newRow("EAN-8 1234567") << Symbology::EAN8 << "1234567"
                                   << "12345670";
    QTest::newRow("EAN-8 9638507") << Symbology::EAN8 << "9638507"
                                   << "96385074";
    QTest::newRow("EAN-8 0000000") << Symbology::EAN8 << "0000000"
                                   << "00000000";
    QTest::newRow("EAN-13 590123412345") << Symbology::EAN13 << "590123412345"
                                         << "5901234123457";
    QTest::newRow("EAN-13 400638133393") << Symbology::EAN13 << "400638133393"
                                         << "4006381333931";
    QTest::newRow("EAN-13 000000000000") << Symbology::EAN13 << "000000000000"
                                         << "0000000000000";
    // The leading digit of EAN-13 has no bars of its own: the readers recover it from the
    // number sets of the left half, so each of the ten choices gets a row.
    for (int lead = 0; lead <= 9; ++lead) {
        const QString ean13 = QString::number(lead) + QStringLiteral("12345678901");
        QTest::addRow("EAN-13 leading %d", lead)
            << Symbology::EAN13 << ean13 << ean13 + checkDigit(ean13);
        const QString ean8 = QString::number(lead) + QStringLiteral("987654");
        QTest::addRow("EAN-8 leading %d", lead)
            << Symbology::EAN8 << ean8 << ean8 + checkDigit(ean8);
    }
}

void TestDecoders::bothReadersReadTheSymbol() {
    QFETCH(barcode::Symbology, symbology);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    Picture picture;
    const QImage& image = picture.draw(input, symbology);
    QVERIFY2(picture.messages.isEmpty(), qPrintable(picture.messages.join(u'|')));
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
    Picture picture;
    int readByBoth = 0;
    int mismatches = 0;
    QStringList firstMismatches;
    for (int i = 0; i < randomSampleSize; ++i) {
        QString input;
        for (int d = 0; d < int(oracle::dataLength(symbology)); ++d)
            input += QChar(u'0' + random.bounded(10));
        const QImage& image = picture.draw(input, symbology);
        const Reading wanted{nameOf(symbology), input + checkDigit(input)};
        const Reading zxing = decoders::readWithZXing(image);
        const Reading zbar = decoders::readWithZBar(image);
        if (zxing == wanted && zbar == wanted && picture.messages.isEmpty()) {
            ++readByBoth;
            continue;
        }
        ++mismatches;
        if (firstMismatches.size() < 5)
            firstMismatches << QStringLiteral("%1: ZXing read %2, ZBar read %3, messages [%4]")
                                   .arg(input, decoders::describe(zxing), decoders::describe(zbar),
                                        picture.messages.join(u'|'));
        picture.messages.clear();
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
    Picture picture;
    barcode::clearPicture();
    picture.canvas.setFontSize(barcode::digitFontSize);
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
    const QImage& image = picture.canvas.image();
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
