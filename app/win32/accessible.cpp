#include "app/win32/accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <new>

namespace accessible {

namespace {

// UI Automation's functions, looked up at run time as the DPI functions are: a Windows without
// one goes without it, and the program still starts on one without the library.
template <typename Function>
Function uiAutomation(const char* name) {
    static const HMODULE module =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<Function>(
                        reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
                  : nullptr;
}

using ReturnRawElementProvider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaiseAutomationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);

// UI Automation's identifiers (UIAutomationClient.h, UIAutomationCoreApi.h), which MinGW-w64's
// headers lack or declare in a form C++ cannot read.
constexpr LONG rootObjectId = -25;                // UiaRootObjectId
constexpr PROPERTYID controlTypeProperty = 30003; // UIA_ControlTypePropertyId
constexpr PROPERTYID nameProperty = 30005;        // UIA_NamePropertyId
constexpr PROPERTYID liveSettingProperty = 30135; // UIA_LiveSettingPropertyId
constexpr int livePolite = 1;                     // LiveSetting Polite
constexpr EVENTID liveRegionChangedEvent = 20024; // UIA_LiveRegionChangedEventId
constexpr int textControlType = 50020;            // UIA_TextControlTypeId

struct Annotation {
    std::wstring name;
    std::wstring description;
};

// A control's annotation hangs on it as a window property (comctl32 exports GetWindowSubclass
// by ordinal only, so the subclass's own data cannot be looked up by name).
constexpr wchar_t property[] = L"project1.accessible";

// The annotation of a control, or nullptr once the control has gone.
Annotation* annotationOf(HWND control) {
    return static_cast<Annotation*>(GetPropW(control, property));
}

// What COM objects of ours share: their count of references, which deletes the object at zero,
// and the hand-out of an interface that QueryInterface found (nullptr when it is none of theirs).
template <typename... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

    HRESULT handOut(void* found, void** object) {
        if (!object)
            return E_POINTER;
        *object = found;
        if (!found)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

private:
    std::atomic<ULONG> references_ = 1;
};

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT copyOut(const std::wstring& text, BSTR* result) {
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object of a control, with the control's own name and description.
// The annotation is read on every call, so a reader that holds the object hears the latest.
class Annotated final : public ComObject<IAccessible, IOleWindow> {
public:
    Annotated(HWND control, IAccessible* standard) : control_(control), standard_(standard) {}

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible)
            return handOut(static_cast<IAccessible*>(this), object);
        return handOut(iid == IID_IOleWindow ? static_cast<IOleWindow*>(this) : nullptr, object);
    }

    // IOleWindow, through which readers find the control of an object.
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        *window = control_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: the name and the description are ours, the rest the system's.
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
        const Annotation* annotation = isSelf(child) ? annotationOf(control_) : nullptr;
        if (!annotation || annotation->name.empty() || !name)
            return standard_->get_accName(child, name);
        return copyOut(annotation->name, name);
    }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
        const Annotation* annotation = isSelf(child) ? annotationOf(control_) : nullptr;
        if (!annotation || annotation->description.empty() || !description)
            return standard_->get_accDescription(child, description);
        return copyOut(annotation->description, description);
    }
    STDMETHODIMP get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    STDMETHODIMP get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    STDMETHODIMP get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    STDMETHODIMP get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    STDMETHODIMP accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                             VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~Annotated() override { standard_->Release(); }

    HWND control_;
    IAccessible* standard_;
};

// Answers a reader's request for the control's own object; everything else, and requests for
// its frame, caret or scroll bars, the control handles as ever.
LRESULT answerObjectRequest(HWND control, WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return DefSubclassProc(control, WM_GETOBJECT, wParam, lParam);
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard))))
        return DefSubclassProc(control, WM_GETOBJECT, wParam, lParam);
    auto* annotated = new (std::nothrow) Annotated(control, standard);
    if (!annotated) {
        standard->Release();
        return DefSubclassProc(control, WM_GETOBJECT, wParam, lParam);
    }
    const LRESULT result =
        LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(annotated));
    annotated->Release();
    return result;
}

LRESULT CALLBACK annotatedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR id, DWORD_PTR data) {
    switch (message) {
    case WM_GETOBJECT:
        return answerObjectRequest(control, wParam, lParam);
    case WM_NCDESTROY:
        RemoveWindowSubclass(control, annotatedProc, id);
        RemovePropW(control, property);
        delete reinterpret_cast<Annotation*>(data);
        break;
    default:
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// The announcer as UI Automation sees it: a text, a polite live region, named by what it last
// announced (its window text); its host, the control's window, gives the rest. Without COM
// threading, UI Automation calls it on the window's own thread.
class Announcer final : public ComObject<IRawElementProviderSimple> {
public:
    explicit Announcer(HWND control) : control_(control) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        const bool ours = iid == IID_IUnknown || iid == __uuidof(IRawElementProviderSimple);
        return handOut(ours ? static_cast<IRawElementProviderSimple*>(this) : nullptr, object);
    }

    STDMETHODIMP get_ProviderOptions(ProviderOptions* options) override {
        if (!options)
            return E_POINTER;
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    STDMETHODIMP GetPatternProvider(PATTERNID, IUnknown** pattern) override {
        if (!pattern)
            return E_POINTER;
        *pattern = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (!value)
            return E_POINTER;
        VariantInit(value);
        if (property == liveSettingProperty || property == controlTypeProperty) {
            value->vt = VT_I4;
            value->lVal = property == liveSettingProperty ? livePolite : textControlType;
        } else if (property == nameProperty && IsWindow(control_)) {
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control_)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(control_, text.data(), static_cast<int>(text.size()))));
            value->vt = VT_BSTR;
            value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
            if (!value->bstrVal) {
                value->vt = VT_EMPTY;
                return E_OUTOFMEMORY;
            }
        }
        return S_OK;
    }
    STDMETHODIMP get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host)
            return E_POINTER;
        *host = nullptr;
        static const auto hostFromHwnd =
            uiAutomation<HostProviderFromHwnd>("UiaHostProviderFromHwnd");
        return hostFromHwnd && IsWindow(control_) ? hostFromHwnd(control_, host) : S_OK;
    }

private:
    HWND control_;
};

constexpr wchar_t announcerProperty[] = L"project1.announcer";

Announcer* announcerOf(HWND control) {
    return static_cast<Announcer*>(GetPropW(control, announcerProperty));
}

LRESULT CALLBACK announcerProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR id, DWORD_PTR) {
    static const auto returnProvider =
        uiAutomation<ReturnRawElementProvider>("UiaReturnRawElementProvider");
    switch (message) {
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == rootObjectId && returnProvider)
            return returnProvider(control, wParam, lParam, announcerOf(control));
        break;
    case WM_NCDESTROY:
        // UI Automation lets go of the provider; then the provider goes.
        if (returnProvider)
            returnProvider(control, 0, 0, nullptr);
        if (Announcer* announcer = announcerOf(control))
            announcer->Release();
        RemovePropW(control, announcerProperty);
        RemoveWindowSubclass(control, announcerProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// A BSTR that frees itself.
struct Bstr {
    explicit Bstr(const wchar_t* text) : value(SysAllocString(text)) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(value); }
    BSTR value;
};

} // namespace

RaiseNotification raiseNotification = uiAutomation<RaiseNotification>("UiaRaiseNotificationEvent");

void annotate(HWND control, std::wstring name, std::wstring description) {
    auto* annotation = new Annotation{std::move(name), std::move(description)};
    if (!SetPropW(control, property, annotation)) {
        delete annotation;
        return;
    }
    if (!SetWindowSubclass(control, annotatedProc, 0, reinterpret_cast<DWORD_PTR>(annotation))) {
        RemovePropW(control, property);
        delete annotation;
    }
}

void setDescription(HWND control, std::wstring description) {
    Annotation* annotation = annotationOf(control);
    if (!annotation)
        return;
    annotation->description = std::move(description);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void makeAnnouncer(HWND control) {
    auto* announcer = new Announcer(control);
    if (!SetPropW(control, announcerProperty, announcer)) {
        announcer->Release();
        return;
    }
    if (!SetWindowSubclass(control, announcerProc, 0, 0)) {
        RemovePropW(control, announcerProperty);
        announcer->Release();
    }
}

void announce(HWND announcer, const std::wstring& text) {
    Announcer* provider = announcerOf(announcer);
    if (!provider)
        return;
    SetWindowTextW(announcer, text.c_str());
    if (raiseNotification) {
        const Bstr spoken(text.c_str());
        const Bstr activity(announcementActivity);
        raiseNotification(provider, notificationActionCompleted, notificationMostRecent,
                          spoken.value, activity.value);
        return;
    }
    // Older systems: the live region has changed, for readers listening through MSAA's events and
    // through UI Automation alike.
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, announcer, OBJID_CLIENT, CHILDID_SELF);
    static const auto raiseEvent = uiAutomation<RaiseAutomationEvent>("UiaRaiseAutomationEvent");
    if (raiseEvent)
        raiseEvent(provider, liveRegionChangedEvent);
}

} // namespace accessible
