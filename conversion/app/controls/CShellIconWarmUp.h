// CShellIconWarmUp: the shell's system icon lists, built on a thread of their own once the window
// thread first goes idle. Under Wine their first use takes 20 to 60 ms, and so does the first
// icon of each folder; the first paint need not wait for either. Until the lists are ready, path
// controls show their paths without icons; the window given to Start gets the message given when
// they are, and its path controls then take their icons.
#pragma once
#include "common/OwnedHandle.h"

class CShellIconWarmUp {
public:
    CShellIconWarmUp() = default;
    CShellIconWarmUp(const CShellIconWarmUp&) = delete;
    CShellIconWarmUp& operator=(const CShellIconWarmUp&) = delete;

    // The first call starts it (here, when no thread can be made); later calls do nothing.
    void Start(HWND hNotify, UINT nMessage);
    // Waits up to the time given for a started warm-up to end.
    void Wait(DWORD dwMilliseconds);

    // Whether path icons may be looked up: the lists are built (or a test says so).
    static bool IsReady();
    static void SetReady();

private:
    bool m_bStarted = false;
    OwnedHandle m_thread;
};
