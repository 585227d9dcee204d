// CBackgroundJob: one piece of work run once on a thread of its own, such as what a program
// prepares after its first paint (under Wine a process start or the shell's icon lists hold the
// window thread for a tenth of a second and more). Start and Wait run on the owner's thread.
#pragma once
#include "common/OwnedHandle.h"
#include <functional>

class CBackgroundJob {
public:
    CBackgroundJob() = default;
    CBackgroundJob(const CBackgroundJob&) = delete;
    CBackgroundJob& operator=(const CBackgroundJob&) = delete;

    // The first call starts the work (runs it here when no thread can be made); later calls do
    // nothing. The thread owns its copy of the work, so the job may go before the work ends.
    void Start(std::function<void()> work);
    // Waits up to the time given for started work to end: true when it has ended (or none runs).
    bool Wait(DWORD dwMilliseconds);

private:
    bool m_bStarted = false;
    OwnedHandle m_thread;
};
