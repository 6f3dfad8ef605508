#include "barcode/platform.h"

#include <cassert>
#include <utility>

namespace barcode {

namespace {
Canvas* attachedCanvas = nullptr;
MessageBox attachedMessageBox;
} // namespace

void attach(Canvas* canvas, MessageBox showMessage) {
    attachedCanvas = canvas;
    attachedMessageBox = std::move(showMessage);
}

Canvas& CANVAS() {
    assert(attachedCanvas && "no canvas attached to the barcode engine");
    return *attachedCanvas;
}

void ShowMessage(std::string_view text) {
    if (attachedMessageBox)
        attachedMessageBox(text);
}

} // namespace barcode
