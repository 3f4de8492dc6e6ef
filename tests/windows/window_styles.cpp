// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the visible top-level windows of the Wine session it runs in, one line each, for the
// tests of the game's frames under Wine:
//   TITLE|min=M|max=M|sizing=S|close=C|disabled=D|client=WxH|frame=X,Y,W,H|owner=TITLE
// min, max and close are the title bar's buttons, sizing the sizing border, disabled whether
// the window takes input; client is the client area's size, frame the whole window's.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string titleOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

int bit(LONG_PTR style, LONG_PTR flag) {
    return (style & flag) != 0 ? 1 : 0;
}

BOOL CALLBACK printWindow(HWND window, LPARAM) {
    if (IsWindowVisible(window) == FALSE)
        return TRUE;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    RECT client{};
    RECT frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    const HWND owner = GetWindow(window, GW_OWNER);
    std::printf("%s|min=%d|max=%d|sizing=%d|close=%d|disabled=%d|client=%ldx%ld|frame=%ld,%ld,%ld,%ld|"
                "owner=%s\n",
                titleOf(window).c_str(), bit(style, WS_MINIMIZEBOX), bit(style, WS_MAXIMIZEBOX),
                bit(style, WS_THICKFRAME), bit(style, WS_SYSMENU), bit(style, WS_DISABLED),
                client.right - client.left, client.bottom - client.top, frame.left, frame.top,
                frame.right - frame.left, frame.bottom - frame.top,
                owner != nullptr ? titleOf(owner).c_str() : "");
    return TRUE;
}

} // namespace

int main() {
    EnumWindows(printWindow, 0);
    return 0;
}
