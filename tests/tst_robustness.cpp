// Every input ends in exactly one of two outcomes: one of the three messages with the picture
// cleared, or the complete symbol. Random text of every kind goes through the window's input and
// its Draw button; so do 10 MB pasted at once and 10,000 presses of Draw in a row.
#include "app/qt/picturebox.h"
#include "app/qt/tform1.h"
#include "barcode/draw.h"
#include "barcode/ean13.h"
#include "barcode/ean8.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "support/decoders.h"
#include "support/oracle.h"
#include "support/qtpicture.h"
#include "support/seed.h"
#include "support/window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QtTest>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

constexpr int randomInputs = 2000;
constexpr int presses = 10'000;
constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;

using barcode::Symbology;

const QString notDigits = QString::fromUtf8(barcode::messageNotDigits);
const QString ean8Length = QString::fromUtf8(barcode::describe(Symbology::EAN8).lengthMessage);
const QString ean13Length = QString::fromUtf8(barcode::describe(Symbology::EAN13).lengthMessage);

// What a Draw must end in: a message, or (when `message` is empty) the symbol of `digits` with
// its check digit.
struct Outcome {
    QString message;
    QString digits;
};

// Worked out from the bytes the engine receives, independently of the engine's own checks.
Outcome expectedOutcome(const QString& input, Symbology symbology) {
    const QByteArray bytes = input.toUtf8();
    const std::string_view message = oracle::expectedMessage(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), symbology);
    if (!message.empty())
        return {QString::fromUtf8(message.data(), qsizetype(message.size())), {}};
    return {{}, input};
}

// Pieces the generator builds its strings from, a list per kind. Only the first kind holds the
// digits "0" to "9"; the other scripts' digits look like digits but are not.
const std::array<QStringList, 8> fragments = {{
    {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
    {u"\u0663"_qs, u"\uFF13"_qs, u"\u00B3"_qs, u"\u0969"_qs, u"\u2463"_qs, u"\U0001D7D1"_qs},
    {"a", "Z", "e", "E", "x", u"\u0436"_qs, u"\u03A9"_qs, u"\u05D0"_qs, "+", "-", ".", ","},
    {" ", "\t", u"\u00A0"_qs, u"\u2009"_qs, u"\u3000"_qs},
    {u"\u0001"_qs, u"\u001B"_qs, u"\u007F"_qs, "\n", "\r", u"\u0085"_qs},
    {QString(QChar(u'\0'))},
    {u"\u200F"_qs, u"\u200E"_qs, u"\u202E"_qs, u"\u061C"_qs},
    {u"\U0001F600"_qs, u"\U0001F44D\U0001F3FD"_qs, u"\U0001F468\u200D\U0001F4BB"_qs,
     QString(QChar(0xD800)), QString(QChar(0xDC00)), u"\uFFFD"_qs},
}};

QString randomFragment(QRandomGenerator& random) {
    const QStringList& kind = fragments[random.bounded(int(fragments.size()))];
    return kind[random.bounded(int(kind.size()))];
}

QString randomDigits(QRandomGenerator& random, int length) {
    QString digits;
    for (int i = 0; i < length; ++i)
        digits += QChar(u'0' + random.bounded(10));
    return digits;
}

// Strings of four shapes: a code of the right length for either symbology; a digit string of a
// length near the limits; such a digit string with one piece of another kind put in; a jumble
// of pieces of every kind.
QString randomInput(QRandomGenerator& random) {
    static constexpr std::array<int, 9> lengths = {0, 1, 6, 8, 11, 13, 254, 255, 256};
    switch (random.bounded(4)) {
    case 0:
        return randomDigits(random, random.bounded(2) ? 7 : 12);
    case 1:
        return randomDigits(random, lengths[random.bounded(int(lengths.size()))]);
    case 2: {
        QString text = randomDigits(random, random.bounded(2) ? 7 : 12);
        text.insert(random.bounded(text.size() + 1), randomFragment(random));
        return text;
    }
    default: {
        QString text;
        for (int count = random.bounded(40); count > 0; --count)
            text += randomFragment(random);
        return text;
    }
    }
}

// The picture of `digits` drawn on a raster of its own by an engine that has drawn nothing
// else: what the window's picture must equal whatever came before.
barcode::Raster freshDrawing(const QString& digits, Symbology symbology) {
    barcode::Raster raster;
    barcode::attach(&raster, {});
    barcode::clearPicture();
    barcode::draw(digits.toStdString(), symbology);
    barcode::attach(nullptr, {}); // the raster leaves this function as a copy
    return raster;
}

QString shown(const QString& input) {
    if (input.size() > 40)
        return QStringLiteral("%1 characters starting %2").arg(input.size()).arg(input.left(20));
    QString escaped;
    for (QChar c : input)
        escaped += c.isPrint() && c.unicode() < 128
                       ? QString(c)
                       : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return escaped;
}

} // namespace

class TestRobustness : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyInputEndsInOneOutcome();
    void tenMegabytesPasted_data();
    void tenMegabytesPasted();
    void drawTenThousandTimesLeavesMemoryFlat();

private:
    template <class T>
    T* control(const char* name) const {
        return window::control<T>(*form, name);
    }
    void choose(Symbology symbology) {
        control<QRadioButton>(symbology == Symbology::EAN8 ? "RadioButton1" : "RadioButton2")
            ->setChecked(true);
    }
    void pressDraw() { control<QPushButton>("Button1")->click(); }
    const barcode::Raster& picture() const { return control<PictureBox>("Image1")->raster(); }
    // Takes the engine's messages from here on instead of the modal box, so that thousands of
    // Draws need no one to press OK; the box itself is the window test's business.
    void collectMessages() {
        barcode::attach(&control<PictureBox>("Image1")->raster(), [this](std::string_view text) {
            messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
        });
    }
    // Checks the outcome of the last Draw against the expected one and forgets its messages.
    void checkOutcome(const QString& input, Symbology symbology);

    const quint32 seed = testSeed();
    std::unique_ptr<TForm1> form;
    QStringList messages;
};

namespace {
QtMessageHandler testLogHandler = nullptr;

// Showing text of exotic scripts in the input makes Qt warn about each fallback font it tries
// that lacks OpenType tables, and the offscreen platform warns about every message box it shows;
// those warnings tell nothing about this program and would crowd the test's own findings out of
// its log (QtTest stops logging after 2,000 of them).
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        (message.contains(QLatin1String("OpenType support missing")) ||
         message.contains(QLatin1String("does not support propagateSizeHints"))))
        return;
    testLogHandler(type, context, message);
}
} // namespace

void TestRobustness::initTestCase() {
    testLogHandler = qInstallMessageHandler(dropPlatformNoise);
}

void TestRobustness::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    collectMessages();
}

void TestRobustness::cleanup() {
    form.reset();
    messages.clear();
}

void TestRobustness::checkOutcome(const QString& input, Symbology symbology) {
    const QString context = QStringLiteral("input \"%1\" as %2 (replay with PROJECT1_SEED=%3)")
                                .arg(shown(input))
                                .arg(symbology == Symbology::EAN8 ? "EAN-8" : "EAN-13")
                                .arg(seed);
    const Outcome expected = expectedOutcome(input, symbology);
    const QStringList seen = std::exchange(messages, {});
    const barcode::Raster& drawn = picture();
    if (!expected.message.isEmpty()) {
        QVERIFY2(seen == QStringList{expected.message},
                 qPrintable(context + QStringLiteral(": messages [%1]").arg(seen.join(u'|'))));
        QVERIFY2(picture::isCleared(drawn), qPrintable(context + ": picture not cleared"));
        return;
    }
    QVERIFY2(seen.isEmpty(),
             qPrintable(context + QStringLiteral(": messages [%1]").arg(seen.join(u'|'))));
    // The whole picture, printed digits included, as on a fresh raster: nothing left half-drawn
    // and nothing carried over from earlier inputs.
    QVERIFY2(picture::differingPixelsBetween(drawn, freshDrawing(expected.digits, symbology)) == 0,
             qPrintable(context + ": picture differs from a fresh drawing"));
    collectMessages();
    const decoders::Reading reading = decoders::readWithZXing(imageOf(drawn));
    QVERIFY2(reading.found() && reading.text.startsWith(expected.digits) &&
                 reading.text.size() == expected.digits.size() + 1,
             qPrintable(context + ": read as " + decoders::describe(reading)));
}

void TestRobustness::everyInputEndsInOneOutcome() {
    QRandomGenerator random(seed);
    auto* input = control<QLineEdit>("Edit1");
    int symbols = 0;
    QMap<QString, int> messageCounts;
    for (int i = 0; i < randomInputs; ++i) {
        const Symbology symbology = random.bounded(2) ? Symbology::EAN8 : Symbology::EAN13;
        choose(symbology);
        input->setText(randomInput(random));
        pressDraw();
        // The outcome follows from the text the input holds, which is what Draw reads.
        const QString text = input->text();
        const Outcome expected = expectedOutcome(text, symbology);
        checkOutcome(text, symbology);
        if (QTest::currentTestFailed())
            return;
        if (expected.message.isEmpty())
            ++symbols;
        else
            ++messageCounts[expected.message];
    }
    qInfo("%d random inputs (seed %u), failures: 0; complete symbols: %d, \"%s\": %d, \"%s\": %d, "
          "\"%s\": %d",
          randomInputs, seed, symbols, qPrintable(notDigits), messageCounts.value(notDigits),
          qPrintable(ean8Length), messageCounts.value(ean8Length), qPrintable(ean13Length),
          messageCounts.value(ean13Length));
    // Each outcome must have been reached often enough to mean something.
    QVERIFY(symbols > randomInputs / 10);
    for (const QString& message : {notDigits, ean8Length, ean13Length})
        QVERIFY2(messageCounts.value(message) > randomInputs / 50, qPrintable(message));
}

void TestRobustness::tenMegabytesPasted_data() {
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<QString>("piece");
    QTest::newRow("digits, EAN-8") << Symbology::EAN8 << QStringLiteral("1234567");
    QTest::newRow("digits, EAN-13") << Symbology::EAN13 << QStringLiteral("590123412345");
    QTest::newRow("digits and emoji, EAN-13")
        << Symbology::EAN13 << QStringLiteral("59012341234\U0001F600");
}

void TestRobustness::tenMegabytesPasted() {
    QFETCH(Symbology, symbology);
    QFETCH(QString, piece);
    const QString text = piece.repeated(tenMegabytes / piece.toUtf8().size() + 1);
    QVERIFY(text.toUtf8().size() > tenMegabytes);
    choose(symbology);
    auto* input = control<QLineEdit>("Edit1");
    QApplication::clipboard()->setText(text);
    input->setFocus();
    QTest::keySequence(input, QKeySequence::Paste);
    // The input keeps what it can hold: far more than Draw accepts, far less than was pasted.
    QVERIFY(input->maxLength() > 255 && input->maxLength() < text.size());
    QVERIFY2(input->text() == text.left(input->maxLength()),
             qPrintable(QStringLiteral("the input holds %1 characters").arg(input->text().size())));
    QApplication::clipboard()->clear();
    pressDraw();
    checkOutcome(input->text(), symbology);
    // The next Draw after it is as good as ever.
    input->setText(symbology == Symbology::EAN8 ? "9638507" : "400638133393");
    pressDraw();
    checkOutcome(input->text(), symbology);
}

namespace {

// Heap bytes the program has allocated and not yet freed.
qint64 heapBytesInUse() {
    return qint64(mallinfo2().uordblks);
}

// Presses OK on every message box as soon as it is shown, counting the boxes by their text.
class MessageBoxCloser : public QObject {
public:
    explicit MessageBoxCloser(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    std::array<int, 3> counts{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            const QString text = box->text();
            ++counts[text == notDigits ? 0 : text == ean8Length ? 1 : 2];
            // Queued, so the box's own event loop runs and ends as it does for a user's click.
            QMetaObject::invokeMethod(
                box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void TestRobustness::drawTenThousandTimesLeavesMemoryFlat() {
    struct Press {
        Symbology symbology;
        QString input;
    };
    const QList<Press> cycle = {
        {Symbology::EAN8, "1234567"},
        {Symbology::EAN8, "12a4567"},
        {Symbology::EAN13, "590123412345"},
        {Symbology::EAN13, "59012341234"},
        {Symbology::EAN8, QString(256, u'7')},
        {Symbology::EAN13, u"\U0001F600\u0663\uFF13"_qs},
        {Symbology::EAN8, ""},
        {Symbology::EAN8, "96385074"},
    };
    // A window of its own, answering bad input with its real message boxes, as a user sees them.
    // The old one goes first, as its end detaches the engine.
    form.reset();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    MessageBoxCloser closer(this);
    auto* input = control<QLineEdit>("Edit1");
    auto press = [&](int i) {
        const Press& next = cycle[i % cycle.size()];
        choose(next.symbology);
        input->setText(next.input);
        pressDraw();
        // Lets the picture repaint on screen, as it does between a user's presses.
        QCoreApplication::processEvents();
    };
    // Qt fills its caches of fonts, text layouts and styles over the first few hundred boxes.
    const int warmUp = 125 * int(cycle.size());
    for (int i = 0; i < warmUp; ++i)
        press(i);

    // The heap in use moves without any leak: glibc's per-thread cache keeps freed small blocks,
    // which it counts as in use, and Qt's font cache lets the fallback fonts of the emoji and
    // Arabic input go on a timer and loads them again, a step of tens of kilobytes at moments the
    // clock picks. A leak instead grows the heap by the same amount in every stretch of presses. So
    // the presses run in stretches of equal length and the quietest stretch is the measure: a
    // leak shows in all of them, a step of the caches in a few.
    constexpr int stretches = 5;
    const int roundsPerStretch = presses / int(cycle.size()) / stretches;
    const int pressesPerStretch = roundsPerStretch * int(cycle.size());
    closer.counts = {};
    std::array<qint64, stretches> growths{};
    int pressed = 0;
    for (qint64& growth : growths) {
        const qint64 before = heapBytesInUse();
        for (int i = 0; i < pressesPerStretch; ++i)
            press(warmUp + pressed++);
        growth = heapBytesInUse() - before;
    }
    const qint64 quietest = *std::min_element(growths.begin(), growths.end());
    QStringList shownGrowths;
    for (qint64 growth : growths)
        shownGrowths << QString::number(growth);

    qInfo("Draw pressed %d times with %d alternating inputs: message boxes %d, %d, %d; heap in use "
          "grew by %s bytes in its %d stretches of %d presses",
          pressed, int(cycle.size()), closer.counts[0], closer.counts[1], closer.counts[2],
          qPrintable(shownGrowths.join(u", ")), stretches, pressesPerStretch);
    // Each round of the eight draws the two symbols, shows the message for what is not a digit
    // string four times and each wrong length's message once.
    const int rounds = pressed / int(cycle.size());
    QCOMPARE(closer.counts, (std::array<int, 3>{4 * rounds, rounds, rounds}));
    QVERIFY(picture::isCleared(picture())); // the last press was a message's
    if (underAddressSanitizer)
        QSKIP("AddressSanitizer replaces the heap, so mallinfo2 says nothing here; LeakSanitizer "
              "checks for leaks when the test ends instead");
    // glibc's smallest heap block is 32 bytes. A leak of one block in any one of the eight inputs
    // adds 32 bytes a round, in every stretch; the bound is half of that, well above what the
    // cache's jitter leaves in a quiet stretch (the growths are in the line above).
    const qint64 bound = roundsPerStretch * 32 / 2;
    QVERIFY2(quietest < bound,
             qPrintable(QStringLiteral("grew by %1 bytes in the quietest stretch, bound %2")
                            .arg(quietest)
                            .arg(bound)));
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
