// Whole pictures, pixel for pixel: every code of tests/pictures drawn by the engine on the raster
// canvas, as the window draws it, equals its reference picture. The references were drawn before
// the printed digits came from the glyph table, so they hold the picture steady across that
// change and any later one; the Windows and browser canvases are held to the same files.
#include "support/rasterpicture.h"

#include <QtTest>

namespace {

const std::string folder = PROJECT1_PICTURES_DIR;

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void picturesEqualTheReferences() {
        SHARED_CHECKS(canvaschecks::picturesEqualTheReferences<RasterCanvas>(folder));
    }
    void everySymbolOfTheTablesHasAReference();
};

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
