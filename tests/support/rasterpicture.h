#pragma once

#include "app/qt/rastercanvas.h"
#include "support/canvaschecks.h"

#include <QImage>

// The raster canvas and the window's picture read a pixel back as QImage::pixel's QRgb.
template <>
struct canvaschecks::Colours<RasterCanvas> {
    static constexpr std::uint32_t black = 0xFF000000;
    static constexpr std::uint32_t white = 0xFFFFFFFF;
};
template <>
struct canvaschecks::Colours<QImage> : canvaschecks::Colours<RasterCanvas> {};

// Runs shared checks inside a QtTest function (where QtTest is included), which fails when any of
// them did; the runner has printed each failed check with its case, file and line.
#define SHARED_CHECKS(...)                                                                         \
    do {                                                                                           \
        const int failedBefore = runner::state().failures;                                         \
        runner::state().currentCase = QTest::currentTestFunction();                                \
        __VA_ARGS__;                                                                               \
        QCOMPARE(runner::state().failures - failedBefore, 0);                                      \
    } while (false)
