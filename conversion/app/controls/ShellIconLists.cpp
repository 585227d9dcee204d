/*
 * Builds the shell's small and large system icon lists on the calling thread, sets an atomic ready
 * flag only after both queries, then posts the message when a window is given. ShellIconListsReady
 * reads that flag from any thread.
 */
#include "conversion/app/controls/ShellIconLists.h"
#include <objbase.h>
#include <shellapi.h>
#include <atomic>

namespace {

std::atomic<bool> g_ready{false};

}  // namespace

void BuildShellIconLists(HWND hNotify, UINT nMessage)
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SHFILEINFOW info = {};
    SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX);
    if (SUCCEEDED(hr))
        CoUninitialize();
    g_ready.store(true);
    if (hNotify)
        PostMessageW(hNotify, nMessage, 0, 0);
}

bool ShellIconListsReady()
{
    return g_ready.load();
}
