/*
 * Draws and drives the player's playlist control on top of CPlaylistCtrlBase, as thumbnail tiles
 * in grid mode or as one-line rows in list mode, chosen from g_playerSettings at creation and
 * later through SetViewMode. GetItemLook turns the current index, play state, selection and hot
 * item into one item's state and colours. The two draw routines use that result, and so does
 * HasButton, so the play and delete buttons answer clicks only where they are drawn. The base
 * reaches those buttons through SubItemHitTest, GetSubItemRect and OnSubItemClick. After each
 * refresh and scroll, PlaceVideoWindow moves the shared video window over the current tile.
 */
#include "player/playlist/CPlaylistCtrl.h"
#include "classlib/AfxMessageMap.h"
#include "classlib/CFrameWnd.h"
#include "classlib/CMenu.h"
#include "framework/controls/AppUiResources.h"
#include "framework/controls/BitmapResource.h"
#include "framework/text/Duration.h"
#include "image/ImageFit.h"
#include "player/playback/CItemVideoWnd.h"
#include "player/CPlayerSettings.h"
#include "player/playlist/CPlaylistItem.h"
#include "player/windows/PlayerWindows.h"
#include "player/playback/TrackMenus.h"
#include "player/res/PlayerResources.h"
#include <algorithm>

namespace {

const int kItemGap = 12;
const int kListRowHeight = 24;
// Margin between a tile's edge and its thumbnail, so a tile is the thumbnail width plus 2 * 5 px
// wide.
const int kTileInset = 5;
const int kListInset = 4;
const int kGridButton = 40;
const int kGridDelete = 24;
const int kListButton = 20;
const int kLabelHeight = 14;
// Width of one piece of the label strip; a label narrower than three pieces is not drawn.
const int kLabelPiece = 4;
const int kListTextLeft = 24;
const int kListIconWidth = 20;
const int kMinDefinitionRowWidth = 240;
// A key typed within this many milliseconds of the previous one moves the type-ahead match one
// character further into the titles.
const DWORD kTypeAheadMs = 500;
const COLORREF kTextMissing = 0x606060;
const COLORREF kTextPlaying = 0x00FF00;
const COLORREF kTextBright = 0xFFFFFF;
const COLORREF kTextNormal = 0xC0C0C0;
const COLORREF kLabelText = 0xE0E0E0;
const COLORREF kThumbnailFrame = 0x303030;

// For example, 37 becomes 40 and 40 stays 40.
int RoundUp4(int n)
{
    return (n + 3) / 4 * 4;
}

// The media-type icon of an item: video and audio have one, at index type - 1.
int TypeIconIndex(const CPlaylistItem* pItem)
{
    return pItem->m_nMediaType == MEDIA_TYPE_VIDEO || pItem->m_nMediaType == MEDIA_TYPE_AUDIO ? pItem->m_nMediaType - 1
                                                                                              : -1;
}

// Fails when the bitmap does not load or the list cannot be created. The whole bitmap is added at
// once, so it is split into images cx wide, with crMask as the transparent colour.
BOOL LoadImages(CImageList& list, UINT nBitmap, int cx, int cy, int nGrow, COLORREF crMask)
{
    CBitmap bitmap;
    if (!LoadBitmapResource(bitmap, nBitmap) || !list.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, nGrow))
        return FALSE;
    return list.Add(&bitmap, crMask) >= 0;
}

}  // namespace

struct CPlaylistCtrl::ItemLook {
    CPlaylistItem* pItem = nullptr;
    bool bPlaying = false;
    bool bPaused = false;
    bool bHighlighted = false;  // playing, paused, selected, dragged or hot
    COLORREF crText = kTextNormal;
    COLORREF crBack = PLAYLIST_BACKGROUND;
};

BEGIN_MESSAGE_MAP(CPlaylistCtrl, CPlaylistCtrlBase)
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CPlaylistCtrl::CPlaylistCtrl()
{
    m_crBackground = PLAYLIST_BACKGROUND;
    m_nHGap = m_nVGap = kItemGap;
    m_nRowHeight = kListRowHeight;
}

BOOL CPlaylistCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CPlaylistCtrlBase::PreCreateWindow(cs))
        return FALSE;
    // Keeps the painting of tiles from drawing over the video window, which PlaceVideoWindow
    // places as a child of this control.
    cs.style |= WS_CLIPCHILDREN;
    // The grid style bit is set before creation, from the saved view setting.
    if (g_playerSettings.m_nPlaylistViewStyle == PLAYLIST_VIEW_LIST)
        m_dwListStyle &= ~ODL_GRID;
    else
        m_dwListStyle |= ODL_GRID;
    return TRUE;
}

int CPlaylistCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPlaylistCtrlBase::OnCreate(lpCreateStruct) == -1)
        return -1;
    // If any image list fails, the window is not created.
    if (!CreateImageLists())
        return -1;
    m_nRowHeight = kListRowHeight;
    UpdateTileSize();
    return 0;
}

BOOL CPlaylistCtrl::CreateImageLists()
{
    const COLORREF magenta = 0xFF00FF, white = 0xFFFFFF;
    // The && chain stops at the first failure. The state, type and corner images use magenta as
    // their mask, and the button and label images use white. The sizes match kGridButton,
    // kListButton and kGridDelete.
    return LoadImages(m_tileCorners, IDB_TILE_CORNERS, 5, 5, 4, magenta) &&
           LoadImages(m_gridState, IDB_GRID_STATE, 40, 40, 2, magenta) &&
           LoadImages(m_listState, IDB_LIST_STATE, 20, 20, 2, magenta) &&
           LoadImages(m_gridDelete, IDB_GRID_DELETE_BUTTON, 24, 24, 3, white) &&
           LoadImages(m_listDelete, IDB_LIST_DELETE_BUTTON, 20, 20, 3, white) &&
           LoadImages(m_gridPlay, IDB_GRID_PLAY_BUTTON, 40, 40, 3, white) &&
           LoadImages(m_listPlay, IDB_LIST_PLAY_BUTTON, 20, 20, 3, white) &&
           LoadImages(m_gridTypes, IDB_GRID_TYPES, 32, 32, 2, magenta) &&
           LoadImages(m_listTypes, IDB_LIST_TYPES, 16, 16, 2, magenta) &&
           LoadImages(m_gridLabel, IDB_GRID_LABEL, 4, 14, 3, white) &&
           LoadImages(m_listLabel, IDB_LIST_LABEL, 4, 14, 3, white);
}

int CPlaylistCtrl::GetTextHeight()
{
    // Measured once and cached; 13 is used when the measured height comes out 0.
    if (m_nTextHeight > 0)
        return m_nTextHeight;
    // Before the window exists, the DC comes from a null window, which in MFC is the screen.
    CClientDC dc(m_hWnd ? this : nullptr);
    CFont* pOld = dc.SelectObject(GetAppFont(AppFontNormal));
    CSize size = dc.GetTextExtent(L"f", 1);
    dc.SelectObject(pOld);
    m_nTextHeight = size.cy > 0 ? size.cy : 13;
    return m_nTextHeight;
}

void CPlaylistCtrl::UpdateTileSize()
{
    int nWidth = g_playerSettings.m_nThumbnailWidth, nHeight = g_playerSettings.m_nThumbnailHeight;
    m_nTileWidth = nWidth + 2 * kTileInset;
    // With a 160 x 90 thumbnail and text 13 px high, a tile is 170 x 118 when titles show and 170
    // x 100 when they do not.
    m_nTileHeight = g_playerSettings.m_bShowTitle ? nHeight + GetTextHeight() + 15 : nHeight + 2 * kTileInset;
    UpdateScrollRange();
}

void CPlaylistCtrl::SetViewMode(int nMode)
{
    // The setting is saved first, so a control created later also starts in this mode.
    g_playerSettings.m_nPlaylistViewStyle = nMode;
    SetGridMode(nMode != PLAYLIST_VIEW_LIST);
}

void CPlaylistCtrl::Refresh()
{
    CPlaylistCtrlBase::Refresh();
    // A refresh can move the current tile, so the video window is placed again.
    PlaceVideoWindow();
}

void CPlaylistCtrl::SetScrollPos(int nPos)
{
    CPlaylistCtrlBase::SetScrollPos(nPos);
    PlaceVideoWindow();
}

void CPlaylistCtrl::PlaceVideoWindow()
{
    CItemVideoWnd* pVideo = g_pVideoWnd;
    // Does nothing unless the video window is a child of this control.
    if (!m_hWnd || !pVideo || !pVideo->m_hWnd || ::GetParent(pVideo->m_hWnd) != m_hWnd)
        return;
    int nCurrent = CurrentIndex();
    // The live picture shows only in grid mode, with a current item and an active video window.
    if (!IsGridMode() || nCurrent < 0 || !pVideo->IsActive()) {
        pVideo->ShowWindow(SW_HIDE);
        return;
    }
    CRect tile;
    GetItemRect(nCurrent, &tile);
    // For a tile at (0,0) with a 90 px thumbnail, the area is (5,5)-(165,95) on a 170 px tile,
    // which is exactly the thumbnail.
    CRect area(tile.left + kTileInset, tile.top + kTileInset, tile.right - kTileInset,
               tile.top + kTileInset + g_playerSettings.m_nThumbnailHeight);
    pVideo->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Status -------------------------------------------------------------------------------------

CString CPlaylistCtrl::GetStatusText() const
{
    int n = GetItemCount();
    CString text;
    if (n == 0)
        return text;
    LONGLONG duration = GetTotalDuration();
    LPCWSTR pszNoun = n == 1 ? L"item" : L"items";
    // Without a positive total only the count shows, as "3 items"; otherwise the formatted
    // duration follows, as "3 items, " and the total.
    if (duration <= 0)
        text.Format(L"%d %s", n, pszNoun);
    else
        text.Format(L"%d %s, %s", n, pszNoun, static_cast<LPCWSTR>(FormatDuration(duration, false, false, false)));
    return text;
}

void CPlaylistCtrl::OnPlaylistChanged()
{
    if (g_pPlayerMainWindow)
        g_pPlayerMainWindow->SetPlaylistStatus(GetStatusText(), GetItemCount() == 0);
}

void CPlaylistCtrl::OnLoadingChanged()
{
    // HasButton hides the delete button while loading, so the hot item is redrawn to add or remove
    // it.
    if (m_hWnd && m_nHotItem >= 0)
        InvalidateItem(m_nHotItem, FALSE);
}

// Buttons -------------------------------------------------------------------------------------

CRect CPlaylistCtrl::GetPlayButtonRect(const CRect& item) const
{
    if (IsGridMode()) {
        // In grid mode the play button sits in the thumbnail's bottom-left corner: with a tile top
        // of 0 and a 90 px thumbnail it spans (5,55)-(45,95).
        int bottom = item.top + kTileInset + g_playerSettings.m_nThumbnailHeight;
        return CRect(item.left + kTileInset, bottom - kGridButton, item.left + kTileInset + kGridButton, bottom);
    }
    // In list mode the button is centred vertically: in a 24 px row it starts 2 px below the row
    // top.
    int top = item.top + (item.Height() - kListButton) / 2;
    return CRect(item.left + kListInset, top, item.left + kListInset + kListButton, top + kListButton);
}

CRect CPlaylistCtrl::GetDeleteButtonRect(const CRect& item) const
{
    if (IsGridMode()) {
        // The grid delete button sits in the top-right corner of the thumbnail area.
        int right = item.right - kTileInset, top = item.top + kTileInset;
        return CRect(right - kGridDelete, top, right, top + kGridDelete);
    }
    int top = item.top + (item.Height() - kListButton) / 2;
    return CRect(item.right - kListInset - kListButton, top, item.right - kListInset, top + kListButton);
}

int CPlaylistCtrl::ButtonHitTest(int nIndex, CPoint point) const
{
    if (!GetPlaylistItem(nIndex))
        return -1;
    CRect item;
    GetItemRect(nIndex, &item);
    // Play is tested first, so it wins where the two rectangles overlap.
    if (HasButton(nIndex, ID_PLAYLIST_PLAY) && GetPlayButtonRect(item).PtInRect(point))
        return ID_PLAYLIST_PLAY;
    if (HasButton(nIndex, ID_PLAYLIST_DELETE) && GetDeleteButtonRect(item).PtInRect(point))
        return ID_PLAYLIST_DELETE;
    return -1;
}

// A button answers only where it is drawn: a playing or paused tile shows its state instead of
// both, a playing row has no play button, and while the load thread runs there is no delete
// button, since deleting stops it.
bool CPlaylistCtrl::HasButton(int nIndex, int nButton) const
{
    ItemLook look = GetItemLook(nIndex, FALSE);
    if (!look.pItem || (IsGridMode() && (look.bPlaying || look.bPaused)))
        return false;
    if (nButton == ID_PLAYLIST_PLAY)
        return !look.bPlaying;
    return nButton == ID_PLAYLIST_DELETE && !IsLoading();
}

int CPlaylistCtrl::SubItemHitTest(int* pItem, int x, int y)
{
    return pItem ? ButtonHitTest(*pItem, CPoint(x, y)) : -1;
}

int CPlaylistCtrl::GetSubItemRect(int nItem, int nSubItem, LPRECT lpRect)
{
    // Returns 0 and fills lpRect for the play or delete button; it returns 1 for anything else and
    // leaves lpRect untouched.
    if (!GetPlaylistItem(nItem))
        return 1;
    CRect item;
    GetItemRect(nItem, &item);
    if (nSubItem == ID_PLAYLIST_PLAY)
        *lpRect = GetPlayButtonRect(item);
    else if (nSubItem == ID_PLAYLIST_DELETE)
        *lpRect = GetDeleteButtonRect(item);
    else
        return 1;
    return 0;
}

void CPlaylistCtrl::OnSubItemClick(int nItem, int nSubItem, int nFlag)
{
    if (nSubItem == ID_PLAYLIST_DELETE) {
        m_nPressedSubItem = -1;
        DeleteItemAt(nItem);
    } else if (nSubItem == ID_PLAYLIST_PLAY) {
        m_nPressedSubItem = -1;
        // A nonzero nFlag plays the item in the playlist, and zero plays it in the play view.
        PlayIndex(nItem, nFlag ? PLACEMENT_PLAYLIST : PLACEMENT_PLAY_VIEW);
    }
}

// Drawing -------------------------------------------------------------------------------------

CPlaylistCtrl::ItemLook CPlaylistCtrl::GetItemLook(int nIndex, BOOL bForDragImage) const
{
    ItemLook look;
    look.pItem = GetPlaylistItem(nIndex);
    if (!look.pItem)
        return look;
    bool bCurrent = nIndex == CurrentIndex();
    look.bPlaying = bCurrent && look.pItem->m_nPlayState == PLAYER_STATE_PLAYING;
    look.bPaused = bCurrent && look.pItem->m_nPlayState == PLAYER_STATE_PAUSED;
    // A drag image is always drawn as if the item were selected.
    bool bSelected = IsSelected(nIndex) || bForDragImage;
    bool bHot = nIndex == m_nHotItem;
    look.bHighlighted = look.bPlaying || look.bPaused || bSelected || bHot;
    // Text colour precedence: a missing file beats playing, and playing beats selected or hot. A
    // paused item that is neither selected nor hot keeps the normal colour.
    if (look.pItem->m_dwState & ITEM_STATE_MISSING)
        look.crText = kTextMissing;
    else if (look.bPlaying)
        look.crText = kTextPlaying;
    else if (bSelected || bHot)
        look.crText = kTextBright;
    // Playing and paused items share the hot background, and selection takes its own colour.
    if (look.bPlaying || look.bPaused)
        look.crBack = PLAYLIST_ITEM_ACTIVE;
    else if (bSelected)
        look.crBack = PLAYLIST_ITEM_SELECTED;
    else if (bHot)
        look.crBack = PLAYLIST_ITEM_ACTIVE;
    return look;
}

void CPlaylistCtrl::DrawLabel(CDC* pDC, CPieceStrip& pieces, int x, int y, BOOL bAlignRight, const CString& text,
                              int nMaxWidth)
{
    // Text width plus two pieces, capped at nMaxWidth and then rounded up to a multiple of 4: 37
    // px of text gives 45 and then 48.
    int nWidth = RoundUp4(std::min(GetTextWidth(pDC, text) + 2 * kLabelPiece, nMaxWidth));
    if (nWidth < 3 * kLabelPiece)
        return;
    int left = bAlignRight ? x - nWidth : x;
    pieces.Draw(pDC, left, y, nWidth);
    // The text is inset 2 px from each end of the strip.
    CRect rect(left + 2, y, left + nWidth - 2, y + kLabelHeight);
    pDC->SetTextColor(kLabelText);
    pDC->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CPlaylistCtrl::DrawButtons(CDC* pDC, int nIndex, const CRect& item, CImageList& play, CImageList& remove)
{
    // Image 2 is pressed, 1 is hot and 0 is normal.
    auto image = [&](int nButton) { return m_nPressedSubItem == nButton ? 2 : m_nHotSubItem == nButton ? 1 : 0; };
    if (HasButton(nIndex, ID_PLAYLIST_PLAY))
        play.Draw(pDC, image(ID_PLAYLIST_PLAY), GetPlayButtonRect(item).TopLeft(), ILD_TRANSPARENT);
    if (HasButton(nIndex, ID_PLAYLIST_DELETE))
        remove.Draw(pDC, image(ID_PLAYLIST_DELETE), GetDeleteButtonRect(item).TopLeft(), ILD_TRANSPARENT);
}

void CPlaylistCtrl::DrawGridItemEx(CDC* pDC, int nIndex, int left, int top, int right, int bottom, BOOL bForDragImage)
{
    CRect tile(left, top, right, bottom);
    ItemLook look = GetItemLook(nIndex, bForDragImage);
    // The background goes down first, so an index without an item stays blank.
    pDC->FillSolidRect(&tile, m_crBackground);
    if (!look.pItem)
        return;
    CPlaylistItem* pItem = look.pItem;
    int nThumbWidth = g_playerSettings.m_nThumbnailWidth, nThumbHeight = g_playerSettings.m_nThumbnailHeight;
    if (look.bHighlighted) {
        pDC->FillSolidRect(&tile, look.crBack);
        // The 5 px corner images go top-left, top-right, bottom-left and bottom-right, in image
        // order 0 to 3.
        m_tileCorners.Draw(pDC, 0, CPoint(left, top), ILD_TRANSPARENT);
        m_tileCorners.Draw(pDC, 1, CPoint(right - 5, top), ILD_TRANSPARENT);
        m_tileCorners.Draw(pDC, 2, CPoint(left, bottom - 5), ILD_TRANSPARENT);
        m_tileCorners.Draw(pDC, 3, CPoint(right - 5, bottom - 5), ILD_TRANSPARENT);
    } else {
        // An unhighlighted tile gets a 1 px frame, starting 4 px in, just outside the thumbnail.
        pDC->Draw3dRect(left + 4, top + 4, nThumbWidth + 2, nThumbHeight + 2, kThumbnailFrame, kThumbnailFrame);
    }
    // A scroll repaints a strip across the tiles: a part that lies outside it is not drawn at all,
    // so its thumbnail is neither decoded nor scaled and its labels cost nothing.
    CRect thumb(left + kTileInset, top + kTileInset, right - kTileInset, top + kTileInset + nThumbHeight);
    bool bThumbVisible = pDC->RectVisible(&thumb) != FALSE;
    if (bThumbVisible) {
        pDC->FillSolidRect(&thumb, 0);
        pItem->DecodeStoredThumbnail();
        if (pItem->m_thumbnail.IsValid())
            DrawImageFitted(pDC->m_hDC, thumb.left, thumb.top, thumb.right, thumb.bottom, &pItem->m_thumbnail);
        int nIcon = TypeIconIndex(pItem);
        // Audio always shows its type icon; video shows it only when it has no thumbnail. The 32
        // px icon is centred, hence the -16.
        if (nIcon >= 0 && (pItem->m_nMediaType == MEDIA_TYPE_AUDIO || !pItem->m_thumbnail.IsValid()))
            m_gridTypes.Draw(pDC, nIcon, CPoint(thumb.CenterPoint().x - 16, thumb.CenterPoint().y - 16),
                             ILD_TRANSPARENT);
    }
    // A label is drawn only when the thumbnail is visible and its own 14 px band is too.
    auto bandVisible = [&](int y) {
        CRect band(thumb.left, y, thumb.right, y + kLabelHeight);
        return bThumbVisible && pDC->RectVisible(&band);
    };

    CFont* pOldFont = pDC->SelectObject(GetAppFont(AppFontNormal));
    pDC->SetBkMode(TRANSPARENT);
    // The duration label sits 3 px inside the thumbnail's bottom-right corner, and the definition
    // label sits 3 px inside its top-left.
    int nDurationTop = thumb.bottom - 3 - kLabelHeight;
    if (g_playerSettings.m_bShowDuration && !pItem->m_strDurationText.IsEmpty() && bandVisible(nDurationTop))
        DrawLabel(pDC, m_gridLabelStrip, thumb.right - 3, nDurationTop, TRUE, pItem->m_strDurationText,
                  thumb.Width() - 6);
    if (g_playerSettings.m_bShowDefinition && !pItem->m_strDefinitionText.IsEmpty() && bandVisible(thumb.top + 3))
        DrawLabel(pDC, m_gridLabelStrip, thumb.left + 3, thumb.top + 3, FALSE, pItem->m_strDefinitionText,
                  thumb.Width() - 6);
    CRect playRect = GetPlayButtonRect(tile);
    // A playing or paused tile shows its state icon where the play button would be. Otherwise only
    // the hot tile shows buttons, and never in a drag image.
    if (look.bPlaying || look.bPaused)
        m_gridState.Draw(pDC, look.bPaused ? 1 : 0, playRect.TopLeft(), ILD_TRANSPARENT);
    else if (nIndex == m_nHotItem && !bForDragImage)
        DrawButtons(pDC, nIndex, tile, m_gridPlay, m_gridDelete);
    // The playing tile shows its live picture and no title.
    CRect text(thumb.left, thumb.bottom + 5, thumb.right, bottom - 5);
    // The title sits under the thumbnail with 5 px margins and wraps onto more lines.
    if (g_playerSettings.m_bShowTitle && !look.bPlaying && pDC->RectVisible(&text)) {
        pDC->SetTextColor(look.crText);
        pDC->DrawText(pItem->m_strTitle, &text, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOldFont);
}

void CPlaylistCtrl::DrawListItemEx(CDC* pDC, int nIndex, int left, int top, int right, int bottom, BOOL bForDragImage)
{
    CRect row(left, top, right, bottom);
    ItemLook look = GetItemLook(nIndex, bForDragImage);
    pDC->FillSolidRect(&row, look.pItem ? look.crBack : m_crBackground);
    if (!look.pItem)
        return;
    CPlaylistItem* pItem = look.pItem;
    CFont* pOldFont = pDC->SelectObject(GetAppFont(AppFontNormal));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(look.crText);

    // The duration is right-aligned 24 px from the row's right edge and measured, so the title can
    // stop short of it.
    int nDurationRight = right - kListTextLeft;
    int nDurationWidth = pItem->m_strDurationText.IsEmpty() ? 0 : GetTextWidth(pDC, pItem->m_strDurationText);
    CRect duration(nDurationRight - nDurationWidth, top, nDurationRight, bottom);
    pDC->DrawText(pItem->m_strDurationText, &duration,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

    int nTextLeft = left + kListTextLeft;
    int nIcon = TypeIconIndex(pItem);
    // The 16 px icon is centred vertically, and the title then moves right by 20 px.
    if (g_playerSettings.m_bShowIcon && nIcon >= 0) {
        m_listTypes.Draw(pDC, nIcon, CPoint(nTextLeft, top + (row.Height() - 16) / 2), ILD_TRANSPARENT);
        nTextLeft += kListIconWidth;
    }
    // The definition label is left out of rows narrower than 240 px.
    bool bDefinition = g_playerSettings.m_bShowDefinition && !pItem->m_strDefinitionText.IsEmpty() &&
                       row.Width() >= kMinDefinitionRowWidth;
    int nLabelWidth = bDefinition ? RoundUp4(GetTextWidth(pDC, pItem->m_strDefinitionText) + 2 * kLabelPiece) : 0;
    // The title ends 8 px before the duration, and the label's width further when one shows. The
    // max keeps the rectangle from going negative.
    int nTitleRight = duration.left - (bDefinition ? nLabelWidth + 8 : 8);
    CRect title(nTextLeft, top, std::max(nTextLeft, nTitleRight), bottom);
    pDC->DrawText(pItem->m_strTitle, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (bDefinition) {
        // The label follows the title's drawn width, capped at the rectangle when the title is cut
        // off with an ellipsis.
        int nTitleWidth = std::min(GetTextWidth(pDC, pItem->m_strTitle), title.Width());
        DrawLabel(pDC, m_listLabelStrip, title.left + nTitleWidth + 8, top + (row.Height() - kLabelHeight) / 2, FALSE,
                  pItem->m_strDefinitionText, nLabelWidth);
    }
    // The hot row keeps its delete button while it plays; a hot paused row shows its play
    // button in place of the state icon.
    bool bHot = nIndex == m_nHotItem && !bForDragImage;
    // The state icon gives way only when the row is hot and HasButton allows a play button, which
    // is the hot paused row.
    if ((look.bPlaying || look.bPaused) && !(bHot && HasButton(nIndex, ID_PLAYLIST_PLAY)))
        m_listState.Draw(pDC, look.bPaused ? 1 : 0, GetPlayButtonRect(row).TopLeft(), ILD_TRANSPARENT);
    if (bHot)
        DrawButtons(pDC, nIndex, row, m_listPlay, m_listDelete);
    pDC->SelectObject(pOldFont);
}

// Mouse and keys ------------------------------------------------------------------------------

void CPlaylistCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Acts on the first selected item, not on the item under the point. If that item is current
    // and its video is active, the play pane is shown instead of restarting it.
    int nIndex = GetNextSelectedItem(0);
    if (nIndex >= 0) {
        bool bCurrent = nIndex == CurrentIndex() && g_pVideoWnd && g_pVideoWnd->IsActive();
        if (bCurrent)
            ShowPlayPane();
        else
            PlayIndex(nIndex, PLACEMENT_PLAY_VIEW);
    }
    Default();
}

void CPlaylistCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Control characters below a space take no part in type-ahead.
    if (nChar >= L' ')
        TypeAhead(static_cast<wchar_t>(nChar), GetTickCount());
    Default();
}

void CPlaylistCtrl::TypeAhead(wchar_t ch, DWORD dwTime)
{
    // The unsigned subtraction keeps working across a tick-count wrap. For example, a second key
    // within 500 ms compares the character at index 1 of each title with the typed one.
    m_nCharPos = dwTime - m_dwLastCharTime <= kTypeAheadMs ? m_nCharPos + 1 : 0;
    m_dwLastCharTime = dwTime;
    wchar_t typed[2] = {ch, 0};
    // The first pass searches at the current position. If nothing matches there, the second pass
    // searches the first character again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < GetItemCount(); ++i) {
            const CString& title = GetPlaylistItem(i)->m_strTitle;
            if (m_nCharPos >= title.GetLength())
                continue;
            wchar_t at[2] = {title[m_nCharPos], 0};
            // The two one-character strings are compared without regard to case.
            if (lstrcmpiW(at, typed) != 0)
                continue;
            SelectItem(i, TRUE, TRUE, TRUE, FALSE);
            SetFocusItem(i, TRUE);
            EnsureVisible(i);
            return;
        }
        // Nothing has the character there: the search starts again at the first character.
        if (m_nCharPos == 0)
            return;
        m_nCharPos = 0;
    }
}

void CPlaylistCtrl::OnContextMenu(CWnd*, CPoint point)
{
    ShowContextMenu(point);
}

void CPlaylistCtrl::ShowContextMenu(CPoint point)
{
    int nSelected = GetNextSelectedItem(0);
    // A point of (-1,-1) means the menu was opened from the keyboard. The menu then goes to the
    // selected item's centre, or 64 px into a grid tile, when that point is in the client area,
    // and to the client's top-left otherwise.
    if (point.x == -1 && point.y == -1) {
        CRect client;
        GetClientRect(&client);
        point = client.TopLeft();
        if (nSelected >= 0) {
            CRect item;
            GetItemRect(nSelected, &item);
            CPoint centre = item.CenterPoint();
            if (IsGridMode())
                centre.x = item.left + 64;
            if (client.PtInRect(centre))
                point = centre;
        }
        ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_PLAYER_POPUP))
        return;
    // With a selection the item menu opens, and without one the menu for adding items.
    CMenu* pPopup = menu.GetSubMenu(nSelected >= 0 ? POPUP_PLAYLISTVIEW : POPUP_ADD_ITEMS);
    if (!pPopup)
        return;
    if (nSelected >= 0) {
        // The track submenus are filled from the first selected item.
        FillTrackMenus(pPopup, GetPlaylistItem(nSelected), POPUP_PLAYLISTVIEW_VIDEO_TRACK,
                       POPUP_PLAYLISTVIEW_AUDIO_TRACK, POPUP_PLAYLISTVIEW_SUBTITLE_TRACK);
        pPopup->SetDefaultItem(ID_PLAYLIST_PLAY);
    } else if (g_pPlayerMainWindow && g_pPlayerMainWindow->IsOnePaneMode()) {
        pPopup->SetDefaultItem(ID_VIEW_SWITCH);
    }
    CWnd* pFrame = GetParentFrame();
    // Menu commands go to the parent frame, or to the parent window when there is no frame.
    pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, pFrame ? pFrame : GetParent());
}
