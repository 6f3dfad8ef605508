// Whole pictures, pixel for pixel: every code of tests/pictures drawn by the engine, as the window
// draws it, equals its reference picture. The references were drawn before the printed digits
// came from the glyph table, so they hold the picture steady across that change and any later
// one; the windows and the page are held to the same files on screen.
#include "barcode/draw.h"
#include "support/engine.h"
#include "support/picture.h"
#include "support/referencerows.h"
#include "support/tables.h"

#include <QtTest>

#include <algorithm>

namespace {

const std::string folder = PROJECT1_PICTURES_DIR;

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void picturesEqualTheReferences_data();
    void picturesEqualTheReferences();
    void everySymbolOfTheTablesHasAReference();
};

void TestPictures::picturesEqualTheReferences_data() {
    references::addRows(folder);
}

// Each leading digit of EAN-13 among them, on a picture cleared as the window clears it when it
// is built.
void TestPictures::picturesEqualTheReferences() {
    QFETCH(bool, ean13);
    QFETCH(QString, input);
    QFETCH(QString, path);
    const auto expected = pbm::read(path.toStdString());
    QVERIFY(expected);
    Engine engine;
    barcode::clearPicture();
    barcode::draw(input.toStdString(),
                  ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8);
    QVERIFY(engine.messages.empty());
    QCOMPARE(picture::differingPixels(engine.picture, *expected), 0);
}

// A symbol added to the tables needs its picture too.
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
