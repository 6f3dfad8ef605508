#include "app/win32/tform1.h"

#include "app/commands.h"
#include "app/form.h"
#include "app/input.h"
#include "app/scale.h"
#include "app/texts.h"
#include "app/win32/accessible.h"
#include "app/win32/dpi.h"
#include "app/win32/resource.h"
#include "app/win32/utf.h"

#include "barcode/layout.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <tuple>
#include <vector>

namespace {

// Sizeable, with the system menu and the close box only: no minimise or maximise box.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Every position and size of the form (app/form.h) is in layout pixels, the screen's pixels at
// 96 dots per inch. Layout pixels to screen pixels at `dpi`, for the window's place on the
// screen, which grows with the monitor's scale only: the screen does not grow with the text.
int scaled(int layoutPixels, int dpi) {
    return MulDiv(layoutPixels, dpi, dpi::layout);
}

// The raster as a top-down DIB of one byte a pixel, each byte its own grey.
struct GreyPicture {
    BITMAPINFO info;
    RGBQUAD moreColours[255]; // BITMAPINFO holds the first
};

const GreyPicture greyPicture = [] {
    GreyPicture picture = {};
    BITMAPINFOHEADER& header = picture.info.bmiHeader;
    header.biSize = sizeof(header);
    header.biWidth = barcode::pictureWidth;
    header.biHeight = -barcode::pictureHeight; // top-down: row 0 is the top row
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biClrUsed = 256;
    RGBQUAD* colours = picture.info.bmiColors;
    for (int grey = 0; grey < 256; ++grey)
        colours[grey] = {BYTE(grey), BYTE(grey), BYTE(grey), 0};
    return picture;
}();

// The controls' identifiers follow the form's order of its controls, from above IDOK (1) and
// IDCANCEL (2), which the dialog manager sends for Enter and Esc.
constexpr int firstControlId = 101;
constexpr int idOf(std::string_view name) {
    return firstControlId + int(&form::control(name) - form::controls.data());
}
// Not on the form: shows nothing, and says to screen readers what a command did.
constexpr int announcerId = firstControlId + int(form::controls.size());

// The executable's name without folder and extension, so that a renamed copy shows its own.
std::wstring executableName() {
    // GetModuleFileNameW cuts a path longer than its buffer to the buffer's size (a path may be
    // longer than MAX_PATH), so the buffer grows until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    const wchar_t* name = PathFindFileNameW(path.c_str());
    const wchar_t* extension = PathFindExtensionW(name);
    return std::wstring(name, extension);
}

// Width and height of `text` in `font`, each line break of it starting a line, as a label
// draws it.
SIZE textSize(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT box = {};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {box.right - box.left, box.bottom - box.top};
}

TEXTMETRICW fontMetrics(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metrics;
}

// The design font's em in whole pixels, as Windows makes a font of that size at `dpi`: 12 at
// 96 dpi, 18 at 144.
int designEm(int dpi) {
    constexpr int em = int(form::designFontPixels);
    static_assert(em == form::designFontPixels);
    return MulDiv(em, dpi, dpi::layout);
}

// What the native control of `kind` takes of its box around its caption, in layout pixels, both
// sides together: a push button's raised edge and the focus rectangle within it, a radio
// button's round indicator and the gap before its text.
SIZE captionMargins(form::Kind kind) {
    switch (kind) {
    case form::Kind::pushButton:
        return {6, 6};
    case form::Kind::radioButton:
        return {17, 0};
    default:
        return {0, 0};
    }
}

// The room `control`'s caption has in the design, in layout pixels: its design room less the
// native control's margins.
SIZE captionRoom(const form::Control& control) {
    const form::Size room = form::designRoom(control);
    const SIZE margins = captionMargins(control.kind);
    return {room.width - margins.cx, room.height - margins.cy};
}

// How much the layout grows beyond the monitor's scale for `font` at `dpi`: by the ratio of the
// font's em to the design font's, never below the design, and further if a caption would still
// not fit its room (a font wider than the design's for its em).
double fontGrowth(HWND window, HFONT font, int dpi) {
    const TEXTMETRICW metrics = fontMetrics(window, font);
    const int em = metrics.tmHeight - metrics.tmInternalLeading;
    double growth = form::fontScale(em * form::designFontPixels / designEm(dpi));
    const double screen = double(dpi) / dpi::layout;
    for (const form::Control& control : form::controls) {
        if (control.caption.empty())
            continue;
        const SIZE text = textSize(window, font, utf::widen(control.caption));
        const SIZE room = captionRoom(control);
        growth = std::max({growth, form::captionGrowth(text.cx, room.cx * screen),
                           form::captionGrowth(text.cy, room.cy * screen)});
    }
    return growth;
}

// Screen pixels a layout pixel for `font` at `dpi`: the monitor's scale times the font's growth.
double layoutScale(HWND window, HFONT font, int dpi) {
    return double(dpi) / dpi::layout * fontGrowth(window, font, dpi);
}

// The window's frame around the form's client area at `scale`, in the frame metrics of `dpi`.
SIZE frameSize(double scale, int dpi) {
    const form::Box client =
        form::scaled(form::Box{0, 0, form::window.width, form::window.height}, scale);
    RECT frame = {0, 0, client.width, client.height};
    dpi::adjustWindowRect(frame, windowStyle, 0, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// What a paste puts in: the first line of the clipboard's text, within `room`. Only the first
// room + 1 units can matter, so the clipboard's memory is read in place and no further: a paste
// of many megabytes costs no more than one of a line. Empty when the clipboard holds no text.
std::wstring clipboardPart(HWND edit, std::size_t room) {
    std::wstring part;
    if (!OpenClipboard(edit))
        return part;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            std::wstring_view head(text, std::min(GlobalSize(data) / sizeof(wchar_t), room + 1));
            head = head.substr(0, head.find(L'\0'));
            part = input::pastedPart(head, room);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return part;
}

// Pastes by keyboard (Ctrl+V, Shift+Insert) and by the context menu all come as WM_PASTE.
void pasteFirstLine(HWND edit) {
    if (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY)
        return;
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
    const std::wstring part = clipboardPart(edit, input::room(length, end - start));
    // A first line that is empty still replaces the selection, with nothing.
    if (part.empty() && start == end)
        return;
    // Undoable, and a step of its own: the edit's one-level undo would otherwise take back the
    // typing that ran up to the paste along with it (measured under Wine, the edit's own paste
    // included); Ctrl+Z gives back what was there before the paste, and again puts it back.
    Edit_EmptyUndoBuffer(edit);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(part.c_str()));
}

LRESULT CALLBACK inputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                           DWORD_PTR) {
    switch (message) {
    case WM_PASTE:
        try {
            pasteFirstLine(edit);
        } catch (const std::exception&) {
            // Out of memory for one line of text: the paste puts nothing in.
        }
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, inputProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Says why the window cannot go on, in a box of its own: the window may never have been shown.
void showFailure(std::string_view what, const char* reason) noexcept {
    const std::wstring title = [] {
        try {
            return executableName();
        } catch (const std::exception&) {
            return std::wstring();
        }
    }();
    try {
        const std::wstring text = utf::widen(what) + utf::widen(reason);
        MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    } catch (const std::exception&) {
        MessageBoxW(nullptr, L"Out of memory.", title.c_str(), MB_OK | MB_ICONERROR);
    }
}

// A creation that failed fails CreateWindowExW, and wWinMain ends with status 1; a failure later
// ends the message loop with status 1.
LRESULT failed(UINT message, const char* reason) noexcept {
    const bool creating = message == WM_NCCREATE || message == WM_CREATE;
    showFailure(creating ? texts::cannotCreateWindow : texts::windowFailed, reason);
    if (message == WM_NCCREATE)
        return FALSE;
    if (message == WM_CREATE)
        return -1;
    PostQuitMessage(1);
    return 0;
}

// The native control of each kind of the form: its window class and its own styles.
struct NativeKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle = 0;
};
NativeKind nativeKind(form::Kind kind) {
    switch (kind) {
    case form::Kind::group:
        return {L"BUTTON", BS_GROUPBOX};
    case form::Kind::radioButton:
        return {L"BUTTON", BS_AUTORADIOBUTTON};
    case form::Kind::picture:
        // Painted by the window from the engine's raster.
        return {L"STATIC", SS_OWNERDRAW};
    case form::Kind::input:
        // No character filter. Typing stops at the input's limit, and every paste puts in only
        // its first line.
        return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case form::Kind::pushButton:
        // Plain push buttons: none is the default, so Enter in the input does nothing.
        return {L"BUTTON", BS_PUSHBUTTON};
    case form::Kind::label:
        // Lines break only where the text breaks them, the box clips, left to right in any
        // locale.
        return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, WS_EX_LTRREADING};
    }
    return {};
}

// The order the controls are made in, which is the dialog manager's Tab order: those that take
// the focus in the form's tab order, then the rest, the radio group's frame last, below its
// buttons, so that it never paints over them.
std::vector<const form::Control*> creationOrder() {
    std::vector<const form::Control*> order;
    for (const form::Control& control : form::controls)
        order.push_back(&control);
    const auto rank = [](const form::Control* control) {
        const bool focusless = control->tabOrder < 0;
        return std::tuple(focusless, focusless && control->kind == form::Kind::group,
                          control->tabOrder);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](auto* a, auto* b) { return rank(a) < rank(b); });
    return order;
}

} // namespace

int TForm1::controlId(std::string_view name) {
    for (const form::Control& control : form::controls)
        if (control.name == name)
            return idOf(control.name);
    return 0;
}

bool TForm1::registerClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    // The icon in the sizes the title bar and the taskbar show.
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROJECT1), IMAGE_ICON,
                   GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROJECT1), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

// The window opens where the form says on the system's scale; once it exists and knows the
// monitor it is on, OnCreate gives it the size for that monitor's.
HWND TForm1::create(HINSTANCE instance) {
    const int systemDpi = dpi::ofSystem();
    const std::wstring title = utf::widen(form::title);
    return CreateWindowExW(0, className, title.c_str(), windowStyle,
                           scaled(form::window.left, systemDpi),
                           scaled(form::window.top, systemDpi), CW_USEDEFAULT, CW_USEDEFAULT,
                           nullptr, nullptr, instance, nullptr);
}

TForm1::~TForm1() {
    DeleteObject(messageFont_);
}

// No exception unwinds through Windows' own frames: it ends here, and the user hears why.
LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return dispatch(window, message, wParam, lParam);
    } catch (const std::exception& error) {
        return failed(message, error.what());
    } catch (...) {
        return failed(message, "an unknown error");
    }
}

LRESULT TForm1::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The form is made with its window and goes with it.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TForm1(window)));
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete form;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = window_;
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_DRAWITEM, OnDrawItem);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColorStatic);
        HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lParam) = sizeAt(static_cast<int>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        OnSettingChange();
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        OnColoursChanged(message, wParam, lParam);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

BOOL TForm1::OnCreate(HWND, LPCREATESTRUCTW) {
    messageTitle_ = executableName();
    dpi_ = dpi::ofWindow(window_);
    takeMessageFont();
    const SIZE size = frameSize(scale_, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    createControls();
    commands::attach(&picture_);
    focus_ = GetDlgItem(window_, idOf(form::firstFocus().name));
    FormCreate();
    created_ = true;
    return TRUE;
}

// Every control of the form, in its Tab order: a radio button opens a group of the dialog
// manager where the control before is none, and the control after the radio buttons opens the
// next; the selected radio button is the group's tab stop. layOut puts each where the form says.
void TForm1::createControls() {
    bool afterRadioButton = false;
    for (const form::Control* control : creationOrder()) {
        const NativeKind native = nativeKind(control->kind);
        const bool radioButton = control->kind == form::Kind::radioButton;
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | native.style;
        if (radioButton != afterRadioButton || control->kind == form::Kind::group)
            style |= WS_GROUP;
        if (control->tabOrder >= 0 && (!radioButton || control->checked))
            style |= WS_TABSTOP;
        afterRadioButton = radioButton;
        HWND hwnd = addControl(native.windowClass, utf::widen(control->caption).c_str(), style,
                               idOf(control->name), native.exStyle);
        if (radioButton)
            Button_SetCheck(hwnd, control->checked ? BST_CHECKED : BST_UNCHECKED);
        if (control->kind == form::Kind::input) {
            Edit_LimitText(hwnd, input::maxLength);
            SetWindowSubclass(hwnd, inputProc, 0, 0);
        }
    }
    // The announcer, of no size: visible, as screen readers ignore hidden windows, and seen by
    // nobody.
    accessible::makeAnnouncer(
        addControl(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, announcerId));
    layOut();
    nameForScreenReaders();
}

// Makes the message font for the window's DPI and works out the layout's scale for it. The
// controls, once made, take the new font; the old one goes.
void TForm1::takeMessageFont() {
    messageFace_ = dpi::messageFont(dpi_);
    HFONT font = CreateFontIndirectW(&messageFace_);
    scale_ = layoutScale(window_, font, dpi_);
    for (const form::Control& control : form::controls)
        if (HWND hwnd = GetDlgItem(window_, idOf(control.name)))
            SetWindowFont(hwnd, font, FALSE);
    DeleteObject(messageFont_);
    messageFont_ = font;
}

// Windows asks, before it moves the window to a monitor of another DPI, what size the window
// takes there, so that the frame it suggests is that one: the layout at the message font made
// for that DPI.
SIZE TForm1::sizeAt(int dpi) const {
    const LOGFONTW face = dpi::messageFont(dpi);
    HFONT font = CreateFontIndirectW(&face);
    const SIZE size = frameSize(layoutScale(window_, font, dpi), dpi);
    DeleteObject(font);
    return size;
}

// Places every control of the form at the layout's scale, from its box in layout pixels. A
// control that fits its font is as high as the font needs (in screen pixels already) plus 8
// layout pixels of border and margin; one that fits its text exactly as large as its caption.
void TForm1::layOut() {
    for (const form::Control& control : form::controls) {
        form::Box box = form::scaled(form::inWindow(control), scale_);
        if (control.fit == form::Fit::fontHeight) {
            box.height = form::scaled(8, scale_) + fontMetrics(window_, messageFont_).tmHeight;
        } else if (control.fit == form::Fit::text) {
            const SIZE text = textSize(window_, messageFont_, utf::widen(control.caption));
            box.width = text.cx;
            box.height = text.cy;
        }
        SetWindowPos(GetDlgItem(window_, idOf(control.name)), nullptr, box.left, box.top, box.width,
                     box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The window has moved to a monitor of another scale, or the scale has changed: it stays where
// Windows suggests and takes the size of its layout at the new scale, which it has told Windows
// where Windows asks for it (WM_GETDPISCALEDSIZE, from Windows 10 1703), lays itself out again and
// shows its text in fonts made for the new DPI.
void TForm1::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    takeMessageFont();
    const SIZE size = frameSize(scale_, dpi_);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layOut();
    InvalidateRect(window_, nullptr, TRUE);
}

// A setting has changed: when it is the message font (the text size among them), the window
// takes it and grows or shrinks with it, its top-left corner where it is; whatever it was, the
// window paints itself again, as colours may have come with it.
void TForm1::OnSettingChange() {
    if (const LOGFONTW face = dpi::messageFont(dpi_);
        std::memcmp(&face, &messageFace_, sizeof(face)) != 0) {
        takeMessageFont();
        const SIZE size = frameSize(scale_, dpi_);
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOut();
    }
    repaintAll();
}

// The system's colours or its visual style have changed: the controls take them (the common
// controls are told of new colours by their window, as no one else tells them) and everything
// is painted again.
void TForm1::OnColoursChanged(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOLORCHANGE)
        for (const form::Control& control : form::controls)
            SendMessageW(GetDlgItem(window_, idOf(control.name)), message, wParam, lParam);
    repaintAll();
}

void TForm1::repaintAll() {
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The names and descriptions of the form; the picture's description follows what it shows.
void TForm1::nameForScreenReaders() {
    for (const form::Control& control : form::controls) {
        const int id = idOf(control.name);
        if (control.heardName.empty())
            continue;
        accessible::annotate(GetDlgItem(window_, id), utf::widen(control.heardName),
                             utf::widen(form::plainLineEnds(control.heardDescription)));
    }
}

HWND TForm1::addControl(const wchar_t* kind, const wchar_t* text, DWORD style, int id,
                        DWORD exStyle) {
    HWND control = CreateWindowExW(
        exStyle, kind, text, style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)), nullptr);
    SetWindowFont(control, messageFont_, FALSE);
    return control;
}

void TForm1::OnCommand(HWND, int id, HWND, UINT code) {
    switch (id) {
    case idOf("Button1"):
        if (code == BN_CLICKED)
            Button1Click();
        break;
    case idOf("Button2"):
        if (code == BN_CLICKED)
            Button2Click();
        break;
    case idOf("Button3"):
        if (code == BN_CLICKED)
            Button3Click();
        break;
    case IDOK:
        pressFocusedButton();
        break;
    default: // IDCANCEL, Esc: nothing.
        break;
    }
}

void TForm1::pressFocusedButton() {
    HWND focus = GetFocus();
    if (GetParent(focus) != window_)
        return;
    const int id = GetDlgCtrlID(focus);
    if (id == idOf("Button1") || id == idOf("Button2") || id == idOf("Button3"))
        SendMessageW(focus, BM_CLICK, 0, 0);
}

// The picture is shown at the control's top-left, each of its pixels a zoom x zoom block: the
// nearest-neighbour stretch copies pixels and never blends them. Whatever of the control it
// leaves free (at a fractional scale) shows the window's background.
void TForm1::OnDrawItem(HWND, const DRAWITEMSTRUCT* item) {
    if (item->CtlID != UINT(idOf("Image1")))
        return;
    const int zoom = form::pictureZoom(scale_);
    const int width = picture_.width() * zoom;
    const int height = picture_.height() * zoom;
    const int saved = SaveDC(item->hDC);
    ExcludeClipRect(item->hDC, 0, 0, width, height);
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(item->hDC, saved);
    SetStretchBltMode(item->hDC, COLORONCOLOR);
    StretchDIBits(item->hDC, 0, 0, width, height, 0, 0, picture_.width(), picture_.height(),
                  picture_.pixels(), &greyPicture.info, DIB_RGB_COLORS, SRCCOPY);
}

// The labels, the radio buttons and their group stand on the window's background, the button
// face, and show their text in the system's colour for text on it: under a high-contrast or
// dark scheme too, where both change.
HBRUSH TForm1::OnCtlColorStatic(HWND, HDC dc, HWND, int) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
}

// The focus goes back to the control that had it when the window was last left.
void TForm1::OnActivate(HWND, UINT state, HWND, BOOL minimized) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && GetParent(focus) == window_)
            focus_ = focus;
    } else if (!minimized && focus_) {
        SetFocus(focus_);
    }
}

// A window whose creation failed never attached the engine, and wWinMain runs no loop for it.
void TForm1::OnDestroy(HWND) {
    if (!created_)
        return;
    commands::attach(nullptr);
    PostQuitMessage(0);
}

void TForm1::FormCreate() {
    present(commands::create());
}

void TForm1::Button1Click() {
    const barcode::Symbology symbology = commands::chosenSymbology([this](std::string_view name) {
        return Button_GetCheck(GetDlgItem(window_, idOf(name))) == BST_CHECKED;
    });
    HWND edit = GetDlgItem(window_, idOf("Edit1"));
    std::wstring input(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    input.resize(static_cast<std::size_t>(
        GetWindowTextW(edit, input.data(), static_cast<int>(input.size()))));
    present(commands::draw(utf::narrow(input), symbology));
}

void TForm1::Button2Click() {
    present(commands::clear());
}

void TForm1::Button3Click() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void TForm1::present(const commands::Shown& shown) {
    HWND image = GetDlgItem(window_, idOf("Image1"));
    InvalidateRect(image, nullptr, FALSE);
    accessible::setDescription(image, utf::widen(shown.picture.description));
    if (!shown.announcement.empty())
        accessible::announce(GetDlgItem(window_, announcerId), utf::widen(shown.announcement));
    // WM_SETTEXT also empties the edit's undo buffer.
    if (shown.inputEmptied)
        SetWindowTextW(GetDlgItem(window_, idOf("Edit1")), L"");
    // Modal to the window, titled with the executable's name, one OK button and no icon.
    if (!shown.message.empty())
        MessageBoxW(window_, utf::widen(shown.message).c_str(), messageTitle_.c_str(), MB_OK);
}
