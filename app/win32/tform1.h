#pragma once

#include "app/win32/dpi.h"
#include "app/win32/win32.h"
#include "barcode/raster.h"

#include <string>
#include <string_view>

namespace commands {
struct Shown;
}

// The program's only window: the instructions, the symbology choice, the input, the picture and
// the three commands, as native controls at fixed places scaled with the monitor the window is on
// and with the message font. One window procedure hands each message to a small handler; the
// command handlers read the controls, call the window's commands (app/commands.h) and show what
// comes back, nothing more.
class TForm1 {
public:
    // The window class every TForm1 is made from; registered once by wWinMain.
    static constexpr wchar_t className[] = L"TForm1";
    static bool registerClass(HINSTANCE instance);
    // Builds the window, its controls and its picture; FormCreate runs before this returns.
    static HWND create(HINSTANCE instance);
    // The identifier of the form's control `name` (app/form.h), 0 for a name the form lacks.
    static int controlId(std::string_view name);

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    explicit TForm1(HWND window) : window_(window) {}
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    BOOL OnCreate(HWND window, LPCREATESTRUCTW create);
    void OnCommand(HWND window, int id, HWND control, UINT code);
    void OnDrawItem(HWND window, const DRAWITEMSTRUCT* item);
    HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND control, int type);
    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnDestroy(HWND window);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnSettingChange();
    void OnColoursChanged(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    HWND addControl(const wchar_t* kind, const wchar_t* text, DWORD style, int id,
                    DWORD exStyle = 0);
    void takeMessageFont();
    SIZE sizeAt(int dpi) const;
    void layOut();
    void repaintAll();
    // Enter reaches the window as IDOK: a focused push button is pressed, anything else ignores it.
    void pressFocusedButton();
    void nameForScreenReaders();
    // Shows what a command left: the picture painted again from the raster, what screen readers
    // hear of it and are told (the focus where it is), the input, and the message last.
    void present(const commands::Shown& shown);

    HWND window_;
    // The DPI of the monitor the window is on: 96 at 100 %, 192 at 200 %.
    int dpi_ = dpi::layout;
    // The font every control shows its text in, the message font made for dpi_, and what it was
    // made from.
    HFONT messageFont_ = nullptr;
    LOGFONTW messageFace_ = {};
    // Screen pixels a layout pixel: the monitor's scale times the font's growth over the design
    // font, 1 at 96 dpi and the design font.
    double scale_ = 1;
    // The picture the engine paints on, shown by OnDrawItem.
    barcode::Raster picture_;
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
    // Set once WM_CREATE has succeeded: the engine is attached and the message loop runs.
    bool created_ = false;
    std::wstring messageTitle_;
};
