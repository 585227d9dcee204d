/*
 * Gives all tool pages their shared behaviour. OnInitDialog swaps the template's placeholder for
 * the task progress control and sizes the state icon. The erase and control-colour handlers paint
 * the flat page background, keyboard messages try the frame's accelerators first, and a timer
 * steps the busy animation. OnDestroy sets m_bClosing, the atomic that the task thread reads.
 */
#include "conversion/app/CConversionPage.h"
#include "classlib/AfxMessageMap.h"
#include "classlib/CDataExchange.h"
#include "classlib/CFrameWnd.h"
#include "conversion/app/CConversionUiResources.h"
#include "conversion/app/controls/CDropFileComboBoxEx.h"
#include "conversion/app/res/FetcherResources.h"

IMPLEMENT_DYNAMIC(CConversionPage, CCXDialog)

namespace {

const int kStateIconSize = 24;

}  // namespace

BEGIN_MESSAGE_MAP(CConversionPage, CCXDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_PAGE_DELETE_SOURCE, &CConversionPage::OnDeleteSourceClicked)
END_MESSAGE_MAP()

CConversionPage::CConversionPage(UINT nIDTemplate) : CCXDialog(nIDTemplate) {}

int CConversionPage::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Any result other than -1 maps to 0.
    return CCXDialog::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CConversionPage::DoDataExchange(CDataExchange* pDX)
{
    CCXDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAGE_STATE_ICON, m_stateIcon);
    // DDX_Check needs a plain int, so the atomic is copied out and stored back afterwards.
    int deleteSource = m_bDeleteSource;
    DDX_Check(pDX, IDC_PAGE_DELETE_SOURCE, deleteSource);
    m_bDeleteSource = deleteSource;
}

BOOL CConversionPage::OnInitDialog()
{
    CCXDialog::OnInitDialog();
    ReplaceProgressPlaceholder();
    if (CWnd* pStart = GetDlgItem(IDC_PAGE_START))
        pStart->SetFont(theConversionUiResources.GetBoldFont());
    m_stateIcon.SetBkColor(kPageBackground);
    m_stateIcon.SetImageList(&theConversionUiResources.m_stateImages, -1);
    // The icon's draw size matches the 24 x 24 state image list.
    m_stateIcon.m_cxImage = m_stateIcon.m_cyImage = kStateIconSize;
    m_stateIcon.SetWindowPos(nullptr, 0, 0, kStateIconSize, kStateIconSize, SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

void CConversionPage::AttachShellIcons()
{
    // Only children that have a permanent CWnd object of the drop-combo type get icons, and all
    // other controls are skipped.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (auto* pCombo = dynamic_cast<CDropFileComboBoxEx*>(CWnd::FromHandlePermanent(hChild)))
            pCombo->AttachShellIcons();
    }
}

// The template holds a standard progress bar where the progress line goes.
void CConversionPage::ReplaceProgressPlaceholder()
{
    CWnd* pPlaceholder = GetDlgItem(IDC_PAGE_PROGRESS);
    if (!pPlaceholder)
        return;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    // The rect is converted to client coordinates so the new control lands where the placeholder
    // was. The placeholder is destroyed first so the two never share the ID.
    ScreenToClient(&rect);
    pPlaceholder->DestroyWindow();
    // It is created without WS_VISIBLE, so the progress line stays hidden until something shows
    // it.
    m_progress.Create(WS_CHILD, rect, this, IDC_PAGE_PROGRESS);
    // The new control is placed right after the state icon in the Z order.
    m_progress.SetWindowPos(GetDlgItem(IDC_PAGE_STATE_ICON), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CConversionPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        CFrameWnd* pFrame = GetTopLevelFrame();
        // A key that the frame's accelerator table handles is used up here and never reaches the
        // dialog.
        if (pFrame && pFrame->m_hAccelTable && ::TranslateAcceleratorW(pFrame->m_hWnd, pFrame->m_hAccelTable, pMsg))
            return TRUE;
    }
    return CCXDialog::PreTranslateMessage(pMsg);
}

int CConversionPage::CollectData()
{
    UpdateData(TRUE);
    return 0;
}

void CConversionPage::OnDeleteSourceClicked()
{
    m_bDeleteSource = IsDlgButtonChecked(IDC_PAGE_DELETE_SOURCE) ? 1 : 0;
}

void CConversionPage::EnableItem(UINT nID, BOOL bEnable)
{
    if (CWnd* pControl = GetDlgItem(nID))
        pControl->EnableWindow(bEnable);
}

void CConversionPage::SetTip(UINT nID, LPCWSTR lpszTip)
{
    if (CWnd* pControl = GetDlgItem(nID))
        m_toolTip.UpdateTipText(lpszTip, pControl);
}

void CConversionPage::OnDestroy()
{
    // The flag is set before the base handler runs, so the task thread sees the page closing as
    // early as possible.
    m_bClosing = TRUE;
    CCXDialog::OnDestroy();
}

BOOL CConversionPage::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kPageBackground);
    return TRUE;
}

HBRUSH CConversionPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CCXDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Buttons and statics are painted on the page brush so they match the erased background.
    if (nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkColor(kPageBackground);
        return static_cast<HBRUSH>(theConversionUiResources.m_pageBrush.GetSafeHandle());
    }
    return hBrush;
}

LONGLONG CConversionPage::NextBusyPosition(LONGLONG position, LONGLONG range)
{
    position += 2;
    // With a range of 100, position 98 steps to 100 and 100 wraps to 0.
    return position > range ? 0 : position;
}

void CConversionPage::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kBusyTimer)
        m_progress.SetProgress(NextBusyPosition(m_progress.GetPosition(), m_progress.GetRange()), m_progress.GetRange());
    CCXDialog::OnTimer(nIDEvent);
}
