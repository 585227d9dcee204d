// A 10,000-item playlist as a plain program (the Windows build, run under Wine):
//
//   LargePlaylistBenchmark [COUNT]        (default 10000)
//   LargePlaylistBenchmark m3u [COUNT]    (default 20000)
//
// makes one short clip with the built ffmpeg.exe, probes it and grabs its thumbnail once, saves
// it as a one-item ".playlist" and repeats its item COUNT times into a second ".playlist" (the
// items already probed, their thumbnails embedded, as the default playlist keeps them). Then it
// times, in an 800 x 600 playlist window:
//   add:    that file loaded as the default playlist is at start (on the load thread) until every
//           row is in, and until the worker threads have nothing left to do; meanwhile the longest
//           time the window thread spent in one call or one message, which is how long the window
//           could not paint;
//   scroll: one step (WM_VSCROLL SB_LINEDOWN through to its repaint) and one wheel notch, median
//           and worst of 200, in grid and in list mode; against the floor, the same step in a
//           bare window of the same size (the picture moved, the strip filled with one colour);
//   save:   those rows saved with their pictures embedded, as the default playlist is at the end;
//   open:   Open Playlist of the same file over those rows, timed as the add is;
//   switch: Open Playlist of the one-item file while the large one is still being read (100 ms
//           after its open): how long the call waits for that reading to stop, and when the one
//           row is in.
// The "m3u" mode makes five short clips in five containers, a file of its own for each of COUNT
// lines (hard links to the clips) and an ".m3u" naming them, and times its open by Open Playlist
// and as the command line opens it: until every row is in, with the longest time the window
// thread was held meanwhile, and then for 3 s while the update threads probe the rows.
#include "framework/text/CodePage.h"
#include "mediatools/MediaToolLocation.h"
#include "player/CPlayerSettings.h"
#include "player/playlist/CPlaylistCtrl.h"
#include "player/playlist/CPlaylistItem.h"
#include "tests/support/BenchmarkTiming.h"
#include "tests/support/ToolTestSupport.h"
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// One step, timed 200 times, in milliseconds.
template <class F>
TimeStats MeasureMs(F step)
{
    TimeStats us = Measure(200, step);
    return {us.median / 1000, us.worst / 1000};
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL bDone = WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(hFile);
    return bDone && written == bytes.size();
}

// The one-item playlist's <Item> element repeated nCount times in its place.
bool RepeatItem(const std::wstring& onePath, const std::wstring& manyPath, int nCount)
{
    std::string one = tooltest::ReadFileBytes(onePath);
    size_t start = one.find("<Item");
    size_t end = one.find("</Item>");
    if (start == std::string::npos || end == std::string::npos)
        return false;
    start = one.rfind('\n', start) + 1;
    end = one.find('\n', end) + 1;
    std::string item = one.substr(start, end - start);
    std::string many = one.substr(0, start);
    many.reserve(one.size() + item.size() * nCount);
    for (int i = 0; i < nCount; ++i)
        many += item;
    many += one.substr(end);
    return WriteBytes(manyPath, many);
}

// A probed item with its thumbnail, saved alone.
bool SaveOneItem(CWnd& parent, const std::wstring& clip, const std::wstring& path)
{
    CPlaylistCtrl ctrl;
    if (!ctrl.Create(WS_CHILD, CRect(0, 0, 100, 100), &parent, 101))
        return false;
    auto* pItem = new CPlaylistItem;
    if (pItem->SetMedia(clip.c_str()) != 0 || pItem->LoadThumbnail(0) != 0) {
        delete pItem;
        return false;
    }
    ctrl.AddItem(pItem);
    bool bSaved = ctrl.SavePlaylistFile(path.c_str(), 1, 0) == 1;
    ctrl.DestroyWindow();
    return bSaved;
}

// Pumps the window thread's messages until done() holds (at most 600 s): whether it did, and
// the longest time one message took, sent ones included.
bool PumpTimed(const std::function<bool()>& done, double& longestMs)
{
    double start = NowUs();
    while (!done()) {
        if (NowUs() - start > 600e6)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        for (;;) {
            double before = NowUs();
            MSG message;
            bool bMessage = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0;
            if (bMessage)
                DispatchMessageW(&message);
            longestMs = std::max(longestMs, (NowUs() - before) / 1000);
            if (!bMessage)
                break;
        }
    }
    return true;
}

// The file opened as the default playlist is at start (bAddToRecent 0) or by Open Playlist (1):
// true when every row came in and the threads ended.
bool MeasureOpen(CPlaylistCtrl& ctrl, const std::wstring& path, int nCount, int bAddToRecent, const wchar_t* pszHow)
{
    double start = NowUs();
    bool bQueued = ctrl.OpenPlaylistFile(path.c_str(), 0, bAddToRecent) == 0;
    double call = (NowUs() - start) / 1000;
    double longest = call;
    bool bAdded = bQueued && PumpTimed([&] { return ctrl.GetItemCount() >= nCount || !ctrl.IsLoading(); }, longest);
    double added = (NowUs() - start) / 1000;
    bool bIdle = bAdded && PumpTimed([&] { return !ctrl.IsLoading() && !ctrl.m_threads.IsUpdating(); }, longest);
    double idle = (NowUs() - start) / 1000;
    int nAdded = ctrl.GetItemCount();
    wprintf(
        L"%ls: %d items from a %.1f MB .playlist: added in %.0f ms (%.1f us an item), worker threads idle after "
        L"%.0f ms%s; the call took %.1f ms, the window thread held at most %.1f ms at a time\n",
        pszHow, nAdded, static_cast<double>(tooltest::FileSize(path)) / 1e6, added, 1000 * added / std::max(1, nAdded),
        idle, bIdle ? L"" : L" (NOT IDLE)", call, longest);
    return nAdded == nCount && bIdle;
}

bool MeasureSwitch(CPlaylistCtrl& ctrl, const std::wstring& large, const std::wstring& small)
{
    double longest = 0;
    if (ctrl.OpenPlaylistFile(large.c_str(), 0, 0) != 0)
        return false;
    double opened = NowUs();
    PumpTimed([&] { return NowUs() - opened >= 100000; }, longest);
    bool bStillReading = ctrl.IsLoading() && ctrl.GetItemCount() == 0;
    double start = NowUs();
    bool bQueued = ctrl.OpenPlaylistFile(small.c_str(), 0, 1) == 0;
    double call = (NowUs() - start) / 1000;
    longest = 0;
    bool bIn = bQueued && PumpTimed([&] { return !ctrl.IsLoading() && !ctrl.m_threads.IsUpdating(); }, longest);
    double in = (NowUs() - start) / 1000;
    wprintf(L"Open Playlist while the large one is %ls: the call took %.1f ms, %d row(s) in after %.0f ms; the window "
            L"thread then held at most %.1f ms at a time\n",
            bStillReading ? L"still read" : L"READ ALREADY", call, ctrl.GetItemCount(), in, longest);
    return bIn && ctrl.GetItemCount() == 1;
}

// The floor's window: each step moves the picture by the pitch and fills the strip. It has no
// scroll bar: the system's one alone costs more than the whole step of the playlist's own.
LRESULT CALLBACK BareScrollProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_VSCROLL: {
        int nPitch = static_cast<int>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        ScrollWindowEx(hWnd, 0, -nPitch, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        UpdateWindow(hWnd);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hWnd, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    }
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

TimeStats MeasureBareScrolling(HWND hParent, const CRect& rect, int nPitch)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = BareScrollProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KavriBareScroll";
    RegisterClassW(&wc);
    HWND hWnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.Width(),
                                rect.Height(), hParent, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, nPitch);
    UpdateWindow(hWnd);
    TimeStats step = MeasureMs([&] { SendMessageW(hWnd, WM_VSCROLL, SB_LINEDOWN, 0); });
    DestroyWindow(hWnd);
    return step;
}

void MeasureScrolling(CPlaylistCtrl& ctrl, int nMode, const wchar_t* pszName)
{
    ctrl.SetViewMode(nMode);
    ctrl.SetScrollPos(0);
    ctrl.UpdateWindow();
    TimeStats step = MeasureMs([&] {
        if (ctrl.GetScrollPos(SB_VERT) >= ctrl.GetScrollMaxPos(SB_VERT))
            ctrl.SetScrollPos(0);
        ctrl.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        ctrl.UpdateWindow();
    });
    ctrl.SetScrollPos(0);
    CRect rect;
    ctrl.GetWindowRect(&rect);
    TimeStats wheel = MeasureMs([&] {
        if (ctrl.GetScrollPos(SB_VERT) >= ctrl.GetScrollMaxPos(SB_VERT))
            ctrl.SetScrollPos(0);
        ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                         MAKELPARAM(rect.left + 100, rect.top + 100));
        ctrl.UpdateWindow();
    });
    CRect client;
    ctrl.GetWindowRect(&client);
    ctrl.GetParent()->ScreenToClient(&client);
    ctrl.ShowWindow(SW_HIDE);
    TimeStats floor = MeasureBareScrolling(ctrl.GetParent()->m_hWnd, client, ctrl.GetPitch());
    ctrl.ShowWindow(SW_SHOW);
    wprintf(
        L"%-5ls scroll step median %6.2f ms worst %6.2f ms | wheel notch median %6.2f ms worst %6.2f ms | floor step "
        L"median %6.2f ms worst %6.2f ms\n",
        pszName, step.median, step.worst, wheel.median, wheel.worst, floor.median, floor.worst);
}

// Five two-second clips, one in each container a folder of media often holds.
bool MakeContainerClips(const std::wstring& folder, std::vector<std::wstring>& clips)
{
    const wchar_t* lavfi =
        L"-f lavfi -i testsrc=duration=2:size=320x240:rate=25 "
        L"-f lavfi -i sine=frequency=440:duration=2 -shortest ";
    const struct {
        const wchar_t* extension;
        const wchar_t* codecs;
    } kinds[] = {
        {L"mp4", L"-c:v libx264 -pix_fmt yuv420p -c:a aac"},
        {L"mkv", L"-c:v libx264 -pix_fmt yuv420p -c:a libmp3lame"},
        {L"avi", L"-c:v mpeg4 -c:a libmp3lame"},
        {L"webm", L"-c:v libvpx -c:a libvorbis"},
        {L"ts", L"-c:v mpeg2video -c:a mp2"},
    };
    for (const auto& kind : kinds) {
        clips.push_back(folder + L"\\clip." + kind.extension);
        if (!tooltest::MakeMedia(clips.back(), std::wstring(lavfi) + kind.codecs))
            return false;
    }
    return true;
}

// An ".m3u" of nCount lines, each naming a file of its own: hard links to the clips in turn.
bool WriteM3u(const std::wstring& folder, const std::vector<std::wstring>& clips, int nCount, const std::wstring& list)
{
    std::wstring media = folder + L"\\media";
    CreateDirectoryW(media.c_str(), nullptr);
    std::string text;
    for (int i = 0; i < nCount; ++i) {
        const std::wstring& clip = clips[i % clips.size()];
        std::wstring path = media + L"\\" + std::to_wstring(i) + clip.substr(clip.rfind(L'.'));
        if (!CreateHardLinkW(path.c_str(), clip.c_str(), nullptr) && !CopyFileW(clip.c_str(), path.c_str(), FALSE))
            return false;
        text += static_cast<LPCSTR>(WideToUtf8(path.c_str(), static_cast<int>(path.size())));
        text += "\r\n";
    }
    return WriteBytes(list, text);
}

// One open of the list: until every row is in, then 3 s of probing by the update threads; the
// rows are deleted afterwards. True when every row came in.
bool MeasureListOpen(CPlaylistCtrl& ctrl, int nCount, const wchar_t* pszHow, const std::function<bool()>& open)
{
    double start = NowUs();
    bool bQueued = open();
    double call = (NowUs() - start) / 1000;
    double longest = call;
    bool bIn = bQueued && PumpTimed([&] { return ctrl.GetItemCount() >= nCount || !ctrl.IsLoading(); }, longest);
    double in = (NowUs() - start) / 1000;
    int nRows = ctrl.GetItemCount();
    double probing = 0;
    double probeStart = NowUs();
    PumpTimed([&] { return NowUs() - probeStart >= 3e6; }, probing);
    int nProbed = 0;
    for (int i = 0; i < nRows; ++i)
        nProbed += (ctrl.GetPlaylistItem(i)->m_dwFlags & ITEM_FLAG_PROBED) ? 1 : 0;
    double stopStart = NowUs();
    ctrl.DeleteAll();
    double stop = (NowUs() - stopStart) / 1000;
    wprintf(
        L"%ls: %d rows in after %.0f ms (the call took %.1f ms), the window thread held at most %.1f ms at a "
        L"time; then in 3 s the update threads probed %d rows, holding it at most %.1f ms; deleting the rows "
        L"took %.0f ms\n",
        pszHow, nRows, in, call, longest, nProbed, probing, stop);
    fflush(stdout);
    return bIn && nRows == nCount;
}

int RunM3u(CWnd& parent, const std::wstring& folder, int nCount)
{
    std::vector<std::wstring> clips;
    std::wstring list = folder + L"\\large.m3u";
    double start = NowUs();
    if (!MakeContainerClips(folder, clips) || !WriteM3u(folder, clips, nCount, list)) {
        wprintf(L"the clips or the list could not be made in %s\n", folder.c_str());
        return 1;
    }
    wprintf(L"%d-line .m3u (%.1f MB) of five containers made in %.0f ms\n", nCount,
            static_cast<double>(tooltest::FileSize(list)) / 1e6, (NowUs() - start) / 1000);
    fflush(stdout);
    CPlaylistCtrl ctrl;
    if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent, 100)) {
        wprintf(L"the playlist control could not be made\n");
        return 1;
    }
    bool bMenu = MeasureListOpen(ctrl, nCount, L"Open Playlist",
                                 [&] { return ctrl.OpenPlaylistFile(list.c_str(), 0, 1) == 0; });
    CStringArray paths;
    paths.Add(list.c_str());
    bool bCommandLine = MeasureListOpen(ctrl, nCount, L"Command line",
                                        [&] { return ctrl.OpenPaths(paths, PENDING_DECIDE, nullptr, 1) == 0; });
    ctrl.DestroyWindow();
    return bMenu && bCommandLine ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    bool bM3u = argc > 1 && wcscmp(argv[1], L"m3u") == 0;
    int nArg = bM3u ? 2 : 1;
    int nCount = argc > nArg ? _wtoi(argv[nArg]) : bM3u ? 20000 : 10000;
    LocateMediaTools(tooltest::ToolFolder().c_str());
    g_playerSettings.m_bLoadLastPlaylist = 0;
    std::wstring folder = tooltest::MakeTempFolder(L"kavri large playlist");
    std::wstring clip = folder + L"\\clip.mp4";
    std::wstring one = folder + L"\\one.playlist", many = folder + L"\\many.playlist";
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), L"Large playlist benchmark", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                    820, 640, nullptr, nullptr);
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    if (bM3u) {
        int nResult = RunM3u(parent, folder, nCount);
        parent.DestroyWindow();
        tooltest::RemoveFolder(folder + L"\\media");
        tooltest::RemoveFolder(folder);
        return nResult;
    }
    if (!tooltest::MakeMedia(clip, tooltest::kClipH264Aac) || !SaveOneItem(parent, clip, one) ||
        !RepeatItem(one, many, nCount)) {
        wprintf(L"the clip or its playlists could not be made in %s\n", folder.c_str());
        return 1;
    }

    CPlaylistCtrl ctrl;
    if (!ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &parent, 100)) {
        wprintf(L"the playlist control could not be made\n");
        return 1;
    }
    bool bAdded = MeasureOpen(ctrl, many, nCount, 0, L"Default playlist at start");
    MeasureScrolling(ctrl, PLAYLIST_VIEW_GRID, L"grid");
    MeasureScrolling(ctrl, PLAYLIST_VIEW_LIST, L"list");
    double saveStart = NowUs();
    int nSaved = ctrl.SavePlaylistFile((folder + L"\\saved.playlist").c_str(), 1, 0);
    wprintf(L"Saved as the default playlist is at the end: %d items in %.0f ms\n", nSaved,
            (NowUs() - saveStart) / 1000);
    bool bOpened = MeasureOpen(ctrl, many, nCount, 1, L"Open Playlist of the same file");
    bool bSwitched = MeasureSwitch(ctrl, many, one);
    ctrl.DestroyWindow();
    parent.DestroyWindow();
    tooltest::RemoveFolder(folder);
    return bAdded && bOpened && bSwitched ? 0 : 1;
}
