/*
 * The player's application object. InitInstance loads UI resources, settings and history, locates
 * the media tools, and registers the single-document template and the .playlist file type. It then
 * processes the command line and shows the main window. Most menu commands toggle fields of the
 * global player settings or open dialogs, and their update handlers show those fields as check
 * marks. After an idle pass with no work left, a background job starts one tool hidden.
 * ExitInstance waits for that job, and it ends update checks and saves the profile only when
 * start-up got past loading its data.
 */
#include "player/CPlayerApp.h"
#include "classlib/AfxMessageMap.h"
#include "classlib/CSingleDocTemplate.h"
#include "framework/controls/FrameworkMessages.h"
#include "framework/dialogs/CAppAboutDlg.h"
#include "framework/dialogs/UpdateDialogs.h"
#include "framework/net/CUpdateChecker.h"
#include "framework/net/UpdateCheck.h"
#include "framework/system/AppFolders.h"
#include "framework/system/CFileAssociation.h"
#include "framework/system/ShellCalls.h"
#include "framework/system/ShellHelpers.h"
#include "mediatools/MediaToolLocation.h"
#include "player/windows/CMainFrame.h"
#include "player/CPlayerAppSettings.h"
#include "player/CPlayerHistory.h"
#include "player/CPlayerSettings.h"
#include "player/CPlayerUIResources.h"
#include "player/playlist/CPlaylistCtrl.h"
#include "player/playlist/CPlaylistDoc.h"
#include "player/windows/CPlaylistView.h"
#include "player/dialogs/CSettingsSheet.h"
#include "player/PlayerCommandLineInfo.h"
#include "player/windows/PlayerWindows.h"
#include "player/res/PlayerResources.h"
#include <shlwapi.h>

namespace {

// These are upper bounds on the waits at exit, in milliseconds: 3 s for update checks to end and
// 10 s for the tool warm-up job.
const DWORD kUpdateCheckEndMs = 3000;
const DWORD kToolWarmUpEndMs = 10000;

CUpdateDialogsUI g_updateDialogs;

}  // namespace

BEGIN_MESSAGE_MAP(CPlayerApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CPlayerApp::OnAbout)
    ON_COMMAND(ID_TOOLS_SETTINGS, &CPlayerApp::OnSettings)
    ON_COMMAND(ID_HELP_WEB_SITE, &CPlayerApp::OnWebSite)
    ON_COMMAND(ID_HELP_EMAIL, &CPlayerApp::OnEmailUs)
    ON_COMMAND(ID_TOOLS_MEDIA_FETCHER, &CPlayerApp::OnStartConversionTool)
    ON_COMMAND(ID_AFTER_CLOSE_WINDOW, &CPlayerApp::OnCloseThisWindow)
    ON_UPDATE_COMMAND_UI(ID_AFTER_CLOSE_WINDOW, &CPlayerApp::OnUpdateCloseThisWindow)
    ON_COMMAND(ID_AFTER_SHUTDOWN, &CPlayerApp::OnShutdownThisComputer)
    ON_UPDATE_COMMAND_UI(ID_AFTER_SHUTDOWN, &CPlayerApp::OnUpdateShutdownThisComputer)
    ON_COMMAND(ID_REPEAT_ALL, &CPlayerApp::OnRepeatAll)
    ON_UPDATE_COMMAND_UI(ID_REPEAT_ALL, &CPlayerApp::OnUpdateRepeatAll)
    ON_COMMAND(ID_REPEAT_CURRENT, &CPlayerApp::OnRepeatCurrentItem)
    ON_UPDATE_COMMAND_UI(ID_REPEAT_CURRENT, &CPlayerApp::OnUpdateRepeatCurrentItem)
    ON_COMMAND(ID_HELP_CHECK_UPDATES, &CPlayerApp::OnCheckForUpdates)
    ON_COMMAND(ID_CLEAR_RECENT_FILES, &CPlayerApp::OnClearRecentFileList)
    ON_UPDATE_COMMAND_UI(ID_CLEAR_RECENT_FILES, &CPlayerApp::OnUpdateClearRecentFileList)
    ON_COMMAND_RANGE(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, &CPlayerApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_RECENT_FILE_FIRST, &CPlayerApp::OnUpdateRecentFile)
END_MESSAGE_MAP()

CPlayerApp::CPlayerApp() : CWinApp(L"Kavri Video Player")
{
    // This stays set unless the command line asks to open files; ProcessShellCommand then clears
    // it so that the parsed files go into the playlist.
    g_bStartWithoutFiles = 1;
}

CPlayerApp::~CPlayerApp() = default;

BOOL CPlayerApp::InitInstance()
{
    if (!AfxOleInit())
        return FALSE;
    Enable3dControlsStatic();
    SetRegistryKey(L"Kavri Helper");
    PlayerCommandLineInfo info;
    ParseCommandLine(info);
    // If any of the three loads fails, start-up ends before m_bStarted is set, so ExitInstance
    // skips the update checks and the profile save.
    if (LoadStartupData() != 0)
        return FALSE;
    m_bStarted = true;
    // These hooks are installed here and cleared again in ExitInstance.
    SetAppSettings(&g_playerAppSettings);
    SetUpdateCheckUI(&g_updateDialogs);
    if (SetUpTools() != 0)
        return FALSE;
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlaylistDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CPlaylistView)));
    EnableShellOpen();
    RegisterPlaylistFileType(TRUE);
    // A FALSE result ends start-up before the window is shown or made a drop target.
    if (!ProcessShellCommand(info))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles(TRUE);
    if (g_playerSettings.m_bAutoCheckUpdate)
        m_pMainWnd->PostMessage(WM_CHECK_FOR_UPDATES, 0, 1);
    return TRUE;
}

int CPlayerApp::LoadStartupData()
{
    if (g_playerUIResources.Load() != 0 || g_playerSettings.Load() != 0 || g_playerHistory.Load() != 0)
        return -1;
    return 0;
}

int CPlayerApp::SetUpTools()
{
    LocateMediaTools(GetComponentsFolder());
    return 0;
}

BOOL CPlayerApp::OnIdle(LONG lCount)
{
    // The base handler runs first. When it reports no further idle work, the warm-up job is
    // started, and its result is passed on unchanged.
    BOOL bMore = CWinApp::OnIdle(lCount);
    // Nothing is left to do: the window has had its first paint.
    if (!bMore)
        m_toolWarmUp.Start(&StartMediaToolHidden);
    return bMore;
}

int CPlayerApp::ExitInstance()
{
    // The warm-up job is waited for whether or not start-up completed.
    m_toolWarmUp.Wait(kToolWarmUpEndMs);
    if (m_bStarted) {
        EndUpdateChecks(kUpdateCheckEndMs);
        SaveAppProfile(nullptr);
    }
    // The hooks set in InitInstance are cleared after the save and before the base class exits.
    SetUpdateCheckUI(nullptr);
    SetAppSettings(nullptr);
    return CWinApp::ExitInstance();
}

void CPlayerApp::RegisterPlaylistFileType(BOOL bRegister)
{
    if (!bRegister)
        return;
    // The .playlist extension is registered for this executable and then associated; the string
    // passed to Associate is not used afterwards.
    CFileAssociation association(L".playlist", MakeFileTypeProgID(L".playlist"), L"Playlist", 1);
    association.Register(GetModulePath());
    CString previous;
    association.Associate(previous);
}

BOOL CPlayerApp::ProcessShellCommand(PlayerCommandLineInfo& info)
{
    // A file-open command becomes a new-document command, so the framework creates the empty
    // document and window. The files are then opened into the playlist instead of as a document.
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
        info.m_nShellCommand = CCommandLineInfo::FileNew;
        g_bStartWithoutFiles = 0;
    }
    if (!CWinApp::ProcessShellCommand(info))
        return FALSE;
    // When no playlist control exists yet, the command-line files are not opened.
    if (!g_bStartWithoutFiles && g_pPlaylistCtrl)
        g_pPlaylistCtrl->OpenPaths(info.m_files, PENDING_DECIDE, nullptr, 1);
    // The flag is cleared once the command succeeds, so it stays 0 after start-up.
    g_bStartWithoutFiles = 0;
    return TRUE;
}

void CPlayerApp::OnAbout()
{
    CAppAboutDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

void CPlayerApp::OnSettings()
{
    CSettingsSheet sheet(m_pMainWnd);
    if (sheet.DoModal() != IDOK)
        return;
    // The profile is saved only when the sheet closes with OK, with the main window's handle when
    // there is one.
    SaveAppProfile(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr);
}

void CPlayerApp::OnWebSite()
{
    ShellCalls().pfnShellExecute(nullptr, L"open", g_playerAppSettings.GetWebSiteUrl(), nullptr, nullptr,
                                 SW_SHOWNORMAL);
}

void CPlayerApp::OnEmailUs()
{
    MailSupport();
}

void CPlayerApp::OnStartConversionTool()
{
    CString path = g_playerSettings.GetConverterToolPath();
    // A converter path that does not exist does nothing and shows no message.
    if (PathFileExistsW(path))
        ShellCalls().pfnShellExecute(nullptr, nullptr, path, nullptr, nullptr, SW_SHOW);
}

void CPlayerApp::OnCloseThisWindow()
{
    g_playerSettings.m_bAutoCloseApp = !g_playerSettings.m_bAutoCloseApp;
}

void CPlayerApp::OnUpdateCloseThisWindow(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_playerSettings.m_bAutoCloseApp != 0);
}

void CPlayerApp::OnShutdownThisComputer()
{
    g_playerSettings.m_bShutDownAfterPlayback = !g_playerSettings.m_bShutDownAfterPlayback;
}

void CPlayerApp::OnUpdateShutdownThisComputer(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_playerSettings.m_bShutDownAfterPlayback != 0);
}

void CPlayerApp::OnRepeatAll()
{
    // Repeat all and repeat current share one field, so choosing one turns the other off, and
    // choosing the active one sets REPEAT_OFF.
    g_playerSettings.m_nRepeat = g_playerSettings.m_nRepeat == REPEAT_ALL ? REPEAT_OFF : REPEAT_ALL;
}

void CPlayerApp::OnUpdateRepeatAll(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_playerSettings.m_nRepeat == REPEAT_ALL);
}

void CPlayerApp::OnRepeatCurrentItem()
{
    g_playerSettings.m_nRepeat = g_playerSettings.m_nRepeat != REPEAT_CURRENT ? REPEAT_CURRENT : REPEAT_OFF;
}

void CPlayerApp::OnUpdateRepeatCurrentItem(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_playerSettings.m_nRepeat == REPEAT_CURRENT);
}

void CPlayerApp::OnCheckForUpdates()
{
    StartUpdateCheck(g_playerAppSettings.GetUpdateManifestUrl(), g_playerAppSettings.GetVersionText(), 0, FALSE);
}

void CPlayerApp::OnClearRecentFileList()
{
    g_playerHistory.ClearRecentFiles();
}

void CPlayerApp::OnUpdateClearRecentFileList(CCmdUI* pCmdUI)
{
    // The item is enabled only while the history holds at least one recent file.
    pCmdUI->Enable(g_playerHistory.m_recentFiles.GetCount() > 0);
}

void CPlayerApp::OnOpenRecentFile(UINT nID)
{
    // The command id's offset from ID_RECENT_FILE_FIRST is the list index: the third item's id
    // gives 2.
    OpenRecentEntry(static_cast<int>(nID - ID_RECENT_FILE_FIRST));
}

void CPlayerApp::OpenRecentEntry(int nIndex)
{
    CMRUFileList& list = g_playerHistory.m_recentFiles;
    // An index out of range does nothing.
    if (nIndex < 0 || nIndex >= list.GetCount())
        return;
    CString entry = list.GetAt(nIndex);
    // A URL is no document file: it goes to the playlist as it is.
    if (PathIsURLW(entry)) {
        // When there is no playlist control, or OpenPath returns a negative value, the entry is
        // removed from the recent list.
        if (!g_pPlaylistCtrl || g_pPlaylistCtrl->OpenPath(entry, PENDING_URL, nullptr, 1) < 0)
            list.Remove(nIndex);
        return;
    }
    // A local entry that fails to open as a document is removed from the list as well.
    if (!OpenDocumentFile(entry))
        list.Remove(nIndex);
}

void CPlayerApp::OnUpdateRecentFile(CCmdUI* pCmdUI)
{
    // Only the first id has an update handler; the recent-file list's UpdateMenu is called from it
    // with 0.
    g_playerHistory.m_recentFiles.UpdateMenu(pCmdUI, 0);
}
