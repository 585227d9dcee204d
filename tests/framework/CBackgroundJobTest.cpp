// The one-off background job: its work runs once, on a thread of its own, and may outlive the
// job object that started it; a wait tells whether the work has ended.
#include "framework/system/CBackgroundJob.h"
#include <gtest/gtest.h>
#include <atomic>
#include <memory>

namespace {

TEST(BackgroundJob, RunsItsWorkOnceOnAnotherThread)
{
    std::atomic<int> runs{0};
    std::atomic<DWORD> thread{0};
    CBackgroundJob job;
    job.Start([&] {
        thread = GetCurrentThreadId();
        ++runs;
    });
    job.Start([&] { runs += 10; });
    EXPECT_TRUE(job.Wait(INFINITE));
    EXPECT_EQ(1, runs.load()) << "a second start does nothing";
    EXPECT_NE(0u, thread.load());
    EXPECT_NE(GetCurrentThreadId(), thread.load());
}

TEST(BackgroundJob, WorkStillRunningOutlivesTheJob)
{
    HANDLE hGo = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto state = std::make_shared<int>(7);
    {
        CBackgroundJob job;
        job.Start([hGo, hDone, state] {
            WaitForSingleObject(hGo, INFINITE);
            *state += 1;
            SetEvent(hDone);
        });
        EXPECT_FALSE(job.Wait(0)) << "the work waits for its go";
    }
    SetEvent(hGo);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hDone, 30000));
    EXPECT_EQ(8, *state);
    CloseHandle(hGo);
    CloseHandle(hDone);
}

}  // namespace
