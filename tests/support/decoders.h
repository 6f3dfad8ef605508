#pragma once

#include <QImage>
#include <QString>

// Two independent barcode readers, ZXing-cpp and ZBar, used as oracles: they know nothing of how
// this program paints, so a symbol they both read is a symbol a scanner reads.
namespace decoders {

struct Reading {
    // "EAN-8" or "EAN-13"; empty when the reader found no EAN symbol.
    QString symbology;
    // The digits read, check digit included.
    QString text;

    bool found() const { return !symbology.isEmpty(); }
    bool operator==(const Reading&) const = default;
};

// "EAN-13 5901234123457", or "nothing".
inline QString describe(const Reading& reading) {
    return reading.found() ? reading.symbology + QLatin1Char(' ') + reading.text
                           : QStringLiteral("nothing");
}

// How QCOMPARE prints a reading.
inline char* toString(const Reading& reading) {
    return qstrdup(describe(reading).toUtf8().constData());
}

// Both readers look for EAN-8 and EAN-13 only, so a symbol is never reported as its UPC-A or
// ISBN reading, and each reads the picture as a whole, frame and printed digits included.
Reading readWithZXing(const QImage& picture);
Reading readWithZBar(const QImage& picture);

} // namespace decoders
