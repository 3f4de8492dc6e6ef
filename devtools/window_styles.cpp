// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the Wine prefix it runs in, for the tests of the game under Wine.
//   window_styles          lists the visible top-level windows, one line each:
//     TITLE|min=M|max=M|sizing=S|close=C|disabled=D|client=WxH@X,Y|frame=X,Y,W,H|owner=TITLE
//     min, max and close are the title bar's buttons, sizing the sizing border, disabled
//     whether the window takes input; client the client area's size and place on the screen,
//     frame the whole window's.
//   window_styles close TITLE   asks the window of that title to close, as its close box does;
//     fails where no window has that title.
//   window_styles start SHORTCUT EXE   opens the shortcut (a .lnk) as the Start menu does, waits
//     for the program it started, named EXE, to end and ends with that program's exit status;
//     fails, saying why, where the shortcut opens nothing or no such program shows.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

std::wstring wide(const char* text) {
    wchar_t converted[MAX_PATH] = {};
    MultiByteToWideChar(CP_UTF8, 0, text, -1, converted, MAX_PATH);
    return converted;
}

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

// When a process started, in Windows' 100 ns ticks; 0 where that cannot be read.
ULONGLONG startOf(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (GetProcessTimes(process, &created, &exited, &kernel, &user) == FALSE)
        return 0;
    return (ULONGLONG{created.dwHighDateTime} << 32U) | created.dwLowDateTime;
}

// The newest running process named `exe` that this one started, or that started after `since`,
// opened to be waited on; nullptr where there is none.
HANDLE newestStarted(const std::wstring& exe, ULONGLONG since) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    HANDLE newest = nullptr;
    ULONGLONG newestStart = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more != FALSE;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, exe.c_str()) != 0)
            continue;
        const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                           entry.th32ProcessID);
        if (process == nullptr)
            continue;
        const ULONGLONG start = startOf(process);
        const bool ours = entry.th32ParentProcessID == GetCurrentProcessId() || start > since;
        if (ours && (newest == nullptr || start > newestStart)) {
            if (newest != nullptr)
                CloseHandle(newest);
            newest = process;
            newestStart = start;
        } else {
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
    return newest;
}

// Opens the shortcut as the Start menu does and ends as the program it starts ends. A shortcut
// may open through the shell's own handler, which hands back no process (Wine 10's does): the
// program is then found by its name among those started since.
int startShortcut(const char* shortcut, const char* exe) {
    const ULONGLONG since = startOf(GetCurrentProcess());
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring path = wide(shortcut);
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_NOCLOSEPROCESS;
    open.lpFile = path.c_str();
    open.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&open) == FALSE) {
        std::fprintf(stderr, "%s opened nothing (error %lu)\n", shortcut, GetLastError());
        return 1;
    }
    HANDLE program = open.hProcess;
    // Tried every 0.1 s for 2 minutes, longer than a test waits for the program's window: how
    // long the program may take to start is the test's to judge, and a busy machine is slow.
    for (int tries = 0; program == nullptr && tries < 1200; ++tries) {
        program = newestStarted(wide(exe), since);
        if (program == nullptr)
            Sleep(100);
    }
    if (program == nullptr) {
        std::fprintf(stderr, "%s started no %s in 2 minutes\n", shortcut, exe);
        return 1;
    }
    WaitForSingleObject(program, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(program, &status);
    CloseHandle(program);
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the awareness below, which the program started should not see.
    if (argc == 4 && std::string(argv[1]) == "start")
        return startShortcut(argv[2], argv[3]);
    // Places and sizes in the screen's own pixels, as the screenshots have them: to a program
    // unaware of the display's scale, Windows (and Wine 10, not Wine 8) gives them scaled back to
    // 100 %. Wine 8 knows only the first version of this awareness.
    if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) == FALSE)
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    if (argc == 3 && std::string(argv[1]) == "close") {
        const HWND window = FindWindowW(nullptr, wide(argv[2]).c_str());
        if (window == nullptr)
            return 1;
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    EnumWindows(printWindow, 0);
    return 0;
}
