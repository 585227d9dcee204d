/*
 * Base64 encoding and decoding for narrow and wide text, one template each, with the decode table
 * built at compile time from the alphabet. Decoding has no error result. It reads four-character
 * groups while all four are in the alphabet, then a last partial group up to the first foreign
 * character, and returns the count of bytes written, so '=' or any trailing text ends the data.
 * Every entry point also copies its result through the optional length pointer.
 */
#include "framework/text/Base64.h"
#include <type_traits>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each byte's value in the alphabet, kNotBase64 for a byte outside it: one look-up a character,
// where a stored playlist decodes tens of megabytes of thumbnails.
const BYTE kNotBase64 = 64;

struct DecodeTable {
    BYTE value[256];
    // value() zero-fills the array before the loops assign it, as a constexpr constructor requires
    // of its members.
    constexpr DecodeTable() : value()
    {
        for (int i = 0; i < 256; i++)
            value[i] = kNotBase64;
        for (int i = 0; i < 64; i++)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<BYTE>(i);
    }
};

constexpr DecodeTable kDecode;

template <class Char>
BYTE ValueOf(Char ch)
{
    // Wide characters go through their unsigned type, and any code of 256 or above is foreign, so
    // U+0141 is not read as 'A' (0x41).
    auto code = static_cast<typename std::make_unsigned<Char>::type>(ch);
    return code < 256 ? kDecode.value[code] : kNotBase64;
}

int Store(int nLength, int* pnOutLength)
{
    if (pnOutLength)
        *pnOutLength = nLength;
    return nLength;
}

template <class Char>
int Encode(const BYTE* pData, int nCount, Char* pOut, int* pnOutLength)
{
    if (!pData || !pOut || nCount <= 0)
        return Store(0, pnOutLength);
    Char* p = pOut;
    for (int i = 0; i < nCount; i += 3) {
        // Only the last group may hold 1 or 2 bytes; its missing bytes stay 0 and their characters
        // become '='. The one byte 0x4D gives bits 0x4D0000, whose top sixes are 19 and 16,
        // written "TQ==".
        int nGroup = nCount - i < 3 ? nCount - i : 3;
        DWORD bits = pData[i] << 16;
        if (nGroup > 1)
            bits |= pData[i + 1] << 8;
        if (nGroup > 2)
            bits |= pData[i + 2];
        *p++ = kAlphabet[(bits >> 18) & 63];
        *p++ = kAlphabet[(bits >> 12) & 63];
        *p++ = nGroup > 1 ? kAlphabet[(bits >> 6) & 63] : '=';
        *p++ = nGroup > 2 ? kAlphabet[bits & 63] : '=';
    }
    return Store(static_cast<int>(p - pOut), pnOutLength);
}

template <class Char>
int Decode(const Char* pText, int nCount, BYTE* pOut, int* pnOutLength)
{
    if (!pText || !pOut || nCount <= 0)
        return Store(0, pnOutLength);
    BYTE* p = pOut;
    int i = 0;
    // Whole groups first, four characters at a time.
    for (; i + 4 <= nCount; i += 4) {
        BYTE a = ValueOf(pText[i]), b = ValueOf(pText[i + 1]), c = ValueOf(pText[i + 2]), d = ValueOf(pText[i + 3]);
        // kNotBase64 is 64, the only table value with bit 6 set, so one OR tests all four
        // characters. A group holding '=' leaves the rest to the tail loop.
        if ((a | b | c | d) & kNotBase64)
            break;
        DWORD bits = (DWORD(a) << 18) | (DWORD(b) << 12) | (DWORD(c) << 6) | d;
        *p++ = static_cast<BYTE>(bits >> 16);
        *p++ = static_cast<BYTE>(bits >> 8);
        *p++ = static_cast<BYTE>(bits);
    }
    // The last group: up to the first foreign character.
    DWORD bits = 0;
    int nChars = 0;
    for (; i < nCount && nChars < 4; i++) {
        BYTE value = ValueOf(pText[i]);
        if (value == kNotBase64)
            break;
        bits = (bits << 6) | value;
        nChars++;
    }
    // A single leftover character carries no whole byte and is dropped. For "TQ" the bits are
    // 19*64+16 = 1232, shifted left by 12 to 0x4D0000, giving the byte 0x4D.
    if (nChars == 4) {
        *p++ = static_cast<BYTE>(bits >> 16);
        *p++ = static_cast<BYTE>(bits >> 8);
        *p++ = static_cast<BYTE>(bits);
    } else if (nChars >= 2) {
        // A final group of 2 or 3 characters carries 1 or 2 bytes in its high bits.
        bits <<= 6 * (4 - nChars);
        *p++ = static_cast<BYTE>(bits >> 16);
        if (nChars == 3)
            *p++ = static_cast<BYTE>(bits >> 8);
    }
    return Store(static_cast<int>(p - pOut), pnOutLength);
}

}  // namespace

bool IsBase64Char(unsigned char ch)
{
    // '=' is not in the table, so padding counts as foreign.
    return kDecode.value[ch] != kNotBase64;
}

int Base64EncodedLength(int nBytes)
{
    if (nBytes <= 0)
        return 0;
    // Each group of up to 3 bytes takes 4 characters: 4 bytes give (4+2)/3*4 = 8. The 64-bit sum
    // keeps an nBytes near MAXINT from overflowing before the range check.
    LONGLONG nLength = (nBytes + 2LL) / 3 * 4;
    return nLength > MAXINT ? -1 : static_cast<int>(nLength);
}

int Base64DecodedLength(int nChars)
{
    // Rounds down the way Decode writes: 4 characters give 3 bytes, 6 characters give 36/8 = 4,
    // and 5 give 3, because a lone last character is dropped.
    return nChars <= 0 ? 0 : static_cast<int>(nChars * 6LL / 8);
}

int Base64Encode(const BYTE* pData, int nCount, char* pOut, int* pnOutLength)
{
    return Encode(pData, nCount, pOut, pnOutLength);
}

int Base64Encode(const BYTE* pData, int nCount, wchar_t* pOut, int* pnOutLength)
{
    return Encode(pData, nCount, pOut, pnOutLength);
}

int Base64Decode(const char* pText, int nCount, BYTE* pOut, int* pnOutLength)
{
    return Decode(pText, nCount, pOut, pnOutLength);
}

int Base64Decode(const wchar_t* pText, int nCount, BYTE* pOut, int* pnOutLength)
{
    return Decode(pText, nCount, pOut, pnOutLength);
}
