#pragma once

#include "barcode/canvas.h"

#include <functional>
#include <string_view>

namespace barcode {

// Shows a modal message and returns once the user has dismissed it.
using MessageHandler = std::function<void(std::string_view text)>;

// Hands the engine the picture it paints on and the message box it reports bad input through.
// The window attaches both when it is built and detaches (nullptr, {}) when it goes away.
void attach(Canvas* canvas, MessageHandler showMessage);

// The attached picture; painting with nothing attached is a programming error.
Canvas& picture();

// Tells the user about bad input through the attached message box.
void ShowMessage(std::string_view text);

} // namespace barcode
