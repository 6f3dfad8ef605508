// The Windows window TForm1 as built: its frame, its controls' kinds, places, captions, font and
// tab order, the state it starts in, and the message box a bad input opens. Needs a display
// (under Wine, an X server).
#include "app/texts.h"
#include "app/win32/resource.h"
#include "app/win32/tform1.h"
#include "app/win32/utf.h"
#include "win32/runner.h"

#include <string>
#include <vector>

namespace {

HWND form = nullptr;

std::string text(HWND window) {
    std::wstring result(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    result.resize(static_cast<std::size_t>(
        GetWindowTextW(window, result.data(), static_cast<int>(result.size()))));
    return utf::narrow(result);
}

std::string className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return utf::narrow(name);
}

// "left,top widthxheight" of a control in the form's client area.
std::string place(HWND control) {
    RECT box = {};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&box), 2);
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " +
           std::to_string(box.right - box.left) + "x" + std::to_string(box.bottom - box.top);
}

void frame() {
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    CHECK((style & WS_SYSMENU) && (style & WS_THICKFRAME) && (style & WS_CAPTION));
    CHECK(!(style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX));
    RECT client = {}, window = {};
    GetClientRect(form, &client);
    GetWindowRect(form, &window);
    CHECK_EQ(client.right, 587);
    CHECK_EQ(client.bottom, 297);
    CHECK_EQ(window.left, 432);
    CHECK_EQ(window.top, 205);
    CHECK_EQ(text(form), std::string(texts::windowTitle));
}

void controls() {
    struct Row {
        int id;
        const char* kind;
        const char* caption;
        const char* place; // "" where it follows the font
    };
    // The radio buttons stand in the group's client area, 2 pixels in from its frame at the
    // side and 16 below its top.
    const std::vector<Row> rows = {
        {IDC_RADIOGROUP1, "Button", "", "304,0 105x105"},
        {IDC_RADIOBUTTON1, "Button", "EAN-8", "312,16 89x44"},
        {IDC_RADIOBUTTON2, "Button", "EAN-13", "312,60 89x43"},
        {IDC_IMAGE1, "Static", "", "304,112 276x162"},
        {IDC_BUTTON1, "Button", "Draw", "417,40 75x25"},
        {IDC_BUTTON2, "Button", "Clear", "504,40 75x25"},
        {IDC_BUTTON3, "Button", "Close", "8,268 75x25"},
        {IDC_LABEL2, "Static", "", "8,2 288x256"},
    };
    for (const Row& row : rows) {
        runner::state().currentCase = std::string("controls: ") + row.caption + " " + row.place;
        HWND control = GetDlgItem(form, row.id);
        CHECK(control != nullptr);
        CHECK_EQ(className(control), std::string(row.kind));
        if (row.id != IDC_LABEL2)
            CHECK_EQ(text(control), std::string(row.caption));
        CHECK_EQ(place(control), std::string(row.place));
    }
    runner::state().currentCase = "controls: Edit1, Label1, Label2";
    HWND edit = GetDlgItem(form, IDC_EDIT1);
    CHECK_EQ(className(edit), "Edit");
    CHECK_EQ(place(edit).substr(0, 10), "417,8 163x"); // height follows the font
    CHECK(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) >= 0x7FFFFFFE);
    CHECK(!(GetWindowLongW(edit, GWL_STYLE) & ES_NUMBER));
    HWND credit = GetDlgItem(form, IDC_LABEL1);
    CHECK_EQ(text(credit), std::string(texts::credit));
    CHECK_EQ(place(credit).substr(0, 8), "470,280 ");
    HWND instructions = GetDlgItem(form, IDC_LABEL2);
    CHECK_EQ(text(instructions), std::string(texts::instructions));
    const LONG labelStyle = GetWindowLongW(instructions, GWL_STYLE);
    CHECK_EQ(labelStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
    CHECK(!(GetWindowLongW(instructions, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)));
    // No default button: all three are plain push buttons.
    for (int id : {IDC_BUTTON1, IDC_BUTTON2, IDC_BUTTON3})
        CHECK_EQ(GetWindowLongW(GetDlgItem(form, id), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

// Every control shows its text in the system's message font.
void messageFont() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    for (int id = IDC_RADIOGROUP1; id <= IDC_IMAGE1; ++id) {
        LOGFONTW font = {};
        GetObjectW(GetWindowFont(GetDlgItem(form, id)), sizeof(font), &font);
        CHECK_EQ(utf::narrow(font.lfFaceName), utf::narrow(metrics.lfMessageFont.lfFaceName));
        CHECK_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
    }
}

void startState() {
    CHECK_EQ(Button_GetCheck(GetDlgItem(form, IDC_RADIOBUTTON1)), BST_CHECKED);
    CHECK_EQ(Button_GetCheck(GetDlgItem(form, IDC_RADIOBUTTON2)), BST_UNCHECKED);
    CHECK_EQ(text(GetDlgItem(form, IDC_EDIT1)), "");
    CHECK(GetFocus() == GetDlgItem(form, IDC_RADIOBUTTON1));
}

// Tab runs from the selected radio button through the input, Draw, Clear and Close, and round.
void tabOrder() {
    const std::vector<int> order = {IDC_EDIT1, IDC_BUTTON1, IDC_BUTTON2, IDC_BUTTON3,
                                    IDC_RADIOBUTTON1};
    HWND control = GetDlgItem(form, IDC_RADIOBUTTON1);
    for (int id : order) {
        control = GetNextDlgTabItem(form, control, FALSE);
        CHECK_EQ(GetDlgCtrlID(control), id);
    }
}

// What the message box showed, read once it was up and then closed by its OK button.
struct Box {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    int icons = 0;
};
Box seen;
HWND box = nullptr;
HHOOK hook = nullptr;

BOOL CALLBACK readChild(HWND child, LPARAM) {
    const std::string kind = className(child);
    if (kind == "Button")
        seen.buttons.push_back(text(child));
    else if (kind == "Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        seen.icons += IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) ? 1 : 0;
    else if (kind == "Static" && !text(child).empty())
        seen.text = text(child);
    return TRUE;
}

// Runs from the box's own message loop, once the box is built and shown.
void CALLBACK readBox(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    seen.title = text(box);
    EnumChildWindows(box, readChild, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK watchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && window != form && className(window) == "#32770")
        box = window;
    return CallNextHookEx(hook, code, wParam, lParam);
}

void messageBox() {
    hook = SetWindowsHookExW(WH_CBT, watchBoxes, nullptr, GetCurrentThreadId());
    SetTimer(nullptr, 0, 50, readBox);
    SetWindowTextW(GetDlgItem(form, IDC_EDIT1), L"12a4567");
    SendMessageW(GetDlgItem(form, IDC_BUTTON1), BM_CLICK, 0, 0);
    UnhookWindowsHookEx(hook);
    CHECK_EQ(seen.title, "tst_gdiwindow");
    CHECK_EQ(seen.text, "Вводите цифры!");
    CHECK_EQ(seen.buttons, std::vector<std::string>{"OK"});
    CHECK_EQ(seen.icons, 0);
    CHECK_EQ(text(GetDlgItem(form, IDC_EDIT1)), "12a4567"); // the input stays
}

} // namespace

int main() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!TForm1::registerClass(instance) || !(form = TForm1::create(instance))) {
        std::puts("tst_gdiwindow: cannot create the window (no display?)");
        return 1;
    }
    ShowWindow(form, SW_SHOWNORMAL);
    SetForegroundWindow(form);
    // Lets the window take its activation and focus.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    const int status = runner::run("tst_gdiwindow", {
                                                        {"frame", frame},
                                                        {"controls", controls},
                                                        {"messageFont", messageFont},
                                                        {"startState", startState},
                                                        {"tabOrder", tabOrder},
                                                        {"messageBox", messageBox},
                                                    });
    DestroyWindow(form);
    return status;
}
