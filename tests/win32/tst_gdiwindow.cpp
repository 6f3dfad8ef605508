// The Windows window TForm1 as built: its frame, its controls' kinds, places, captions, font and
// tab order, the state it starts in, the message box a bad input opens, what pastes put in, what
// screen readers read and hear announced, the pictures it shows, the window laid out again for
// other DPIs and text sizes, and its colours under other schemes. Needs a display (under Wine, an
// X server).
#include "app/input.h"
#include "app/texts.h"
#include "app/win32/accessible.h"
#include "app/win32/tform1.h"
#include "app/win32/utf.h"
#include "support/cases.h"
#include "support/expectedwindow.h"
#include "support/pastes.h"
#include "support/pbm.h"
#include "support/references.h"
#include "support/runner.h"

#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

HWND form = nullptr;

// The identifier of the form's control `name`.
int idOf(std::string_view name) {
    return TForm1::controlId(name);
}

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

// A control's box in the form's client area.
RECT place(int id) {
    RECT box = {};
    GetWindowRect(GetDlgItem(form, id), &box);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

void frame() {
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    CHECK((style & WS_SYSMENU) && (style & WS_THICKFRAME) && (style & WS_CAPTION));
    CHECK(!(style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX));
    RECT client = {}, window = {};
    GetClientRect(form, &client);
    GetWindowRect(form, &window);
    const expectedwindow::Place expected = expectedwindow::read().place("TForm1");
    CHECK_EQ(client.right, expected.width);
    CHECK_EQ(client.bottom, expected.height);
    CHECK_EQ(window.left, expected.left);
    CHECK_EQ(window.top, expected.top);
    CHECK_EQ(text(form), std::string(texts::windowTitle));
}

// Every control of the window table at its place, of its kind, with its caption.
void controls() {
    struct Row {
        const char* name;
        const char* kind;
        std::string caption;
    };
    const std::vector<Row> rows = {
        {"RadioGroup1", "Button", ""},
        {"RadioButton1", "Button", "EAN-8"},
        {"RadioButton2", "Button", "EAN-13"},
        {"Image1", "Static", ""},
        {"Edit1", "Edit", ""},
        {"Button1", "Button", "Draw"},
        {"Button2", "Button", "Clear"},
        {"Button3", "Button", "Close"},
        {"Label1", "Static", std::string(texts::credit)},
        {"Label2", "Static", std::string(texts::instructions)},
    };
    const expectedwindow::Table table = expectedwindow::read();
    CHECK_EQ(table.places.size(), rows.size() + 1); // and TForm1
    for (const Row& row : rows) {
        const expectedwindow::Place& expected = table.place(row.name);
        runner::state().currentCase = std::string("controls: ") + row.name;
        HWND control = GetDlgItem(form, idOf(row.name));
        CHECK(control != nullptr);
        CHECK_EQ(className(control), std::string(row.kind));
        CHECK_EQ(text(control), row.caption);
        const RECT box = place(idOf(row.name));
        CHECK_EQ(box.left, expected.left);
        CHECK_EQ(box.top, expected.top);
        // A size that follows the font or the text is the system's to choose.
        if (expected.follows != "text")
            CHECK_EQ(box.right - box.left, expected.width);
        if (expected.follows.empty())
            CHECK_EQ(box.bottom - box.top, expected.height);
    }
    // The radio buttons stand whole inside the group's frame, which Windows paints along the
    // edges of its box, two pixels wide.
    runner::state().currentCase = "controls: radio buttons inside the frame";
    const RECT group = place(idOf("RadioGroup1"));
    for (int id : {idOf("RadioButton1"), idOf("RadioButton2")}) {
        const RECT button = place(id);
        CHECK(button.left >= group.left + 2 && button.top >= group.top + 2);
        CHECK(button.right <= group.right - 2 && button.bottom <= group.bottom - 2);
    }
    runner::state().currentCase = "controls: Edit1, Label2";
    HWND edit = GetDlgItem(form, idOf("Edit1"));
    CHECK_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), LRESULT{input::maxLength});
    CHECK(!(GetWindowLongW(edit, GWL_STYLE) & ES_NUMBER));
    HWND instructions = GetDlgItem(form, idOf("Label2"));
    const LONG labelStyle = GetWindowLongW(instructions, GWL_STYLE);
    CHECK_EQ(labelStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
    CHECK(!(GetWindowLongW(instructions, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)));
    // No default button: all three are plain push buttons.
    for (int id : {idOf("Button1"), idOf("Button2"), idOf("Button3")})
        CHECK_EQ(GetWindowLongW(GetDlgItem(form, id), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

// Every control shows its text in the system's message font.
void messageFont() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    for (const expectedwindow::Place& control : expectedwindow::read().places) {
        if (control.control == "TForm1")
            continue;
        LOGFONTW font = {};
        GetObjectW(GetWindowFont(GetDlgItem(form, idOf(control.control))), sizeof(font), &font);
        CHECK_EQ(utf::narrow(font.lfFaceName), utf::narrow(metrics.lfMessageFont.lfFaceName));
        CHECK_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
    }
}

void startState() {
    CHECK_EQ(Button_GetCheck(GetDlgItem(form, idOf("RadioButton1"))), BST_CHECKED);
    CHECK_EQ(Button_GetCheck(GetDlgItem(form, idOf("RadioButton2"))), BST_UNCHECKED);
    CHECK_EQ(text(GetDlgItem(form, idOf("Edit1"))), "");
    CHECK(GetFocus() == GetDlgItem(form, idOf("RadioButton1")));
}

// Tab runs from the selected radio button through the input, Draw, Clear and Close, and round.
void tabOrder() {
    const std::vector<int> order = {idOf("Edit1"), idOf("Button1"), idOf("Button2"),
                                    idOf("Button3"), idOf("RadioButton1")};
    HWND control = GetDlgItem(form, idOf("RadioButton1"));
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
// Whether a check waits for a box: set by boxOpenedBy for the one box its action opens.
bool expectingBox = false;
// Runs once the box is up, before it is closed.
std::function<void()> whileBoxIsUp;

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

// Runs from the box's own message loop, once the box is built and shown, for every box the
// window opens during the whole run. A box no check waits for would wait for a click that never
// comes: the run fails at once instead, saying which box it was and in which case it came up.
void CALLBACK watchBox(HWND, UINT, UINT_PTR, DWORD) {
    if (!box || !IsWindowVisible(box))
        return;
    const HWND shown = std::exchange(box, nullptr);
    seen = {};
    seen.title = text(shown);
    EnumChildWindows(shown, readChild, 0);
    if (!std::exchange(expectingBox, false)) {
        runner::report(false, __FILE__, __LINE__,
                       "a message box that no check expected, titled \"" + seen.title + "\": \"" +
                           seen.text + "\"; the run stops here");
        std::fflush(stdout);
        ExitProcess(1);
    }
    if (whileBoxIsUp)
        whileBoxIsUp();
    PostMessageW(shown, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK watchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && window != form && className(window) == "#32770")
        box = window;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs `action`, which opens a message box, and returns what the box showed.
Box boxOpenedBy(const std::function<void()>& action) {
    seen = {};
    expectingBox = true;
    action();
    CHECK(!expectingBox); // a box came up and was read
    expectingBox = false;
    return seen;
}

// Draws `input` as `symbology`, as a user who picks the radio button, types and clicks Draw.
void drawWith(barcode::Symbology symbology, const std::wstring& input) {
    CheckRadioButton(form, idOf(barcode::symbologies.front().radioButton),
                     idOf(barcode::symbologies.back().radioButton),
                     idOf(barcode::describe(symbology).radioButton));
    SetWindowTextW(GetDlgItem(form, idOf("Edit1")), input.c_str());
    SendMessageW(GetDlgItem(form, idOf("Button1")), BM_CLICK, 0, 0);
}

// The first refused input of the table of cases for each message (every one goes through the
// engine in tst_wideinput; a box takes Wine two seconds): the message in a box titled with the
// program's name, OK its only button and no icon; the input stays as typed.
void messageBox() {
    std::set<std::string> shown;
    for (const cases::Case& row : cases::read()) {
        if (row.drawn() || !shown.insert(row.expected).second)
            continue;
        runner::state().currentCase = "messageBox: " + row.label();
        boxOpenedBy([&] { drawWith(row.symbology, utf::widen(row.input)); });
        CHECK_EQ(seen.title, "tst_gdiwindow");
        CHECK_EQ(seen.text, row.expected);
        CHECK_EQ(seen.buttons, std::vector<std::string>{"OK"});
        CHECK_EQ(seen.icons, 0);
        CHECK_EQ(text(GetDlgItem(form, idOf("Edit1"))), row.input);
    }
    CheckRadioButton(form, idOf("RadioButton1"), idOf("RadioButton2"), idOf("RadioButton1"));
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0); // Clear empties the input
}

void putOnClipboard(const std::wstring& text) {
    CHECK(OpenClipboard(form));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    CHECK(SetClipboardData(CF_UNICODETEXT, memory) != nullptr);
    CloseClipboard();
}

std::wstring wideText(HWND window) {
    std::wstring result(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    result.resize(static_cast<std::size_t>(
        GetWindowTextW(window, result.data(), static_cast<int>(result.size()))));
    return result;
}

// Pastes by keyboard and by the context menu all come as WM_PASTE: every row of the shared paste
// table through it, the clipboard's first line put in place of the selection within the room
// left.
void paste() {
    const std::wstring full(input::maxLength, L'1');
    HWND edit = GetDlgItem(form, idOf("Edit1"));
    for (const pastes::Paste& row : pastes::all) {
        runner::state().currentCase = std::string("paste: ") + row.name;
        const std::u16string before = row.before(), expected = row.after();
        SetWindowTextW(edit, std::wstring(before.begin(), before.end()).c_str());
        SendMessageW(edit, EM_SETSEL, row.length - row.selected, row.length);
        putOnClipboard(std::wstring(row.pasted.begin(), row.pasted.end()));
        SendMessageW(edit, WM_PASTE, 0, 0);
        const std::wstring after = wideText(edit);
        CHECK_EQ(after.size(), expected.size());
        CHECK(after == std::wstring(expected.begin(), expected.end()));
    }

    // Typed line ends go nowhere (Enter reaches the window, Ctrl+Enter types LF), and typing
    // stops at the limit.
    runner::state().currentCase = "typing: CR, LF and a key at the limit";
    SetWindowTextW(edit, L"123");
    SendMessageW(edit, EM_SETSEL, 3, 3);
    for (wchar_t key : {L'\r', L'\n'})
        SendMessageW(edit, WM_CHAR, key, 0);
    CHECK_EQ(text(edit), "123");
    SetWindowTextW(edit, full.c_str());
    SendMessageW(edit, EM_SETSEL, input::maxLength, input::maxLength);
    SendMessageW(edit, WM_CHAR, L'7', 0);
    CHECK(wideText(edit) == full);
    SetWindowTextW(edit, L"");
}

// The keys of the undo and the paste as a user types them: TranslateMessage makes Ctrl+V, Ctrl+Z
// and Ctrl+Y the characters 0x16, 0x1A and 0x19, which the edit control acts on.
constexpr wchar_t ctrlV = 0x16, ctrlZ = 0x1A, ctrlY = 0x19;

// The input after each of `keys`, sent as characters to the input, once it holds `before`, the
// caret at its end, "2" typed there and the clipboard holding `clipboard`.
std::vector<std::wstring> afterEachKey(HWND edit, const std::wstring& before,
                                       const std::wstring& clipboard,
                                       std::initializer_list<wchar_t> keys) {
    SetWindowTextW(edit, before.c_str());
    const auto end = static_cast<WPARAM>(before.size());
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(edit, WM_CHAR, L'2', 0);
    putOnClipboard(clipboard);
    std::vector<std::wstring> seen;
    for (wchar_t key : keys) {
        SendMessageW(edit, WM_CHAR, key, 0);
        seen.push_back(wideText(edit));
    }
    return seen;
}

// Undo is the edit control's own, one level deep: Ctrl+Z gives back what was there before the
// paste, the "2" typed just before it still there, Ctrl+Z again puts the paste back, Ctrl+Y does
// nothing. After Clear there is nothing to undo.
void undo() {
    const std::wstring ones(input::maxLength - 7, L'1');
    struct Row {
        const char* name;
        std::wstring before, clipboard, after;
    };
    const std::vector<Row> rows = {
        {"cut to its first line", L"1", L"34567\r\n890", L"1234567"},
        {"cut to the room left", ones, L"345678901", ones + L"2345678"},
    };
    HWND edit = GetDlgItem(form, idOf("Edit1"));
    for (const Row& row : rows) {
        runner::state().currentCase = std::string("undo: a paste ") + row.name;
        const std::wstring typed = row.before + L"2";
        const std::vector<std::wstring> expected = {row.after, typed, row.after, row.after, typed};
        const std::vector<std::wstring> seen =
            afterEachKey(edit, row.before, row.clipboard, {ctrlV, ctrlZ, ctrlZ, ctrlY, ctrlZ});
        CHECK(seen == expected);
        for (std::size_t i = 0; i < seen.size() && i < expected.size(); ++i)
            CHECK_EQ(utf::narrow(seen[i].substr(row.before.size() - 1)),
                     utf::narrow(expected[i].substr(row.before.size() - 1)));
    }

    runner::state().currentCase = "undo: nothing after Clear";
    SetWindowTextW(edit, L"590");
    SendMessageW(edit, EM_SETSEL, 3, 3);
    putOnClipboard(L"123412345\r\n");
    SendMessageW(edit, WM_CHAR, ctrlV, 0);
    CHECK_EQ(text(edit), "590123412345");
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
    CHECK(!Edit_CanUndo(edit));
    SendMessageW(edit, WM_CHAR, ctrlZ, 0);
    CHECK_EQ(text(edit), "");
}

// A screen reader's view of one control, through oleacc as it asks for it.
struct Heard {
    std::string name;
    std::string description;
};

std::string heardText(HRESULT result, BSTR text) {
    std::string heard = SUCCEEDED(result) && text ? utf::narrow(text) : "";
    SysFreeString(text);
    return heard;
}

Heard hear(int id) {
    IAccessible* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(
        GetDlgItem(form, id), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object));
    if (FAILED(found) || !object)
        return {"<no accessible object: " + std::to_string(found) + ">", ""};
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, description = nullptr;
    const HRESULT named = object->get_accName(self, &name);
    const HRESULT described = object->get_accDescription(self, &description);
    object->Release();
    return {heardText(named, name), heardText(described, description)};
}

// Every control is heard as the window table says, the labels by their own texts; the picture
// as the table says too, after drawing its cases and when it is clear, also while a message says
// why it is.
void screenReader() {
    const expectedwindow::Table table = expectedwindow::read();
    for (const expectedwindow::Heard& row : table.controls) {
        runner::state().currentCase = "screen reader: " + row.subject;
        const int id = idOf(row.subject);
        if (!CHECK(id != 0))
            continue;
        const Heard heard = hear(id);
        CHECK_EQ(heard.name, row.name);
        if (row.subject == "Label2") {
            // The instructions are described by their own text.
            std::string shown = text(GetDlgItem(form, idOf("Label2")));
            std::erase(shown, '\r');
            CHECK(!shown.empty());
            CHECK_EQ(heard.description, shown);
        } else {
            CHECK_EQ(heard.description, row.description);
        }
    }
    // The credit is named by its own text.
    runner::state().currentCase = "screen reader: Label1";
    const std::string credit = text(GetDlgItem(form, idOf("Label1")));
    CHECK(!credit.empty());
    CHECK_EQ(hear(idOf("Label1")).name, credit);

    using barcode::Symbology;
    const std::vector<cases::Case> all = cases::read();
    const cases::Case& refused = cases::named(all, "EAN-8 6 digits");
    Heard cleared = {"<no row>", ""};
    for (const expectedwindow::Heard& row : table.picture) {
        runner::state().currentCase = "screen reader: picture after " + row.subject;
        if (row.subject.empty()) {
            SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
            cleared = {row.name, row.description};
        } else {
            const cases::Case& drawn = cases::named(all, row.subject);
            drawWith(drawn.symbology, utf::widen(drawn.input));
        }
        const Heard heard = hear(idOf("Image1"));
        CHECK_EQ(heard.name, row.name);
        CHECK_EQ(heard.description, row.description);
    }

    runner::state().currentCase = "screen reader: picture while the message is up";
    drawWith(Symbology::EAN13, L"590123412345");
    Heard whileMessageIsUp = {"<not heard>", ""};
    whileBoxIsUp = [&] { whileMessageIsUp = hear(idOf("Image1")); };
    boxOpenedBy([&] { drawWith(refused.symbology, utf::widen(refused.input)); });
    whileBoxIsUp = {};
    CHECK_EQ(seen.text, refused.expected);
    CHECK_EQ(whileMessageIsUp.name, cleared.name);
    CHECK_EQ(whileMessageIsUp.description, cleared.description);
    const Heard after = hear(idOf("Image1"));
    CHECK_EQ(after.name, cleared.name);
    CHECK_EQ(after.description, cleared.description);
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
}

// What a screen reader hears announced, listening as one does to the system's WinEvents: each
// change of a live region, read by the name of the object it came from through oleacc, and
// what UI Automation reads of that object, its live setting; or, where the system has UI
// Automation notifications, what is raised as one.
struct Announced {
    std::string text;
    int liveSetting = -1; // UI Automation's, of the object the change came from; 1 is polite
    HWND from = nullptr;
};
std::vector<Announced> announced;

// UI Automation's live setting of `window`, as a UI Automation client reads it (through
// uiautomationcore's node functions, which Wine has and MinGW-w64's headers declare in a form C++
// cannot read); -1 where it cannot be read.
int liveSettingOf(HWND window) {
    constexpr PROPERTYID liveSettingProperty = 30135; // UIA_LiveSettingPropertyId
    using Node = void*;
    static const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    const auto function = [](const char* name) {
        return reinterpret_cast<void (*)()>(GetProcAddress(library, name));
    };
    static const auto fromHandle =
        reinterpret_cast<HRESULT(WINAPI*)(HWND, Node*)>(function("UiaNodeFromHandle"));
    static const auto propertyValue =
        reinterpret_cast<HRESULT(WINAPI*)(Node, PROPERTYID, VARIANT*)>(
            function("UiaGetPropertyValue"));
    static const auto release = reinterpret_cast<BOOL(WINAPI*)(Node)>(function("UiaNodeRelease"));
    Node node = nullptr;
    if (!fromHandle || !propertyValue || !release || FAILED(fromHandle(window, &node)) || !node)
        return -1;
    VARIANT value = {};
    const HRESULT read = propertyValue(node, liveSettingProperty, &value);
    release(node);
    const int setting = SUCCEEDED(read) && value.vt == VT_I4 ? value.lVal : -1;
    VariantClear(&value);
    return setting;
}

void CALLBACK liveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                DWORD) {
    IAccessible* accessible = nullptr;
    VARIANT item = {};
    if (FAILED(AccessibleObjectFromEvent(window, object, child, &accessible, &item)) ||
        !accessible) {
        announced.push_back({"<no accessible object>", -1, window});
        return;
    }
    BSTR name = nullptr;
    const HRESULT named = accessible->get_accName(item, &name);
    accessible->Release();
    VariantClear(&item);
    announced.push_back({heardText(named, name), liveSettingOf(window), window});
}

struct Notification {
    std::string text;
    int kind;
    int processing;
    std::string activity;
};
std::vector<Notification> notified;

HRESULT WINAPI recordNotification(IRawElementProviderSimple*, int kind, int processing, BSTR text,
                                  BSTR activity) {
    notified.push_back(
        {text ? utf::narrow(text) : "", kind, processing, activity ? utf::narrow(activity) : ""});
    return S_OK;
}

// Runs `action` with the focus on `button`, and lets the events it raised arrive: what was
// announced within a second, the focus left on the button.
double announcedAfter(int button, const std::function<void()>& action) {
    announced.clear();
    notified.clear();
    SetFocus(GetDlgItem(form, button));
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    action();
    double seconds = 0;
    double firstHeard = -1;
    // A second for the first, and a tenth after it for any that would repeat it.
    while (seconds < (firstHeard < 0 ? 1.0 : firstHeard + 0.1)) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (firstHeard < 0 && (!announced.empty() || !notified.empty()))
            firstHeard = seconds;
        Sleep(5);
        QueryPerformanceCounter(&now);
        seconds = double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    }
    CHECK(GetFocus() == GetDlgItem(form, button));
    return firstHeard;
}

// After a Draw, the code drawn with its symbology as the window table hears the picture; after
// Clear, that the picture and the input are empty; each once, within a second, politely, the
// focus left on the button; a refused input announces nothing (its message box is read by
// itself). Heard through a live region where the system has no UI Automation notifications (Wine
// has none), and raised as one notification, and nothing else, where it has.
void announcements() {
    const bool systemNotifies = accessible::raiseNotification != nullptr;
    std::printf("NOTE this system %s UiaRaiseNotificationEvent: a reader hears %s\n",
                systemNotifies ? "has" : "lacks",
                systemNotifies ? "a UI Automation notification" : "the live region's change");
    const auto realNotification = accessible::raiseNotification;
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        liveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    CHECK(hook != nullptr);
    const expectedwindow::Table table = expectedwindow::read();
    const std::vector<cases::Case> all = cases::read();
    const std::string cleared(texts::accessible::cleared);

    for (const bool notifies : {false, true}) {
        accessible::raiseNotification = notifies ? recordNotification : nullptr;
        const std::string path = notifies ? "notification: " : "live region: ";
        const auto expect = [&](const std::string& what, double after, const std::string& text) {
            runner::state().currentCase = "announcements: " + path + what;
            CHECK(after >= 0 && after < 1.0);
            if (notifies) {
                CHECK_EQ(announced.size(), std::size_t{0});
                if (CHECK_EQ(notified.size(), std::size_t{1})) {
                    CHECK_EQ(notified[0].text, text);
                    CHECK_EQ(notified[0].kind, accessible::notificationActionCompleted);
                    CHECK_EQ(notified[0].processing, accessible::notificationMostRecent);
                    CHECK_EQ(notified[0].activity, utf::narrow(accessible::announcementActivity));
                }
            } else if (CHECK_EQ(announced.size(), std::size_t{1})) {
                CHECK_EQ(announced[0].text, text);
                CHECK_EQ(announced[0].liveSetting, 1);
                CHECK(GetParent(announced[0].from) == form);
            }
        };
        for (const expectedwindow::Heard& row : table.picture) {
            if (row.subject.empty()) {
                const double after = announcedAfter(idOf("Button2"), [] {
                    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
                });
                expect("Clear", after, cleared);
            } else {
                const cases::Case& drawn = cases::named(all, row.subject);
                const double after = announcedAfter(
                    idOf("Button1"), [&] { drawWith(drawn.symbology, utf::widen(drawn.input)); });
                expect(row.subject, after, row.description);
            }
        }
        const cases::Case& refused = cases::named(all, "EAN-8 6 digits");
        announcedAfter(idOf("Button1"), [&] {
            boxOpenedBy([&] { drawWith(refused.symbology, utf::widen(refused.input)); });
        });
        runner::state().currentCase = "announcements: " + path + "a refused input";
        CHECK_EQ(seen.text, refused.expected);
        CHECK_EQ(announced.size() + notified.size(), std::size_t{0});
    }
    accessible::raiseNotification = realNotification;
    UnhookWinEvent(hook);
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
}

// GDI handles this process can still make: counted by making pens until GDI refuses. Wine's
// GetGuiResources answers 0, so this is the count that shows a leak there as on Windows.
int gdiHandlesLeft() {
    std::vector<HPEN> pens;
    while (pens.size() < 100'000) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        if (!pen)
            break;
        pens.push_back(pen);
    }
    for (HPEN pen : pens)
        DeleteObject(pen);
    return static_cast<int>(pens.size());
}

// The window's frame as Windows suggests it in WM_DPICHANGED when the window moves to a monitor
// of `dpi`: its client area at the new scale, in a frame at the new scale, at the same place.
RECT suggestedFrame(int dpi) {
    const expectedwindow::Place window = expectedwindow::read().place("TForm1");
    RECT frame = {0, 0, MulDiv(window.width, dpi, 96), MulDiv(window.height, dpi, 96)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(form, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(form, GWL_EXSTYLE)),
                             static_cast<UINT>(dpi));
    RECT now = {};
    GetWindowRect(form, &now);
    OffsetRect(&frame, now.left - frame.left, now.top - frame.top);
    return frame;
}

// The picture control's pixels as the window paints it, 0x00RRGGBB, painted into a bitmap.
struct Shown {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Shown shownPicture() {
    HWND image = GetDlgItem(form, idOf("Image1"));
    RECT client = {};
    GetClientRect(image, &client);
    Shown shown{client.right, client.bottom, {}};
    BITMAPINFO info = {};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), shown.width, -shown.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ original = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_STATIC;
    item.CtlID = idOf("Image1");
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = image;
    item.hDC = dc;
    item.rcItem = client;
    SendMessageW(form, WM_DRAWITEM, idOf("Image1"), reinterpret_cast<LPARAM>(&item));
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < std::size_t(shown.width * shown.height); ++i)
        shown.pixels.push_back(first[i] & 0xFFFFFF);
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return shown;
}

// The picture at `zoom`: each pixel of the reference a zoom x zoom block of pure black or white,
// and the window's background around it. Counts the pixels that differ.
int picturePixelsOff(const pbm::Bitmap& reference, int zoom) {
    const Shown shown = shownPicture();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t background = std::uint32_t(GetRValue(face)) << 16 |
                                     std::uint32_t(GetGValue(face)) << 8 | GetBValue(face);
    int off = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const int pictureX = x / zoom, pictureY = y / zoom;
            const bool inPicture = pictureX < reference.width && pictureY < reference.height;
            const std::uint32_t wanted = !inPicture                              ? background
                                         : reference.isBlack(pictureX, pictureY) ? 0x000000
                                                                                 : 0xFFFFFF;
            off += shown.at(x, y) != wanted;
        }
    return off;
}

// Every reference picture's code drawn in the window: the picture control shows it pixel for
// pixel.
void picturesOnScreen() {
    const std::vector<references::Reference> all = references::all(PROJECT1_PICTURES_DIR);
    CHECK(!all.empty());
    for (const references::Reference& reference : all) {
        runner::state().currentCase = "picturesOnScreen: " + reference.path;
        const std::optional<pbm::Bitmap> expected = pbm::read(reference.path);
        if (!CHECK(expected.has_value()))
            continue;
        drawWith(reference.ean13 ? barcode::Symbology::EAN13 : barcode::Symbology::EAN8,
                 utf::widen(reference.input));
        CHECK_EQ(picturePixelsOff(*expected, 1), 0);
    }
    CheckRadioButton(form, idOf("RadioButton1"), idOf("RadioButton2"), idOf("RadioButton1"));
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
}

// The controls of the window table, by name.
std::vector<std::string> placedControls() {
    std::vector<std::string> names;
    for (const expectedwindow::Place& each : expectedwindow::read().places)
        if (each.control != "TForm1")
            names.push_back(each.control);
    return names;
}

// The window moved to monitors of 200 %, 100 % and 150 %, as WM_DPICHANGED tells it: it takes the
// suggested frame, every control stands at its place in the window table scaled, each in the
// message font at the new DPI, and the picture is shown at the whole part of the scale. No GDI
// object is left behind by the fonts made for each DPI.
void dpiChanges() {
    const expectedwindow::Table table = expectedwindow::read();
    const std::optional<pbm::Bitmap> reference =
        pbm::read(PROJECT1_PICTURES_DIR "/ean8-12345670.pbm");
    CHECK(reference.has_value());
    if (!reference)
        return;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    drawWith(barcode::Symbology::EAN8, L"1234567");

    const int before = gdiHandlesLeft();
    struct Change {
        int dpi;
        int zoom;
    };
    for (const Change change : {Change{192, 2}, Change{96, 1}, Change{144, 1}, Change{96, 1}}) {
        const std::string name = "dpi " + std::to_string(change.dpi);
        runner::state().currentCase = name + ": frame";
        RECT suggested = suggestedFrame(change.dpi);
        SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(change.dpi, change.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT window = {};
        GetWindowRect(form, &window);
        CHECK(EqualRect(&window, &suggested));
        const auto scale = [&](int pixels) { return MulDiv(pixels, change.dpi, 96); };
        for (const expectedwindow::Place& expected : table.places) {
            if (expected.control == "TForm1")
                continue;
            runner::state().currentCase = name + ": " + expected.control;
            const int id = idOf(expected.control);
            const RECT box = place(id);
            CHECK_EQ(box.left, scale(expected.left));
            CHECK_EQ(box.top, scale(expected.top));
            // A size that follows the font or the text is the system's to choose.
            if (expected.follows != "text")
                CHECK_EQ(box.right, scale(expected.left + expected.width));
            if (expected.follows.empty())
                CHECK_EQ(box.bottom, scale(expected.top + expected.height));
            LOGFONTW font = {};
            GetObjectW(GetWindowFont(GetDlgItem(form, id)), sizeof(font), &font);
            CHECK_EQ(font.lfHeight, MulDiv(metrics.lfMessageFont.lfHeight, change.dpi, 96));
        }
        // The input is as high as its font needs, plus its margin.
        runner::state().currentCase = name + ": the input's height";
        HWND edit = GetDlgItem(form, idOf("Edit1"));
        HDC dc = GetDC(edit);
        HGDIOBJ previous = SelectObject(dc, GetWindowFont(edit));
        TEXTMETRICW text = {};
        GetTextMetricsW(dc, &text);
        SelectObject(dc, previous);
        ReleaseDC(edit, dc);
        const RECT box = place(idOf("Edit1"));
        CHECK_EQ(box.bottom - box.top, scale(8) + text.tmHeight);

        runner::state().currentCase = name + ": picture";
        CHECK_EQ(picturePixelsOff(*reference, change.zoom), 0);
        SendMessageW(GetDlgItem(form, idOf("Button1")), BM_CLICK, 0, 0);
        CHECK_EQ(picturePixelsOff(*reference, change.zoom), 0);
    }
    runner::state().currentCase = "dpi changes: GDI objects";
    CHECK_EQ(gdiHandlesLeft(), before);
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
}

// Lets the window handle what the test's calls have sent or posted it.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Sets the system's message font, as Windows' text size does, and tells every window (which
// Wine does only for a setting it also saves).
void setMessageFont(const LOGFONTW& font) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    metrics.lfMessageFont = font;
    CHECK(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics,
                                SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
    pumpMessages();
}

LOGFONTW systemMessageFont(int dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                               static_cast<UINT>(dpi));
    return metrics.lfMessageFont;
}

struct Measured {
    SIZE text;
    TEXTMETRICW metrics;
};

// `text` as `control` draws it in its own font, each line break starting a line.
Measured measured(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, GetWindowFont(control));
    RECT box = {};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
    Measured result = {{box.right, box.bottom}, {}};
    GetTextMetricsW(dc, &result.metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return result;
}

// Every control's text fits inside what its box leaves it at `dpi`, measured in its own font:
// a push button's text inside its 2-pixel raised edge and the focus rectangle within it; a radio
// button's beside its 13-pixel indicator and the gap after it; a label's inside its box; the
// input as high as its font inside its sunken edge, and as wide as a whole EAN-13 input.
void textFitsItsBox(int dpi) {
    const auto px = [&](int pixels) { return MulDiv(pixels, dpi, 96); };
    struct Row {
        const char* name;
        std::wstring text; // empty: the control's own
        SIZE margins;      // in pixels at 96 dpi, both sides together
    };
    const std::vector<Row> rows = {
        {"Button1", {}, {6, 6}},       {"Button2", {}, {6, 6}},
        {"Button3", {}, {6, 6}},       {"RadioButton1", {}, {16, 0}},
        {"RadioButton2", {}, {16, 0}}, {"Label1", {}, {0, 0}},
        {"Label2", {}, {0, 0}},        {"Edit1", L"000000000000", {2, 0}},
    };
    for (const Row& row : rows) {
        HWND control = GetDlgItem(form, idOf(row.name));
        const std::wstring text = row.text.empty() ? wideText(control) : row.text;
        const Measured seen = measured(control, text);
        RECT client = {};
        GetClientRect(control, &client);
        const std::string what =
            std::string("text of ") + row.name + " (" + std::to_string(seen.text.cx) + " x " +
            std::to_string(seen.text.cy) + ") in a box of " + std::to_string(client.right) + " x " +
            std::to_string(client.bottom);
        const bool fits = seen.text.cx + px(row.margins.cx) <= client.right &&
                          seen.text.cy + px(row.margins.cy) <= client.bottom &&
                          seen.metrics.tmHeight <= client.bottom;
        runner::report(fits, __FILE__, __LINE__, what);
    }
}

// No two controls overlap, the radio buttons and their group's frame apart, and none leaves the
// client area.
void controlsApartInside() {
    RECT client = {};
    GetClientRect(form, &client);
    const std::vector<std::string> names = placedControls();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const RECT box = place(idOf(names[i]));
        RECT inside = {};
        runner::report(IntersectRect(&inside, &box, &client) && EqualRect(&inside, &box), __FILE__,
                       __LINE__, names[i] + " leaves the window");
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const auto framing = [](const std::string& group, const std::string& button) {
                return group == "RadioGroup1" && button.starts_with("RadioButton");
            };
            const RECT other = place(idOf(names[j]));
            RECT common = {};
            if (!framing(names[i], names[j]) && !framing(names[j], names[i]))
                runner::report(!IntersectRect(&common, &box, &other), __FILE__, __LINE__,
                               names[i] + " overlaps " + names[j]);
        }
    }
}

// The message font at 150 % and 225 % of the design font's 12 pixels, as Windows' text size sets
// it, at 96 and 144 dpi, changed while the window is open: the whole layout grows by the font's
// ratio on top of the screen's scale, every place of the window table in proportion; every text
// fits its box, no control covers another or leaves the window; the picture is enlarged by the
// whole part of the total scale, pixel for pixel. With the font back, the window table's places
// stand exactly again.
void textSizes() {
    const expectedwindow::Table table = expectedwindow::read();
    const expectedwindow::Place window = table.place("TForm1");
    const std::optional<pbm::Bitmap> reference =
        pbm::read(PROJECT1_PICTURES_DIR "/ean13-5901234123457.pbm");
    if (!CHECK(reference.has_value()))
        return;
    const LOGFONTW original = systemMessageFont(96);
    struct Row {
        int dpi;
        int percent; // of the design font; 0: the system's own
        int zoom;
        const wchar_t* face = nullptr; // a face wider than the design's for its em, in bold
    };
    int dpi = 96;
    // DejaVu Sans, bold, at the design's 12 pixels: the instructions need 5 % more than their box
    // at the design's scale.
    for (const Row& row : {Row{96, 150, 1}, Row{96, 225, 2}, Row{96, 100, 1, L"DejaVu Sans"},
                           Row{144, 225, 3}, Row{144, 150, 2}, Row{144, 0, 1}, Row{96, 0, 1}}) {
        const std::string name = "text size " +
                                 (row.percent ? std::to_string(row.percent) + " %" : "as before") +
                                 (row.face ? " in " + utf::narrow(row.face) + " bold" : "") +
                                 " at " + std::to_string(row.dpi) + " dpi";
        runner::state().currentCase = name + ": font";
        LOGFONTW font = original;
        if (row.percent)
            font.lfHeight = -MulDiv(12, row.percent, 100);
        if (row.face) {
            wcscpy(font.lfFaceName, row.face);
            font.lfWeight = FW_BOLD;
        }
        setMessageFont(font);
        if (row.dpi != dpi) {
            // Asked first, as Windows asks, the window tells the size it then takes.
            SIZE asked = {};
            CHECK(SendMessageW(form, WM_GETDPISCALEDSIZE, WPARAM(row.dpi),
                               reinterpret_cast<LPARAM>(&asked)));
            RECT suggested = suggestedFrame(row.dpi);
            SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(row.dpi, row.dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            dpi = row.dpi;
            RECT frame = {};
            GetWindowRect(form, &frame);
            CHECK_EQ(frame.right - frame.left, asked.cx);
            CHECK_EQ(frame.bottom - frame.top, asked.cy);
        }
        const LOGFONTW wanted = systemMessageFont(dpi);
        if (row.face) {
            // The face is there (the system's own otherwise, which fits).
            HWND label = GetDlgItem(form, idOf("Label2"));
            HDC dc = GetDC(label);
            HGDIOBJ previous = SelectObject(dc, GetWindowFont(label));
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, face);
            SelectObject(dc, previous);
            ReleaseDC(label, dc);
            CHECK_EQ(utf::narrow(face), utf::narrow(row.face));
        }
        for (const std::string& control : placedControls()) {
            LOGFONTW shown = {};
            GetObjectW(GetWindowFont(GetDlgItem(form, idOf(control))), sizeof(shown), &shown);
            CHECK_EQ(shown.lfHeight, wanted.lfHeight);
        }

        runner::state().currentCase = name + ": layout";
        // The scale, read from the picture's right edge, far from the client area's left edge.
        const expectedwindow::Place& image = table.place("Image1");
        const double scale = double(place(idOf("Image1")).right) / (image.left + image.width);
        const double fontScale = row.percent ? row.percent / 100.0 : 1.0;
        CHECK(scale >= fontScale * dpi / 96 - 0.01);
        const auto inProportion = [&](int actual, int layout) {
            return std::abs(actual - layout * scale) <= 1;
        };
        // The client area holds the layout at its scale; at the system's DPI exactly. (A DPI
        // change sent by a test leaves Wine's frame at the system's DPI, a few pixels thinner
        // than the frame the window takes for the new one.)
        RECT client = {};
        GetClientRect(form, &client);
        CHECK(client.right >= window.width * scale - 1 &&
              client.bottom >= window.height * scale - 1);
        if (dpi == 96)
            CHECK(inProportion(client.right, window.width) &&
                  inProportion(client.bottom, window.height));
        for (const std::string& control : placedControls()) {
            runner::state().currentCase = name + ": " + control;
            const expectedwindow::Place& expected = table.place(control);
            const RECT box = place(idOf(control));
            CHECK(inProportion(box.left, expected.left));
            CHECK(inProportion(box.top, expected.top));
            if (expected.follows != "text")
                CHECK(inProportion(box.right, expected.left + expected.width));
            if (expected.follows.empty())
                CHECK(inProportion(box.bottom, expected.top + expected.height));
            if (!row.percent) {
                CHECK_EQ(box.left, MulDiv(expected.left, dpi, 96));
                CHECK_EQ(box.top, MulDiv(expected.top, dpi, 96));
            }
        }
        runner::state().currentCase = name + ": texts";
        textFitsItsBox(dpi);
        runner::state().currentCase = name + ": controls apart";
        controlsApartInside();

        runner::state().currentCase = name + ": picture";
        // The zoom is the whole part of the scale.
        CHECK_EQ(int(scale), row.zoom);
        drawWith(barcode::Symbology::EAN13, L"590123412345");
        CHECK_EQ(picturePixelsOff(*reference, row.zoom), 0);
    }
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
}

// WCAG's relative luminance of a colour, and the contrast ratio of two.
double luminance(COLORREF colour) {
    const auto linear = [](BYTE channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

double contrast(COLORREF a, COLORREF b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Painted {
    COLORREF background; // the colour most of the area shows
    COLORREF text;       // of the rest, the one that stands out most against it
};

// What `control` paints in `area` of its client area, once painted afresh: read back from its
// window's pixels.
Painted painted(HWND control, RECT area) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ original = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::map<COLORREF, int> counts;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i)
        ++counts[RGB(pixel[i] >> 16 & 0xFF, pixel[i] >> 8 & 0xFF, pixel[i] & 0xFF)];
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
    Painted result = {};
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most)
            most = count, result.background = colour;
    result.text = result.background;
    for (const auto& [colour, count] : counts)
        if (contrast(colour, result.background) > contrast(result.text, result.background))
            result.text = colour;
    return result;
}

// The system's colours set to a high-contrast and a dark scheme, as the display settings set
// them, while the window is open: every control with a text paints its background in the
// system's colour for it, the button face (the input: the window colour) and its text at least
// 4.5 : 1 against it; the picture stays black on white, pixel for pixel.
void colourSchemes() {
    constexpr int elements[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
    struct Scheme {
        const char* name;
        COLORREF colours[std::size(elements)];
    };
    const Scheme schemes[] = {
        {"High Contrast Black",
         {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)}},
        {"dark", {RGB(45, 45, 48), RGB(220, 220, 220), RGB(30, 30, 30), RGB(240, 240, 240)}},
    };
    COLORREF before[std::size(elements)];
    for (std::size_t i = 0; i < std::size(elements); ++i)
        before[i] = GetSysColor(elements[i]);
    const std::optional<pbm::Bitmap> reference =
        pbm::read(PROJECT1_PICTURES_DIR "/ean8-12345670.pbm");
    if (!CHECK(reference.has_value()))
        return;
    struct Row {
        const char* name;
        int background; // the system colour the control stands on
        int left;       // where its text begins, in pixels at 96 dpi: past a radio's indicator
        int inset;      // pixels at 96 dpi left out at every side: a button's edges
    };
    const Row rows[] = {
        {"Label2", COLOR_BTNFACE, 0, 0},        {"Label1", COLOR_BTNFACE, 0, 0},
        {"RadioButton1", COLOR_BTNFACE, 16, 0}, {"RadioButton2", COLOR_BTNFACE, 16, 0},
        {"Button1", COLOR_BTNFACE, 0, 4},       {"Button2", COLOR_BTNFACE, 0, 4},
        {"Button3", COLOR_BTNFACE, 0, 4},       {"Edit1", COLOR_WINDOW, 0, 1},
    };
    for (const Scheme& scheme : schemes) {
        runner::state().currentCase = std::string("colours: ") + scheme.name;
        CHECK(SetSysColors(int(std::size(elements)), elements, scheme.colours));
        pumpMessages();
        drawWith(barcode::Symbology::EAN8, L"1234567");
        for (const Row& row : rows) {
            HWND control = GetDlgItem(form, idOf(row.name));
            runner::state().currentCase = std::string("colours: ") + scheme.name + ": " + row.name;
            RECT area = {};
            GetClientRect(control, &area);
            area.left += row.left;
            InflateRect(&area, -row.inset, -row.inset);
            const Painted seen = painted(control, area);
            CHECK_EQ(seen.background, GetSysColor(row.background));
            const double ratio = contrast(seen.text, seen.background);
            runner::report(ratio >= 4.5, __FILE__, __LINE__,
                           "text contrast " + std::to_string(ratio) + " : 1");
        }
        runner::state().currentCase = std::string("colours: ") + scheme.name + ": picture";
        CHECK_EQ(picturePixelsOff(*reference, 1), 0);
    }
    SetSysColors(int(std::size(elements)), elements, before);
    pumpMessages();
    SendMessageW(GetDlgItem(form, idOf("Button2")), BM_CLICK, 0, 0);
}

} // namespace

int main() {
    // oleacc hands out the controls' accessible objects through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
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
    // Every box the window opens is caught from here on (watchBox).
    HHOOK boxes = SetWindowsHookExW(WH_CBT, watchBoxes, nullptr, GetCurrentThreadId());
    const UINT_PTR watch = SetTimer(nullptr, 0, 50, watchBox);
    const int status = runner::run("tst_gdiwindow", {
                                                        {"frame", frame},
                                                        {"controls", controls},
                                                        {"messageFont", messageFont},
                                                        {"startState", startState},
                                                        {"tabOrder", tabOrder},
                                                        {"messageBox", messageBox},
                                                        {"paste", paste},
                                                        {"undo", undo},
                                                        {"screenReader", screenReader},
                                                        {"announcements", announcements},
                                                        {"picturesOnScreen", picturesOnScreen},
                                                        {"dpiChanges", dpiChanges},
                                                        {"textSizes", textSizes},
                                                        {"colourSchemes", colourSchemes},
                                                    });
    KillTimer(nullptr, watch);
    UnhookWindowsHookEx(boxes);
    DestroyWindow(form);
    return status;
}
