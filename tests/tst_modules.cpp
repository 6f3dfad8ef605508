// The module painter: which pixels each routine paints, with which colours, and where it leaves
// the cursor.
#include "barcode/modules.h"
#include "support/rasterpicture.h"

#include <QtTest>

using namespace canvaschecks;

class TestModules : public QObject {
    Q_OBJECT

private slots:
    void routinePaintsItsColumns() { SHARED_CHECKS(routinesPaintTheirColumns<RasterCanvas>()); }
    void patternPaintsModuleByModule();
};

void TestModules::patternPaintsModuleByModule() {
    Engine<RasterCanvas> engine;
    engine.fill(barcode::Color::White);
    barcode::X = 36;
    barcode::Y = 20;
    barcode::paintPattern("0001101");
    QCOMPARE(barcode::X, 50);
    const RasterCanvas& picture = engine.picture();
    // White 36-41, black 42-45, white 46-47, black 48-49: on every row of the bar, none below.
    for (int row : {20, 57, 94})
        QCOMPARE(QString::fromStdString(modules(picture, row, 36, 7)), QStringLiteral("0001101"));
    QCOMPARE(QString::fromStdString(modules(picture, 95, 36, 7)), QStringLiteral("0000000"));
    QCOMPARE(QString::fromStdString(modules(picture, 19, 36, 7)), QStringLiteral("0000000"));
    const std::vector<std::string>& calls = engine.canvas->calls();
    QCOMPARE(int(std::count(calls.begin(), calls.end(), "brush B")), 3);
    QCOMPARE(int(std::count(calls.begin(), calls.end(), "brush W")), 4);
}

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
