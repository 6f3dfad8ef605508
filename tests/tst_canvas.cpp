// The raster canvas: pixel semantics of every operation the engine paints with, held to the
// checks every front end's canvas shares (support/canvaschecks.h).
#include "support/rasterpicture.h"

#include <QtTest>

using namespace canvaschecks;

namespace {

constexpr std::uint32_t grey = 0xFF808080;

// A grey canvas shows every pixel an operation touches and every one it must not.
RasterCanvas greyCanvas(int width, int height) {
    RasterCanvas canvas(width, height);
    const_cast<QImage&>(canvas.image()).fill(QColor(grey));
    return canvas;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsBlack() { SHARED_CHECKS(pictureStartsBlack<RasterCanvas>()); }
    void rectangleFillsAndOutlines();
    void twoColumnRectangleIsSolid();
    void rectangleIsClippedToThePicture() {
        SHARED_CHECKS(canvaschecks::rectangleIsClippedToThePicture<RasterCanvas>());
    }
    void textIsTheGlyphTable();
    void reportsEveryChange() { SHARED_CHECKS(canvaschecks::reportsEveryChange<RasterCanvas>()); }
};

void TestCanvas::rectangleFillsAndOutlines() {
    SHARED_CHECKS(for (const tables::RectangleColours& row
                       : tables::rectangleColours) {
        runner::state().currentCase = std::string("rectangleFillsAndOutlines: ") + row.name;
        RasterCanvas canvas = greyCanvas(40, 30);
        checkRectangle(canvas, row, grey);
    });
}

void TestCanvas::twoColumnRectangleIsSolid() {
    RasterCanvas canvas = greyCanvas(20, 10);
    SHARED_CHECKS(checkTwoColumnRectangle(canvas, grey));
}

void TestCanvas::textIsTheGlyphTable() {
    SHARED_CHECKS(for (const tables::Text& text
                       : tables::texts) {
        runner::state().currentCase = std::string("textIsTheGlyphTable: ") + text.name;
        RasterCanvas canvas = greyCanvas(barcode::pictureWidth, barcode::pictureHeight);
        checkText(canvas, text, grey);
    });
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
