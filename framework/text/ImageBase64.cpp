/*
 * Converts between raster images and Base64 text in two stages: ImageToBase64 encodes the image to
 * bytes in the requested format and hands them to BytesToBase64, and Base64ToImage runs
 * Base64ToBytes and then decodes the bytes. Each function returns 0 on success and -1 on failure.
 * The text and byte functions clear their output first, so a failure leaves it empty.
 */
#include "framework/text/ImageBase64.h"

#include "framework/text/Base64.h"
#include "image/RasterImage.h"

#include <algorithm>
#include <cstdlib>

int ImageToBase64(CRasterImage& image, CString& strText, int nImageFormat)
{
    strText.Empty();
    if (!image.IsValid())
        return -1;
    uint8_t* pEncoded = nullptr;
    int32_t nSize = 0;
    // free is called on the failure path as well, and does nothing when no buffer was set.
    if (!image.EncodeToMemory(pEncoded, nSize, static_cast<uint32_t>(nImageFormat))) {
        free(pEncoded);
        return -1;
    }
    // A negative size is clamped to 0, which gives an empty vector that BytesToBase64 then rejects
    // with -1.
    std::vector<BYTE> bytes(pEncoded, pEncoded + std::max<int32_t>(nSize, 0));
    free(pEncoded);
    return BytesToBase64(bytes, strText);
}

int Base64ToImage(LPCWSTR pszText, CRasterImage& image, int nImageFormat)
{
    std::vector<BYTE> bytes;
    if (Base64ToBytes(pszText, bytes) != 0)
        return -1;
    if (!image.DecodeFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(nImageFormat)))
        return -1;
    return 0;
}

int BytesToBase64(const std::vector<BYTE>& bytes, CString& strText)
{
    strText.Empty();
    // Empty input is refused before any length is computed, and a non-positive length also fails.
    int nChars = bytes.empty() ? -1 : Base64EncodedLength(static_cast<int>(bytes.size()));
    if (nChars <= 0)
        return -1;
    // Straight into the wide text: a stored playlist embeds tens of megabytes of thumbnails.
    Base64Encode(bytes.data(), static_cast<int>(bytes.size()), strText.GetBuffer(nChars), nullptr);
    // Passing the exact count sets the string's length without scanning for a terminator.
    strText.ReleaseBuffer(nChars);
    return 0;
}

int Base64ToBytes(LPCWSTR pszText, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (!pszText || !*pszText)
        return -1;
    int nChars = static_cast<int>(wcslen(pszText));
    // The buffer gets 8 bytes more than the computed length. The count returned by Base64Decode
    // trims it afterwards, and a negative count trims it to empty, which reports -1.
    bytes.resize(static_cast<size_t>(Base64DecodedLength(nChars)) + 8);
    int nBytes = Base64Decode(pszText, nChars, bytes.data(), nullptr);
    bytes.resize(static_cast<size_t>(std::max(nBytes, 0)));
    return bytes.empty() ? -1 : 0;
}
