// CPieceStrip: a strip composed once per width draws the same pixels as the image list drawing
// each piece in turn, over any background; too narrow a strip or missing pieces draw nothing.
#include "framework/controls/CPieceStrip.h"
#include <gtest/gtest.h>
#include "tests/support/DibCanvas.h"

namespace {

const COLORREF kMask = RGB(255, 0, 255);
const int kPiece = 4, kHeight = 3;

// Three 4 x 3 pieces: the ends have a masked corner each, the middle has a stripe in its first
// column so that a wrong repeat shows.
void MakePieces(CImageList& list)
{
    const COLORREF left = RGB(200, 0, 0), stripe = RGB(0, 0, 200), middle = RGB(0, 150, 0), right = RGB(250, 250, 0);
    CBitmap art;
    CDC dc;
    CClientDC screen(nullptr);
    ASSERT_TRUE(art.CreateCompatibleBitmap(&screen, 3 * kPiece, kHeight));
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* pOld = dc.SelectObject(&art);
    dc.FillSolidRect(0, 0, kPiece, kHeight, left);
    dc.FillSolidRect(kPiece, 0, kPiece, kHeight, middle);
    dc.FillSolidRect(kPiece, 0, 1, kHeight, stripe);
    dc.FillSolidRect(2 * kPiece, 0, kPiece, kHeight, right);
    dc.SetPixel(0, 0, kMask);
    dc.SetPixel(3 * kPiece - 1, kHeight - 1, kMask);
    dc.SelectObject(pOld);
    ASSERT_TRUE(list.Create(kPiece, kHeight, ILC_COLOR32 | ILC_MASK, 0, 3));
    ASSERT_EQ(list.Add(&art, kMask), 0);
}

// The strip drawn piece by piece, as the image list alone would.
void DrawPieceByPiece(CImageList& list, CDC* pDC, int x, int y, int nWidth)
{
    list.Draw(pDC, 0, CPoint(x, y), ILD_TRANSPARENT);
    for (int px = x + kPiece; px < x + nWidth - kPiece; px += kPiece)
        list.Draw(pDC, 1, CPoint(px, y), ILD_TRANSPARENT);
    list.Draw(pDC, 2, CPoint(x + nWidth - kPiece, y), ILD_TRANSPARENT);
}

TEST(CPieceStripTest, DrawsWhatThePiecesDrawOneByOne)
{
    CImageList list;
    MakePieces(list);
    CPieceStrip strip(list);
    const struct {
        int nWidth;
        COLORREF crBack;
    } cases[] = {{8, RGB(40, 40, 40)}, {12, RGB(40, 40, 40)},  {14, RGB(255, 255, 255)},
                 {16, RGB(0, 0, 0)},   {30, RGB(10, 200, 90)}, {16, RGB(90, 10, 200)}};
    for (const auto& c : cases) {
        DibCanvas expected(40, 8), actual(40, 8);
        expected.m_dc.FillSolidRect(0, 0, 40, 8, c.crBack);
        actual.m_dc.FillSolidRect(0, 0, 40, 8, c.crBack);
        DrawPieceByPiece(list, &expected.m_dc, 3, 2, c.nWidth);
        ASSERT_TRUE(strip.Draw(&actual.m_dc, 3, 2, c.nWidth));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << "width " << c.nWidth << " at " << x << "," << y;
        }
        EXPECT_EQ(actual.At(3, 2), c.crBack) << "the masked corner shows the background";
    }
}

TEST(CPieceStripTest, DrawsNothingTooNarrowOrWithoutPieces)
{
    CImageList list, empty;
    MakePieces(list);
    ASSERT_TRUE(empty.Create(kPiece, kHeight, ILC_COLOR32 | ILC_MASK, 0, 3));
    CPieceStrip strip(list), none(empty);
    DibCanvas canvas(20, 5);
    EXPECT_FALSE(strip.Draw(&canvas.m_dc, 0, 0, 2 * kPiece - 1));
    EXPECT_FALSE(none.Draw(&canvas.m_dc, 0, 0, 12));
    EXPECT_EQ(canvas.Count(kWhite), 20 * 5);
}

}  // namespace
