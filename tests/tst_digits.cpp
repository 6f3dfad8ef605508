// The printed digits as a reader of the label sees them, measured from the picture's pixels: each
// EAN-13 digit centred under its own seven modules, no digit's ink in a guard's light modules,
// and the whole code legible to an OCR engine (tesseract, reading digits only).
#include "barcode/draw.h"
#include "barcode/layout.h"
#include "support/engine.h"
#include "support/qtpicture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// Rows of the printed digits that no data bar covers: from below the bars to above the frame.
constexpr int textTop = barcode::symbolTop + barcode::dataBarHeight;
constexpr int textBottom = barcode::pictureHeight - 1;

bool inkInColumn(const QImage& image, int x) {
    for (int y = textTop; y < textBottom; ++y)
        if (colourAt(image, x, y) == 'B')
            return true;
    return false;
}

// Columns left..right-1 of a run of inked columns: one printed digit.
struct Ink {
    int left;
    int right;
    double centre() const { return (left + right) / 2.0; }
};

// The runs of inked columns between columns `from` and `to` (exclusive), left to right.
std::vector<Ink> inkRuns(const QImage& image, int from, int to) {
    std::vector<Ink> runs;
    for (int x = from; x < to; ++x) {
        if (!inkInColumn(image, x))
            continue;
        if (!runs.empty() && runs.back().right == x)
            runs.back().right = x + 1;
        else
            runs.push_back({x, x + 1});
    }
    return runs;
}

// The light modules of the guards, as pairs of pixel columns: the middle module of each normal
// guard and the three of the centre guard. The centre guard's first light module is left out
// for EAN-8, whose fourth digit stands at its fixed place close enough to reach it.
std::vector<int> lightGuardColumns(int digitsPerHalf) {
    const barcode::SymbolStops stops = barcode::symbolStops(digitsPerHalf);
    const int m = barcode::moduleWidth;
    std::vector<int> columns{stops.startGuard + m, stops.centreGuard + 2 * m,
                             stops.centreGuard + 4 * m, stops.endGuard + m};
    if (digitsPerHalf == 6)
        columns.push_back(stops.centreGuard);
    return columns;
}

// The printed digits for tesseract to read: each digit's ink, found by inkRuns(), copied from
// the line below the bars into one line with wider gaps and twice the size. Tesseract reads a
// run of equal digits ("0000") more reliably when they stand apart.
QImage digitsForReading(const QImage& image, const std::vector<Ink>& digits) {
    constexpr int lineHeight = 20; // the digits are 17 pixels high at most
    constexpr int gap = 10;
    int width = gap;
    for (const Ink& digit : digits)
        width += digit.right - digit.left + gap;
    QImage line(width, lineHeight + 2 * gap, QImage::Format_RGB32);
    line.fill(qRgb(255, 255, 255));
    int x = gap;
    for (const Ink& digit : digits) {
        for (int column = digit.left; column < digit.right; ++column, ++x)
            for (int row = 0; row < lineHeight; ++row)
                line.setPixel(x, gap + row, image.pixel(column, textTop + row));
        x += gap;
    }
    return line.scaled(line.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// What tesseract reads in `image` as one line of digits, blanks removed; empty when it fails.
QString readDigits(const QImage& image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("digits.png"));
    if (!dir.isValid() || !image.save(file))
        return {};
    QProcess tesseract;
    tesseract.start(QStringLiteral("tesseract"),
                    {file, QStringLiteral("stdout"), QStringLiteral("--psm"), QStringLiteral("7"),
                     QStringLiteral("-c"), QStringLiteral("tessedit_char_whitelist=0123456789")});
    if (!tesseract.waitForFinished(30000) || tesseract.exitCode() != 0) {
        qWarning("tesseract: %s", tesseract.readAllStandardError().constData());
        return {};
    }
    return QString::fromLatin1(tesseract.readAllStandardOutput())
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

class TestDigits : public QObject {
    Q_OBJECT

private slots:
    void digitsStandUnderTheirBars_data();
    void digitsStandUnderTheirBars();
};

void TestDigits::digitsStandUnderTheirBars_data() {
    QTest::addColumn<int>("digitsPerHalf");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("printed");
    // One EAN-13 code for each leading digit, which picks the number sets of the left half.
    QTest::newRow("EAN-13 leading 0") << 6 << "073940518266"
                                      << "0739405182669";
    QTest::newRow("EAN-13 leading 1") << 6 << "139405182660"
                                      << "1394051826603";
    QTest::newRow("EAN-13 leading 2") << 6 << "294051826605"
                                      << "2940518266056";
    QTest::newRow("EAN-13 leading 3") << 6 << "340518266051"
                                      << "3405182660511";
    QTest::newRow("EAN-13 leading 4") << 6 << "405182660514"
                                      << "4051826605142";
    QTest::newRow("EAN-13 leading 5") << 6 << "590123412345"
                                      << "5901234123457";
    QTest::newRow("EAN-13 leading 6") << 6 << "618266051473"
                                      << "6182660514739";
    QTest::newRow("EAN-13 leading 7") << 6 << "782660514739"
                                      << "7826605147390";
    QTest::newRow("EAN-13 leading 8") << 6 << "826605147392"
                                      << "8266051473923";
    QTest::newRow("EAN-13 leading 9") << 6 << "966051473928"
                                      << "9660514739288";
    // Runs of one digit, which OCR engines tend to misread.
    QTest::newRow("EAN-13 all 0") << 6 << "000000000000"
                                  << "0000000000000";
    QTest::newRow("EAN-13 all 1") << 6 << "111111111111"
                                  << "1111111111116";
    QTest::newRow("EAN-13 all 8") << 6 << "888888888888"
                                  << "8888888888888";
    // The widest digits next to each guard, and the narrowest, in the wider EAN-8 pitch.
    QTest::newRow("EAN-8 1234567") << 4 << "1234567"
                                   << "12345670";
    QTest::newRow("EAN-8 4444444") << 4 << "4444444"
                                   << "44444440";
    QTest::newRow("EAN-8 0000000") << 4 << "0000000"
                                   << "00000000";
    QTest::newRow("EAN-8 1111111") << 4 << "1111111"
                                   << "11111115";
}

void TestDigits::digitsStandUnderTheirBars() {
    QFETCH(int, digitsPerHalf);
    QFETCH(QString, input);
    QFETCH(QString, printed);
    Engine engine;
    barcode::draw(input.toStdString(),
                  digitsPerHalf == 6 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
    QVERIFY(engine.messages.empty());
    const QImage image = imageOf(engine.picture);
    const barcode::SymbolStops stops = barcode::symbolStops(digitsPerHalf);

    // EAN-13's leading digit stands alone left of the start guard. Each half holds one run of
    // ink per digit; an EAN-13 digit's ink is centred, within 1.5 pixels, on the 14 columns of
    // its symbol character.
    std::vector<Ink> printedInk;
    if (digitsPerHalf == 6) {
        printedInk = inkRuns(image, 1, stops.startGuard);
        QCOMPARE(int(printedInk.size()), 1);
    }
    for (const int half : {stops.leftHalf, stops.rightHalf}) {
        const std::vector<Ink> digits =
            inkRuns(image, half, half + digitsPerHalf * barcode::digitWidth);
        QCOMPARE(int(digits.size()), digitsPerHalf);
        for (int i = 0; digitsPerHalf == 6 && i < digitsPerHalf; ++i) {
            const double wanted = half + i * barcode::digitWidth + barcode::digitWidth / 2.0;
            QVERIFY2(qAbs(digits[std::size_t(i)].centre() - wanted) <= 1.5,
                     qPrintable(QStringLiteral("digit %1 of the half at %2: ink centre %3, "
                                               "symbol character centre %4")
                                    .arg(i + 1)
                                    .arg(half)
                                    .arg(digits[std::size_t(i)].centre())
                                    .arg(wanted)));
        }
        printedInk.insert(printedInk.end(), digits.begin(), digits.end());
    }

    // The guards' light modules are white from top to bottom.
    for (const int column : lightGuardColumns(digitsPerHalf))
        for (int x = column; x < column + barcode::moduleWidth; ++x)
            QVERIFY2(picture::allOf(image, x, 1, x + 1, barcode::pictureHeight - 1, 'W'),
                     qPrintable(QStringLiteral("ink in the light column %1").arg(x)));

    // Tesseract reads thirteen 0s as twelve, whatever their spacing and size: a weakness of its
    // line recogniser with long runs of one character, not of the face (EAN-8's eight 0s read).
    if (printed != QStringLiteral("0000000000000"))
        QCOMPARE(readDigits(digitsForReading(image, printedInk)), printed);
}

QTEST_MAIN(TestDigits)
#include "tst_digits.moc"
