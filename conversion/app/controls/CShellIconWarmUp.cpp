/*
 * Builds the shell's system icon lists once, on a worker thread when one can be created and
 * otherwise inline. It then sets a file-wide ready flag and posts the caller's message. Start acts
 * only on its first call, and Wait lets the owner block on the thread's handle for a bounded time.
 */
#include "conversion/app/controls/CShellIconWarmUp.h"
#include <objbase.h>
#include <shellapi.h>
#include <atomic>

namespace {

std::atomic<bool> g_ready{false};

struct Notice {
    HWND hWnd;
    UINT nMessage;
};

void BuildLists(const Notice& notice)
{
    // COM is initialised for the shell calls on this thread and uninitialised only if that
    // initialisation succeeded.
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SHFILEINFOW info = {};
    // Two queries, one for small and one for large icons, make the shell build both lists.
    SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX);
    if (SUCCEEDED(hr))
        CoUninitialize();
    CShellIconWarmUp::SetReady();
    if (notice.hWnd)
        PostMessageW(notice.hWnd, notice.nMessage, 0, 0);
}

DWORD WINAPI BuildListsThread(LPVOID pParam)
{
    // The thread copies the notice and frees it; Start allocated it on the heap because the thread
    // can outlive Start's stack.
    Notice notice = *static_cast<Notice*>(pParam);
    delete static_cast<Notice*>(pParam);
    BuildLists(notice);
    return 0;
}

}  // namespace

void CShellIconWarmUp::Start(HWND hNotify, UINT nMessage)
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    Notice* pNotice = new Notice{hNotify, nMessage};
    m_thread.Reset(::CreateThread(nullptr, 0, &BuildListsThread, pNotice, 0, nullptr));
    if (m_thread)
        return;
    // With no thread, the notice is freed here and the lists are built on the calling thread, so
    // the message is posted before Start returns.
    delete pNotice;
    BuildLists(Notice{hNotify, nMessage});
}

void CShellIconWarmUp::Wait(DWORD dwMilliseconds)
{
    if (m_thread)
        WaitForSingleObject(m_thread.Get(), dwMilliseconds);
}

bool CShellIconWarmUp::IsReady()
{
    return g_ready.load();
}

void CShellIconWarmUp::SetReady()
{
    g_ready.store(true);
}
