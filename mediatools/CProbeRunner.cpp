/*
 * Runs the probing tool over one input. RunTool checks that the tool file exists and validates the
 * options, then has BuildArguments turn them into a command line. It sets a time limit only for
 * network inputs and runs the command line with the tool's output going into the given file.
 * NetworkProbeTimeLimitMs is read at each run, so a new value applies to the next probe.
 */
#include "mediatools/CProbeRunner.h"
#include "framework/system/CCommandLine.h"
#include "mediatools/MediaToolLocation.h"
#include <shlwapi.h>

std::atomic<DWORD> NetworkProbeTimeLimitMs{kNetworkProbeTimeLimitMs};

namespace {

bool IsNetworkAddress(LPCWSTR pszPath)
{
    // PathIsURLW also accepts "file:" URLs, so these are excluded. Local paths and file URLs
    // therefore run with no limit.
    return PathIsURLW(pszPath) && _wcsnicmp(pszPath, L"file:", 5) != 0;
}

}  // namespace

int CProbeRunner::RunTool(CProbeOptions& options, LPCWSTR pszOutputFile, const StopFlag* pStopFlag,
                          LPCWSTR pszWorkingFolder)
{
    // The tool check comes first, so a missing tool gives -2, with its code stored, even when the
    // options are invalid.
    if (MediaToolMissing(ClipInspectorPath, TOOL_ERROR_PROBER_MISSING))
        return -2;
    if (options.Validate() != 0)
        return -1;
    CString strCommandLine;
    BuildArguments(strCommandLine, options);
    // A limit of our own ends the tool whatever protocol it waits on; its own timeout options
    // differ from protocol to protocol.
    SetTimeLimit(IsNetworkAddress(options.InputPath) ? NetworkProbeTimeLimitMs.load() : 0);
    return RunCommandLineUntil(strCommandLine, pStopFlag, 20, pszOutputFile, pszWorkingFolder);
}

int CProbeRunner::BuildArguments(CString& strCommandLine, CProbeOptions& options)
{
    CCommandLine args;
    // The input path goes first, wrapped in double quotes so that a path with spaces stays one
    // argument.
    args.AddQuotedArgF(L"\"%s\"", static_cast<LPCWSTR>(options.InputPath));
    args.AddOption(L"-loglevel", L"quiet");
    if (options.ShowFormat)
        args.AddArg(L"-show_format");
    if (options.ShowStreams)
        args.AddArg(L"-show_streams");
    if (options.CountFrames)
        args.AddArg(L"-count_frames");
    if (!options.PrintFormat.IsEmpty())
        args.AddOption(L"-print_format", options.PrintFormat);
    if (options.AnalyseDuration != 0)
        args.AddOptionF(L"-analyzeduration", L"%d", options.AnalyseDuration);
    if (options.ProbeSize != 0)
        args.AddOptionF(L"-probesize", L"%d", options.ProbeSize);
    // Extra arguments are added last and unchanged, after every option built above.
    if (!options.ExtraArgs.IsEmpty())
        args.AddArg(options.ExtraArgs);
    // Started directly: the output file becomes the tool's standard output (see CChildProcess).
    return args.Format(strCommandLine, ClipInspectorPath, nullptr, false);
}
