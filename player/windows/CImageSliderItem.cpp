/*
 * Draws sliders from image lists: a background tile repeated over the channel, a fill from the
 * channel's left edge to the thumb, two end caps, and a thumb image shown only while hot or
 * pressed. It reads the position, range and state that the slider base keeps. The seek slider
 * takes microseconds and holds milliseconds. The volume slider's range tops out at 100 and its
 * fill is solid.
 */
#include "player/windows/CImageSliderItem.h"
#include <algorithm>
#include <numeric>

CImageSliderItem::CImageSliderItem(CBarItemContainer* pOwner) : CBarSliderItem(pOwner) {}

void CImageSliderItem::Draw(CDC* pDC)
{
    if (IsHidden() || !m_pThumbImages || !m_pThumbImages->m_hImageList)
        return;
    CRect channel = GetChannelRect();
    if (channel.Width() <= 0 || m_cxThumb <= 0)
        return;
    // The tiles of one period, then what is drawn copied onto its own continuation, doubling: a
    // few copies in place of an image list drawing every few pixels, each a costly round under
    // Wine. The channel lies on the bar's even background, so every period looks alike.
    auto tile = [&](int nImage, int right, int nWidth, int nStep, int nPeriod) {
        int periodEnd = std::min<int>(right, channel.left + nPeriod);
        for (int x = channel.left; x < periodEnd; x += nStep) {
            int cx = std::min(nWidth, right - x);
            m_pThumbImages->DrawIndirect(pDC, nImage, CPoint(x, channel.top), CSize(cx, m_cyThumb), CPoint(0, 0),
                                         ILD_NORMAL, SRCCOPY);
        }
        // Each pass copies everything drawn so far, so done counts whole periods. With left 0,
        // right 100 and period 10, it copies 10 pixels to 10, then 20 to 20, then 40 to 40, and
        // finally the last 20 to 80.
        for (int done = periodEnd - static_cast<int>(channel.left); channel.left + done < right; done *= 2) {
            int cx = std::min<int>(done, right - (channel.left + done));
            pDC->BitBlt(channel.left + done, channel.top, cx, m_cyThumb, pDC, channel.left, channel.top, SRCCOPY);
        }
    };
    tile(0, channel.right, m_cxThumb, m_cxThumb, m_cxThumb);
    int xThumb = GetThumbX();
    // A 4-pixel fill image drawn every 4 pixels leaves no gap, while every 5 pixels leaves a
    // 1-pixel gap. The period is the least common multiple with the tile width, so each copied
    // block starts on the same background phase: a width of 10 and a step of 5 give 10.
    int nStep = m_bSolidFill ? 4 : 5;
    if (m_nPos > m_nMin)
        tile(1, xThumb, 4, nStep, std::lcm(m_cxThumb, nStep));
    if (m_pEndImages && m_pEndImages->m_hImageList) {
        m_pEndImages->Draw(pDC, 0, CPoint(channel.left, channel.top), ILD_NORMAL);
        m_pEndImages->Draw(pDC, 1, CPoint(channel.right - 3, channel.top), ILD_NORMAL);
    }
    int nImage = (IsPressed() || IsCapture()) ? 3 : IsHot() ? 2 : -1;
    if (nImage >= 0)
        m_pThumbImages->Draw(pDC, nImage, CPoint(xThumb - m_cxThumb / 2, channel.top), ILD_NORMAL);
}

CSeekSliderItem::CSeekSliderItem(CBarItemContainer* pOwner) : CImageSliderItem(pOwner) {}

void CSeekSliderItem::SetRangeUs(LONGLONG nMicroseconds)
{
    int nMax = static_cast<int>(nMicroseconds / 1000);
    SetRangeMax(nMax);
    // Media shorter than 100 ms leaves the slider disabled; the range is set either way.
    Enable(nMax >= 100);
}

void CSeekSliderItem::SetPositionUs(LONGLONG nMicroseconds, BOOL bRedraw)
{
    SetPos(static_cast<int>(nMicroseconds / 1000), bRedraw);
}

CVolumeSliderItem::CVolumeSliderItem(CBarItemContainer* pOwner) : CImageSliderItem(pOwner)
{
    m_nMax = 100;
    m_bSolidFill = TRUE;
}

int CVolumeSliderItem::SetVolume(int nVolume)
{
    // Out-of-range input is clamped rather than refused, so 150 becomes 100. The result is 1
    // whatever the input.
    SetPos(std::max(m_nMin, std::min(nVolume, m_nMax)), TRUE);
    return 1;
}
