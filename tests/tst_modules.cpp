// The module painter: which pixels each routine paints, in which colour, and where it leaves the
// cursor.
#include "barcode/modules.h"
#include "support/engine.h"
#include "support/picture.h"
#include "support/tables.h"

#include <QtTest>

#include <algorithm>

namespace {

// The whole picture in one colour, brush and pen alike.
void fill(barcode::Raster& picture, barcode::Color colour) {
    picture.setBrushColor(colour);
    picture.setPenColor(colour);
    picture.Rectangle(0, 0, picture.width(), picture.height());
}

} // namespace

class TestModules : public QObject {
    Q_OBJECT

private slots:
    void routinePaintsItsColumns_data();
    void routinePaintsItsColumns();
    void patternPaintsModuleByModule();
};

void TestModules::routinePaintsItsColumns_data() {
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < tables::moduleRoutines.size(); ++row)
        QTest::newRow(tables::moduleRoutines[row].name) << int(row);
}

// The routine of the table's row on a black or a white picture: exactly its columns painted, on
// its rows, in its colour, and the cursor moved as the row says.
void TestModules::routinePaintsItsColumns() {
    QFETCH(int, row);
    const tables::Routine& routine = tables::moduleRoutines[std::size_t(row)];
    Engine engine;
    fill(engine.picture, routine.startBlack ? barcode::Color::Black : barcode::Color::White);
    barcode::X = routine.startX;
    barcode::Y = 20;
    routine.routine();

    QCOMPARE(barcode::X, routine.xAfter);
    QCOMPARE(barcode::Y, 20);
    const char before = routine.startBlack ? 'B' : 'W';
    const char painted = routine.paintsBlack ? 'B' : 'W';
    int wrong = 0;
    for (int y = 0; y < barcode::pictureHeight; ++y)
        for (int x = 0; x < barcode::pictureWidth; ++x) {
            const bool inColumns = std::count(routine.columns.begin(), routine.columns.end(), x) &&
                                   y >= 20 && y <= routine.lastRow;
            wrong += picture::colourAt(engine.picture, x, y) != (inColumns ? painted : before);
        }
    QCOMPARE(wrong, 0);
}

void TestModules::patternPaintsModuleByModule() {
    Engine engine;
    fill(engine.picture, barcode::Color::White);
    barcode::X = 36;
    barcode::Y = 20;
    barcode::paintPattern("0001101");
    QCOMPARE(barcode::X, 50);
    // White 36-41, black 42-45, white 46-47, black 48-49: on every row of the bar, none below.
    for (int row : {20, 57, 94})
        QCOMPARE(picture::modules(engine.picture, row, 36, 7), std::string("0001101"));
    QCOMPARE(picture::modules(engine.picture, 95, 36, 7), std::string("0000000"));
    QCOMPARE(picture::modules(engine.picture, 19, 36, 7), std::string("0000000"));
}

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
