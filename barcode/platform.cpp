/*
 * Keeps one canvas pointer, not owned, and one message handler for the whole program; attach
 * replaces both together.
 */
#include "barcode/platform.h"

#include <cassert>
#include <utility>

namespace barcode {

namespace {
Canvas* attachedCanvas = nullptr;
MessageHandler attachedMessageHandler;
} // namespace

void attach(Canvas* canvas, MessageHandler showMessage) {
    attachedCanvas = canvas;
    attachedMessageHandler = std::move(showMessage);
}

Canvas& picture() {
    assert(attachedCanvas && "no canvas attached to the barcode engine");
    return *attachedCanvas;
}

void ShowMessage(std::string_view text) {
    // Calling an empty std::function throws, so after a detach the message is dropped instead.
    if (attachedMessageHandler)
        attachedMessageHandler(text);
}

} // namespace barcode
