/*
 * Runs a job's work once, on a new thread that owns a heap copy of the function, or inline when no
 * thread can be made.
 */
#include "framework/system/CBackgroundJob.h"
#include <memory>

namespace {

DWORD WINAPI RunJob(LPVOID pParam)
{
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(pParam));
    (*work)();
    return 0;
}

}  // namespace

void CBackgroundJob::Start(std::function<void()> work)
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    auto pWork = std::make_unique<std::function<void()>>(std::move(work));
    m_thread.Reset(::CreateThread(nullptr, 0, &RunJob, pWork.get(), 0, nullptr));
    // Ownership passes to the thread only once it exists; otherwise the copy runs here and
    // unique_ptr frees it.
    if (m_thread)
        pWork.release();
    else
        (*pWork)();
}

bool CBackgroundJob::Wait(DWORD dwMilliseconds)
{
    return !m_thread || WaitForSingleObject(m_thread.Get(), dwMilliseconds) == WAIT_OBJECT_0;
}
