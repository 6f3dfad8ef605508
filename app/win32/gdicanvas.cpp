/*
 * Draws rectangles and text through GDI into a bitmap whose pixels can also be read straight from
 * memory. The constructor makes the bitmap, then a pen and a brush for each colour; the setters
 * only choose among these, and the choice holds for later drawing. Each drawing call that gets as
 * far as GDI ends in notifyChanged, which runs the handler before the call returns.
 */
#include "app/win32/gdicanvas.h"

#include "barcode/text.h"

#include <stdexcept>
#include <string>

namespace {

COLORREF colorRef(barcode::Color color) {
    return color == barcode::Color::Black ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// The slot of a colour in both pens_ and brushes_: 0 is black, 1 anything else, matching colorRef.
int index(barcode::Color color) {
    return color == barcode::Color::Black ? 0 : 1;
}

} // namespace

GdiCanvas::GdiCanvas(int width, int height) : GdiCanvas(width, height, Empty{}) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc_ || !bitmap_)
        throw std::runtime_error("GDI не может создать рисунок " + std::to_string(width) + " x " +
                                 std::to_string(height));
    bits_ = static_cast<std::uint32_t*>(bits);
    // A new DIB section is all zeros: black.
    originalBitmap_ = SelectObject(dc_, bitmap_);

    for (barcode::Color color : {barcode::Color::Black, barcode::Color::White}) {
        pens_[index(color)] = CreatePen(PS_SOLID, 1, colorRef(color));
        brushes_[index(color)] = CreateSolidBrush(colorRef(color));
    }
    if (!pens_[0] || !pens_[1] || !brushes_[0] || !brushes_[1])
        throw std::runtime_error("GDI не может создать перья и кисти рисунка");
    originalPen_ = SelectObject(dc_, pens_[index(barcode::Color::Black)]);
    originalBrush_ = SelectObject(dc_, brushes_[index(barcode::Color::White)]);
}

GdiCanvas::~GdiCanvas() {
    // GDI does not delete a pen, brush or bitmap while a device context has it selected, so the
    // originals go back first.
    SelectObject(dc_, originalBrush_);
    SelectObject(dc_, originalPen_);
    SelectObject(dc_, originalBitmap_);
    for (int i = 0; i < 2; ++i) {
        DeleteObject(pens_[i]);
        DeleteObject(brushes_[i]);
    }
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::uint32_t GdiCanvas::pixel(int x, int y) const {
    // GDI may batch drawing calls; without the flush the memory could still hold old pixels.
    GdiFlush();
    // Rows of 32-bit pixels need no padding: at width 200, pixel (3, 2) is element 403. The mask
    // drops the unused top byte.
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)] &
           0xFFFFFFu;
}

void GdiCanvas::setBrushColor(barcode::Color color) {
    SelectObject(dc_, brushes_[index(color)]);
}

void GdiCanvas::setPenColor(barcode::Color color) {
    SelectObject(dc_, pens_[index(color)]);
}

void GdiCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // GDI would swap the corners of a rectangle given back to front; here it is empty.
    if (x2 <= x1 || y2 <= y1)
        return;
    ::Rectangle(dc_, x1, y1, x2, y2);
    notifyChanged();
}

// The cell takes the selected brush (PATCOPY), the glyphs' runs are black (BLACKNESS); PatBlt
// clips to the bitmap.
void GdiCanvas::TextOut(int x, int y, std::string_view text) {
    // PatBlt takes a size, not an end: x1 = 10 and x2 = 17 fill 7 columns, 10 to 16.
    barcode::printText(
        x, y, text,
        [&](int x1, int y1, int x2, int y2) { PatBlt(dc_, x1, y1, x2 - x1, y2 - y1, PATCOPY); },
        [&](int x1, int row, int x2) { PatBlt(dc_, x1, row, x2 - x1, 1, BLACKNESS); });
    notifyChanged();
}

void GdiCanvas::notifyChanged() {
    if (changed_)
        changed_();
}
