/*
 * Starts a command line as a suspended child, optionally with its standard output sent to a file,
 * puts it in a job when the system allows, then resumes it. Waiting either blocks until the child
 * ends or polls every kPollInterval ms to honour a time limit and a stop flag, killing the child
 * when either runs out. The handles and the job stay in the object until the next Start or
 * destruction, and ExitResult maps the exit code to 0 or -1.
 */
#include "framework/system/CChildProcess.h"
#include "framework/text/LongPath.h"
#include "common/KillOnCloseJob.h"
#include <stdlib.h>

namespace {

const DWORD kPollInterval = 100;

HANDLE CreateOutputFile(LPCWSTR pszPath)
{
    // The handle is inheritable so the child can receive it as standard output; CREATE_ALWAYS
    // empties an existing file, and failure is returned as null.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE hFile = CreateFileW(ExtendedLengthPath(pszPath), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return hFile == INVALID_HANDLE_VALUE ? nullptr : hFile;
}

// The attribute list that lets the child inherit only the given handle, so that a child started
// at the same time by another thread does not get it as well. Null when it cannot be made.
LPPROC_THREAD_ATTRIBUTE_LIST CreateHandleList(HANDLE* phInherit)
{
    SIZE_T nSize = 0;
    // This first call only reports the size needed for one attribute; the second fills the
    // allocated block.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &nSize);
    auto* pList = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(malloc(nSize));
    if (!pList)
        return nullptr;
    if (!InitializeProcThreadAttributeList(pList, 1, 0, &nSize)) {
        free(pList);
        return nullptr;
    }
    // The list refers to *phInherit, which must stay valid until the list is freed;
    // CreateSuspended frees it right after CreateProcessW.
    if (!UpdateProcThreadAttribute(pList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, phInherit, sizeof(HANDLE), nullptr,
                                   nullptr)) {
        DeleteProcThreadAttributeList(pList);
        free(pList);
        return nullptr;
    }
    return pList;
}

void FreeHandleList(LPPROC_THREAD_ATTRIBUTE_LIST pList)
{
    if (pList) {
        DeleteProcThreadAttributeList(pList);
        free(pList);
    }
}

}  // namespace

CChildProcess::CChildProcess(bool bShown) : m_startupInfo(), m_processInfo()
{
    m_startupInfo.cb = sizeof(m_startupInfo);
    m_startupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEOFFFEEDBACK;
    m_startupInfo.wShowWindow = bShown ? SW_SHOWDEFAULT : SW_HIDE;
}

CChildProcess::~CChildProcess()
{
    CloseHandles();
}

void CChildProcess::CloseHandles()
{
    if (m_processInfo.hThread)
        CloseHandle(m_processInfo.hThread);
    if (m_processInfo.hProcess)
        CloseHandle(m_processInfo.hProcess);
    // Zeroing the structure lets a later call, or the destructor, skip handles that are already
    // closed.
    m_processInfo = PROCESS_INFORMATION();
    m_job.Reset();
}

int CChildProcess::RunProcessAndWait(LPCWSTR pszCommandLine, const StopFlag* pStopFlag)
{
    if (!Start(pszCommandLine))
        return -1;
    Wait(pStopFlag, true, 0);
    // A killed child exits with 1, which ExitResult turns into -1, like any non-zero code.
    return ExitResult();
}

int CChildProcess::RunProcessAndWaitEx(LPCWSTR pszCommandLine, const StopFlag* pStopFlag, int nStopValue)
{
    if (!Start(pszCommandLine))
        return -1;
    Wait(pStopFlag, false, nStopValue);
    // Whenever IsStopRequested reports a stop after the wait, the answer is 1 rather than the exit
    // code, even if the child ended by itself.
    if (IsStopRequested(pStopFlag))
        return 1;
    return ExitResult();
}

bool CChildProcess::Start(LPCWSTR pszCommandLine)
{
    // Closing the previous run's handles first lets one object run several commands in turn.
    CloseHandles();
    if (!pszCommandLine || !*pszCommandLine)
        return false;
    OwnedHandle output;
    if (!m_strOutputFile.IsEmpty()) {
        output.Reset(CreateOutputFile(m_strOutputFile));
        if (!output)
            return false;
    }
    bool bCreated = CreateSuspended(pszCommandLine, output.Get());
    output.Reset();  // the child holds its own copy
    if (!bCreated)
        return false;
    // Without a job (the system refuses one) a forced kill still ends the child itself.
    m_job = CreateKillOnCloseJob();
    // A child that cannot join the job drops the job, so Kill falls back to TerminateProcess.
    if (m_job && !AssignProcessToJobObject(m_job.Get(), m_processInfo.hProcess))
        m_job.Reset();
    // The child stays suspended until it is in the job, so every process it starts belongs to the
    // job as well.
    ResumeThread(m_processInfo.hThread);
    return true;
}

bool CChildProcess::CreateSuspended(LPCWSTR pszCommandLine, HANDLE hOutput)
{
    CString strCommandLine(pszCommandLine);  // CreateProcessW may write into it
    STARTUPINFOEXW startup = {};
    startup.StartupInfo = m_startupInfo;
    DWORD dwFlags = NORMAL_PRIORITY_CLASS | CREATE_SUSPENDED;
    if (hOutput) {
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdOutput = hOutput;
        startup.lpAttributeList = CreateHandleList(&hOutput);
        // Without the list the child still inherits, but then it gets every inheritable handle of
        // this process.
        if (startup.lpAttributeList) {
            startup.StartupInfo.cb = sizeof(startup);
            dwFlags |= EXTENDED_STARTUPINFO_PRESENT;
        }
    }
    LPCWSTR pszFolder = m_strWorkingFolder.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strWorkingFolder);
    // Inheritance is asked for only when there is an output handle to pass.
    BOOL bCreated = CreateProcessW(nullptr, strCommandLine.GetBuffer(0), nullptr, nullptr, hOutput != nullptr,
                                   dwFlags, nullptr, pszFolder, &startup.StartupInfo, &m_processInfo);
    FreeHandleList(startup.lpAttributeList);
    if (!bCreated)
        m_processInfo = PROCESS_INFORMATION();
    return bCreated != FALSE;
}

void CChildProcess::Wait(const StopFlag* pStopFlag, bool bAnyValue, int nStopValue)
{
    // With neither a stop flag nor a time limit there is nothing to poll, so the wait blocks until
    // the child ends.
    if (!pStopFlag && m_timeLimitMs == 0) {
        WaitForSingleObject(m_processInfo.hProcess, INFINITE);
        return;
    }
    // Both limits count the clock, not the polls: on a busy machine a poll's wait runs long.
    ULONGLONG start = GetTickCount64(), stopSeen = 0;
    while (WaitForSingleObject(m_processInfo.hProcess, kPollInterval) == WAIT_TIMEOUT) {
        ULONGLONG now = GetTickCount64();
        if (m_timeLimitMs != 0 && now - start >= m_timeLimitMs) {
            Kill();
            break;
        }
        int nFlag = pStopFlag ? pStopFlag->load() : 0;
        // With bAnyValue any non-zero flag counts; otherwise only nStopValue does. A stop first
        // seen at tick T leads to a kill at the first poll at or after T + kGraceTime.
        if (pStopFlag && (bAnyValue ? nFlag != 0 : nFlag == nStopValue)) {
            if (stopSeen == 0)
                stopSeen = now;
            if (now - stopSeen >= kGraceTime) {
                Kill();
                break;
            }
        }
    }
}

// Ends the child and everything it started, and returns only when the child has ended.
void CChildProcess::Kill()
{
    // Terminating the job ends the child's descendants too; if that fails, the child alone is
    // terminated. The wait runs only after a successful terminate, so a failed kill returns at
    // once.
    bool bTerminated = m_job ? TerminateJobObject(m_job.Get(), 1) : TerminateProcess(m_processInfo.hProcess, 1);
    if (!bTerminated && m_job)
        bTerminated = TerminateProcess(m_processInfo.hProcess, 1);
    if (bTerminated)
        WaitForSingleObject(m_processInfo.hProcess, INFINITE);
}

int CChildProcess::ExitResult() const
{
    DWORD dwExitCode = 1;  // a code that cannot be read counts as failure
    GetExitCodeProcess(m_processInfo.hProcess, &dwExitCode);
    // Only exit code 0 is success; any other code, including STILL_ACTIVE for a child still
    // running, gives -1.
    return dwExitCode == 0 ? 0 : -1;
}
