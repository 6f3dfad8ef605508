// Whole pictures, pixel for pixel: every code of tests/pictures drawn by the engine on the raster
// canvas, as the window draws it, equals its reference picture. The references were drawn before
// the printed digits came from the glyph table, so they hold the picture steady across that
// change and any later one; the Windows and browser canvases are held to the same files.
#include "barcode/draw.h"
#include "support/engine.h"
#include "support/pbm.h"
#include "support/references.h"
#include "support/tables.h"

#include <QtTest>

namespace {

const std::string folder = PROJECT1_PICTURES_DIR;

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void pictureIsTheReference_data();
    void pictureIsTheReference();
    void everySymbolOfTheTablesHasAReference();
};

void TestPictures::pictureIsTheReference_data() {
    QVERIFY2(!references::all(folder).empty(), "no reference pictures");
    QTest::addColumn<bool>("ean13");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("path");
    for (const references::Reference& reference : references::all(folder))
        QTest::newRow(qPrintable(QFileInfo(QString::fromStdString(reference.path)).fileName()))
            << reference.ean13 << QString::fromStdString(reference.input)
            << QString::fromStdString(reference.path);
}

void TestPictures::pictureIsTheReference() {
    QFETCH(bool, ean13);
    QFETCH(QString, input);
    QFETCH(QString, path);
    const auto reference = pbm::read(path.toStdString());
    QVERIFY2(reference, "unreadable reference picture");
    EngineFixture engine;
    barcode::clearPicture();
    barcode::draw(input.toStdString(),
                  ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
    QVERIFY(engine.messages.isEmpty());

    const QImage& image = engine.canvas->image();
    QCOMPARE(image.width(), reference->width);
    QCOMPARE(image.height(), reference->height);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb expected = reference->isBlack(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
        }
}

// A symbol added to the shared tables needs its picture too.
void TestPictures::everySymbolOfTheTablesHasAReference() {
    const auto references = references::all(folder);
    for (const auto& [symbols, ean13] :
         {std::pair{&tables::ean8Symbols, false}, std::pair{&tables::ean13Symbols, true}})
        for (const tables::Symbol& symbol : *symbols) {
            const bool found =
                std::any_of(references.begin(), references.end(), [&](const auto& r) {
                    return r.ean13 == ean13 && r.input == symbol.input;
                });
            QVERIFY2(found, symbol.name);
        }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
