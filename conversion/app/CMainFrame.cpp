/*
 * Builds and runs the main window. PreCreateWindow picks a default size, OnCreate adds the tool
 * tab bar and status bar and removes the menu, and OnCreateClient finds the view and hands it the
 * tab bar. After that, the frame routes tab changes, idle command updates, the shell-icon notice
 * and the idle status text to the view. It also opens the main menu as a popup under its toolbar
 * button. The settings carry state between sessions: the active page and the status bar's
 * visibility are written on destroy and close, and read back on create and activation.
 */
#include "conversion/app/CMainFrame.h"
#include "classlib/AfxMessageMap.h"
#include "classlib/AfxModule.h"
#include "classlib/CMenu.h"
#include "conversion/app/CConversionSettings.h"
#include "conversion/app/CConversionUiResources.h"
#include "conversion/app/CConversionView.h"
#include "conversion/app/res/FetcherResources.h"
#include "framework/system/SystemHelpers.h"

IMPLEMENT_DYNCREATE(CMainFrame, CAppMainWnd)

namespace {

const int kDefaultWidth = 960;
const int kDefaultHeight = 540;
const int kWideScreen = 1024;
const int kTabBarHeight = 30;

// A placement counts as saved only if both coordinates differ from -1 and both the width and
// height are positive; left 0 with top -1 counts as unsaved.
bool HasSavedPlacement()
{
    const CConversionSettings& settings = theConversionSettings;
    return settings.m_mainWindowLeft != -1 && settings.m_mainWindowTop != -1 && settings.m_mainWindowWidth > 0 &&
           settings.m_mainWindowHeight > 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CAppMainWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainFrame::OnIdleUpdate)
    ON_MESSAGE(WM_SHELL_ICONS_READY, &CMainFrame::OnShellIconsReady)
    ON_NOTIFY(TCN_SELCHANGE, IDW_TOOL_TABS, &CMainFrame::OnSelchangeToolTab)
    ON_NOTIFY(TBN_DROPDOWN, IDW_TOOL_BAR, &CMainFrame::OnToolbarDropDown)
    ON_COMMAND(ID_MAIN_MENU, &CMainFrame::OnMainMenu)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CMainFrame::OnEditSelectAll)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CAppMainWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~FWS_ADDTOTITLE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    // The 960 by 540 size applies only when nothing is saved and the screen is at least 1024
    // pixels wide; otherwise the base's size stands.
    if (!HasSavedPlacement() && GetSystemMetrics(SM_CXSCREEN) >= kWideScreen) {
        cs.cx = kDefaultWidth;
        cs.cy = kDefaultHeight;
    }
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CAppMainWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This replaces the whole class style, for every window of this class, with redraw on
    // horizontal and vertical resizing plus double-click messages.
    SetClassLongPtrW(m_hWnd, GCL_STYLE, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    // The encoding tool's progress blocks reach the pages through the message filter.
    AllowCopyDataMessages();
    // The window is centred only when both stored sizes are zero or less.
    if (theConversionSettings.m_mainWindowWidth <= 0 && theConversionSettings.m_mainWindowHeight <= 0)
        CenterWindow();
    // If either bar fails to be created, the whole window creation fails by returning -1.
    if (!m_wndToolTabBar.Create(this, 0x52012000, AFX_IDW_TOOLBAR, kTabBarHeight) ||
        !m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    // The menu is detached and destroyed; OnToolbarDropDown loads its own copy from the resource
    // each time.
    if (CMenu* pMenu = GetMenu()) {
        SetMenu(nullptr);
        pMenu->DestroyMenu();
    }
    // The status bar is hidden with no delayed layout (the last argument is FALSE) before the
    // first RecalcLayout.
    if (!theConversionSettings.m_showStatusBar)
        ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
    RecalcLayout();
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CAppMainWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    // Client creation fails unless the first pane is a CConversionView; every later use checks
    // m_pView for null.
    m_pView = dynamic_cast<CConversionView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (!m_pView)
        return FALSE;
    m_pView->SetToolTabBar(&m_wndToolTabBar);
    return TRUE;
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    CAppMainWnd::ActivateFrame(nCmdShow);
    if (!m_pView)
        return;
    // The saved index is offered to the tab control and then read back. ShowPage gets whatever the
    // control reports as selected, and it maps an index out of range, including -1, to the first
    // tool.
    m_wndToolTabBar.m_wndTabs.SetCurSel(theConversionSettings.m_activePage);
    m_pView->ShowPage(m_wndToolTabBar.m_wndTabs.GetCurSel());
}

LRESULT CMainFrame::OnShellIconsReady(WPARAM, LPARAM)
{
    // The icon lists are loaded into the UI resources before the view's pages attach them.
    theConversionUiResources.m_systemImages.Load();
    if (m_pView)
        m_pView->AttachShellIcons();
    return 0;
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    // Only the idle message is replaced; every other id goes to the base.
    if (nID == AFX_IDS_IDLEMESSAGE && m_pView) {
        rMessage = m_pView->GetCurrentDescription();
        return;
    }
    CAppMainWnd::GetMessageString(nID, rMessage);
}

void CMainFrame::OnDestroy()
{
    // The selection is read while the tab window still exists, because the base OnDestroy runs
    // afterwards.
    if (m_wndToolTabBar.m_wndTabs.m_hWnd)
        theConversionSettings.m_activePage = m_wndToolTabBar.m_wndTabs.GetCurSel();
    // The view is detached from the bar before the base tears down the child windows, so ShowPage
    // and BuildTabs no longer touch the bar.
    if (m_pView)
        m_pView->SetToolTabBar(nullptr);
    CAppMainWnd::OnDestroy();
    m_pView = nullptr;
}

void CMainFrame::OnClose()
{
    // 1 is stored only when the status bar window exists and is visible.
    theConversionSettings.m_showStatusBar = m_wndStatusBar.m_hWnd && m_wndStatusBar.IsWindowVisible() ? 1 : 0;
    CAppMainWnd::OnClose();
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    // The pages take drops themselves; a drop beside them is finished and ignored.
    DragFinish(hDropInfo);
}

LRESULT CMainFrame::OnIdleUpdate(WPARAM wParam, LPARAM lParam)
{
    // The base's idle update runs first; then the pages' controls are updated with this frame as
    // the command target.
    CAppMainWnd::OnIdleUpdateCmdUI();
    if (m_pView)
        m_pView->UpdatePageControls(this);
    return 0;
}

void CMainFrame::OnSelchangeToolTab(NMHDR*, LRESULT* pResult)
{
    if (m_pView)
        m_pView->ShowPage(m_wndToolTabBar.m_wndTabs.GetCurSel());
    *pResult = 0;
}

void CMainFrame::OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMTOOLBARW* pInfo = reinterpret_cast<NMTOOLBARW*>(pNMHDR);
    // Only the main menu button's drop-down is handled; for any other button the result stays 0
    // and nothing happens.
    if (pInfo->iItem != ID_MAIN_MENU)
        return;
    CToolBar& toolBar = m_wndToolTabBar.m_wndToolBar;
    // The button is held pressed while the popup runs. TrackPopupMenuEx returns only after the
    // menu closes, and the button is released after that.
    toolBar.SendMessage(TB_PRESSBUTTON, ID_MAIN_MENU, MAKELONG(TRUE, 0));
    CRect button;
    toolBar.SendMessage(TB_GETRECT, ID_MAIN_MENU, reinterpret_cast<LPARAM>(&button));
    toolBar.ClientToScreen(&button);
    // A fresh copy of the menu is loaded each time and destroyed after use; its first submenu is
    // the popup.
    HMENU hMenu = LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    if (hMenu) {
        // Right-aligned under the button; the button itself is never covered.
        TPMPARAMS params = {sizeof(params), button};
        // The chosen commands go to this frame, the popup's owner window.
        TrackPopupMenuEx(GetSubMenu(hMenu, 0), TPM_VERTICAL | TPM_RIGHTALIGN | TPM_LEFTBUTTON, button.right,
                         button.bottom, m_hWnd, &params);
        DestroyMenu(hMenu);
    }
    toolBar.SendMessage(TB_PRESSBUTTON, ID_MAIN_MENU, MAKELONG(FALSE, 0));
}

void CMainFrame::OnMainMenu() {}

// Ctrl+A: the whole text of the focused edit field (a combo box's included).
void CMainFrame::OnEditSelectAll()
{
    HWND hFocus = ::GetFocus();
    // The buffer holds 16 characters, so longer class names are cut short; "Edit" fits, and the
    // comparison ignores case.
    wchar_t className[16] = {};
    // Start 0 and end -1 select the whole text; a combo box's edit child has the Edit class, so it
    // matches as well.
    if (hFocus && GetClassNameW(hFocus, className, 16) && lstrcmpiW(className, L"Edit") == 0)
        ::SendMessageW(hFocus, EM_SETSEL, 0, -1);
}
