// The module painter: which pixels each routine paints, with which colours, and where it leaves
// the cursor.
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "support/picture.h"
#include "support/qtables.h"
#include "support/recordingcanvas.h"

#include <QtTest>

#include <functional>

using Routine = void (*)();
Q_DECLARE_METATYPE(Routine)

class TestModules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void routinePaintsItsColumns_data();
    void routinePaintsItsColumns();
    void patternPaintsModuleByModule();

private:
    // Starts from a white picture so that both colours show.
    void whiten();

    RecordingCanvas* canvas = nullptr;
};

void TestModules::init() {
    canvas = new RecordingCanvas;
    barcode::attach(canvas, {});
    whiten();
    canvas->forget();
}

void TestModules::cleanup() {
    barcode::attach(nullptr, {});
    delete canvas;
}

void TestModules::whiten() {
    canvas->setBrushColor(barcode::Color::White);
    canvas->setPenColor(barcode::Color::White);
    canvas->Rectangle(0, 0, canvas->width(), canvas->height());
}

void TestModules::routinePaintsItsColumns_data() {
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<int>("startX");
    QTest::addColumn<bool>("startBlack");    // picture before the routine: black, else white
    QTest::addColumn<QList<int>>("columns"); // columns the routine paints
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("xAfter");
    QTest::addColumn<QStringList>("calls");

    for (const tables::Routine& row : tables::moduleRoutines)
        QTest::newRow(row.name) << Routine(row.routine) << row.startX << row.startBlack
                                << tables::qInts(row.columns) << row.lastRow
                                << (row.paintsBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                                << row.xAfter << tables::qStrings(row.calls);
}

void TestModules::routinePaintsItsColumns() {
    QFETCH(Routine, routine);
    QFETCH(int, startX);
    QFETCH(bool, startBlack);
    QFETCH(QList<int>, columns);
    QFETCH(int, lastRow);
    QFETCH(QRgb, colour);
    QFETCH(int, xAfter);
    QFETCH(QStringList, calls);

    if (startBlack) {
        canvas->setBrushColor(barcode::Color::Black);
        canvas->setPenColor(barcode::Color::Black);
        canvas->Rectangle(0, 0, canvas->width(), canvas->height());
        canvas->forget();
    }
    const QImage before = canvas->image();
    barcode::X = startX;
    barcode::Y = 20;
    routine();

    QCOMPARE(barcode::X, xAfter);
    QCOMPARE(barcode::Y, 20);
    QCOMPARE(canvas->calls(), calls);
    const QImage& after = canvas->image();
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const bool painted = columns.contains(x) && y >= 20 && y <= lastRow;
            const QRgb expected = painted ? colour : before.pixel(x, y);
            if (after.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is wrong").arg(x).arg(y)));
        }
    }
}

void TestModules::patternPaintsModuleByModule() {
    barcode::X = 36;
    barcode::Y = 20;
    barcode::paintPattern("0001101");
    QCOMPARE(barcode::X, 50);
    const QImage& image = canvas->image();
    // White 36-41, black 42-45, white 46-47, black 48-49: on every row of the bar, none below.
    for (int row : {20, 57, 94})
        QCOMPARE(picture::modules(image, row, 36, 7), QStringLiteral("0001101"));
    QCOMPARE(picture::modules(image, 95, 36, 7), QStringLiteral("0000000"));
    QCOMPARE(picture::modules(image, 19, 36, 7), QStringLiteral("0000000"));
    QCOMPARE(canvas->calls().count(QStringLiteral("brush B")), 3);
    QCOMPARE(canvas->calls().count(QStringLiteral("brush W")), 4);
}

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
