/*
 * Hosts the main frame's tool pages. OnInitialUpdate fills m_tools once, and BuildTabs mirrors
 * each tool into the tab bar as a tab with a tooltip. ShowPage turns a tab index into a tool, and
 * ShowTool creates that tool's page on first use, shows it and hides the rest. LayoutPages places
 * every created page below a fixed top margin, stretching fill pages and centring the others; it
 * runs on resize and before a page is shown. The remaining loops pass a frame request (shell
 * icons, command UI, preset release and refresh) to each page made so far and skip tools whose
 * page does not exist yet.
 */
#include "conversion/app/CConversionView.h"
#include "classlib/AfxMessageMap.h"
#include "classlib/CFrameWnd.h"
#include "conversion/app/CConversionPage.h"
#include "conversion/app/CConversionUiResources.h"
#include "conversion/app/CFormatManagerDlg.h"
#include "conversion/app/CMainFrame.h"
#include "conversion/app/CToolTabBar.h"
#include "conversion/app/res/FetcherResources.h"
#include "conversion/engine/catalogue/CBuiltInMediaFormats.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CConversionView, CView)

namespace {

const int kPageTopMargin = 12;

}  // namespace

BEGIN_MESSAGE_MAP(CConversionView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_VIDEO_AUDIO_FORMATS, &CConversionView::OnVideoAudioFormats)
    ON_COMMAND(ID_TOOL_RESERVED_1, &CConversionView::OnReservedCommand)
    ON_COMMAND(ID_TOOL_RESERVED_2, &CConversionView::OnReservedCommand)
END_MESSAGE_MAP()

BOOL CConversionView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    // WS_CLIPCHILDREN keeps the view's own solid background fill from painting over the page
    // windows. The border and client edge are dropped from both styles.
    cs.style |= WS_CLIPCHILDREN;
    cs.style &= ~WS_BORDER;
    cs.dwExStyle |= WS_EX_ACCEPTFILES;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

int CConversionView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Only the base's -1 failure is passed through; any other result becomes 0.
    return CView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CConversionView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The guard keeps a second initial update from appending the tools again, which would
    // duplicate every tab.
    if (m_tools.GetSize() == 0)
        BuildTabs();
}

void CConversionView::BuildTabs()
{
    // The tools are added even when no tab bar is attached; the view then holds them with no tabs
    // and does no layout here.
    AddConversionTools(m_tools);
    if (!m_pBar)
        return;
    CToolTabCtrl& tabs = m_pBar->m_wndTabs;
    for (int i = 0; i < m_tools.GetSize(); i++) {
        tabs.InsertItem(i, m_tools[i]->m_name);
        CRect tab;
        tabs.GetItemRect(i, &tab);
        // Each tooltip covers its tab's rectangle as it is right after insertion and takes i + 1
        // as its id, so the third tab (i = 2) gets id 3.
        m_pBar->m_wndTip.AddTool(&tabs, m_tools[i]->m_description, &tab, i + 1);
    }
    // The bar is laid out once, after all tabs are in, and then the pages are fitted to the
    // current client size.
    m_pBar->Layout();
    LayoutPages();
}

CToolItem* CConversionView::GetTool(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_tools.GetSize() ? m_tools[nIndex] : nullptr;
}

int CConversionView::ShowPage(int nIndex)
{
    // With five tools, ShowPage(7) finds no tool and falls back to index 0. With no tools at all,
    // pTool stays null, m_nCurrent becomes -1 and ShowTool returns -1.
    CToolItem* pTool = GetTool(nIndex);
    if (!pTool) {
        nIndex = 0;
        pTool = GetTool(0);
    }
    // The tab is selected only when the strip window exists, so an earlier call just shows the
    // page.
    if (m_pBar && m_pBar->m_wndTabs.m_hWnd && pTool)
        m_pBar->m_wndTabs.SetCurSel(nIndex);
    m_nCurrent = pTool ? nIndex : -1;
    return ShowTool(pTool);
}

int CConversionView::ShowTool(CToolItem* pTool)
{
    if (!pTool)
        return -1;
    // Pages are created lazily. If CreatePage still leaves m_pPage null, nothing is shown, but the
    // other pages are still hidden and the description is still written.
    if (!pTool->m_pPage)
        pTool->CreatePage(this);
    if (pTool->m_pPage) {
        // The layout runs before SW_SHOW, so a freshly created page is already in place when it
        // becomes visible.
        LayoutPages();
        pTool->m_pPage->ShowWindow(SW_SHOW);
    }
    for (int i = 0; i < m_tools.GetSize(); i++) {
        CConversionPage* pPage = m_tools[i]->m_pPage;
        if (pPage && m_tools[i] != pTool)
            pPage->ShowWindow(SW_HIDE);
    }
    // The status text is written only when the parent frame is a CMainFrame; otherwise it is left
    // as it was.
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        pFrame->GetStatusBar().SetText(0, pTool->m_description);
    return 0;
}

void CConversionView::AttachShellIcons()
{
    for (int i = 0; i < m_tools.GetSize(); i++) {
        if (CConversionPage* pPage = m_tools[i]->m_pPage)
            pPage->AttachShellIcons();
    }
}

CString CConversionView::GetCurrentDescription() const
{
    // m_nCurrent is -1 until a page has been shown, which gives an empty string.
    CToolItem* pTool = GetTool(m_nCurrent);
    return pTool ? pTool->m_description : CString();
}

void CConversionView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Zero-size reports, such as when the window is minimised, are skipped, so the pages keep
    // their last positions.
    if (cx > 0 && cy > 0)
        LayoutPages();
}

void CConversionView::LayoutPages()
{
    CRect area;
    GetClientRect(&area);
    // Fill pages get everything below the 12-pixel top strip; centred pages are placed within the
    // same area.
    area.top += kPageTopMargin;
    for (int i = 0; i < m_tools.GetSize(); i++) {
        CConversionPage* pPage = m_tools[i]->m_pPage;
        if (!pPage || !pPage->m_hWnd)
            continue;
        if (pPage->m_bFill) {
            pPage->MoveWindow(&area, TRUE);
            continue;
        }
        // Centred, but never left of or above the area: a large page stays reachable.
        CRect page;
        pPage->GetWindowRect(&page);
        // For an area 800 wide starting at x 0, a page 600 wide gets x = 100. A page 1000 wide
        // gives (800 - 1000) / 2 = -100, which max raises to 0.
        int x = std::max<int>(area.left, area.left + (area.Width() - page.Width()) / 2);
        int y = std::max<int>(area.top, area.top + (area.Height() - page.Height()) / 2);
        pPage->MoveWindow(x, y, page.Width(), page.Height(), TRUE);
    }
}

BOOL CConversionView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The whole client area, top strip included, is filled with kPageBackground; returning TRUE
    // reports the background as erased.
    pDC->FillSolidRect(&client, kPageBackground);
    return TRUE;
}

void CConversionView::UpdatePageControls(CFrameWnd* pFrame)
{
    for (int i = 0; i < m_tools.GetSize(); i++) {
        CConversionPage* pPage = m_tools[i]->m_pPage;
        if (pPage && pPage->m_hWnd)
            pPage->UpdateDialogControls(pFrame, FALSE);
    }
}

void CConversionView::OnVideoAudioFormats()
{
    CFormatManagerDlg dialog(theMediaFormats, GetParentFrame());
    // The view is the dialog's preset holder, so the dialog can reach ReleasePresets and
    // RefreshPresets through it.
    dialog.m_pHolders = this;
    // Close, the close box and Escape alike: the dialog has saved what it changed.
    dialog.DoModal();
    RefreshPresets();
}

void CConversionView::ReleasePresets()
{
    for (int i = 0; i < m_tools.GetSize(); i++) {
        // Unlike RefreshPresets, this releases the preset of every created page without checking
        // that its window still exists.
        if (CConversionPage* pPage = m_tools[i]->m_pPage)
            pPage->ReleasePreset();
    }
}

void CConversionView::RefreshPresets()
{
    for (int i = 0; i < m_tools.GetSize(); i++) {
        CConversionPage* pPage = m_tools[i]->m_pPage;
        if (pPage && pPage->m_hWnd)
            pPage->RefreshFormats();
    }
}
