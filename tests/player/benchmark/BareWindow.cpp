// The floors of the start benchmark: a bare Win32 program that opens one window of the player's
// size, fills it with the player's background and waits for its close. Built a second time with
// KAVRI_BARE_LIBRARIES, it also takes in the system libraries that both programs import and sets
// up the common controls and OLE as the class library does before any window: the start-up cost
// that Wine puts on those libraries, which no code of the programs can avoid.
#include <windows.h>
#ifdef KAVRI_BARE_LIBRARIES
#include <commctrl.h>
#include <commdlg.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <wininet.h>
#endif

namespace {

#ifdef KAVRI_BARE_LIBRARIES
// One function of each library the programs import, so that the loader maps and starts it.
__attribute__((used)) const void* const kImports[] = {
    reinterpret_cast<const void*>(&GetOpenFileNameW), reinterpret_cast<const void*>(&DragAcceptFiles),
    reinterpret_cast<const void*>(&PathFileExistsW), reinterpret_cast<const void*>(&SysAllocString),
    reinterpret_cast<const void*>(&InternetCloseHandle), reinterpret_cast<const void*>(&RegCloseKey)};

void SetUpLibraries()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
}
#else
void SetUpLibraries() {}
#endif

LRESULT CALLBACK BareProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        HBRUSH hBrush = CreateSolidBrush(RGB(0x20, 0x20, 0x20));
        FillRect(hdc, &ps.rcPaint, hBrush);
        DeleteObject(hBrush);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int nShow)
{
    SetUpLibraries();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"KavriBareWindow";
    RegisterClassW(&wc);
    HWND hWnd = CreateWindowExW(0, wc.lpszClassName, L"Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                768, 576, nullptr, nullptr, hInstance, nullptr);
    ShowWindow(hWnd, nShow);
    UpdateWindow(hWnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
