/*
 * Turns a picture into a Reading by two separate routes, one through ZXing and one through ZBar.
 * Each route reduces the picture to one grey byte per pixel, scans it, and maps the library's own
 * format code to a shared name, so that readings from both compare equal when they agree. No state
 * outlives a call; a scan that yields nothing gives an empty Reading.
 */
#include "support/decoders.h"

// ZBar's C++ classes come first: ZXing defines error macros with the same names.
#include <zbar.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <memory>

namespace decoders {

namespace {

QImage greyscale(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_Grayscale8);
}

QString zxingName(ZXing::BarcodeFormat format) {
    switch (format) {
    case ZXing::BarcodeFormat::EAN8:
        return QStringLiteral("EAN-8");
    case ZXing::BarcodeFormat::EAN13:
        return QStringLiteral("EAN-13");
    // A format outside the two still gets a non-empty name, so the reading counts as found yet
    // equals no EAN reading.
    default:
        return QStringLiteral("other");
    }
}

QString zbarName(zbar::zbar_symbol_type_t type) {
    switch (type) {
    case zbar::ZBAR_EAN8:
        return QStringLiteral("EAN-8");
    case zbar::ZBAR_EAN13:
        return QStringLiteral("EAN-13");
    default:
        return QStringLiteral("other");
    }
}

} // namespace

Reading readWithZXing(const QImage& picture) {
    const QImage grey = greyscale(picture);
    // The view borrows grey's pixels, so grey must outlive the scan. QImage pads rows to four
    // bytes, hence the explicit stride: 277 pixels take 280 bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::EAN13);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return {zxingName(result.format()), QString::fromStdString(result.text())};
}

Reading readWithZBar(const QImage& picture) {
    using namespace zbar;
    const QImage grey = greyscale(picture);
    // ZBar wants rows without padding: Y800 is one byte a pixel, rows back to back.
    QByteArray pixels;
    for (int row = 0; row < grey.height(); ++row)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(row)), grey.width());

    const std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> scanner(
        zbar_image_scanner_create(), zbar_image_scanner_destroy);
    // ZBAR_NONE addresses every symbology, so this must come before the two lines that switch EAN
    // back on.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_EAN8, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_EAN13, ZBAR_CFG_ENABLE, 1);

    const std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> image(zbar_image_create(),
                                                                       zbar_image_destroy);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), unsigned(grey.width()), unsigned(grey.height()));
    // With no cleanup handler the image only borrows the bytes; pixels is declared earlier and so
    // is destroyed after it.
    zbar_image_set_data(image.get(), pixels.constData(), unsigned(pixels.size()), nullptr);

    const int found = zbar_scan_image(scanner.get(), image.get());
    if (found <= 0)
        return {};
    // One picture holds one symbol; more readings than that would be a misreading.
    if (found > 1)
        return {QStringLiteral("several"), {}};
    // The symbol belongs to the image, so its text is copied into a QString before the image goes.
    const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get());
    return {zbarName(zbar_symbol_get_type(symbol)),
            QString::fromUtf8(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol))};
}

} // namespace decoders
