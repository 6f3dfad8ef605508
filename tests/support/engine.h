#pragma once

#include "barcode/platform.h"
#include "support/enginestate.h"
#include "support/recordingcanvas.h"

#include <QStringList>

#include <memory>

// A fresh recording canvas attached to the engine, the messages it shows collected, and the
// engine's state reset; detaches again when it goes.
struct EngineFixture {
    EngineFixture() {
        resetEngineState();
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
