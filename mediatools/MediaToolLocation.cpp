/*
 * Records where the three external tools are and which codec-library generation sits beside them,
 * and keeps the last tool error code. LocateMediaTools fills the path globals from the tool
 * folder, falling back to bare file names. MediaToolMissing checks a path before a run and stores
 * the given code when the file is absent. StartMediaToolHidden launches the first existing tool
 * once the paths are set.
 */
#include "mediatools/MediaToolLocation.h"
#include <shellapi.h>
#include <shlwapi.h>
#include <atomic>

CString ClipInspectorPath;
CString ClipConverterPath;
CString ClipRunnerPath;
int MediaToolGeneration = 0;
int PreferFdkAac = 0;

namespace {

// Written by whichever worker thread ran a tool last.
std::atomic<int> g_nLastToolError(0);

CString ToolPathIn(LPCWSTR pszFolder, LPCWSTR pszName)
{
    CString strPath;
    strPath.Format(L"%s\\%s", pszFolder, pszName);
    // The bare-name fallback keeps the path non-empty. PathFileExistsW then tests it against the
    // current folder, so MediaToolMissing still reports it missing unless a file by that name is
    // there.
    return PathFileExistsW(strPath) ? strPath : CString(pszName);
}

int DetectGeneration(LPCWSTR pszFolder)
{
    struct Library {
        LPCWSTR pszName;
        int nGeneration;
    };
    // Newest first: the first file found decides.
    static const Library kLibraries[] = {
        {L"avcodec-60.dll", 6}, {L"avcodec-59.dll", 5}, {L"avcodec-58.dll", 4},
        {L"avcodec-57.dll", 3}, {L"avcodec-56.dll", 2},
    };
    // Only the existence of each file is tested. When none of the listed names is present, the
    // result is 0.
    for (const Library& library : kLibraries) {
        CString strPath;
        strPath.Format(L"%s\\%s", pszFolder, library.pszName);
        if (PathFileExistsW(strPath))
            return library.nGeneration;
    }
    return 0;
}

}  // namespace

int LocateMediaTools(LPCWSTR pszToolFolder)
{
    ClipInspectorPath = ToolPathIn(pszToolFolder, L"ClipInspector.exe");
    ClipConverterPath = ToolPathIn(pszToolFolder, L"ClipConverter.exe");
    ClipRunnerPath = ToolPathIn(pszToolFolder, L"ClipRunner.exe");
    // A non-zero generation is kept, so detection runs only while the value is 0.
    if (MediaToolGeneration == 0)
        MediaToolGeneration = DetectGeneration(pszToolFolder);
    PreferFdkAac = 1;
    return 0;
}

int StartMediaToolHidden()
{
    const CString* tools[] = {&ClipRunnerPath, &ClipConverterPath, &ClipInspectorPath};
    // The order is runner, converter, then inspector, and the break allows at most one start. The
    // ShellExecuteW result is not checked, so the function returns 0 in every case.
    for (const CString* pPath : tools) {
        if (!pPath->IsEmpty() && PathFileExistsW(*pPath)) {
            ShellExecuteW(nullptr, nullptr, *pPath, nullptr, nullptr, SW_HIDE);
            break;
        }
    }
    return 0;
}

void SetLastToolError(int nCode)
{
    g_nLastToolError = nCode;
}

int GetLastToolError()
{
    return g_nLastToolError;
}

bool MediaToolMissing(const CString& strPath, int nErrorCode)
{
    if (!strPath.IsEmpty() && PathFileExistsW(strPath))
        return false;
    // The code is stored only when the file is missing; a tool that is found leaves the previous
    // code in place.
    SetLastToolError(nErrorCode);
    return true;
}
