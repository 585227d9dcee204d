// CPieceStrip: a strip drawn from an image list's three pieces, image 0 at the left end, image 1
// repeated along the middle, image 2 at the right end (the pill behind a label, say). Each width
// is composed once into a bitmap whose alpha channel carries the list's mask, and then drawn with
// one blend: the image list draws every piece through temporary bitmaps of its own, which cost a
// scroll through a grid of labelled tiles most of its time.
//
// The pieces are read when a width is first drawn; Reset forgets the composed widths.
#pragma once
#include <map>
#include "classlib/CDC.h"
#include "classlib/CImageList.h"

class CPieceStrip {
public:
    explicit CPieceStrip(const CImageList& pieces) : m_pieces(pieces) {}
    ~CPieceStrip() { Reset(); }
    CPieceStrip(const CPieceStrip&) = delete;
    CPieceStrip& operator=(const CPieceStrip&) = delete;

    // nWidth: the strip's whole width, at least both ends; the middle piece repeats from the left
    // end up to the right end, which covers the last repeat where they meet. FALSE when the
    // pieces are missing or the strip cannot be composed.
    BOOL Draw(CDC* pDC, int x, int y, int nWidth);
    void Reset();

private:
    HBITMAP Compose(int nWidth, SIZE piece);

    const CImageList& m_pieces;
    std::map<int, HBITMAP> m_widths;
};
