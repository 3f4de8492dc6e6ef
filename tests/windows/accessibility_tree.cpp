// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader on Windows reads of a window of the Wine prefix it runs in, for the tests
// of the game under Wine and for a look by hand.
//   accessibility_tree window TITLE   the window's own element, read through UI Automation's
//     node API (UiaNodeFromHandle), from the program's provider:
//     CONTROL_TYPE 'NAME' [focusable, focused]
//   accessibility_tree uia TITLE      the window's UI Automation tree in the control view
//     (IUIAutomation), one element a line, indented by its depth:
//     CONTROL_TYPE 'NAME' [focusable, focused, selected, toggled, key=ACCESS_KEY]
//   accessibility_tree msaa TITLE     the window's Active Accessibility (MSAA) tree, from its
//     client area: ROLE 'NAME' [focusable, focused, checked]
// Fails where no window has that title, or where a call fails: it prints the call and the
// HRESULT it returned. Wine 8 answers the first alone (docs/windows.md says what it lacks).
#include <windows.h>

#include <objbase.h>
#include <oleacc.h>
#include <oleauto.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// MinGW-w64's uiautomationclient.h holds only the identifiers of UI Automation's properties and
// patterns, none of its client interfaces: those used here are declared as Windows' SDK has
// them, their methods in its order, the ones not called as placeholders that keep the order.
struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(void*, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(void*, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(void*, void*, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(void*, void*, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int, VARIANT*) = 0;
};

struct IUIAutomationTreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(IUIAutomationElement*,
                                                       IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IUIAutomationElement*,
                                                           IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IUIAutomationElement*,
                                                          IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IUIAutomationElement*,
                                                            IUIAutomationElement**) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(void*, void*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(void*, void*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(void*, IUIAutomationTreeWalker**) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(IUIAutomationTreeWalker**) = 0;
};

constexpr CLSID CLSID_CUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID IID_IUIAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

// UI Automation's identifiers (UIAutomationClient.idl), which MinGW-w64 lacks in part.
constexpr int ControlTypeProperty = 30003;
constexpr int NameProperty = 30005;
constexpr int AccessKeyProperty = 30007;
constexpr int HasKeyboardFocusProperty = 30008;
constexpr int IsKeyboardFocusableProperty = 30009;
constexpr int IsSelectionItemAvailableProperty = 30036;
constexpr int IsToggleAvailableProperty = 30041;
constexpr int IsSelectedProperty = 30079;
constexpr int ToggleStateProperty = 30086;
constexpr long FirstControlType = 50000;
constexpr const char* ControlTypes[] = {
    "button",      "calendar",  "check box", "combo box",  "edit",      "hyperlink", "image",
    "list item",   "list",      "menu",      "menu bar",   "menu item", "progress",  "radio",
    "scroll",      "slider",    "spinner",   "status bar", "tab",       "tab item",  "text",
    "tool bar",    "tool tip",  "tree",      "tree item",  "custom",    "group",     "thumb",
    "data grid",   "data item", "document",  "split",      "window",    "pane",      "header",
    "header item", "table",     "title bar", "separator",  "zoom",      "app bar"};

std::string utf8(const wchar_t* text, int length = -1) {
    if (text == nullptr)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, converted.data(), size, nullptr, nullptr);
    if (length < 0 && !converted.empty())
        converted.pop_back(); // the terminating null
    return converted;
}

std::wstring wide(const char* text) {
    wchar_t converted[MAX_PATH] = {};
    MultiByteToWideChar(CP_UTF8, 0, text, -1, converted, MAX_PATH);
    return converted;
}

// Reports a call that failed; true where it did.
bool failed(HRESULT result, const char* call) {
    if (SUCCEEDED(result))
        return false;
    std::fprintf(stderr, "%s failed: HRESULT 0x%08lx\n", call, static_cast<unsigned long>(result));
    return true;
}

template <typename Interface> struct Released {
    Interface* pointer = nullptr;
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released() {
        if (pointer != nullptr)
            pointer->Release();
    }
    Interface* operator->() const { return pointer; }
};

struct Variant {
    VARIANT value;
    Variant() { VariantInit(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value); }
};

// A property's value as text: a number, "1" for true and "" for false, or the text itself;
// "?" where it could not be read, "" where the element has none.
std::string text(HRESULT read, const VARIANT& value) {
    if (FAILED(read))
        return "?";
    switch (value.vt) {
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE ? "1" : "";
    case VT_BSTR:
        return utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
    default:
        return {};
    }
}

std::string property(IUIAutomationElement& element, int id) {
    Variant read;
    return text(element.GetCurrentPropertyValue(id, &read.value), read.value);
}

bool holds(IUIAutomationElement& element, int id) {
    return property(element, id) == "1";
}

std::string controlTypeName(const std::string& id) {
    const long index = id.empty() || id == "?" ? -1 : std::stol(id) - FirstControlType;
    if (index < 0 || index >= static_cast<long>(std::size(ControlTypes)))
        return "control " + id;
    return ControlTypes[index];
}

std::string controlType(IUIAutomationElement& element) {
    return controlTypeName(property(element, ControlTypeProperty));
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text.empty() ? text : " [" + text + "]";
}

std::string describe(IUIAutomationElement& element) {
    std::vector<std::string> states;
    if (holds(element, IsKeyboardFocusableProperty))
        states.emplace_back("focusable");
    if (holds(element, HasKeyboardFocusProperty))
        states.emplace_back("focused");
    if (holds(element, IsSelectionItemAvailableProperty))
        states.emplace_back(holds(element, IsSelectedProperty) ? "selected" : "unselected");
    if (holds(element, IsToggleAvailableProperty))
        states.emplace_back(property(element, ToggleStateProperty) == "1" ? "toggled"
                                                                          : "untoggled");
    if (const std::string key = property(element, AccessKeyProperty); !key.empty())
        states.emplace_back("key=" + key);
    return controlType(element) + " '" + property(element, NameProperty) + "'" + joined(states);
}

bool printAutomation(IUIAutomationTreeWalker& walker, IUIAutomationElement* element, int depth) {
    std::printf("%s%s\n", std::string(2 * static_cast<size_t>(depth), ' ').c_str(),
                describe(*element).c_str());
    IUIAutomationElement* child = nullptr;
    if (failed(walker.GetFirstChildElement(element, &child), "GetFirstChildElement"))
        return false;
    while (child != nullptr) {
        const bool printed = printAutomation(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        const HRESULT result = walker.GetNextSiblingElement(child, &next);
        child->Release();
        if (!printed || failed(result, "GetNextSiblingElement"))
            return false;
        child = next;
    }
    return true;
}

int automationTree(HWND window) {
    Released<IUIAutomation> automation;
    if (failed(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void**>(&automation.pointer)),
               "CoCreateInstance(CUIAutomation)"))
        return 1;
    Released<IUIAutomationElement> root;
    if (failed(automation->ElementFromHandle(window, &root.pointer), "ElementFromHandle"))
        return 1;
    Released<IUIAutomationTreeWalker> walker;
    if (failed(automation->get_ControlViewWalker(&walker.pointer), "get_ControlViewWalker"))
        return 1;
    return printAutomation(*walker.pointer, root.pointer, 0) ? 0 : 1;
}

// UI Automation's node API, UIAutomationCore.dll's own functions, which MinGW-w64 does not
// declare either: found at run time. Of UI Automation's client, Wine 8 has this alone.
using Node = void*;
struct NodeApi {
    HRESULT(WINAPI* fromHandle)(HWND, Node*) = nullptr;
    HRESULT(WINAPI* propertyValue)(Node, int, VARIANT*) = nullptr;
    BOOL(WINAPI* release)(Node) = nullptr;
};

template <typename Function> bool resolve(HMODULE core, const char* name, Function& function) {
    // FARPROC names no signature: its bits are the function's, whatever its type.
    function = std::bit_cast<Function>(GetProcAddress(core, name));
    if (function == nullptr)
        std::fprintf(stderr, "UIAutomationCore.dll has no %s\n", name);
    return function != nullptr;
}

std::string nodeProperty(const NodeApi& api, Node node, int id) {
    Variant read;
    return text(api.propertyValue(node, id, &read.value), read.value);
}

// The element's own line: its control type, name and states, as UI Automation's node API reads
// them from the program's provider.
void printNode(const NodeApi& api, Node node) {
    std::vector<std::string> states;
    if (nodeProperty(api, node, IsKeyboardFocusableProperty) == "1")
        states.emplace_back("focusable");
    if (nodeProperty(api, node, HasKeyboardFocusProperty) == "1")
        states.emplace_back("focused");
    std::printf("%s '%s'%s\n",
                controlTypeName(nodeProperty(api, node, ControlTypeProperty)).c_str(),
                nodeProperty(api, node, NameProperty).c_str(), joined(states).c_str());
}

int nodeTree(HWND window) {
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    NodeApi api;
    if (core == nullptr || !resolve(core, "UiaNodeFromHandle", api.fromHandle) ||
        !resolve(core, "UiaGetPropertyValue", api.propertyValue) ||
        !resolve(core, "UiaNodeRelease", api.release))
        return 1;
    Node root = nullptr;
    if (failed(api.fromHandle(window, &root), "UiaNodeFromHandle"))
        return 1;
    printNode(api, root);
    api.release(root);
    return 0;
}

std::string msaaRole(IAccessible& accessible, const VARIANT& self) {
    Variant role;
    if (FAILED(accessible.get_accRole(self, &role.value)) || role.value.vt != VT_I4)
        return "?";
    wchar_t text[128] = {};
    GetRoleTextW(static_cast<DWORD>(role.value.lVal), text, 128);
    return utf8(text);
}

std::string describeMsaa(IAccessible& accessible, const VARIANT& self) {
    BSTR name = nullptr;
    std::string nameText;
    if (SUCCEEDED(accessible.get_accName(self, &name)) && name != nullptr) {
        nameText = utf8(name, static_cast<int>(SysStringLen(name)));
        SysFreeString(name);
    }
    std::vector<std::string> states;
    Variant state;
    if (SUCCEEDED(accessible.get_accState(self, &state.value)) && state.value.vt == VT_I4) {
        const LONG bits = state.value.lVal;
        for (const auto& [bit, word] : {std::pair{STATE_SYSTEM_FOCUSABLE, "focusable"},
                                        std::pair{STATE_SYSTEM_FOCUSED, "focused"},
                                        std::pair{STATE_SYSTEM_CHECKED, "checked"}})
            if ((bits & bit) != 0)
                states.emplace_back(word);
    }
    return msaaRole(accessible, self) + " '" + nameText + "'" + joined(states);
}

bool printMsaa(IAccessible& accessible, int depth) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::printf("%s%s\n", std::string(2 * static_cast<size_t>(depth), ' ').c_str(),
                describeMsaa(accessible, self).c_str());
    LONG count = 0;
    if (failed(accessible.get_accChildCount(&count), "get_accChildCount"))
        return false;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG obtained = 0;
    if (count > 0 && failed(AccessibleChildren(&accessible, 0, count, children.data(), &obtained),
                            "AccessibleChildren"))
        return false;
    bool printed = true;
    for (LONG index = 0; index < obtained; ++index) {
        VARIANT& child = children[static_cast<size_t>(index)];
        Released<IAccessible> object;
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr &&
            SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object.pointer))))
            printed = printMsaa(*object.pointer, depth + 1) && printed;
        else if (child.vt == VT_I4)
            std::printf("%s%s\n", std::string(2 * static_cast<size_t>(depth + 1), ' ').c_str(),
                        describeMsaa(accessible, child).c_str());
        VariantClear(&child);
    }
    return printed;
}

int msaaTree(HWND window) {
    Released<IAccessible> accessible;
    if (failed(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible.pointer)),
               "AccessibleObjectFromWindow"))
        return 1;
    return printMsaa(*accessible.pointer, 0) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "uia" && mode != "msaa" && mode != "window") {
        std::fprintf(stderr, "usage: accessibility_tree window|uia|msaa TITLE\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, wide(argv[2]).c_str());
    if (window == nullptr) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[2]);
        return 1;
    }
    if (failed(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "CoInitializeEx"))
        return 1;
    const int status = mode == "uia"      ? automationTree(window)
                       : mode == "window" ? nodeTree(window)
                                          : msaaTree(window);
    CoUninitialize();
    return status;
}
