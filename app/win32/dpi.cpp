#include "app/win32/dpi.h"

namespace dpi {
namespace {

// A function of user32.dll by name, or null where this Windows has none. The cast goes through
// the generic function pointer type, which converts to any other without a warning.
template <typename Function>
Function user32(const char* name) {
    static const HMODULE module = GetModuleHandleW(L"user32.dll");
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Windows 10 1607 and later.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

const auto getDpiForWindow = user32<GetDpiForWindowFunction>("GetDpiForWindow");
const auto adjustWindowRectExForDpi =
    user32<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
const auto systemParametersInfoForDpi =
    user32<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");

} // namespace

int ofSystem() {
    static const int value = [] {
        HDC screen = GetDC(nullptr);
        const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return dotsPerInch > 0 ? dotsPerInch : layout;
    }();
    return value;
}

int ofWindow(HWND window) {
    const UINT value = getDpiForWindow ? getDpiForWindow(window) : 0;
    return value > 0 ? static_cast<int>(value) : ofSystem();
}

void adjustWindowRect(RECT& client, DWORD style, DWORD exStyle, int dpi) {
    if (adjustWindowRectExForDpi)
        adjustWindowRectExForDpi(&client, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
}

LOGFONTW messageFont(int dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (systemParametersInfoForDpi &&
        systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                   static_cast<UINT>(dpi)))
        return metrics.lfMessageFont;
    // The system's metrics are at the system's DPI.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, ofSystem());
    return metrics.lfMessageFont;
}

} // namespace dpi
