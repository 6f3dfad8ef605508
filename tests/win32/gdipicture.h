#pragma once

#include "app/win32/gdicanvas.h"
#include "barcode/platform.h"
#include "support/tables.h"

#include <cstdint>
#include <string>
#include <vector>

// Reading the GDI canvas back, and a canvas that logs what the engine asks of it; the Windows
// counterparts of support/picture.h and support/recordingcanvas.h.
namespace gdipicture {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

// '1' where both pixel columns of a module are black, '0' where both are white, '?' otherwise.
inline std::string modules(const GdiCanvas& canvas, int row, int left, int count) {
    std::string result;
    for (int m = 0; m < count; ++m) {
        const int x = left + m * barcode::moduleWidth;
        const std::uint32_t a = canvas.pixel(x, row), b = canvas.pixel(x + 1, row);
        result += a == black && b == black ? '1' : a == white && b == white ? '0' : '?';
    }
    return result;
}

// The three guards' modules on `row`, as "101 01010 101" when they stand clear.
inline std::string guardModules(const GdiCanvas& canvas, int row,
                                const barcode::SymbolStops& stops) {
    return modules(canvas, row, stops.startGuard, 3) + ' ' +
           modules(canvas, row, stops.centreGuard, 5) + ' ' +
           modules(canvas, row, stops.endGuard, 3);
}

// True when every pixel in columns x1..x2-1 and rows y1..y2-1 is `rgb`.
inline bool allOf(const GdiCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t rgb) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (canvas.pixel(x, y) != rgb)
                return false;
    return true;
}

inline bool isBlackAndWhite(const GdiCanvas& canvas) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != black && canvas.pixel(x, y) != white)
                return false;
    return true;
}

// White inside a one-pixel black frame.
inline bool isCleared(const GdiCanvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    return allOf(canvas, 0, 0, w, 1, black) && allOf(canvas, 0, h - 1, w, h, black) &&
           allOf(canvas, 0, 0, 1, h, black) && allOf(canvas, w - 1, 0, w, h, black) &&
           allOf(canvas, 1, 1, w - 1, h - 1, white);
}

// Paints on a real GDI canvas of the picture's size and logs every call, in the format of the
// shared tables: "brush W", "pen B", "font 13", "rect x1,y1,x2,y2", "text x,y:t".
class RecordingCanvas final : public barcode::Canvas {
public:
    RecordingCanvas() : gdi_(barcode::pictureWidth, barcode::pictureHeight) {}

    const GdiCanvas& gdi() const { return gdi_; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::string>& texts() const { return texts_; }
    void forget() {
        calls_.clear();
        texts_.clear();
    }

    void setBrushColor(barcode::Color color) override {
        calls_.push_back(std::string("brush ") + name(color));
        gdi_.setBrushColor(color);
    }
    void setPenColor(barcode::Color color) override {
        calls_.push_back(std::string("pen ") + name(color));
        gdi_.setPenColor(color);
    }
    void setFontSize(int points) override {
        calls_.push_back("font " + std::to_string(points));
        gdi_.setFontSize(points);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        calls_.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1) + "," +
                         std::to_string(x2) + "," + std::to_string(y2));
        gdi_.Rectangle(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, std::string_view text) override {
        const std::string entry =
            std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text);
        texts_.push_back(entry);
        calls_.push_back("text " + entry);
        gdi_.TextOut(x, y, text);
    }
    int width() const override { return gdi_.width(); }
    int height() const override { return gdi_.height(); }

private:
    static char name(barcode::Color color) { return color == barcode::Color::Black ? 'B' : 'W'; }

    GdiCanvas gdi_;
    std::vector<std::string> calls_;
    std::vector<std::string> texts_;
};

// The shared tables' strings, to compare with what a RecordingCanvas logged.
inline std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

} // namespace gdipicture
