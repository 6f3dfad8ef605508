#pragma once

#include "barcode/ean13.h"
#include "barcode/modules.h"

// The engine's module-level state as at program start: no digits, no code drawn, no printed
// groups, the cursor at 0, 0. Every test that draws starts from here.
inline void resetEngineState() {
    barcode::S.clear();
    barcode::drawnCode.clear();
    barcode::S1.clear();
    barcode::SL.clear();
    barcode::SR.clear();
    barcode::X = 0;
    barcode::Y = 0;
}
