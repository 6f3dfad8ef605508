#pragma once

#include "barcode/platform.h"
#include "barcode/raster.h"
#include "support/enginestate.h"

#include <string>
#include <string_view>
#include <vector>

// The engine with a raster of its own attached, its messages collected and its state as at
// program start; detached again when it goes.
struct Engine {
    Engine() {
        resetEngineState();
        barcode::attach(&picture, [this](std::string_view text) { messages.emplace_back(text); });
    }
    ~Engine() { barcode::attach(nullptr, {}); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    barcode::Raster picture;
    std::vector<std::string> messages;
};
