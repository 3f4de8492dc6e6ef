// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the Wine prefix it runs in, for the tests of the game under Wine.
//   window_styles          lists the visible top-level windows, one line each:
//     TITLE|min=M|max=M|sizing=S|close=C|disabled=D|client=WxH@X,Y|frame=X,Y,W,H|owner=TITLE
//     min, max and close are the title bar's buttons, sizing the sizing border, disabled
//     whether the window takes input; client the client area's size and place on the screen,
//     frame the whole window's.
//   window_styles close TITLE   asks the window of that title to close, as its close box does;
//     fails where no window has that title.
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
    POINT origin{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    ClientToScreen(window, &origin);
    const HWND owner = GetWindow(window, GW_OWNER);
    std::printf("%s|min=%d|max=%d|sizing=%d|close=%d|disabled=%d|client=%ldx%ld@%ld,%ld|frame=%ld,%"
                "ld,%ld,%ld|"
                "owner=%s\n",
                titleOf(window).c_str(), bit(style, WS_MINIMIZEBOX), bit(style, WS_MAXIMIZEBOX),
                bit(style, WS_THICKFRAME), bit(style, WS_SYSMENU), bit(style, WS_DISABLED),
                client.right - client.left, client.bottom - client.top, origin.x, origin.y,
                frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                owner != nullptr ? titleOf(owner).c_str() : "");
    return TRUE;
}

} // namespace

int main(int argc, char* argv[]) {
    // Places and sizes in the screen's own pixels, as the screenshots have them: to a program
    // unaware of the display's scale, Windows (and Wine 10, not Wine 8) gives them scaled back to
    // 100 %. Wine 8 knows only the first version of this awareness.
    if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == FALSE)
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    if (argc == 3 && std::string(argv[1]) == "close") {
        wchar_t title[256] = {};
        MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, title, 256);
        const HWND window = FindWindowW(nullptr, title);
        if (window == nullptr)
            return 1;
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    EnumWindows(printWindow, 0);
    return 0;
}
