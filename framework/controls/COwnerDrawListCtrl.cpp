/*
 * Implements a scrolled list of owner-drawn items shown either as a grid of fixed tiles or as
 * full-width rows, with the vertical scroll position counted in rows of the current mode. Items
 * are heap CListItem objects in m_items, made and freed through the virtual CreateItem and
 * DestroyItem. Selection lives in each item's state bits, while the focus and hot items are
 * indices that the delete methods keep in step. GetContentRect, GetPitch and m_nColumns feed
 * GetItemRect, the hit tests, painting, scrolling and the rubber band, and UpdateScrollRange
 * recomputes the columns and range after count or mode changes. Mouse, wheel and key handlers turn
 * input into selection, focus and scroll changes.
 */
#include "framework/controls/COwnerDrawListCtrl.h"
#include "framework/controls/CMemoryDC.h"
#include <climits>
#include <cstdlib>

BEGIN_MESSAGE_MAP(COwnerDrawListCtrl, CSkinScrollWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

COwnerDrawListCtrl::COwnerDrawListCtrl()
    : m_dwListStyle(ODL_GRID), m_crBackground(::GetSysColor(COLOR_WINDOW)), m_nTileWidth(240), m_nTileHeight(160),
      m_nHGap(16), m_nVGap(16), m_nColumns(1), m_nRowHeight(24), m_nRowGap(0), m_crRubber(RGB(0xFF, 0, 0)),
      m_nFocusItem(-1), m_nHotItem(-1), m_ptAnchor(-1, -1), m_rcRubber(0, 0, 0, 0), m_bTrackingLeave(FALSE)
{
}

COwnerDrawListCtrl::~COwnerDrawListCtrl()
{
    for (CListItem* pItem : m_items)
        delete pItem;  // the window is gone; no virtual DestroyItem from a destructor
    m_items.clear();
}

int COwnerDrawListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CSkinScrollWnd::OnCreate(lpCreateStruct);
}

void COwnerDrawListCtrl::OnDestroy()
{
    // The items are freed here, while the object is still whole, so a DestroyItem override still
    // runs; by the time the destructor runs the list is usually empty.
    DeleteAllItems(TRUE);
    CSkinScrollWnd::OnDestroy();
}

void COwnerDrawListCtrl::SetGridMode(BOOL bGrid)
{
    if (bGrid)
        m_dwListStyle |= ODL_GRID;
    else
        m_dwListStyle &= ~ODL_GRID;
    // Switching modes derives the columns and the scroll range again.
    UpdateScrollRange();
}

int COwnerDrawListCtrl::GetPitch() const
{
    // With the defaults, the grid pitch is 16 + 160 = 176 pixels and the row pitch is 0 + 24 = 24.
    return IsGridMode() ? m_nVGap + m_nTileHeight : m_nRowGap + m_nRowHeight;
}

void COwnerDrawListCtrl::SetScrollPos(int nPos)
{
    // dy is taken from the position MoveScrollPos returns, not from the one asked for.
    int nOld = GetScrollPos(SB_VERT);
    int nNew = MoveScrollPos(nPos);
    CRect content;
    GetContentRect(&content);
    // In row mode, moving from row 5 to row 8 gives dy = -3 × 24 = -72: the content shifts up 72
    // pixels and only the exposed strip is repainted. long long keeps a large row difference times
    // the pitch from overflowing.
    long long dy = static_cast<long long>(nOld - nNew) * GetPitch();
    // A rubber band is drawn over the rows, and a jump of a page or more leaves nothing to move.
    if (!m_hWnd || dy == 0 || !m_rcRubber.IsRectEmpty() || std::llabs(dy) >= content.Height()) {
        Refresh();
    } else {
        ::ScrollWindowEx(m_hWnd, 0, static_cast<int>(dy), &content, &content, nullptr, nullptr, SW_INVALIDATE);
        UpdateWindow();
    }
    // The content has moved under a cursor that may be still, so the hot item is worked out again.
    if (dy != 0)
        TrackHotItemAtCursor();
}

bool COwnerDrawListCtrl::GetCursorOverList(CPoint& point) const
{
    // This holds only when the topmost window under the cursor is this one, not a child or a
    // window lying over it.
    if (!m_hWnd || !::GetCursorPos(&point) || ::WindowFromPoint(point) != m_hWnd)
        return false;
    ScreenToClient(&point);
    return true;
}

void COwnerDrawListCtrl::TrackHotItemAtCursor()
{
    CPoint point;
    if (!GetCursorOverList(point))
        return;
    int nIndex = HitTest(point.x, point.y);
    if (nIndex == m_nHotItem)
        return;
    SetHotItem(nIndex, TRUE);
    // Leave tracking is requested only over an item, so OnMouseLeave can clear the hot item later.
    if (nIndex >= 0) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
}

int COwnerDrawListCtrl::GetPageRows() const
{
    CRect content;
    GetContentRect(&content);
    int nPitch = GetPitch();
    // Only whole rows count: content 100 pixels high with a pitch of 24 gives 4, and a pitch of 0
    // gives 0.
    return nPitch > 0 ? content.Height() / nPitch : 0;
}

void COwnerDrawListCtrl::UpdateColumns()
{
    // Row mode and fixed-column lists keep m_nColumns as it is.
    if (!IsGridMode() || (m_dwListStyle & ODL_FIXEDCOLUMNS))
        return;
    CRect content;
    GetContentRect(&content);
    int nPitch = m_nHGap + m_nTileWidth;
    // Content 600 wide with a pitch of 16 + 240 = 256 gives 2 columns; content narrower than one
    // pitch still gets 1.
    m_nColumns = std::max(1, nPitch > 0 ? content.Width() / nPitch : 1);
}

void COwnerDrawListCtrl::UpdateScrollRange()
{
    if (!m_hWnd)
        return;
    // Showing or hiding the bar changes the content width, and with it the columns: twice.
    for (int pass = 0; pass < 2; ++pass) {
        BOOL bVisible = IsScrollBarVisible();
        int nCount = GetItemCount();
        int nMax;
        if (IsGridMode()) {
            UpdateColumns();
            // The rows come from a rounded-up division, and nMax is the index of the last row: 5
            // items in 2 columns give (5 + 1) / 2 - 1 = 2. An empty list gives -1 in both modes.
            nMax = (nCount + m_nColumns - 1) / m_nColumns - 1;
        } else {
            nMax = nCount - 1;
        }
        SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE};
        si.nMin = 0;
        si.nMax = nMax;
        si.nPage = static_cast<UINT>(std::max(0, GetPageRows()));
        SetScrollInfo(SB_VERT, &si, TRUE);
        // It stops after the first pass unless the bar appeared or vanished; the second pass uses
        // the new content width, and there are never more than two passes.
        if (IsScrollBarVisible() == bVisible)
            break;
    }
    Refresh();
}

int COwnerDrawListCtrl::FindItemByData(DWORD_PTR data) const
{
    // Data 0 is never found, even when an item holds 0.
    if (data == 0)
        return -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_items[i]->m_data == data)
            return i;
    }
    return -1;
}

int COwnerDrawListCtrl::SetFocusItem(int nIndex, BOOL bRedraw)
{
    // It returns 1 and redraws nothing when the item is already focused. Otherwise it returns 0,
    // and the old and new items are invalidated, -1 being ignored.
    if (nIndex == m_nFocusItem)
        return 1;
    int nOld = m_nFocusItem;
    m_nFocusItem = nIndex;
    if (bRedraw) {
        InvalidateItem(nOld, FALSE);
        InvalidateItem(nIndex, FALSE);
    }
    return 0;
}

int COwnerDrawListCtrl::SetHotItem(int nIndex, BOOL bRedraw)
{
    if (nIndex == m_nHotItem)
        return 1;
    int nOld = m_nHotItem;
    m_nHotItem = nIndex;
    if (bRedraw) {
        InvalidateItem(nOld, FALSE);
        InvalidateItem(nIndex, FALSE);
    }
    return 0;
}

int COwnerDrawListCtrl::SelectItem(int nIndex, BOOL bSelect, BOOL bClearOthers, BOOL bRedraw, BOOL bUpdateNow)
{
    // The others are cleared before the index is checked, so an invalid index with bClearOthers
    // still deselects everything, repaints, and returns -1.
    if (bClearOthers)
        SelectAllItems(FALSE);
    CListItem* pItem = GetItem(nIndex);
    if (!pItem)
        return -1;
    if (bSelect)
        pItem->m_nState |= LIS_SELECTED;
    else
        pItem->m_nState &= ~LIS_SELECTED;
    if (bRedraw) {
        InvalidateItem(nIndex, FALSE);
        if (bUpdateNow && m_hWnd)
            UpdateWindow();
    }
    return 0;
}

int COwnerDrawListCtrl::SelectRange(int nFirst, int nLast, BOOL bSelect, BOOL bRedraw)
{
    if (nFirst > nLast)
        std::swap(nFirst, nLast);
    // Every selection is cleared first, so the range replaces the old selection; with bSelect
    // FALSE, nothing is left selected.
    for (CListItem* pItem : m_items)
        pItem->m_nState &= ~LIS_SELECTED;
    // The bounds are clamped: SelectRange(-3, 100) on 10 items covers 0 to 9. An empty list leaves
    // the loop with nothing to do.
    nFirst = std::max(0, nFirst);
    nLast = std::min(nLast, GetItemCount() - 1);
    for (int i = nFirst; i <= nLast; ++i) {
        if (bSelect)
            m_items[i]->m_nState |= LIS_SELECTED;
        else
            m_items[i]->m_nState &= ~LIS_SELECTED;
    }
    if (bRedraw && m_hWnd)
        Refresh();
    return 0;
}

CListItem* COwnerDrawListCtrl::CreateItem(DWORD_PTR data)
{
    // This makes plain items; an override can return its own subclass, and DestroyItem frees each
    // one.
    return new CListItem(data);
}

int COwnerDrawListCtrl::DestroyItem(CListItem* pItem)
{
    if (!pItem)
        return -1;
    delete pItem;
    return 0;
}

int COwnerDrawListCtrl::AddItem(DWORD_PTR data, BOOL bRefresh)
{
    m_items.push_back(CreateItem(data));
    if (bRefresh)
        UpdateScrollRange();
    return GetItemCount() - 1;
}

int COwnerDrawListCtrl::InsertItem(int nIndex, DWORD_PTR data, BOOL bRefresh)
{
    // The index is clamped: -5 inserts at 0, and anything past the end appends. The index returned
    // is where the item went.
    nIndex = std::max(0, std::min(nIndex, GetItemCount()));
    m_items.insert(m_items.begin() + nIndex, CreateItem(data));
    if (bRefresh)
        UpdateScrollRange();
    return nIndex;
}

int COwnerDrawListCtrl::DeleteItem(int nIndex, BOOL bRefresh)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return -1;
    CListItem* pItem = m_items[nIndex];
    // The item is taken out of the vector first and destroyed last, so DestroyItem runs on a list
    // that no longer holds it.
    m_items.erase(m_items.begin() + nIndex);
    // The rows after the deleted one move up, and their focus and hot marks with them.
    auto shift = [&](int& n) {
        // Deleting item 2 turns focus 5 into 4, hot 2 into -1, and leaves focus 1 as it is.
        if (n == nIndex)
            n = -1;
        else if (n > nIndex)
            --n;
        if (n >= GetItemCount())
            n = -1;
    };
    shift(m_nFocusItem);
    shift(m_nHotItem);
    if (bRefresh)
        UpdateScrollRange();
    DestroyItem(pItem);
    return 0;
}

int COwnerDrawListCtrl::DeleteSelectedItems(BOOL bRefresh)
{
    std::vector<CListItem*> removed;
    std::vector<CListItem*> kept;
    // The focus and hot marks follow their items to their new places in kept. With items 0 to 4, 1
    // and 3 selected and focus on 4, kept holds 0, 2 and 4, and focus becomes 2. A mark on a
    // removed item becomes -1.
    int nFocus = m_nFocusItem, nHot = m_nHotItem;
    int nNewFocus = -1, nNewHot = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        CListItem* pItem = m_items[i];
        if (pItem->m_nState & LIS_SELECTED) {
            removed.push_back(pItem);
        } else {
            if (i == nFocus)
                nNewFocus = static_cast<int>(kept.size());
            if (i == nHot)
                nNewHot = static_cast<int>(kept.size());
            kept.push_back(pItem);
        }
    }
    if (removed.empty())
        return 1;
    // The kept items replace the list before the range update; the removed ones are destroyed only
    // after it.
    m_items.swap(kept);
    m_nFocusItem = nNewFocus;
    m_nHotItem = nNewHot;
    if (bRefresh)
        UpdateScrollRange();
    for (CListItem* pItem : removed)
        DestroyItem(pItem);
    return 0;
}

int COwnerDrawListCtrl::DeleteAllItems(BOOL bRefresh)
{
    // It returns 1 and does nothing on an empty list.
    if (m_items.empty())
        return 1;
    m_nFocusItem = -1;
    m_nHotItem = -1;
    std::vector<CListItem*> items;
    // The vector is emptied before the range update and before any item is destroyed, so no
    // destroyed item is still in the list.
    items.swap(m_items);
    if (bRefresh)
        UpdateScrollRange();
    for (CListItem* pItem : items)
        DestroyItem(pItem);
    return 0;
}

CListItem* COwnerDrawListCtrl::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[nIndex] : nullptr;
}

DWORD_PTR COwnerDrawListCtrl::GetItemData(int nIndex) const
{
    CListItem* pItem = GetItem(nIndex);
    // An index out of range gives 0, the same as an item that holds 0.
    return pItem ? pItem->m_data : 0;
}

int COwnerDrawListCtrl::GetItemState(int nIndex) const
{
    CListItem* pItem = GetItem(nIndex);
    return pItem ? pItem->m_nState : 0;
}

int COwnerDrawListCtrl::GetSelectedCount() const
{
    int n = 0;
    for (CListItem* pItem : m_items)
        n += (pItem->m_nState & LIS_SELECTED) ? 1 : 0;
    return n;
}

int COwnerDrawListCtrl::GetNextSelectedItem(int nStart) const
{
    // A negative start counts as 0; passing the previous result plus one walks through the
    // selection.
    for (int i = std::max(0, nStart); i < GetItemCount(); ++i) {
        if (m_items[i]->m_nState & LIS_SELECTED)
            return i;
    }
    return -1;
}

void COwnerDrawListCtrl::SelectAllItems(BOOL bSelect)
{
    for (CListItem* pItem : m_items) {
        if (bSelect)
            pItem->m_nState |= LIS_SELECTED;
        else
            pItem->m_nState &= ~LIS_SELECTED;
    }
    if (m_hWnd) {
        // The whole window is invalidated and repainted at once.
        InvalidateRect(nullptr, FALSE);
        UpdateWindow();
    }
}

void COwnerDrawListCtrl::ModifyItemState(int nIndex, int nRemove, int nAdd, BOOL bRedraw)
{
    CListItem* pItem = GetItem(nIndex);
    if (!pItem)
        return;
    // The removal bits are cleared before the added bits are set, so a bit named in both ends up
    // set.
    pItem->m_nState = (pItem->m_nState & ~nRemove) | nAdd;
    if (bRedraw)
        InvalidateItem(nIndex, FALSE);
}

void COwnerDrawListCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    CRect content;
    GetContentRect(&content);
    // The rectangle follows the scroll position: items above it get negative offsets, and any
    // rectangle may fall outside the content.
    int nPos = GetScrollPos(SB_VERT);
    if (IsGridMode()) {
        int nColumns = std::max(1, m_nColumns);
        // With 2 columns and scroll position 1, index 5 is in row 2 - 1 = 1, column 1. Its left is
        // content.left + 16 + 256 = content.left + 272, and its top is content.top + 16 + 176 =
        // content.top + 192.
        int nRow = nIndex / nColumns - nPos;
        int nColumn = nIndex % nColumns;
        int left = content.left + m_nHGap + nColumn * (m_nHGap + m_nTileWidth);
        int top = content.top + m_nVGap + nRow * (m_nVGap + m_nTileHeight);
        *lpRect = CRect(left, top, left + m_nTileWidth, top + m_nTileHeight);
    } else {
        // In row mode with a row gap of 0 and scroll position 5, index 7 lies 2 × 24 = 48 pixels
        // below the content top.
        int top = content.top + m_nRowGap + (nIndex - nPos) * (m_nRowGap + m_nRowHeight);
        *lpRect = CRect(content.left, top, content.right, top + m_nRowHeight);
    }
}

void COwnerDrawListCtrl::GetItemRectWithGaps(int nIndex, LPRECT lpRect) const
{
    CRect rect;
    GetItemRect(nIndex, &rect);
    // Half of each gap is added on every side, so neighbouring rectangles meet; with the default
    // grid gaps that is 8 pixels a side.
    if (IsGridMode())
        rect.InflateRect(m_nHGap / 2, m_nVGap / 2);
    else
        rect.InflateRect(0, m_nRowGap / 2);
    *lpRect = rect;
}

void COwnerDrawListCtrl::InvalidateItem(int nIndex, BOOL bErase)
{
    // Indices out of range and a missing window are ignored, so callers can pass an old mark of
    // -1.
    if (!m_hWnd || nIndex < 0 || nIndex >= GetItemCount())
        return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect, bErase);
}

void COwnerDrawListCtrl::EnsureVisible(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return;
    int nPos = GetScrollPos(SB_VERT);
    if (!IsGridMode()) {
        // For rows, it scrolls just enough: at position 10 with 4 rows shown, the last visible row
        // is 13, and index 15 moves the position to 12.
        int nLast = nPos + GetPageRows() - 1;
        if (nIndex < nPos)
            SetScrollPos(nIndex);
        else if (nIndex > nLast)
            SetScrollPos(nPos + nIndex - nLast);
        return;
    }
    CRect content, rect;
    GetContentRect(&content);
    GetItemRect(nIndex, &rect);
    int nRow = nIndex / std::max(1, m_nColumns);
    int nVisible = GetPageRows();
    // The grid check uses the tile's pixel rectangle. A tile below the content scrolls so that its
    // row is the last whole row shown: row 6 with 3 visible rows gives position 4.
    if (rect.top < content.top)
        SetScrollPos(nRow);
    else if (rect.bottom > content.bottom)
        SetScrollPos(nRow + 1 - nVisible);
}

int COwnerDrawListCtrl::HitTest(int x, int y) const
{
    return IsGridMode() ? HitTestGrid(x, y) : HitTestList(x, y);
}

int COwnerDrawListCtrl::HitTestGrid(int x, int y) const
{
    CRect content;
    GetContentRect(&content);
    int nColumns = std::max(1, m_nColumns);
    int dx = x - content.left - m_nHGap, dy = y - content.top - m_nVGap;
    if (dx < 0 || dy < 0)
        return -1;  // in the first gap
    // A point in the gap right of a tile still maps to that column and is rejected by PtInRect
    // below.
    int nColumn = dx / (m_nHGap + m_nTileWidth);
    if (nColumn >= nColumns)
        return -1;
    int nRow = dy / (m_nVGap + m_nTileHeight);
    // long long keeps the scroll position times the columns from overflowing before the count
    // check.
    long long index = (static_cast<long long>(GetScrollPos(SB_VERT)) + nRow) * nColumns + nColumn;
    if (index >= GetItemCount())
        return -1;
    CRect rect;
    GetItemRect(static_cast<int>(index), &rect);
    // Points in the gaps between tiles give -1.
    return rect.PtInRect(CPoint(x, y)) ? static_cast<int>(index) : -1;
}

int COwnerDrawListCtrl::HitTestList(int x, int y) const
{
    CRect content;
    GetContentRect(&content);
    // The scan starts at the first visible row and stops at the first row whose top is below the
    // content.
    for (int i = std::max(0, GetScrollPos(SB_VERT)); i < GetItemCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.top >= content.bottom)
            break;
        if (rect.PtInRect(CPoint(x, y)))
            return i;
    }
    return -1;
}

BOOL COwnerDrawListCtrl::OnEraseBkgnd(CDC*)
{
    // There is no separate erase; Draw fills the background itself through the buffer.
    return TRUE;
}

void COwnerDrawListCtrl::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

void COwnerDrawListCtrl::Draw(CDC* pDC)
{
    CRect client, content, box;
    GetClientRect(&client);
    GetContentRect(&content);
    // Only what is to be painted goes through the buffer.
    if (pDC->GetClipBox(&box) <= NULLREGION || !box.IntersectRect(&box, &client))
        return;
    // Drawing goes into a memory DC that covers only the clipped box.
    CMemoryDC memDC(pDC, &box);
    memDC.FillSolidRect(&client, m_crBackground);
    if (m_items.empty())
        DrawEmpty(&memDC, content);
    else if (IsGridMode())
        DrawGrid(&memDC, content.left, content.top, content.right, content.bottom);
    else
        DrawList(&memDC, content.left, content.top, content.right, content.bottom);
    // The band's outline is drawn last, over the items, in m_crRubber, which is red by default.
    if (!m_rcRubber.IsRectEmpty())
        memDC.Draw3dRect(&m_rcRubber, m_crRubber, m_crRubber);
}

void COwnerDrawListCtrl::DrawEmpty(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, m_crBackground);
}

void COwnerDrawListCtrl::DrawGrid(CDC* pDC, int left, int top, int right, int bottom)
{
    // The top gap and the left gap are filled first; the loop fills every other gap.
    pDC->FillSolidRect(CRect(left, top, right, top + m_nVGap), m_crBackground);
    pDC->FillSolidRect(CRect(left, top, left + m_nHGap, bottom), m_crBackground);
    int nColumns = std::max(1, m_nColumns);
    int nCount = GetItemCount();
    int y = top + m_nVGap;
    bool bDone = false;
    for (int nRow = GetScrollPos(SB_VERT); y < bottom && !bDone; ++nRow) {
        int x = left + m_nHGap;
        for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
            int nIndex = nRow * nColumns + nColumn;
            // The first missing index ends both the row and the loop, and the rest of that row is
            // filled with the background.
            if (nIndex >= nCount) {
                pDC->FillSolidRect(CRect(x, y, right, y + m_nTileHeight), m_crBackground);
                bDone = true;
                break;
            }
            CRect tile(x, y, x + m_nTileWidth, y + m_nTileHeight);
            // Only tiles in the clip region are drawn, but every gap is filled.
            if (pDC->RectVisible(&tile))
                DrawGridItem(pDC, nIndex, x, y, x + m_nTileWidth, y + m_nTileHeight);
            // The gap after the last column reaches the right edge of the content.
            int gapRight = nColumn == nColumns - 1 ? right : x + m_nTileWidth + m_nHGap;
            pDC->FillSolidRect(CRect(x + m_nTileWidth, y, gapRight, y + m_nTileHeight), m_crBackground);
            x += m_nTileWidth + m_nHGap;
        }
        pDC->FillSolidRect(CRect(left, y + m_nTileHeight, right, y + m_nTileHeight + m_nVGap), m_crBackground);
        y += m_nTileHeight + m_nVGap;
    }
    if (y < bottom)
        pDC->FillSolidRect(CRect(left, y, right, bottom), m_crBackground);
}

void COwnerDrawListCtrl::DrawList(CDC* pDC, int left, int top, int right, int bottom)
{
    int y = top;
    for (int i = std::max(0, GetScrollPos(SB_VERT)); i < GetItemCount(); ++i) {
        int rowTop = y + m_nRowGap;
        // The loop stops at the first row whose top is at or below the bottom, so a row cut off at
        // the bottom is still drawn.
        if (rowTop >= bottom)
            break;
        if (m_nRowGap > 0)
            pDC->FillSolidRect(CRect(left, y, right, rowTop), m_crBackground);
        CRect row(left, rowTop, right, rowTop + m_nRowHeight);
        if (pDC->RectVisible(&row))
            DrawListItem(pDC, i, left, rowTop, right, rowTop + m_nRowHeight);
        y = rowTop + m_nRowHeight;
    }
    if (y < bottom)
        pDC->FillSolidRect(CRect(left, y, right, bottom), m_crBackground);
}

void COwnerDrawListCtrl::SortItems(LPARAM lParam1, LPARAM lParam2)
{
    // With fewer than two items nothing is done; the order comes from CompareItems, given both
    // parameters.
    if (GetItemCount() > 1)
        QuickSortItems(m_items.data(), 0, GetItemCount() - 1, lParam1, lParam2);
}

void COwnerDrawListCtrl::QuickSortItems(CListItem** ppItems, int nFirst, int nLast, LPARAM lParam1, LPARAM lParam2)
{
    auto less = [&](CListItem* a, CListItem* b) { return CompareItems(a, b, lParam1, lParam2) < 0; };
    while (nLast - nFirst > 0) {
        // A range of up to 16 items, where nLast - nFirst is below 16, is sorted by insertion and
        // ends the call.
        if (nLast - nFirst < 16) {
            // Insertion sort for the short runs.
            for (int i = nFirst + 1; i <= nLast; ++i) {
                CListItem* pItem = ppItems[i];
                int j = i - 1;
                while (j >= nFirst && less(pItem, ppItems[j])) {
                    ppItems[j + 1] = ppItems[j];
                    --j;
                }
                ppItems[j + 1] = pItem;
            }
            return;
        }
        // The median of the first, middle and last items is the pivot.
        int nMid = nFirst + (nLast - nFirst) / 2;
        // After these three swaps, first ≤ middle ≤ last, so the pivot sits at nMid and both scans
        // stop inside the range.
        if (less(ppItems[nMid], ppItems[nFirst]))
            std::swap(ppItems[nMid], ppItems[nFirst]);
        if (less(ppItems[nLast], ppItems[nFirst]))
            std::swap(ppItems[nLast], ppItems[nFirst]);
        if (less(ppItems[nLast], ppItems[nMid]))
            std::swap(ppItems[nLast], ppItems[nMid]);
        CListItem* pPivot = ppItems[nMid];
        // Hoare partition: equal items split evenly.
        int i = nFirst - 1, j = nLast + 1;
        for (;;) {
            do {
                ++i;
            } while (less(ppItems[i], pPivot));
            do {
                --j;
            } while (less(pPivot, ppItems[j]));
            if (i >= j)
                break;
            std::swap(ppItems[i], ppItems[j]);
        }
        // Recurse into the smaller part, go on with the larger one.
        if (j - nFirst < nLast - j) {
            QuickSortItems(ppItems, nFirst, j, lParam1, lParam2);
            nFirst = j + 1;
        } else {
            QuickSortItems(ppItems, j + 1, nLast, lParam1, lParam2);
            nLast = j;
        }
    }
}

void COwnerDrawListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int nPage = GetPageRows();
    int nCurrent = GetScrollPos(SB_VERT);
    // long long keeps a page step near the int limits from overflowing before the clamp below.
    long long nNew = nCurrent;
    switch (nSBCode) {
    case SB_LINEUP: nNew = nCurrent - 1; break;
    case SB_LINEDOWN: nNew = nCurrent + 1; break;
    case SB_PAGEUP: nNew = nCurrent - nPage; break;
    case SB_PAGEDOWN: nNew = nCurrent + nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = static_cast<int>(nPos); break;
    case SB_TOP: nNew = 0; break;
    // INT_MAX asks for the end of the range; the scroll functions decide where that is.
    case SB_BOTTOM: nNew = INT_MAX; break;
    default: return;
    }
    SetScrollPos(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, nNew))));
}

BOOL COwnerDrawListCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One row per 120-unit notch: 240 scrolls up 2 rows, and any delta below 120 in size gives 0
    // and does not scroll.
    SetScrollPos(GetScrollPos(SB_VERT) - zDelta / 120);
    return TRUE;
}

void COwnerDrawListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    int nIndex = HitTest(point.x, point.y);
    // A click on empty space clears the selection and the focus, and records the anchor for a
    // possible rubber band.
    if (nIndex < 0) {
        SelectAllItems(FALSE);
        SetFocusItem(-1, TRUE);
        m_ptAnchor = point;
    } else {
        if (nFlags & MK_SHIFT)
            SelectRange(m_nFocusItem < 0 ? 0 : m_nFocusItem, nIndex, TRUE, TRUE);
        else if (nFlags & MK_CONTROL)
            SelectItem(nIndex, !IsSelected(nIndex), FALSE, TRUE, FALSE);
        else
            SelectItem(nIndex, TRUE, TRUE, TRUE, FALSE);
        SetFocusItem(nIndex, TRUE);
    }
    Default();
}

void COwnerDrawListCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Releasing the button drops any band that has not started yet.
    m_ptAnchor = CPoint(-1, -1);
    Default();
}

void COwnerDrawListCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    // With Ctrl held, a right click leaves the selection and focus alone.
    if (!(nFlags & MK_CONTROL)) {
        int nIndex = HitTest(point.x, point.y);
        if (nIndex < 0) {
            SelectAllItems(FALSE);
            SetFocusItem(-1, TRUE);
        } else {
            // A right click on an item that is already selected keeps a multiple selection.
            if (!IsSelected(nIndex))
                SelectItem(nIndex, TRUE, TRUE, TRUE, FALSE);
            SetFocusItem(nIndex, TRUE);
        }
    }
    Default();
}

void COwnerDrawListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    int nIndex = HitTest(point.x, point.y);
    if (nIndex < 0) {
        if (m_nHotItem != -1)
            SetHotItem(-1, TRUE);
        if ((nFlags & MK_LBUTTON) && m_ptAnchor != CPoint(-1, -1) && !m_items.empty()) {
            int dx = std::abs(point.x - m_ptAnchor.x), dy = std::abs(point.y - m_ptAnchor.y);
            // The band starts only after more than 3 pixels on one axis and at least 1 on the
            // other; dx 5 with dy 0 does not start it. The anchor is cleared first, and Default is
            // skipped.
            if ((dx > 3 && dy > 0) || (dx > 0 && dy > 3)) {
                CPoint anchor = m_ptAnchor;
                m_ptAnchor = CPoint(-1, -1);
                RunRubberBand(anchor);
                return;
            }
        }
    } else if (nIndex != m_nHotItem) {
        SetHotItem(nIndex, TRUE);
        // Leave tracking is requested so that OnMouseLeave clears the hot item.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
    }
    Default();
}

void COwnerDrawListCtrl::OnMouseLeave()
{
    if (m_nHotItem != -1)
        SetHotItem(-1, TRUE);
    Default();
}

// The rubber band's tracker: it draws nothing itself; the list paints the band.
class CListRubberBand : public CRectTracker {
public:
    explicit CListRubberBand(COwnerDrawListCtrl* pList) : m_pList(pList) {}
    void DrawTrackerRect(LPCRECT lpRect, CWnd*, CDC*, CWnd*) override
    {
        // While m_bErase is set the list gets null and skips the call; m_rect is passed so the
        // list can shift it when it scrolls.
        m_pList->OnRubberBand(m_bErase ? nullptr : lpRect, &m_rect);
    }

private:
    COwnerDrawListCtrl* m_pList;
};

void COwnerDrawListCtrl::RunRubberBand(CPoint anchor)
{
    CListRubberBand tracker(this);
    // Tracking runs until the button is released; after that, any band left is cleared and its
    // outline repainted.
    tracker.TrackRubberBand(this, anchor, TRUE);
    if (!m_rcRubber.IsRectEmpty()) {
        CRect old = m_rcRubber;
        m_rcRubber.SetRectEmpty();
        // The area is grown by a pixel on each side so the outline is fully repainted.
        old.InflateRect(1, 1);
        InvalidateRect(&old, FALSE);
    }
    UpdateWindow();
}

void COwnerDrawListCtrl::OnRubberBand(const RECT* lpRect, CRect* pTrackerRect)
{
    CRect old = m_rcRubber;
    if (!lpRect) {
        // The erase before the next rectangle: nothing to do until that one comes.
        return;
    }
    CRect band(lpRect);
    band.NormalizeRect();
    m_rcRubber = band;
    // Both the old and the new outline, each grown by a pixel, are repainted.
    old.InflateRect(1, 1);
    InvalidateRect(&old, FALSE);
    CRect now = band;
    now.InflateRect(1, 1);
    InvalidateRect(&now, FALSE);

    // Selection by the band.
    CRect content;
    GetContentRect(&content);
    int nCount = GetItemCount();
    if (IsGridMode()) {
        // In grid mode every item is checked against its scrolled rectangle. A tile is selected
        // when the overlap reaches a quarter of its width or height: 60 or 40 pixels for 240 by
        // 160.
        for (int i = 0; i < nCount; ++i) {
            CRect tile, overlap;
            GetItemRect(i, &tile);
            BOOL bSelect = overlap.IntersectRect(&tile, &band) &&
                           (overlap.Width() >= m_nTileWidth / 4 || overlap.Height() >= m_nTileHeight / 4);
            if (IsSelected(i) != bSelect)
                SelectItem(i, bSelect, FALSE, TRUE, FALSE);
        }
    } else {
        // A row is selected when the band covers at least half its height, 12 pixels by default.
        // The scan ends at the first unselected row below the content.
        for (int i = std::max(0, GetScrollPos(SB_VERT)); i < nCount; ++i) {
            CRect row, overlap;
            GetItemRect(i, &row);
            if (row.top >= content.bottom && !IsSelected(i))
                break;
            BOOL bSelect = overlap.IntersectRect(&row, &band) && overlap.Height() >= m_nRowHeight / 2;
            if (IsSelected(i) != bSelect)
                SelectItem(i, bSelect, FALSE, TRUE, FALSE);
        }
    }

    // Scrolling under the band when the pointer (the tracker's free corner) leaves the content.
    if (IsScrollBarVisible() && pTrackerRect) {
        int y = pTrackerRect->bottom;
        int nPos = GetScrollPos(SB_VERT);
        int nStep = IsGridMode() ? m_nVGap + m_nTileHeight : m_nRowHeight;
        // The list scrolls one row once the corner is a row height past an edge, and the tracker
        // rectangle moves back by one step, so the band stays on the same items.
        if (y >= content.bottom + m_nRowHeight && nPos < GetScrollMaxPos(SB_VERT)) {
            SetScrollPos(nPos + 1);
            pTrackerRect->OffsetRect(0, -nStep);
        } else if (y <= content.top - m_nRowHeight && nPos > 0) {
            SetScrollPos(nPos - 1);
            pTrackerRect->OffsetRect(0, nStep);
        }
    }
    UpdateWindow();
}

void COwnerDrawListCtrl::HandleKey(UINT nChar, BOOL bShift, BOOL bCtrl)
{
    int n = m_nFocusItem;
    int nCount = GetItemCount();
    int nColumns = std::max(1, m_nColumns);
    // -2 marks a key that moves nothing.
    int nTarget = -2;
    if (IsGridMode()) {
        switch (nChar) {
        case VK_LEFT:
            if (n >= 1)
                nTarget = n - 1;
            break;
        case VK_UP:
            if (n >= nColumns)
                nTarget = n - nColumns;
            break;
        case VK_RIGHT:
            if (n < nCount - 1)
                nTarget = n + 1;
            break;
        case VK_DOWN:
            // Down moves only when n is above the last row GetRowCount reports: 7 items in 3
            // columns give 3 rows, so only n below 6 moves.
            if (n < nColumns * (GetRowCount(nCount) - 1))
                nTarget = n + nColumns;
            break;
        }
    } else {
        switch (nChar) {
        case VK_UP:
            if (n >= 1)
                nTarget = n - 1;
            break;
        case VK_DOWN:
            if (n < nCount - 1)
                nTarget = n + 1;
            break;
        }
    }
    // Nothing happens without a move or without items. With no focus (-1), Right or row-mode Down
    // moves to 0.
    if (nTarget == -2 || nCount == 0)
        return;
    nTarget = std::max(0, std::min(nTarget, nCount - 1));
    // Shift adds the target to the selection, Ctrl moves only the focus, and a plain key makes the
    // target the only selected item.
    if (bShift)
        SelectItem(nTarget, TRUE, FALSE, TRUE, FALSE);
    else if (!bCtrl)
        SelectItem(nTarget, TRUE, TRUE, TRUE, FALSE);
    SetFocusItem(nTarget, TRUE);
    EnsureVisible(nTarget);
}

void COwnerDrawListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Other keys, and Left and Right in row mode, get the default handling.
    BOOL bListed = nChar == VK_UP || nChar == VK_DOWN || (IsGridMode() && (nChar == VK_LEFT || nChar == VK_RIGHT));
    if (!bListed) {
        Default();
        return;
    }
    HandleKey(nChar, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0);
}
