#pragma once

#include "barcode/ean13.h"
#include "barcode/modules.h"
#include "barcode/platform.h"
#include "support/recordingcanvas.h"

#include <QStringList>

#include <memory>

// A fresh recording canvas attached to the engine, the messages it shows collected, and the
// engine's state reset; detaches again when it goes.
struct EngineFixture {
    EngineFixture() {
        barcode::S.clear();
        barcode::drawnCode.clear();
        barcode::S1.clear();
        barcode::SL.clear();
        barcode::SR.clear();
        barcode::X = 0;
        barcode::Y = 0;
        barcode::attach(canvas.get(), [this](std::string_view text) {
            messages << QString::fromUtf8(text.data(), qsizetype(text.size()));
        });
    }
    ~EngineFixture() { barcode::attach(nullptr, {}); }
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    std::unique_ptr<RecordingCanvas> canvas = std::make_unique<RecordingCanvas>();
    QStringList messages;
};
