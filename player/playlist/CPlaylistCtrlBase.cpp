/*
 * Keeps a queue of paths on the window thread and turns them into playlist rows on a load thread,
 * while update threads probe each row's media and build its thumbnail. Worker threads reach the
 * queue and the rows only through RunOnWindowThread, which sends a message so that the window
 * thread runs their work while they wait. CPlaylistLoadGuard wraps every change that must not race
 * the threads: it stops them, can clear the rows and the queue, and restarts loading when the
 * outermost guard ends. m_nPendingPlayIndex names a row to play once it is added, and OnItemAdded
 * starts it. On destroy the control stops its threads, remembers the playing row and may save the
 * playlist.
 */
#include "player/playlist/CPlaylistCtrlBase.h"
#include "classlib/AfxMessageMap.h"
#include "framework/system/FolderScan.h"
#include "framework/system/PathHelpers.h"
#include "framework/system/ShellHelpers.h"
#include "framework/text/CWildcardFilter.h"
#include "player/playback/CItemVideoWnd.h"
#include "player/dialogs/CMediaInfoDlg.h"
#include "player/CPlayerHistory.h"
#include "player/CPlayerSettings.h"
#include "player/playlist/CPlaylistData.h"
#include "player/playlist/CPlaylistFormat.h"
#include "player/playlist/CPlaylistItem.h"
#include "player/playback/PlayerTempFolder.h"
#include "player/windows/PlayerWindows.h"
#include "player/res/PlayerResources.h"
#include <memory>
#include <shlwapi.h>

// The patterns a queued folder uses when its filter is empty.
const wchar_t kOpenFolderPatterns[] = L"*.mp4;*.ts;*.webm;*.flv;*.gif;*.mp3;*.aac;*.ogg";

namespace {

// Sent by a worker thread: lParam points at the work the window thread runs for it.
const UINT WM_RUN_ON_WINDOW_THREAD = WM_USER + 8885;

// True for a type in the numeric range MEDIA_TYPE_VIDEO through MEDIA_FILE_TEXT, both included.
bool IsValidMediaType(int nType)
{
    return nType >= MEDIA_TYPE_VIDEO && nType <= MEDIA_FILE_TEXT;
}

}  // namespace

// Besides destroy and the right button, the four private messages: an added row, the end of the
// load thread or of an update thread, and work sent over from a worker thread.
BEGIN_MESSAGE_MAP(CPlaylistCtrlBase, CTipListWnd)
    ON_WM_DESTROY()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_PLAYLIST_ITEM_ADDED, &CPlaylistCtrlBase::OnItemAdded)
    ON_MESSAGE(WM_LOAD_THREAD_DONE, &CPlaylistCtrlBase::OnLoadThreadDone)
    ON_MESSAGE(WM_UPDATE_THREAD_DONE, &CPlaylistCtrlBase::OnUpdateThreadDone)
    ON_MESSAGE(WM_RUN_ON_WINDOW_THREAD, &CPlaylistCtrlBase::OnRunOnWindowThread)
END_MESSAGE_MAP()

CPlaylistLoadGuard::CPlaylistLoadGuard(CPlaylistCtrlBase& ctrl, bool bClear) : m_ctrl(ctrl)
{
    // The depth counts nested guards, so only the outermost one restarts loading, and
    // OnLoadThreadDone starts nothing while any guard is held.
    ++m_ctrl.m_nGuardDepth;
    // Both kinds of thread stop before the rows or the queue change, since they add and read rows
    // by index.
    m_ctrl.m_threads.StopLoadThread();
    m_ctrl.m_threads.StopUpdateThreads();
    if (bClear) {
        m_ctrl.m_pendingPaths.clear();
        m_ctrl.DeleteAll();
    }
    // Any row waiting to be played is forgotten; callers that want one set it after the guard is
    // built.
    m_ctrl.m_nPendingPlayIndex = -1;
}

CPlaylistLoadGuard::~CPlaylistLoadGuard()
{
    // The load thread restarts when the outermost guard ends, unless the control is closing or a
    // load thread still runs.
    if (--m_ctrl.m_nGuardDepth == 0 && !m_ctrl.m_bClosing && !m_ctrl.m_threads.IsLoading())
        m_ctrl.m_threads.StartLoadThread();
}

// The thread set is built with this control as its owner.
CPlaylistCtrlBase::CPlaylistCtrlBase() : m_threads(this) {}

CPlaylistCtrlBase::~CPlaylistCtrlBase()
{
    // Rows left when the window never existed: the list frees only its own records.
    for (int i = 0; i < GetItemCount(); ++i)
        delete GetPlaylistItem(i);
}

bool CPlaylistCtrlBase::IsWindowThread() const
{
    // Before a window exists the caller counts as the window thread; afterwards the thread that
    // owns the window is compared with the caller's.
    return !m_hWnd || GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId();
}

LRESULT CPlaylistCtrlBase::RunOnWindowThread(const std::function<LRESULT()>& work) const
{
    if (IsWindowThread())
        return work();
    // SendMessageW blocks until the window thread has run the work, so the worker's local function
    // object stays alive for the whole call.
    return ::SendMessageW(m_hWnd, WM_RUN_ON_WINDOW_THREAD, 0, reinterpret_cast<LPARAM>(&work));
}

LRESULT CPlaylistCtrlBase::OnRunOnWindowThread(WPARAM, LPARAM lParam)
{
    // lParam is the address of the function object that RunOnWindowThread passed.
    return (*reinterpret_cast<const std::function<LRESULT()>*>(lParam))();
}

// Queueing ------------------------------------------------------------------------------------

void CPlaylistCtrlBase::Queue(LPCWSTR pszPath, int nKind, LPCWSTR pszFilter, int bRecurse)
{
    // Appends at the tail; resume and addToRecent keep the values CPendingPath starts with.
    CPendingPath pending;
    pending.path = pszPath;
    pending.kind = nKind;
    pending.filter = pszFilter;
    pending.recurse = bRecurse;
    m_pendingPaths.push_back(pending);
}

int CPlaylistCtrlBase::OpenPath(LPCWSTR pszPath, int nKind, LPCWSTR pszFilter, int bRecurse)
{
    // The guard clears the rows and the queue now, and its destructor starts the load thread when
    // this method returns.
    CPlaylistLoadGuard guard(*this, true);
    Queue(pszPath, nKind, pszFilter, bRecurse);
    // Set after the guard, whose constructor resets it: the first row added, index 0, starts
    // playing.
    m_nPendingPlayIndex = 0;
    return 0;
}

int CPlaylistCtrlBase::OpenPaths(const CStringArray& paths, int nKind, LPCWSTR pszFilter, int bRecurse)
{
    // An empty array returns -1 and leaves the current playlist untouched.
    if (paths.GetSize() == 0)
        return -1;
    CPlaylistLoadGuard guard(*this, true);
    for (int i = 0; i < paths.GetSize(); ++i)
        Queue(paths[i], nKind, pszFilter, bRecurse);
    m_nPendingPlayIndex = 0;
    return 0;
}

int CPlaylistCtrlBase::AddPath(LPCWSTR pszPath, int nKind, LPCWSTR pszFilter, int bRecurse)
{
    // Appends without clearing or auto-play; only the update threads stop, because a running load
    // thread takes the new path from the queue by itself.
    m_threads.StopUpdateThreads();
    m_nPendingPlayIndex = -1;
    Queue(pszPath, nKind, pszFilter, bRecurse);
    if (!m_threads.IsLoading() && !m_bClosing)
        m_threads.StartLoadThread();
    return 0;
}

int CPlaylistCtrlBase::AddPaths(const CStringArray& paths, int nKind, LPCWSTR pszFilter, int bRecurse)
{
    if (paths.GetSize() == 0)
        return -1;
    m_threads.StopUpdateThreads();
    m_nPendingPlayIndex = -1;
    for (int i = 0; i < paths.GetSize(); ++i)
        Queue(paths[i], nKind, pszFilter, bRecurse);
    if (!m_threads.IsLoading() && !m_bClosing)
        m_threads.StartLoadThread();
    return 0;
}

void CPlaylistCtrlBase::ClearPendingPaths()
{
    m_pendingPaths.clear();
}

bool CPlaylistCtrlBase::TakePendingPath(CPendingPath& pending, const StopFlag* pStopFlag)
{
    // The window thread may answer this while it waits for the thread's end after a stop: the
    // path stays queued then, for the next load thread or for a clearing load guard to drop.
    return RunOnWindowThread([&]() -> LRESULT {
               if (m_pendingPaths.empty() || IsStopRequested(pStopFlag))
                   return 0;
               pending = m_pendingPaths.front();
               m_pendingPaths.pop_front();
               return 1;
           }) != 0;
}

// The load thread -----------------------------------------------------------------------------

void CPlaylistCtrlBase::ProcessPendingPaths(const StopFlag* pStopFlag)
{
    CPendingPath pending;
    // Ends when the queue is empty or a stop is requested.
    while (TakePendingPath(pending, pStopFlag))
        ProcessPendingPath(pending, pStopFlag);
}

int CPlaylistCtrlBase::ProcessPendingPath(CPendingPath& pending, const StopFlag* pStopFlag)
{
    // An empty path gives -1 and adds nothing.
    if (pending.path.IsEmpty())
        return -1;
    // The kind resolves in two steps: PENDING_DECIDE becomes folder or file by the disk, then a
    // file becomes a playlist or a media file by its name.
    if (pending.kind == PENDING_DECIDE)
        pending.kind = PathIsDirectoryW(pending.path) ? PENDING_FOLDER : PENDING_FILE;
    if (pending.kind == PENDING_FILE)
        pending.kind = IsPlaylistFileName(pending.path) ? PENDING_PLAYLIST_FILE : PENDING_MEDIA_FILE;
    switch (pending.kind) {
    case PENDING_MEDIA_FILE:
    case PENDING_URL: {
        int nAdded = AddMediaFile(pending.path, pStopFlag);
        // Nothing added and a stop requested: the path goes back to the head of the queue so it is
        // not lost. A duplicate that adds nothing under a stop is requeued too.
        if (nAdded == 0 && IsStopRequested(pStopFlag))
            RequeueAtHead({pending});
        return nAdded;
    }
    case PENDING_PLAYLIST_FILE:
        return LoadPendingPlaylistFile(pending, pStopFlag);
    case PENDING_FOLDER:
        // A folder dropped or named without patterns takes the ones Open Folder offers first.
        return ScanFolder(pending.path, pending.filter.IsEmpty() ? kOpenFolderPatterns : static_cast<LPCWSTR>(pending.filter),
                          pending.recurse, pStopFlag);
    // Any other kind gives -1.
    default:
        return -1;
    }
}

int CPlaylistCtrlBase::LoadPendingPlaylistFile(const CPendingPath& pending, const StopFlag* pStopFlag)
{
    int nLastItem = -1;
    int nCount = LoadPlaylistFile(pending.path, nLastItem, pending.addToRecent, pStopFlag, pending.resume != 0);
    // Stopped before its rows came in: the file waits at the head of the queue, for the next load
    // thread or for a clearing change to drop.
    if (nCount == 0 && IsStopRequested(pStopFlag)) {
        RequeueAtHead({pending});
        return 0;
    }
    // Only the load thread learns that the file gives no rows (a recent playlist's command opens
    // it and returns at once); the recent list belongs to the window thread.
    if (nCount == 0 && pending.addToRecent) {
        RunOnWindowThread([&]() -> LRESULT {
            g_playerHistory.RemoveRecentPlaylist(pending.path);
            return 0;
        });
    }
    return nCount;
}

// Used for the files a folder scan finds: a playlist file among them is read as a list, with
// recent-list entry and without resume.
int CPlaylistCtrlBase::AddPathNow(LPCWSTR pszPath, const StopFlag* pStopFlag)
{
    if (IsPlaylistFileName(pszPath)) {
        int nLastItem = -1;
        return LoadPlaylistFile(pszPath, nLastItem, 1, pStopFlag);
    }
    return AddMediaFile(pszPath, pStopFlag);
}

int CPlaylistCtrlBase::AddMediaFile(LPCWSTR pszPath, const StopFlag* pStopFlag)
{
    // The duplicate check reads the rows, so it runs on the window thread; FindPath answers 1 or
    // 0.
    if (!g_playerSettings.m_bAllowDuplicates && RunOnWindowThread([&] { return FindPath(pszPath); }))
        return 0;
    std::unique_ptr<CPlaylistItem> pItem(new CPlaylistItem);
    // SetMedia runs on the calling thread, away from the window; on failure its temporary
    // thumbnail is removed and nothing is added.
    if (pItem->SetMedia(pszPath, pStopFlag) != 0) {
        pItem->DeleteTempThumbnail();
        return 0;
    }
    // Released before the lambda: from here the new row owns the item, or the lambda deletes it.
    CPlaylistItem* pNew = pItem.release();
    return static_cast<int>(RunOnWindowThread([&]() -> LRESULT {
        // AddItemAndNotify posts WM_PLAYLIST_ITEM_ADDED, so a pending play starts later on the
        // window thread.
        if (AddItemAndNotify(pNew) < 0) {
            delete pNew;
            return 0;
        }
        OnPlaylistChanged();
        g_playerHistory.AddRecentFile(pNew->m_strPath);
        return 1;
    }));
}

int CPlaylistCtrlBase::LoadPlaylistFile(LPCWSTR pszPath, int& nLastItem, int bAddToRecent, const StopFlag* pStopFlag,
                                        bool bResume)
{
    // A missing file or an unknown format gives 0 rows.
    if (!FileExists(pszPath))
        return 0;
    std::unique_ptr<CPlaylistFormat> pFormat(CreatePlaylistFormat(pszPath));
    if (!pFormat)
        return 0;
    CPlaylistData data(TRUE);  // owns what is not handed to the rows yet
    // A list opened whole is read to its end only while nobody waits for this thread: a stop
    // leaves it unread (the caller queues it again) instead of turning the rest into rows that
    // the stopping change may throw away at once.
    if (bResume)
        data.m_pStopFlag = pStopFlag;
    // A failed read, or a stop during a resumed read, gives 0; LoadPendingPlaylistFile then
    // requeues the file if a stop was requested.
    if (pFormat->Read(pszPath, data) != 0 || (bResume && IsStopRequested(pStopFlag)))
        return 0;
    // A probe runs a tool for every row and may wait long on the network: the rows come in at
    // once with their texts, however the file was opened, and the update threads probe them.
    for (int i = 0; i < data.m_items.GetSize(); ++i) {
        CPlaylistItem* pItem = data.m_items[i];
        // A negative type is kept; any other type outside the valid range clears the probed flag
        // so an update thread probes the row again.
        if (pItem->m_mediaInfo.MediaType >= 0 && !IsValidMediaType(pItem->m_mediaInfo.MediaType))
            pItem->m_dwFlags &= ~ITEM_FLAG_PROBED;
        // The display texts are prepared on the load thread, before the window thread can see the
        // rows.
        pItem->PrepareDisplayInfo();
    }
    nLastItem = data.m_nLastItem;
    CString path = pszPath;
    return static_cast<int>(RunOnWindowThread([&]() -> LRESULT {
        // A resumed list with rows resets the last played row and, with auto-resume on, waits to
        // play the stored item at its new place: 3 rows already there and a stored item of 2 give
        // pending row 5.
        if (bResume && data.m_items.GetSize() > 0) {
            m_nLastPlayedIndex = -1;
            if (g_playerSettings.m_bAutoResumeInterrupted && nLastItem != -1)
                m_nPendingPlayIndex = GetItemCount() + nLastItem;
        }
        int nAdded = 0;
        for (int i = 0; i < data.m_items.GetSize(); ++i) {
            // Rows are added directly rather than through AddItemAndNotify, so only the pending
            // row posts a message.
            int nIndex = COwnerDrawListCtrl::AddItem(reinterpret_cast<DWORD_PTR>(data.m_items[i]), FALSE);
            // The row waiting to be played starts as any added row does.
            if (nIndex == m_nPendingPlayIndex && m_hWnd)
                PostMessageW(WM_PLAYLIST_ITEM_ADDED, static_cast<WPARAM>(nIndex), 0);
            ++nAdded;
        }
        // The data owns its items; emptying it keeps them from being freed now that the rows hold
        // them.
        data.m_items.RemoveAll();
        if (nAdded == 0)
            return 0;
        // The scroll range is updated once for the whole batch.
        UpdateScrollRange();
        OnPlaylistChanged();
        if (bAddToRecent)
            g_playerHistory.AddRecentPlaylist(path);
        return nAdded;
    }));
}

int CPlaylistCtrlBase::ScanFolder(LPCWSTR pszFolder, LPCWSTR pszFilter, int bRecurse, const StopFlag* pStopFlag)
{
    if (!FolderExists(pszFolder))
        return 0;
    CWildcardFilter filter;
    filter.SetPatterns(pszFilter, false);
    // The files are listed first, so that a stop knows which of them are still to come: they
    // wait at the head of the queue, as a stopped list file does.
    std::vector<CString> files;
    // Collects the matching files first, going into subfolders when bRecurse is nonzero.
    ScanFolderFiles(pszFolder, filter, bRecurse != 0, pStopFlag, [&](const CString& path) { files.push_back(path); });
    // A stop during listing puts the whole folder back at the head of the queue, with its own
    // filter and recurse setting.
    if (IsStopRequested(pStopFlag)) {
        CPendingPath folder;
        folder.path = pszFolder;
        folder.kind = PENDING_FOLDER;
        folder.filter = pszFilter;
        folder.recurse = bRecurse;
        RequeueAtHead({folder});
        return 0;
    }
    int nAdded = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        // Each file goes through AddPathNow, so playlist files inside the folder are read as
        // lists.
        int nFileAdded = AddPathNow(files[i], pStopFlag);
        nAdded += nFileAdded;
        if (IsStopRequested(pStopFlag)) {
            std::vector<CPendingPath> rest;
            // A file that added rows is done, so the rest starts after it; otherwise it is
            // requeued too. With 5 files and a stop at index 2: 0 rows added requeues 2 to 4, 1
            // row added requeues 3 and 4. Requeued files carry no filter or recurse setting.
            for (size_t j = nFileAdded > 0 ? i + 1 : i; j < files.size(); ++j) {
                rest.emplace_back();
                rest.back().path = files[j];
                rest.back().kind = PENDING_FILE;
            }
            RequeueAtHead(rest);
            break;
        }
    }
    return nAdded;
}

void CPlaylistCtrlBase::RequeueAtHead(const std::vector<CPendingPath>& paths)
{
    if (paths.empty())
        return;
    RunOnWindowThread([&]() -> LRESULT {
        // Inserted before what is already queued, keeping their own order, so interrupted work
        // resumes first.
        m_pendingPaths.insert(m_pendingPaths.begin(), paths.begin(), paths.end());
        return 0;
    });
}

// Playlist files ------------------------------------------------------------------------------

int CPlaylistCtrlBase::OpenPlaylistFile(LPCWSTR pszPath, int bPlay, int bAddToRecent)
{
    // A missing file returns -1 before the guard clears anything.
    if (!FileExists(pszPath))
        return -1;
    CPlaylistLoadGuard guard(*this, true);
    Queue(pszPath, PENDING_PLAYLIST_FILE, L"", 0);
    // The resume flag makes the read honour a stop and lets the stored last item become the row to
    // play.
    m_pendingPaths.back().resume = 1;
    m_pendingPaths.back().addToRecent = bAddToRecent;
    // A stored last item that resumes takes this row's place once the file is read.
    if (bPlay)
        m_nPendingPlayIndex = 0;
    return 0;
}

int CPlaylistCtrlBase::SavePlaylistFile(LPCWSTR pszPath, int bEmbedImages, int bAddToRecent)
{
    CString path = pszPath;
    // A name without an extension gets ".playlist": "list" is saved as "list.playlist".
    if (PathFindExtensionW(path)[0] == 0)
        path += L".playlist";
    std::unique_ptr<CPlaylistFormat> pFormat(CreatePlaylistFormat(path));
    if (!pFormat)
        return -1;
    // FALSE, unlike the loading side's TRUE, since the items stay the rows'.
    CPlaylistData data(FALSE);
    for (int i = 0; i < GetItemCount(); ++i)
        data.m_items.Add(GetPlaylistItem(i));
    // The last played row is written so a resumed load can return to it.
    data.m_nLastItem = m_nLastPlayedIndex;
    if (pFormat->Write(path, data, bEmbedImages) != 0)
        return -1;
    if (bAddToRecent)
        g_playerHistory.AddRecentPlaylist(path);
    // Returns the number of rows written.
    return static_cast<int>(data.m_items.GetSize());
}

// Rows ----------------------------------------------------------------------------------------

int CPlaylistCtrlBase::AddItem(CPlaylistItem* pItem)
{
    // A null item gives -1; otherwise the pointer is stored as the row's data and the new index
    // returned.
    if (!pItem)
        return -1;
    return COwnerDrawListCtrl::AddItem(reinterpret_cast<DWORD_PTR>(pItem), TRUE);
}

int CPlaylistCtrlBase::AddItemAndNotify(CPlaylistItem* pItem)
{
    int nIndex = AddItem(pItem);
    // Posted only once a window exists; OnItemAdded handles it later.
    if (nIndex >= 0 && m_hWnd)
        PostMessageW(WM_PLAYLIST_ITEM_ADDED, static_cast<WPARAM>(nIndex), 0);
    return nIndex;
}

int CPlaylistCtrlBase::DestroyItem(CListItem* pListItem)
{
    if (!pListItem)
        return -1;
    // The row's data owns its item: the temporary thumbnail is removed, the item freed, then the
    // row itself.
    CPlaylistItem* pItem = reinterpret_cast<CPlaylistItem*>(pListItem->m_data);
    if (pItem) {
        pItem->DeleteTempThumbnail();
        delete pItem;
    }
    return COwnerDrawListCtrl::DestroyItem(pListItem);
}

void CPlaylistCtrlBase::CloseCurrentIf(bool bCondition)
{
    // Closes only when the condition holds and the video window has an item.
    if (bCondition && g_pVideoWnd && g_pVideoWnd->m_pCurrentItem)
        g_pVideoWnd->Close(0);
}

void CPlaylistCtrlBase::ShiftLastPlayedAfterDelete(int nIndex)
{
    // The load guard has cleared the pending row already; the remembered one moves with its row.
    if (m_nLastPlayedIndex == nIndex)
        m_nLastPlayedIndex = -1;
    else if (m_nLastPlayedIndex > nIndex)
        --m_nLastPlayedIndex;
}

int CPlaylistCtrlBase::DeleteItemAt(int nIndex)
{
    // An index out of range returns -1 without stopping any thread.
    if (nIndex < 0 || nIndex >= GetItemCount())
        return -1;
    // The guard keeps the rows and the queue but stops the threads while indexes shift, and
    // restarts loading afterwards.
    CPlaylistLoadGuard guard(*this, false);
    // The playing row is closed before it is deleted.
    CloseCurrentIf(CurrentIndex() == nIndex);
    ShiftLastPlayedAfterDelete(nIndex);
    DeleteItem(nIndex, TRUE);
    OnPlaylistChanged();
    return 0;
}

void CPlaylistCtrlBase::DeleteSelected()
{
    // Nothing selected returns before any thread is stopped.
    if (GetSelectedCount() == 0)
        return;
    CPlaylistLoadGuard guard(*this, false);
    int nCurrent = CurrentIndex();
    // Playback closes only when the playing row is among the selected.
    CloseCurrentIf(nCurrent >= 0 && IsSelected(nCurrent));
    // From the last row up, so each shift sees the indexes of the rows still there.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (IsSelected(i))
            ShiftLastPlayedAfterDelete(i);
    }
    DeleteSelectedItems(TRUE);
    OnPlaylistChanged();
}

void CPlaylistCtrlBase::DeleteAll()
{
    CloseCurrentIf(true);
    m_nLastPlayedIndex = m_nPendingPlayIndex = -1;
    // The raised depth keeps OnLoadThreadDone, if it runs during the stops, from starting a new
    // load thread. The queue itself is not cleared here.
    ++m_nGuardDepth;
    m_threads.StopLoadThread();
    m_threads.StopUpdateThreads();
    --m_nGuardDepth;
    DeleteAllItems(TRUE);
    OnPlaylistChanged();
}

int CPlaylistCtrlBase::MoveItem(int nFrom, int nTo, BOOL bRefresh)
{
    // The load thread adds rows by index, the update threads read them by index.
    if (IsLoading())
        return -1;
    m_threads.StopUpdateThreads();
    int nResult = CTipListWnd::MoveItem(nFrom, nTo, bRefresh);
    // Update threads restart after the move unless the control is closing.
    if (!m_bClosing)
        m_threads.StartUpdateThreads();
    if (nResult == 0)
        OnPlaylistChanged();  // the caption's "n/count" names the playing row's new place
    return nResult;
}

int CPlaylistCtrlBase::SwapItems(int nIndex1, int nIndex2, BOOL bRedraw)
{
    // Same rules as MoveItem, without notifying a change.
    if (IsLoading())
        return -1;
    m_threads.StopUpdateThreads();
    int nResult = CTipListWnd::SwapItems(nIndex1, nIndex2, bRedraw);
    if (!m_bClosing)
        m_threads.StartUpdateThreads();
    return nResult;
}

CPlaylistItem* CPlaylistCtrlBase::GetPlaylistItem(int nIndex) const
{
    return reinterpret_cast<CPlaylistItem*>(GetItemData(nIndex));
}

int CPlaylistCtrlBase::FindItem(const CPlaylistItem* pItem) const
{
    return pItem ? FindItemByData(reinterpret_cast<DWORD_PTR>(pItem)) : -1;
}

int CPlaylistCtrlBase::FindPath(LPCWSTR pszPath) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        // Case-insensitive match; returns 1 or 0, not the index.
        if (GetPlaylistItem(i)->m_strPath.CompareNoCase(pszPath) == 0)
            return 1;
    }
    return 0;
}

LONGLONG CPlaylistCtrlBase::GetTotalDuration() const
{
    LONGLONG total = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        // Durations are in microseconds, the total in milliseconds: 90,000,000 µs adds 90,000.
        // Unknown or zero durations add nothing.
        LONGLONG duration = GetPlaylistItem(i)->m_mediaInfo.DurationInUs;
        if (duration > 0)
            total += duration / 1000;
    }
    return total;
}

void CPlaylistCtrlBase::RedrawItem(CPlaylistItem* pItem)
{
    // Repaints only while the item is still a row.
    int nIndex = FindItem(pItem);
    if (nIndex >= 0)
        InvalidateItem(nIndex, FALSE);
}

int CPlaylistCtrlBase::OpenItemFolder(int nIndex)
{
    CPlaylistItem* pItem = GetPlaylistItem(nIndex);
    // URL rows and missing items return -1.
    if (!pItem || (pItem->m_dwFlags & ITEM_FLAG_URL))
        return -1;
    if (!FolderExists(GetFolderOfPath(pItem->m_strPath))) {
        MessageBox(L"Folder does not exist!");
        return -1;
    }
    return ShowInExplorer(pItem->m_strPath);
}

int CPlaylistCtrlBase::ShowItemInfo(int nIndex)
{
    return ShowItemInfo(GetPlaylistItem(nIndex));
}

int CPlaylistCtrlBase::ShowItemInfo(CPlaylistItem* pItem)
{
    if (!pItem)
        return -1;
    // A probe may wait long on the network: the dialog probes on a thread of its own, and what
    // it finds joins the row afterwards, as an update thread's probe does.
    bool bProbe = !(pItem->m_dwFlags & ITEM_FLAG_PROBED);
    CMediaInfoDlg dlg(pItem->m_strPath, &pItem->m_mediaInfo, this);
    if (bProbe)
        dlg.ProbeWhenShown();
    dlg.DoModal();
    CMediaInfo info;
    // TakeProbedInfo checks again that the item is still a row before using the result.
    if (bProbe && dlg.TakeProbedInfo(info))
        TakeProbedInfo(pItem, info);
    return 0;
}

// Playing -------------------------------------------------------------------------------------

int CPlaylistCtrlBase::CurrentIndex() const
{
    // The index of the video window's item, or -1 when there is no video window, no item, or the
    // item is not in this list.
    return g_pVideoWnd ? FindItem(g_pVideoWnd->m_pCurrentItem) : -1;
}

int CPlaylistCtrlBase::PlayIndex(int nIndex, int nPlacement)
{
    CPlaylistItem* pItem = GetPlaylistItem(nIndex);
    if (!pItem)
        return -1;
    // The pending play is dropped, so a row added later does not replace this choice.
    m_nPendingPlayIndex = -1;
    return g_pVideoWnd ? g_pVideoWnd->PlayItem(pItem, nPlacement) : -1;
}

int CPlaylistCtrlBase::PlaySelectedOrLast()
{
    int nIndex = GetNextSelectedItem(0);
    if (nIndex < 0)
        nIndex = m_nLastPlayedIndex >= 0 ? m_nLastPlayedIndex : 0;
    return PlayIndex(nIndex, 0);
}

CPlaylistItem* CPlaylistCtrlBase::GetPreviousItem(int nRepeat) const
{
    int nIndex = CurrentIndex();
    if (nIndex < 0)
        return nullptr;
    if (nRepeat == REPEAT_CURRENT)
        return GetPlaylistItem(nIndex);
    // With 4 rows and the current at row 0, REPEAT_ALL gives row 3; other modes give nullptr.
    if (--nIndex < 0)
        return nRepeat == REPEAT_ALL ? GetPlaylistItem(GetItemCount() - 1) : nullptr;
    return GetPlaylistItem(nIndex);
}

CPlaylistItem* CPlaylistCtrlBase::GetNextItem(int nRepeat) const
{
    int nIndex = CurrentIndex();
    if (nIndex < 0)
        return nullptr;
    if (nRepeat == REPEAT_CURRENT)
        return GetPlaylistItem(nIndex);
    // With 4 rows and the current at row 3, REPEAT_ALL gives row 0; other modes give nullptr.
    if (++nIndex >= GetItemCount())
        return nRepeat == REPEAT_ALL ? GetPlaylistItem(0) : nullptr;
    return GetPlaylistItem(nIndex);
}

LRESULT CPlaylistCtrlBase::OnItemAdded(WPARAM wParam, LPARAM)
{
    if (m_bClosing)
        return 0;
    // Plays only when the posted index is the pending one; -1 means nothing waits.
    if (m_nPendingPlayIndex != -1 && m_nPendingPlayIndex == static_cast<int>(wParam))
        PlayIndex(static_cast<int>(wParam), PLACEMENT_PLAY_VIEW);
    return 0;
}

// Update threads ------------------------------------------------------------------------------

void CPlaylistCtrlBase::UpdateItemsFrom(int nStart, const StopFlag* pStopFlag)
{
    // Takes every second row from nStart: 1 gives rows 1, 3, 5 and so on.
    for (int i = nStart; i < GetItemCount() && !IsStopRequested(pStopFlag); i += 2)
        UpdateItem(i, GetPlaylistItem(i), pStopFlag);
}

void CPlaylistCtrlBase::UpdateItem(int nIndex, CPlaylistItem* pItem, const StopFlag* pStopFlag)
{
    if (IsStopRequested(pStopFlag) || !pItem)
        return;
    // The probe comes first: its result reaches the item on the window thread before the thumbnail
    // reads the type, duration and video stream.
    if (!(pItem->m_dwFlags & ITEM_FLAG_PROBED))
        ProbeItem(pItem, pStopFlag);
    if (!(pItem->m_dwState & ITEM_STATE_THUMBNAIL))
        BuildItemThumbnail(pItem, pStopFlag);
}

void CPlaylistCtrlBase::ProbeItem(CPlaylistItem* pItem, const StopFlag* pStopFlag)
{
    // Probing a copy lets the window thread keep painting the real item; a failed probe leaves the
    // row unprobed.
    CPlaylistItem scratch;
    scratch.m_strPath = pItem->m_strPath;
    if (scratch.LoadMediaInfo(0, pStopFlag) != 0)
        return;
    RunOnWindowThread([&]() -> LRESULT {
        TakeProbedInfo(pItem, scratch.m_mediaInfo);
        return 0;
    });
}

void CPlaylistCtrlBase::TakeProbedInfo(CPlaylistItem* pItem, CMediaInfo& info)
{
    // The row may have been deleted meanwhile; only a pointer still in the list is updated.
    if (FindItem(pItem) < 0)
        return;
    pItem->m_mediaInfo = std::move(info);
    pItem->m_dwFlags |= ITEM_FLAG_PROBED;
    // Clearing the texts flag makes PrepareDisplayInfo build them again from the new information.
    pItem->m_dwState &= ~ITEM_STATE_TEXTS;
    pItem->PrepareDisplayInfo();
    RedrawItem(pItem);
    OnPlaylistChanged();
}

void CPlaylistCtrlBase::BuildItemThumbnail(CPlaylistItem* pItem, const StopFlag* pStopFlag)
{
    // The thumbnail is built on a copy of what it needs: the window thread paints the row
    // meanwhile, and takes the finished picture over itself.
    CPlaylistItem scratch;
    scratch.m_strPath = pItem->m_strPath;
    scratch.m_strThumbnailFile = pItem->m_strThumbnailFile;
    scratch.m_nMediaType = pItem->m_nMediaType;
    scratch.m_mediaInfo.DurationInUs = pItem->m_mediaInfo.DurationInUs;
    // Only the video stream is copied, added both to the stream list and to the video streams, and
    // selected.
    if (const CMediaStreamInfo* pVideo = pItem->m_mediaInfo.GetVideoStream()) {
        auto* pCopy = new CMediaStreamInfo(*pVideo);
        scratch.m_mediaInfo.StreamList.Add(pCopy);
        scratch.m_mediaInfo.VideoStreams.Add(pCopy);
        scratch.m_mediaInfo.SelectedVideoStream = 0;
    }
    // A failed or stopped build leaves the row without the thumbnail state, so a later update
    // tries again.
    if (scratch.LoadThumbnail(0, pStopFlag) != 0)
        return;
    RunOnWindowThread([&]() -> LRESULT {
        // A row deleted meanwhile drops the picture.
        if (FindItem(pItem) < 0)
            return 0;
        pItem->m_thumbnail.MoveFrom(scratch.m_thumbnail);
        // Of the copy's flags, only these two are taken.
        pItem->m_dwFlags |= scratch.m_dwFlags & (ITEM_FLAG_SIDE_IMAGE | ITEM_FLAG_GRABBED_FRAME);
        pItem->m_dwState |= ITEM_STATE_THUMBNAIL;
        RedrawItem(pItem);
        return 1;
    });
}

LRESULT CPlaylistCtrlBase::OnLoadThreadDone(WPARAM, LPARAM)
{
    // The thread set records the end before anything is restarted.
    m_threads.OnLoadThreadDone();
    // Closing, or an active guard whose destructor restarts loading, starts nothing here.
    if (m_bClosing || m_nGuardDepth > 0)
        return 0;
    // Paths queued while the thread was finishing are loaded by a new one.
    if (m_pendingPaths.empty())
        m_nPendingPlayIndex = -1;
    m_threads.StartLoadThread();
    return 0;
}

LRESULT CPlaylistCtrlBase::OnUpdateThreadDone(WPARAM wParam, LPARAM lParam)
{
    m_threads.OnUpdateThreadDone(wParam, lParam);
    return 0;
}

// Mouse ---------------------------------------------------------------------------------------

BOOL CPlaylistCtrlBase::PreTranslateMessage(MSG* pMsg)
{
    CItemVideoWnd* pVideo = g_pVideoWnd;
    // Only messages for the video window while it is a child of this control are handled here.
    if (!pVideo || !pVideo->m_hWnd || pMsg->hwnd != pVideo->m_hWnd || ::GetParent(pVideo->m_hWnd) != m_hWnd)
        return CTipListWnd::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_MOUSEMOVE) {
        int nCurrent = CurrentIndex();
        // Moving over the live video keeps the playing row hot, and a leave is requested for the
        // video window.
        if (nCurrent >= 0 && nCurrent != m_nHotItem)
            SetHotItem(nCurrent, TRUE);
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, pVideo->m_hWnd, 0};
        ::TrackMouseEvent(&tme);
        return TRUE;
    }
    if (pMsg->message == WM_MOUSELEAVE) {
        SetHotItem(-1, TRUE);
        return TRUE;
    }
    // Button messages on the video are mapped to this control's client coordinates and posted
    // again, so clicks on the video act as clicks on its tile.
    if (pMsg->message >= WM_LBUTTONDOWN && pMsg->message <= WM_MBUTTONDBLCLK) {
        // The coordinates are read as signed shorts so negative positions keep their sign.
        POINT point = {static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        ::MapWindowPoints(pVideo->m_hWnd, m_hWnd, &point, 1);
        PostMessageW(pMsg->message, pMsg->wParam, MAKELPARAM(point.x, point.y));
        return TRUE;
    }
    return CTipListWnd::PreTranslateMessage(pMsg);
}

void CPlaylistCtrlBase::OnRButtonDown(UINT nFlags, CPoint point)
{
    int nHot = m_nHotItem;
    // SubItemHitTest takes the index by pointer, so a copy is passed. A right press on the hot
    // row's play button marks it pressed and skips the default handling.
    if (nHot >= 0 && SubItemHitTest(&nHot, point.x, point.y) == ID_PLAYLIST_PLAY) {
        SetSubItemPressed(m_nHotItem, ID_PLAYLIST_PLAY);
        return;
    }
    CTipListWnd::OnRButtonDown(nFlags, point);
}

void CPlaylistCtrlBase::OnRButtonUp(UINT nFlags, CPoint point)
{
    int nHot = m_nHotItem;
    if (nHot >= 0) {
        // Any release over a hot row clears the pressed button.
        SetSubItemPressed(nHot, -1);
        int nItem = nHot;
        // A right click on the play button plays the item inside the playlist.
        if (SubItemHitTest(&nItem, point.x, point.y) == ID_PLAYLIST_PLAY) {
            OnSubItemClick(nHot, ID_PLAYLIST_PLAY, 1);
            return;
        }
    }
    // Outside the play button the pressed state is reset and the message gets default handling.
    m_nPressedSubItem = -1;
    Default();
}

// Closing -------------------------------------------------------------------------------------

void CPlaylistCtrlBase::CloseCurrentForResume()
{
    int nCurrent = CurrentIndex();
    if (nCurrent < 0)
        return;
    // The playing row is remembered before closing, so a saved playlist records it as the last
    // item.
    m_nLastPlayedIndex = nCurrent;
    g_pVideoWnd->Close(1);
}

void CPlaylistCtrlBase::OnDestroy()
{
    // Set first, so guard destructors, OnLoadThreadDone, OnItemAdded and MoveItem start no new
    // thread from here on.
    m_bClosing = 1;
    m_threads.StopLoadThread();
    m_threads.StopUpdateThreads();
    // The main window's close has done this already; a control that goes on its own does it here.
    CloseCurrentForResume();
    if (g_playerSettings.m_bLoadLastPlaylist)
        SavePlaylistFile(g_playerSettings.GetDefaultPlaylistPath(), 1, 0);
    // The temporary folder is cleared only when no rows are left.
    if (GetItemCount() == 0)
        ClearTempFolder();
    CTipListWnd::OnDestroy();
}
