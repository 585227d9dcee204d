// Running the probing tool: its options and the command line built from them.
#pragma once
#include "framework/system/CProcessRunner.h"
#include <atomic>

// A probe of a network address still running after this long ends as a failed probe: a server
// that takes the connection and never answers would hold the probing thread for ever. A local
// file has no limit, since a slow disk may take long and still answer.
const DWORD kNetworkProbeTimeLimitMs = 15000;
// The limit in force; tests shorten it.
extern std::atomic<DWORD> NetworkProbeTimeLimitMs;

class CProbeOptions {
public:
    CProbeOptions() = default;
    CProbeOptions(const CProbeOptions&) = default;
    CProbeOptions& operator=(const CProbeOptions&) = default;
    virtual ~CProbeOptions() = default;
    virtual int Validate() { return 0; }
    void Reset() { *this = CProbeOptions(); }

    CString InputPath;
    CString PrintFormat = L"json";
    int ShowFormat = 1;
    int ShowStreams = 1;
    int CountFrames = 0;
    int AnalyseDuration = 0;  // 0 not given
    int ProbeSize = 0;        // 0 not given
    CString ExtraArgs;        // appended as they stand
};

class CProbeRunner : public CProcessRunner {
public:
    // Runs the tool with its standard output going into the output file, started in the given
    // folder (by default the caller's). 0 success, 1 stopped (stop value 20), -1 failure (also a
    // network probe past its time limit), -2 the tool is missing (last tool error -411).
    virtual int RunTool(CProbeOptions& options, LPCWSTR pszOutputFile, const StopFlag* pStopFlag,
                        LPCWSTR pszWorkingFolder = nullptr);
    // The complete command line; 0.
    virtual int BuildArguments(CString& strCommandLine, CProbeOptions& options);
};
