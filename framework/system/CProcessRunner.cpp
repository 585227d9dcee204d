/*
 * Each run makes a fresh CChildProcess on the stack and gives it the output file, the start folder
 * and this runner's time limit. The call then blocks in it until the child ends, so nothing of one
 * run outlives the call. Run takes its command line from the virtual BuildCommandLine and passes
 * it to the virtual RunCommandLine, so an override of either changes what Run does.
 */
#include "framework/system/CProcessRunner.h"
#include "framework/system/CChildProcess.h"

namespace {

void Prepare(CChildProcess& child, LPCWSTR pszOutputFile, LPCWSTR pszWorkingFolder, DWORD timeLimitMs)
{
    child.SetOutputFile(pszOutputFile);
    child.SetWorkingFolder(pszWorkingFolder);
    child.SetTimeLimit(timeLimitMs);
}

}  // namespace

int CProcessRunner::RunCommandLine(LPCWSTR pszCommandLine, const StopFlag* pStopFlag, LPCWSTR pszOutputFile,
                                   LPCWSTR pszWorkingFolder)
{
    CChildProcess child;
    Prepare(child, pszOutputFile, pszWorkingFolder, m_timeLimitMs);
    return child.RunProcessAndWait(pszCommandLine, pStopFlag);
}

int CProcessRunner::RunCommandLineUntil(LPCWSTR pszCommandLine, const StopFlag* pStopFlag, int nStopValue,
                                        LPCWSTR pszOutputFile, LPCWSTR pszWorkingFolder)
{
    CChildProcess child;
    Prepare(child, pszOutputFile, pszWorkingFolder, m_timeLimitMs);
    return child.RunProcessAndWaitEx(pszCommandLine, pStopFlag, nStopValue);
}

int CProcessRunner::Run(const StopFlag* pStopFlag)
{
    CString strCommandLine;
    if (BuildCommandLine(strCommandLine) != 0)
        return -1;
    return RunCommandLine(strCommandLine, pStopFlag);
}

int CProcessRunner::BuildCommandLine(CString&)
{
    // Non-zero means nothing to run, so Run on a runner that keeps this version returns -1 without
    // starting a child.
    return 1;
}
