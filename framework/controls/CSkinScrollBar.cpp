/*
 * Provides a self-drawn vertical scroll bar window (CSkinScrollBar) and a host window base
 * (CSkinScrollWnd) that places one along its right edge. The bar keeps min, max, page, position
 * and track position. SetScrollInfo clamps these values, hides the bar when the page covers the
 * range, and rebuilds the arrow, track and thumb rectangles through Layout; HitTest and Paint then
 * read those rectangles. Arrow and track presses post WM_VSCROLL codes to the parent at once and
 * then on a repeating timer, and thumb drags post SB_THUMBTRACK. The host forwards SB_VERT queries
 * to the bar, positions it on WM_SIZE and then calls the virtual UpdateScrollRange.
 */
#include "framework/controls/CSkinScrollBar.h"
#include "framework/controls/BitmapResource.h"
#include "framework/controls/CMemoryDC.h"
#include "framework/res/FrameworkResources.h"
#include <algorithm>
#include <climits>

// CSkinScrollBar

BEGIN_MESSAGE_MAP(CSkinScrollBar, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CSkinScrollBar::CSkinScrollBar()
    : m_bArrows(TRUE), m_nBarWidth(16), m_nArrowHeight(16), m_crBack(RGB(0x20, 0x20, 0x20)),
      m_crArrowBack{RGB(0x20, 0x20, 0x20), RGB(0x20, 0x20, 0x20), RGB(0x20, 0x20, 0x20), RGB(0x20, 0x20, 0x20)},
      m_crArrow{RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0), RGB(0xFF, 0xFF, 0xFF), RGB(0x40, 0x40, 0x40)},
      m_crThumb{RGB(0x40, 0x40, 0x40), RGB(0x60, 0x60, 0x60), RGB(0x80, 0x80, 0x80)}, m_nMin(0), m_nMax(0), m_nPage(0),
      m_nPos(0), m_nTrackPos(0), m_nHotPart(SBP_NONE), m_nPressedPart(SBP_NONE), m_nTimer(0), m_nDragThumbTop(0),
      m_bTracking(FALSE)
{
}

BOOL CSkinScrollBar::Create(CWnd* pParentWnd, UINT nID)
{
    LPCWSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(lpszClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CSkinScrollBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Grip images are 14 by 2 pixels, and magenta in the resource bitmap becomes transparent. A
    // missing resource is not treated as a failure; the list simply holds no images.
    if (!m_gripImages.Create(14, 2, ILC_COLOR32 | ILC_MASK, 2, 2))
        return -1;
    CBitmap grip;
    if (LoadBitmapResource(grip, IDB_SCROLL_GRIP))
        m_gripImages.Add(&grip, RGB(0xFF, 0x00, 0xFF));
    return 0;
}

void CSkinScrollBar::ClampPositions()
{
    // If GetMaxPos is below m_nMin, the larger value wins, so both positions land on m_nMin
    // instead of forming an inverted clamp.
    int nMaxPos = std::max(m_nMin, GetMaxPos());
    m_nPos = std::max(m_nMin, std::min(m_nPos, nMaxPos));
    m_nTrackPos = std::max(m_nMin, std::min(m_nTrackPos, nMaxPos));
}

BOOL CSkinScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    UINT fMask = lpScrollInfo->fMask & SIF_ALL;
    // A position-only call that changes nothing returns FALSE; it neither redraws nor shows the
    // bar again.
    if (fMask == SIF_POS && lpScrollInfo->nPos == m_nPos)
        return FALSE;
    // The limits before the change are kept so the redraw step can tell whether an arrow's
    // at-limit look changed.
    std::pair<bool, bool> oldLimits = AtLimits();
    if (fMask & SIF_RANGE) {
        m_nMin = lpScrollInfo->nMin;
        m_nMax = lpScrollInfo->nMax;
    }
    if (fMask & SIF_PAGE)
        m_nPage = lpScrollInfo->nPage;
    int nMaxPos = std::max(m_nMin, GetMaxPos());
    if (fMask & SIF_POS)
        m_nPos = std::max(m_nMin, std::min(lpScrollInfo->nPos, nMaxPos));
    if (fMask & SIF_TRACKPOS)
        m_nTrackPos = std::max(m_nMin, std::min(lpScrollInfo->nTrackPos, nMaxPos));
    // Computed in 64 bits so that max - min + 1 cannot overflow. For example, range 0..9 with page
    // 10 gives 10 >= 10, so the page covers the range.
    BOOL bCovers = static_cast<long long>(m_nPage) >= static_cast<long long>(m_nMax) - m_nMin + 1;
    // A new range or page can leave both positions out of bounds, so they are clamped again; when
    // the page covers everything, both return to m_nMin.
    if (fMask & (SIF_RANGE | SIF_PAGE)) {
        ClampPositions();
        if (bCovers)
            m_nPos = m_nTrackPos = m_nMin;
    }
    // Visibility follows bCovers on every accepted call, position-only ones included.
    if (m_hWnd)
        ShowWindow(bCovers ? SW_HIDE : SW_SHOW);
    if (bRedraw && m_hWnd) {
        CRect client, oldThumb = m_rcThumb;
        GetClientRect(&client);
        Layout(client);
        // A step through a long list mostly leaves the thumb where it was, or moves only the thumb.
        if (fMask != SIF_POS || oldLimits != AtLimits()) {
            InvalidateRect(nullptr, TRUE);
        } else if (m_rcThumb != oldThumb) {
            InvalidateRect(&oldThumb, TRUE);
            InvalidateRect(&m_rcThumb, TRUE);
        }
    }
    return TRUE;
}

std::pair<bool, bool> CSkinScrollBar::AtLimits() const
{
    return {m_nPos <= m_nMin, m_nPos >= GetMaxPos()};
}

void CSkinScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo) const
{
    lpScrollInfo->nMin = m_nMin;
    lpScrollInfo->nMax = m_nMax;
    lpScrollInfo->nPage = m_nPage;
    lpScrollInfo->nPos = m_nPos;
    lpScrollInfo->nTrackPos = m_nTrackPos;
}

void CSkinScrollBar::Layout(const CRect& client)
{
    // Every rectangle starts as an empty line at the top, so an early return still leaves all four
    // defined.
    m_rcTrack = m_rcThumb = m_rcUp = m_rcDown = CRect(client.left, client.top, client.right, client.top);
    if (m_bArrows) {
        // When the bar is shorter than two arrows, each arrow takes half: a 20-pixel bar with
        // 16-pixel arrows gives 10 each.
        int h = client.Height() < 2 * m_nArrowHeight ? client.Height() / 2 : m_nArrowHeight;
        m_rcUp = CRect(client.left, client.top, client.right, client.top + h);
        m_rcDown = CRect(client.left, client.bottom - h, client.right, client.bottom);
        // Leaves a one-pixel gap between each arrow and the track.
        m_rcTrack = CRect(client.left, m_rcUp.bottom + 1, client.right, m_rcDown.top - 1);
    } else {
        m_rcTrack = client;
    }
    if (m_rcTrack.bottom < m_rcTrack.top)
        m_rcTrack.bottom = m_rcTrack.top;
    int nTrack = m_rcTrack.Height();
    // On a track of 15 pixels or fewer the thumb becomes an empty line at its middle, which Paint
    // skips.
    if (nTrack <= 15) {
        int mid = m_rcTrack.top + nTrack / 2;
        m_rcThumb = CRect(client.left, mid, client.right, mid);
        return;
    }
    long long range = static_cast<long long>(m_nMax) - m_nMin + 1;
    // Pixels per unit. For example, a 200-pixel track over range 0..99 gives 2, so position 10
    // with page 20 puts the top 20 pixels down with a 40-pixel thumb.
    double scale = range > 0 ? static_cast<double>(nTrack) / static_cast<double>(range) : 0.0;
    int top = m_rcTrack.top + static_cast<int>(scale * (m_nPos - m_nMin));
    // At the last position the bottom snaps to the track's end, so rounding leaves no gap.
    int bottom = m_nPos >= GetMaxPos() ? m_rcTrack.bottom : top + static_cast<int>(scale * m_nPage);
    // A thumb shorter than 16 pixels becomes 16 tall. It is pinned to the track top when within 8
    // pixels of it, otherwise moved up by 8, or set to end at the track bottom when fewer than 8
    // pixels remain below its top.
    if (bottom - top < 16) {
        if (top - m_rcTrack.top < 8)
            top = m_rcTrack.top;
        else if (m_rcTrack.bottom - top >= 8)
            top -= 8;
        else
            top = m_rcTrack.bottom - 16;
        bottom = top + 16;
    }
    // Never outside the track.
    if (bottom > m_rcTrack.bottom) {
        top -= bottom - m_rcTrack.bottom;
        bottom = m_rcTrack.bottom;
    }
    if (top < m_rcTrack.top) {
        // The bottom is capped at the track end, so a track shorter than the thumb still keeps the
        // thumb inside.
        bottom = std::min(bottom + static_cast<int>(m_rcTrack.top - top), static_cast<int>(m_rcTrack.bottom));
        top = m_rcTrack.top;
    }
    m_rcThumb = CRect(client.left, top, client.right, bottom);
}

int CSkinScrollBar::PosFromThumbTop(int nThumbTop) const
{
    // The pixels the thumb's top can travel.
    int nFree = m_rcTrack.Height() - m_rcThumb.Height();
    int nMaxPos = std::max(m_nMin, m_nMax + 1 - static_cast<int>(m_nPage));
    if (m_rcTrack.Height() <= 0 || nFree <= 0)
        return m_nMin;  // the thumb fills the track: nowhere to move (no division by zero)
    // Maps travel linearly onto positions. With a 200-pixel track, a 40-pixel thumb (160 free),
    // range 0..99 and page 20, a top 80 pixels down gives 80 / 160 * 80 = 40.
    double pos = m_nMin + static_cast<double>(m_nMax + 1 - static_cast<int>(m_nPage)) / nFree * (nThumbTop - m_rcTrack.top);
    // The double is clamped into int range before the cast, since converting an out-of-range
    // double to int is undefined.
    int n = static_cast<int>(std::max<double>(INT_MIN, std::min<double>(INT_MAX, pos)));
    return std::max(m_nMin, std::min(n, nMaxPos));
}

int CSkinScrollBar::HitTest(CPoint point) const
{
    // A hidden bar hits nothing; without a window the style is not consulted and the stored
    // rectangles decide.
    if (m_hWnd && !(GetStyle() & WS_VISIBLE))
        return SBP_NONE;
    if (m_rcThumb.PtInRect(point))
        return SBP_THUMB;
    if (m_rcTrack.PtInRect(point))
        return point.y < m_rcThumb.top ? SBP_PAGEUP : SBP_PAGEDOWN;
    if (m_bArrows && m_rcUp.PtInRect(point))
        return SBP_UP;
    if (m_bArrows && m_rcDown.PtInRect(point))
        return SBP_DOWN;
    return SBP_NONE;
}

void CSkinScrollBar::Notify(UINT nCode, int nPos)
{
    // Posted, so the parent handles it after the current message. Like a standard scroll bar,
    // lParam carries the bar's handle and the high word of wParam carries the position.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_VSCROLL, MAKEWPARAM(nCode, nPos), reinterpret_cast<LPARAM>(m_hWnd));
}

static UINT CodeOfPart(int nPart)
{
    switch (nPart) {
    case SBP_UP: return SB_LINEUP;
    case SBP_DOWN: return SB_LINEDOWN;
    case SBP_PAGEUP: return SB_PAGEUP;
    // Only arrow and track parts reach this function; the default covers SBP_PAGEDOWN.
    default: return SB_PAGEDOWN;
    }
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    int nPart = HitTest(point);
    if (nPart == SBP_NONE)
        return;
    if (nPart == SBP_THUMB) {
        // Capture keeps the drag going outside the bar; the start point and thumb top let moves be
        // measured as offsets from the press.
        SetCapture();
        m_ptDrag = point;
        m_nDragThumbTop = m_rcThumb.top;
        m_nTrackPos = m_nPos;
    } else {
        Notify(CodeOfPart(nPart));
        if (m_nTimer)
            KillTimer(m_nTimer);
        // The part number serves as the timer ID. The first notification has already been sent;
        // repeats follow every kRepeatMs until EndPress or mouse leave.
        m_nTimer = SetTimer(static_cast<UINT_PTR>(nPart), kRepeatMs);
    }
    m_nPressedPart = nPart;
    InvalidateRect(nullptr, FALSE);
}

// Shared by button-up and cancel mode. Layout runs again so a dragged thumb snaps back to the
// rectangle derived from m_nPos.
void CSkinScrollBar::EndPress()
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (m_nPressedPart != SBP_NONE) {
        m_nPressedPart = SBP_NONE;
        CRect client;
        GetClientRect(&client);
        Layout(client);
        InvalidateRect(nullptr, FALSE);
    }
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint)
{
    EndPress();
}

void CSkinScrollBar::OnCancelMode()
{
    CWnd::OnCancelMode();
    EndPress();
}

void CSkinScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    // Only a pressed arrow or track part on the current timer repeats; any other timer goes to
    // CWnd.
    if (nIDEvent == m_nTimer && m_nPressedPart >= SBP_UP && m_nPressedPart <= SBP_PAGEDOWN)
        Notify(CodeOfPart(m_nPressedPart));
    else
        CWnd::OnTimer(nIDEvent);
}

void CSkinScrollBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (::GetCapture() == m_hWnd && m_nPressedPart == SBP_THUMB) {
        int h = m_rcThumb.Height();
        int top = m_nDragThumbTop + (point.y - m_ptDrag.y);
        // The thumb follows the mouse's offset since the press, which keeps the grab point, and
        // stays within the track.
        top = std::max(static_cast<int>(m_rcTrack.top), std::min(top, static_cast<int>(m_rcTrack.bottom) - h));
        m_rcThumb.top = top;
        m_rcThumb.bottom = top + h;
        int nPos = PosFromThumbTop(top);
        // Notifies only when the position changes, so moves smaller than one unit post nothing.
        if (nPos != m_nTrackPos) {
            m_nTrackPos = nPos;
            Notify(SB_THUMBTRACK, nPos);
        }
        InvalidateRect(nullptr, FALSE);
        return;
    }
    // Hover state is not tracked while any button is held.
    if (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))
        return;
    int nPart = HitTest(point);
    if (nPart != m_nHotPart) {
        m_nHotPart = nPart;
        InvalidateRect(nullptr, FALSE);
    }
    if (!m_bTracking) {
        // Asks once for WM_MOUSELEAVE; m_bTracking prevents registering on every move until
        // OnMouseLeave clears it.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme);
    }
}

void CSkinScrollBar::OnMouseLeave()
{
    m_bTracking = FALSE;
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (m_nHotPart != SBP_NONE || m_nPressedPart != SBP_NONE) {
        m_nHotPart = SBP_NONE;
        m_nPressedPart = SBP_NONE;
        InvalidateRect(nullptr, FALSE);
    }
}

BOOL CSkinScrollBar::OnEraseBkgnd(CDC*)
{
    // Skips erasing; Paint fills the whole client area through the memory DC.
    return TRUE;
}

void CSkinScrollBar::OnPaint()
{
    CPaintDC dc(this);
    CMemoryDC memDC(&dc);
    Paint(&memDC);
}

void CSkinScrollBar::DrawArrow(CDC* pDC, const CRect& rect, BOOL bUp, int nState)
{
    pDC->FillSolidRect(&rect, m_crArrowBack[nState]);
    if (rect.Height() <= 3)
        return;
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    // Draws four one-pixel rows, widths 2, 4, 6, 8 for up and 8, 6, 4, 2 for down, centred
    // horizontally and spanning cy - 2 to cy + 1.
    for (int i = 0; i < 4; ++i) {
        int w = bUp ? 2 * (i + 1) : 2 * (4 - i);
        pDC->FillSolidRect(cx - w / 2, cy - 2 + i, w, 1, m_crArrow[nState]);
    }
}

void CSkinScrollBar::Paint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_crBack);
    // Uses the same covering test as SetScrollInfo: with no scrolling possible, only the
    // background is drawn.
    if (static_cast<long long>(m_nPage) >= static_cast<long long>(m_nMax) - m_nMin + 1)
        return;
    if (m_bArrows) {
        // Returns an index into the colour arrays: 3 at a limit, 2 pressed, 1 hot, 0 normal.
        auto state = [&](int nPart, BOOL bAtLimit) {
            if (bAtLimit)
                return 3;
            if (m_nPressedPart == nPart)
                return 2;
            return m_nHotPart == nPart ? 1 : 0;
        };
        DrawArrow(pDC, m_rcUp, TRUE, state(SBP_UP, AtLimits().first));
        DrawArrow(pDC, m_rcDown, FALSE, state(SBP_DOWN, AtLimits().second));
    }
    // The thumb is drawn only when the track can hold the 16-pixel minimum and Layout placed the
    // thumb inside it.
    if (m_rcTrack.Height() >= 16 && m_rcThumb.top >= m_rcTrack.top && m_rcThumb.bottom <= m_rcTrack.bottom &&
        !m_rcThumb.IsRectEmpty()) {
        int nState = m_nPressedPart == SBP_THUMB ? 2 : m_nHotPart == SBP_THUMB ? 1 : 0;
        CRect thumb = m_rcThumb;
        thumb.DeflateRect(1, 1);
        pDC->FillSolidRect(&thumb, m_crThumb[nState]);
        // Grip lines sit at the thumb's top and bottom, inside the one-pixel border.
        if (m_rcThumb.Height() >= 4 && m_gripImages.m_hImageList) {
            m_gripImages.Draw(pDC, 0, CPoint(m_rcThumb.left + 1, m_rcThumb.top + 1), ILD_NORMAL);
            m_gripImages.Draw(pDC, 1, CPoint(m_rcThumb.left + 1, m_rcThumb.bottom - 3), ILD_NORMAL);
        }
    }
}

// CSkinScrollWnd

BEGIN_MESSAGE_MAP(CSkinScrollWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSkinScrollWnd::CSkinScrollWnd() : m_nMarginLeft(0), m_nMarginTop(0), m_nMarginRight(0), m_nMarginBottom(0) {}

BOOL CSkinScrollWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CSkinScrollWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The bar child replaces the system scroll bars; WS_CLIPCHILDREN keeps the host's painting off
    // the bar.
    cs.style &= ~(WS_HSCROLL | WS_VSCROLL);
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CSkinScrollWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_scrollBar.Create(this, 1))
        return -1;
    // Hidden until a range needs it.
    m_scrollBar.ShowWindow(SW_HIDE);
    return 0;
}

void CSkinScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps the previous bar placement.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CRect rect;
    GetScrollBarRect(&rect);
    m_scrollBar.MoveWindow(&rect, TRUE);
    // Lays the bar out in its own client coordinates before UpdateScrollRange sets the range.
    CRect client(0, 0, rect.Width(), rect.Height());
    m_scrollBar.Layout(client);
    UpdateScrollRange();
}

void CSkinScrollWnd::SetScrollPos(int nPos)
{
    MoveScrollPos(nPos);
    Refresh();
}

int CSkinScrollWnd::MoveScrollPos(int nPos)
{
    // Clamps the same way the bar does and returns the result, so callers learn where the position
    // actually landed.
    nPos = std::max(m_scrollBar.m_nMin, std::min(nPos, std::max(m_scrollBar.m_nMin, m_scrollBar.GetMaxPos())));
    SCROLLINFO si = {sizeof(si), SIF_POS};
    si.nPos = nPos;
    m_scrollBar.SetScrollInfo(&si, TRUE);
    return nPos;
}

BOOL CSkinScrollWnd::IsScrollBarVisible() const
{
    // Before the bar is created it counts as hidden.
    return m_scrollBar.m_hWnd && (m_scrollBar.GetStyle() & WS_VISIBLE);
}

int CSkinScrollWnd::GetScrollPos(int nBar) const
{
    return nBar == SB_VERT ? m_scrollBar.m_nPos : 0;
}

int CSkinScrollWnd::GetScrollMaxPos(int nBar) const
{
    return nBar == SB_VERT ? m_scrollBar.GetMaxPos() : 0;
}

BOOL CSkinScrollWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    return nBar == SB_VERT ? m_scrollBar.SetScrollInfo(lpScrollInfo, bRedraw) : FALSE;
}

void CSkinScrollWnd::GetScrollBarRect(LPRECT lpRect) const
{
    CRect client;
    GetClientRect(&client);
    *lpRect = CRect(client.right - m_scrollBar.m_nBarWidth, client.top, client.right, client.bottom);
}

void CSkinScrollWnd::GetContentRect(LPRECT lpRect) const
{
    CRect rect;
    GetClientRect(&rect);
    rect.left += m_nMarginLeft;
    rect.top += m_nMarginTop;
    rect.right -= m_nMarginRight;
    rect.bottom -= m_nMarginBottom;
    // The content loses the bar's width only while the bar is shown.
    if (IsScrollBarVisible())
        rect.right -= m_scrollBar.m_nBarWidth;
    *lpRect = rect;
}

int CSkinScrollWnd::GetScrollMin(int nBar) const
{
    return nBar == SB_VERT ? m_scrollBar.m_nMin : 0;
}

int CSkinScrollWnd::GetScrollMax(int nBar) const
{
    return nBar == SB_VERT ? m_scrollBar.m_nMax : 0;
}

void CSkinScrollWnd::Refresh()
{
    if (!m_hWnd)
        return;
    // Invalidates without erasing, then paints at once instead of waiting for the message queue.
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

int CSkinScrollWnd::GetTextWidth(CDC* pDC, const CString& text)
{
    CRect rect(0, 0, 0, 0);
    // DT_CALCRECT measures with the DC's current font without drawing anything.
    pDC->DrawText(text, &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.Width();
}
