/*
 * Tests the base64 encoder and decoder through their narrow and wide entry points. The helpers
 * size each output buffer with the library's length functions, add one sentinel slot, and check
 * three things: the returned length equals the stored length, nothing is written past it, and both
 * character widths give the same result. The tests then cover padding, decoding that stops at the
 * first foreign character, wide characters beyond the alphabet, round trips of every byte value,
 * and the length and alphabet helpers.
 */
#include "framework/text/Base64.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Encodes into narrow or wide text, checking the returned and stored lengths and that nothing is
// written past them.
template <class Char>
std::basic_string<Char> EncodeText(const std::string& bytes)
{
    // The buffer has one more slot than the computed length, filled with '#', so any write past
    // the result shows as a changed out[nResult].
    std::vector<Char> out(Base64EncodedLength(static_cast<int>(bytes.size())) + 1, '#');
    // Starts at -1, an impossible length, so a call that never stores a length fails the equality
    // check below.
    int nLength = -1;
    int nResult = Base64Encode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                               out.data(), &nLength);
    EXPECT_EQ(nResult, nLength);
    EXPECT_EQ(out[nResult], '#') << "wrote past its length";
    return std::basic_string<Char>(out.data(), nResult);
}

std::string Encode(const std::string& bytes)
{
    std::string text = EncodeText<char>(bytes);
    // The wide form writes the same characters.
    EXPECT_EQ(EncodeText<wchar_t>(bytes), std::wstring(text.begin(), text.end())) << text;
    return text;
}

// Decodes narrow or wide text, checking the returned and stored lengths and that nothing is
// written past them.
template <class Text>
std::string DecodeText(const Text& text)
{
    // The same sentinel scheme as EncodeText, with 0xEE as the guard byte.
    std::vector<BYTE> out(Base64DecodedLength(static_cast<int>(text.size())) + 1, 0xEE);
    int nLength = -1;
    int nResult = Base64Decode(text.data(), static_cast<int>(text.size()), out.data(), &nLength);
    EXPECT_EQ(nResult, nLength);
    EXPECT_EQ(out[nResult], 0xEE) << "wrote past its length";
    return std::string(reinterpret_cast<const char*>(out.data()), nResult);
}

std::string Decode(const std::string& text)
{
    std::string bytes = DecodeText(text);
    // The wide form decodes the same text to the same bytes.
    EXPECT_EQ(DecodeText(std::wstring(text.begin(), text.end())), bytes) << text;
    return bytes;
}

TEST(Base64, EncodesWithPadding)
{
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.bytes), c.text) << c.text;
}

TEST(Base64, DecodesUpToTheFirstForeignCharacter)
{
    // "YWJjZ" decodes to "abc" because a lone trailing character carries 6 bits, too few to form a
    // byte.
    const struct {
        const char* name;
        std::string text, bytes;
    } cases[] = {
        {"whole groups", "YWJj", "abc"},
        {"padding ends it", "YQ==", "a"},
        {"group of three", "YWI", "ab"},
        {"group of one gives nothing", "YWJjZ", "abc"},
        {"stops at a blank", "YWJj ZGVm", "abc"},
        {"stops at a line break", "YWJj\r\nZGVm", "abc"},
        {"nothing valid", "***", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.text), c.bytes) << c.name;
}

// A wide character past the alphabet ends the text, even one whose low byte is a base64
// character.
TEST(Base64, WideTextStopsAtCharactersBeyondTheAlphabet)
{
    const struct {
        const char* name;
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {"a Latin letter", L"YWJj\u00C0ZGVm", "abc"},
        {"low byte 'A'", L"YWJj\u0141\u0141\u0141\u0141", "abc"},
        {"low byte 'A' inside a group", L"YWJjZG\u0141m", "abcd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.text), c.bytes) << c.name;
}

TEST(Base64, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 256; i++)
        bytes += static_cast<char>(i);
    // Lengths 254, 255 and 256 leave remainders 2, 0 and 1 when divided by 3, so they cover one
    // pad, no pad and two pads.
    for (size_t n : {size_t(254), size_t(255), size_t(256)})
        EXPECT_EQ(Decode(Encode(bytes.substr(0, n))), bytes.substr(0, n)) << n;
}

TEST(Base64, LengthsAndAlphabet)
{
    EXPECT_EQ(Base64EncodedLength(0), 0);
    EXPECT_EQ(Base64EncodedLength(1), 4);
    EXPECT_EQ(Base64EncodedLength(3), 4);
    EXPECT_EQ(Base64EncodedLength(4), 8);
    // 0x7FFFFFFF bytes would need about 2.86 billion characters, more than an int holds, so the
    // result is -1.
    EXPECT_EQ(Base64EncodedLength(0x7FFFFFFF), -1);
    EXPECT_EQ(Base64DecodedLength(4), 3);
    // Decoded length is characters times 3 / 4, rounded down: 7 gives 5, and 0x7FFFFFFF gives
    // 0x5FFFFFFF without overflow.
    EXPECT_EQ(Base64DecodedLength(7), 5);
    EXPECT_EQ(Base64DecodedLength(0x7FFFFFFF), 0x5FFFFFFF);
    EXPECT_TRUE(IsBase64Char('+'));
    EXPECT_TRUE(IsBase64Char('/'));
    EXPECT_TRUE(IsBase64Char('z'));
    EXPECT_FALSE(IsBase64Char('='));
    EXPECT_FALSE(IsBase64Char('-'));
    EXPECT_FALSE(IsBase64Char(0xC4));
}

}  // namespace
