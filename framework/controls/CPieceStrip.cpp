/*
 * Draws a strip from an image list's three pieces at a given width by composing it once into a
 * cached 32-bit bitmap with per-pixel alpha, then blending that bitmap onto the target. Draw looks
 * the width up in m_widths and, when it is absent, calls Compose. Compose renders the pieces twice
 * through DrawPieces onto two DibSurface buffers and merges them into one alpha bitmap. Reset
 * deletes every cached bitmap, and the destructor calls it.
 */
#include "framework/controls/CPieceStrip.h"
#include <vector>

namespace {

// Widths are few (label widths are rounded); past this the cache starts again.
const size_t kMaxWidths = 64;

// A top-down 32-bit DIB section selected into its own memory DC.
struct DibSurface {
    // The DC is created in the member initializer, before the constructor body runs, so the body
    // can test it before creating the section.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DWORD* bits = nullptr;

    DibSurface(int cx, int cy)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = cx;
        // A negative height makes the section top-down, so bits[0] is the top-left pixel and row y
        // starts at bits[y * cx].
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0) : nullptr;
        if (bitmap)
            old = SelectObject(dc, bitmap);
        bits = static_cast<DWORD*>(p);
    }
    ~DibSurface()
    {
        if (old)
            SelectObject(dc, old);
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
    }
    // Unselects the bitmap and hands it to the caller; with bitmap and old nulled, the destructor
    // then deletes only the DC.
    HBITMAP Release()
    {
        SelectObject(dc, old);
        old = nullptr;
        HBITMAP result = bitmap;
        bitmap = nullptr;
        return result;
    }
};

void DrawPieces(HIMAGELIST pieces, HDC dc, int nWidth, SIZE piece, COLORREF crBack)
{
    int cx = piece.cx;
    RECT rect = {0, 0, nWidth, piece.cy};
    SetBkColor(dc, crBack);
    // ETO_OPAQUE with no text just fills the rectangle with the background colour.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    // Repeats stop before the right end's slot. For example, nWidth 50 and cx 16 give repeats at
    // 16 and 32, and the right end at 34 overlaps the last one.
    for (int x = cx; x < nWidth - cx; x += cx)
        ImageList_Draw(pieces, 1, dc, x, 0, ILD_TRANSPARENT);
    // The ends are drawn after the middle, so they lie over any repeat that reaches them.
    ImageList_Draw(pieces, 0, dc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(pieces, 2, dc, nWidth - cx, 0, ILD_TRANSPARENT);
}

}  // namespace

HBITMAP CPieceStrip::Compose(int nWidth, SIZE piece)
{
    // Drawn once over black and once over white: a pixel that differs is one the mask leaves out.
    DibSurface black(nWidth, piece.cy), white(nWidth, piece.cy);
    if (!black.bits || !white.bits)
        return nullptr;
    DrawPieces(m_pieces, black.dc, nWidth, piece, RGB(0, 0, 0));
    DrawPieces(m_pieces, white.dc, nWidth, piece, RGB(255, 255, 255));
    // Batched GDI drawing must finish before the bits are read directly.
    GdiFlush();
    // A pixel that matches on both backgrounds becomes fully opaque (alpha 0xFF); any other pixel
    // becomes all zero. Both are valid premultiplied values for the AC_SRC_ALPHA blend in Draw.
    for (int i = 0; i < nWidth * piece.cy; ++i) {
        DWORD rgb = black.bits[i] & 0xFFFFFF;
        black.bits[i] = rgb == (white.bits[i] & 0xFFFFFF) ? rgb | 0xFF000000 : 0;
    }
    return black.Release();
}

BOOL CPieceStrip::Draw(CDC* pDC, int x, int y, int nWidth)
{
    int cx = 0, cy = 0;
    // Needs all three pieces and room for both ends; with 16-pixel pieces, nWidth must be at least
    // 32.
    if (!ImageList_GetIconSize(m_pieces, &cx, &cy) || m_pieces.GetImageCount() < 3 || nWidth < 2 * cx)
        return FALSE;
    auto it = m_widths.find(nWidth);
    if (it == m_widths.end()) {
        // A full cache is emptied whole rather than one entry at a time.
        if (m_widths.size() >= kMaxWidths)
            Reset();
        HBITMAP bitmap = Compose(nWidth, SIZE{cx, cy});
        if (!bitmap)
            return FALSE;
        // The map owns the bitmap from here until Reset.
        it = m_widths.emplace(nWidth, bitmap).first;
    }
    HDC memory = CreateCompatibleDC(pDC->m_hDC);
    if (!memory)
        return FALSE;
    HGDIOBJ old = SelectObject(memory, it->second);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL bDrawn = GdiAlphaBlend(pDC->m_hDC, x, y, nWidth, cy, memory, 0, 0, nWidth, cy, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
    return bDrawn;
}

void CPieceStrip::Reset()
{
    for (auto& entry : m_widths)
        DeleteObject(entry.second);
    m_widths.clear();
}
