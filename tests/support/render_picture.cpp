// Draws one code the way the window does, on the raster canvas, and saves the picture as PNG:
// the reference that the desktop test compares its screenshots with, pixel for pixel.
// Usage: render_picture 8|13 DIGITS OUTPUT.png
#include "app/qt/rastercanvas.h"
#include "barcode/draw.h"
#include "barcode/layout.h"
#include "barcode/platform.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 4 || (std::strcmp(argv[1], "8") != 0 && std::strcmp(argv[1], "13") != 0)) {
        std::fputs("usage: render_picture 8|13 DIGITS OUTPUT.png\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    RasterCanvas canvas(barcode::pictureWidth, barcode::pictureHeight);
    bool refused = false;
    barcode::attach(&canvas, [&](std::string_view) { refused = true; });
    barcode::clearPicture(); // as the window does when it is built
    const auto symbology =
        std::strcmp(argv[1], "8") == 0 ? barcode::Symbology::EAN8 : barcode::Symbology::EAN13;
    barcode::draw(argv[2], symbology);
    barcode::attach(nullptr, {});
    if (refused) {
        std::fprintf(stderr, "render_picture: '%s' is no EAN-%s input\n", argv[2], argv[1]);
        return 1;
    }
    return canvas.image().save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
