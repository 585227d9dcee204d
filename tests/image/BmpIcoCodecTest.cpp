// The BMP and ICO codecs: header forms, RLE, bit fields, alpha, icon masks and PNG entries, and
// files whose headers claim more than they hold.
#include <gtest/gtest.h>
#include <chrono>
#include <climits>
#include <cstring>
#include "image/RasterImage.h"
#include "tests/image/ByteFixtures.h"
#include "tests/image/FaultFixtures.h"
#include "tests/image/HeapUse.h"
#include "tests/image/MemoryCodec.h"
#include "tests/image/PngFixtures.h"

namespace {

// Two 4-byte palette entries, used wherever a case declares 2 colours.
const Bytes kTwoColours = {0, 0, 0, 0, 255, 255, 255, 0};

// Unset BmpInfo fields keep their defaults, and callers override size, sizeImage or xPpm where a
// case needs them. A negative height gives a top-down file.
BmpInfo Info(int32_t w, int32_t h, uint16_t bits, uint32_t compression = 0, uint32_t colors = 0)
{
    BmpInfo info;
    info.width = w;
    info.height = h;
    info.bits = bits;
    info.compression = compression;
    info.colors = colors;
    return info;
}

// 4 x 2 at 24 bits: bottom row blue-ish, top row red-ish (file rows bottom-up, padded to 4).
Bytes Pixels24(bool topDown)
{
    // Bytes are blue, green, red. Four pixels of 3 bytes make 12, already a multiple of 4, so no
    // padding is needed. topDown only swaps which row comes first.
    Bytes bottom = {255, 0, 0, 250, 0, 0, 245, 0, 0, 240, 0, 0};
    Bytes top = {0, 0, 255, 0, 0, 250, 0, 0, 245, 0, 0, 240};
    Bytes out = topDown ? top : bottom;
    Bytes second = topDown ? bottom : top;
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

// Format 1 names BMP, and 0 leaves detection to the codec. In all three forms, y = 0 is the bottom
// row, whose first pixel is blue 255, and (3, 1) is the last red pixel of the top row, so a
// top-down file is flipped on load.
TEST(BmpCodec, BareHeaderAndTopDownDecodeAlike)
{
    CRasterImage normal, bare, topDown;
    ASSERT_TRUE(DecodeBytes(normal, MakeBmp(Info(4, 2, 24), {}, Pixels24(false)), 1));
    ASSERT_TRUE(DecodeBytes(bare, MakeBmp(Info(4, 2, 24), {}, Pixels24(false), {}, false), 0));
    ASSERT_TRUE(DecodeBytes(topDown, MakeBmp(Info(4, -2, 24), {}, Pixels24(true)), 0));
    for (CRasterImage* image : {&normal, &bare, &topDown}) {
        ASSERT_EQ(image->GetHeight(), 2u);
        EXPECT_EQ(image->GetPixelColor(0, 0).rgbBlue, 255);
        EXPECT_EQ(image->GetPixelColor(3, 1).rgbRed, 240);
        EXPECT_EQ(image->GetXDPI(), 96);
    }
}

// A 12-byte header means 3-byte palette entries. Entry 1's red byte is at offset 3 * 1 + 2 because
// entries are stored blue, green, red. Three pixels are padded to 4 bytes.
TEST(BmpCodec, CoreHeaderWithThreeBytePalette)
{
    BmpInfo info = Info(3, 1, 8);
    info.size = 12;
    Bytes palette(256 * 3, 0);
    palette[3 * 1 + 2] = 200;   // entry 1: red 200
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeBmp(info, palette, {1, 0, 1, 0}), 1));
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbRed, 200);
    EXPECT_EQ(image.GetPixelColor(1, 0).rgbRed, 0);
}

// Trace: 2,1 is a run of two 1s. Then 0,3 is a literal 1 0 1 plus a pad byte, and 0,0 ends the
// row, so pixel 5 stays 0. In row 1, 0,2,2,0 skips 2 pixels, and 255,1 fills only the 4 pixels
// left in the row. Finally 0,1 ends the bitmap.
TEST(BmpCodec, Rle8RunsLiteralsDeltaAndRunsPastTheRow)
{
    // Row 0: run of 2 x 1, literal 1 0 1; row 1: delta (2, 0), run of 255 x 1 (cut at the row's end).
    Bytes rle = {2, 1, 0, 3, 1, 0, 1, 0, 0, 0, 0, 2, 2, 0, 255, 1, 0, 1};
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeBmp(Info(6, 2, 8, 1, 2), kTwoColours, rle), 1)) << image.GetLastError();
    const uint8_t row0[] = {1, 1, 1, 0, 1, 0}, row1[] = {0, 0, 1, 1, 1, 1};
    for (int x = 0; x < 6; x++) {
        EXPECT_EQ(image.GetPixelIndex(x, 0), row0[x]) << x;
        EXPECT_EQ(image.GetPixelIndex(x, 1), row1[x]) << x;
    }
}

// Trace: 5,0x12 gives 1 2 1 2 1 from the high and low nibbles. Then 0,3 takes 3, 4 and 5 from 0x34
// and 0x50, which is already two bytes, so no pad follows. The palette is all zeros because only
// indices are checked.
TEST(BmpCodec, Rle4AlternatesNibbles)
{
    // Run of 5 alternating 1 and 2, literal of 3 pixels 3 4 5 (2 bytes, padded to 2), end.
    Bytes rle = {5, 0x12, 0, 3, 0x34, 0x50, 0, 1};
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeBmp(Info(8, 1, 4, 2, 16), Bytes(64, 0), rle), 1)) << image.GetLastError();
    const uint8_t expected[] = {1, 2, 1, 2, 1, 3, 4, 5};
    for (int x = 0; x < 8; x++)
        EXPECT_EQ(image.GetPixelIndex(x, 0), expected[x]) << x;
}

// compression 3 means bit fields, and word is the 16-bit pixel value. A 124-byte header carries
// its masks inside the header.
struct FieldCase {
    const char* name;
    uint32_t headerSize;
    uint32_t compression;
    bool masksAfterHeader;      // 40-byte header: masks follow it
    uint16_t word;
    uint8_t red, green, blue;
};

class BmpBitfieldTest : public ::testing::TestWithParam<FieldCase> {};

// Worked value for 5-6-5: red 31 << 3 = 248, green 32 << 2 = 128, blue 1 << 3 = 8. The 5-5-5
// default reaches the same 248, 128, 8 from fields of 31, 16 and 1.
TEST_P(BmpBitfieldTest, SixteenBitLayouts)
{
    const FieldCase& c = GetParam();
    BmpInfo info = Info(1, 1, 16, c.compression);
    info.size = c.headerSize;
    ByteWriter m;
    m.U32(0xF800).U32(0x07E0).U32(0x001F);
    Bytes extra = c.headerSize == 124 ? m.bytes : Bytes {};
    Bytes palette = c.masksAfterHeader ? m.bytes : Bytes {};
    // Stored little-endian, with two padding bytes to fill the 4-byte row.
    Bytes pixels = {uint8_t(c.word), uint8_t(c.word >> 8), 0, 0};
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeBmp(info, palette, pixels, extra), 1)) << image.GetLastError();
    RasterColor p = image.GetPixelColor(0, 0);
    EXPECT_EQ(p.rgbRed, c.red);
    EXPECT_EQ(p.rgbGreen, c.green);
    EXPECT_EQ(p.rgbBlue, c.blue);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpBitfieldTest, ::testing::Values(
    FieldCase {"Default555", 40, 0, false, uint16_t(31 << 10 | 16 << 5 | 1), 248, 128, 8},
    FieldCase {"Masks565", 40, 3, true, uint16_t(31 << 11 | 32 << 5 | 1), 248, 128, 8},
    FieldCase {"Version5Masks565", 124, 3, false, uint16_t(31 << 11 | 32 << 5 | 1), 248, 128, 8}),
    [](const ::testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

// With every fourth byte 0, the pixels are opaque and no alpha plane is made. A single nonzero
// byte makes the fourth bytes the alpha plane.
TEST(BmpCodec, ThirtyTwoBitAlphaOnlyWhenAnyFourthByteIsSet)
{
    Bytes opaque = {1, 2, 3, 0, 4, 5, 6, 0};
    CRasterImage a;
    ASSERT_TRUE(DecodeBytes(a, MakeBmp(Info(2, 1, 32), {}, opaque), 1));
    EXPECT_FALSE(a.AlphaIsValid());
    EXPECT_EQ(a.GetPixelColor(1, 0).rgbRed, 6);
    Bytes alpha = {1, 2, 3, 0, 4, 5, 6, 77};
    CRasterImage b;
    ASSERT_TRUE(DecodeBytes(b, MakeBmp(Info(2, 1, 32), {}, alpha), 1));
    ASSERT_TRUE(b.AlphaIsValid());
    EXPECT_EQ(b.AlphaGet(1, 0), 77);
}

// A bit-field bitmap's alpha mask gives the alpha plane, for version-4 and version-5 headers.
TEST(BmpCodec, BitfieldAlphaMaskGivesTheAlphaPlane)
{
    // The helper stores pixels as blue, green, red, alpha. Format 0 must detect BMP, which GetType
    // reports as 1.
    for (uint32_t headerSize : {108u, 124u}) {
        CRasterImage image;
        ASSERT_TRUE(DecodeBytes(image, Bmp32AlphaBitfields(headerSize), 0)) << image.GetLastError();
        EXPECT_EQ(image.GetType(), 1u);
        ASSERT_TRUE(image.AlphaIsValid()) << headerSize;
        EXPECT_EQ(image.AlphaGet(0, 0), 0x80) << headerSize;
        EXPECT_EQ(image.AlphaGet(1, 0), 0xFF) << headerSize;
        EXPECT_EQ(image.AlphaGet(2, 0), 0) << headerSize;
        EXPECT_EQ(image.GetPixelColor(0, 0).rgbRed, 30);
        EXPECT_EQ(image.GetPixelColor(1, 0).rgbGreen, 50);
        EXPECT_EQ(image.GetPixelColor(2, 0).rgbBlue, 70);
    }
    // An alpha mask over bytes that are all 0 is no alpha at all, as for plain 32-bit bitmaps.
    BmpInfo info = Info(2, 1, 32, 3);
    info.size = 124;
    CRasterImage opaque;
    ASSERT_TRUE(DecodeBytes(opaque, MakeBmp(info, {}, {1, 2, 3, 0, 4, 5, 6, 0},
                                            BmpMaskBytes(0xFF0000, 0xFF00, 0xFF, 0xFF000000)), 1));
    EXPECT_FALSE(opaque.AlphaIsValid());
    EXPECT_EQ(opaque.GetPixelColor(1, 0).rgbRed, 6);
    // 16 bits, 1-5-5-5 with a 1-bit alpha: set is opaque, clear is transparent.
    BmpInfo info16 = Info(2, 1, 16, 3);
    // 0xFC00 has the alpha bit and all five red bits set, so red 31 becomes 248 and the pixel is
    // opaque. 0x001F is all blue with the alpha bit clear, so it becomes transparent.
    info16.size = 108;
    CRasterImage sixteen;
    ASSERT_TRUE(DecodeBytes(sixteen, MakeBmp(info16, {}, {0x00, 0xFC, 0x1F, 0x00},
                                             BmpMaskBytes(0x7C00, 0x03E0, 0x001F, 0x8000)), 1));
    ASSERT_TRUE(sixteen.AlphaIsValid());
    EXPECT_EQ(sixteen.AlphaGet(0, 0), 255);
    EXPECT_EQ(sixteen.AlphaGet(1, 0), 0);
    EXPECT_EQ(sixteen.GetPixelColor(0, 0).rgbRed, 248);
    EXPECT_EQ(sixteen.GetPixelColor(1, 0).rgbBlue, 248);
}

// 32-bit masks need not be whole bytes: each channel is scaled by its own mask's width.
TEST(BmpCodec, ThirtyTwoBitMasksOfAnyWidth)
{
    // Full masks give 255. For the last pixel, 1024 of 11 bits gives 128, 512 gives 64, and 256 of
    // 10 bits gives 64.
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, Bmp32Masks111110(), 1)) << image.GetLastError();
    const uint8_t expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 64, 64}};
    for (int x = 0; x < 4; x++) {
        RasterColor p = image.GetPixelColor(x, 0);
        EXPECT_EQ(p.rgbRed, expected[x][0]) << x;
        EXPECT_EQ(p.rgbGreen, expected[x][1]) << x;
        EXPECT_EQ(p.rgbBlue, expected[x][2]) << x;
    }
    EXPECT_FALSE(image.AlphaIsValid());
}

// Version-4 headers read as the 40- and 124-byte ones do: colours used sizes the palette and an
// image size of 0 is computed; other sizes keep the stricter checks.
TEST(BmpCodec, VersionFourHeaders)
{
    // Only 2 palette entries are stored, so pixel data starts right after them. The pixels 1 0 1
    // read red, black, red.
    CRasterImage palette;
    ASSERT_TRUE(DecodeBytes(palette, Bmp8Version4TwoColours(), 0)) << palette.GetLastError();
    EXPECT_EQ(palette.GetType(), 1u);
    EXPECT_EQ(palette.GetPixelColor(0, 0).rgbRed, 255);
    EXPECT_EQ(palette.GetPixelColor(1, 0).rgbRed, 0);
    EXPECT_EQ(palette.GetPixelColor(2, 0).rgbRed, 255);
    BmpInfo rgb = Info(4, 2, 24);
    rgb.size = 108;
    CRasterImage noImageSize;
    ASSERT_TRUE(DecodeBytes(noImageSize, MakeBmp(rgb, {}, Pixels24(false)), 1)) << noImageSize.GetLastError();
    EXPECT_EQ(noImageSize.GetPixelColor(3, 1).rgbRed, 240);
    CRasterImage bare;
    ASSERT_TRUE(DecodeBytes(bare, MakeBmp(rgb, {}, Pixels24(false), {}, false), 1)) << bare.GetLastError();
    EXPECT_EQ(bare.GetPixelColor(0, 0).rgbBlue, 255);
    // An unusual 100-byte header size, with an image size smaller than the data, is refused with
    // the header error.
    BmpInfo odd = Info(3, 1, 8, 0, 2);
    odd.size = 100;
    odd.sizeImage = 4;
    CRasterImage refused;
    EXPECT_FALSE(DecodeBytes(refused, MakeBmp(odd, {0, 0, 0, 0, 0, 0, 255, 0}, {1, 0, 1, 0}), 1));
    EXPECT_STREQ(refused.GetLastError(), "Error reading BMP info");
}

// Headers that claim more than the image holds: reads stay inside the pixel block and the
// palette, and what cannot be a bitmap is refused.
TEST(BmpCodec, HostileHeaders)
{
    // ok is the expected decode result, and error is the message expected after a refusal.
    struct Case { const char* name; BmpInfo info; Bytes palette; Bytes pixels; bool ok; const char* error; };
    BmpInfo huge = Info(2, 2, 8, 0, 2);
    // The claimed image size is near 2 GiB, while only 4096 bytes are present.
    huge.sizeImage = 0x7FFFFFF0;
    // INT_MIN cannot be negated into a top-down height.
    BmpInfo minHeight = Info(2, INT_MIN, 24);
    Case cases[] = {
        {"BitCountThree", Info(2, 2, 3), {}, Bytes(8, 0), false, "unknown compression"},
        {"BitCountTwelve", Info(2, 2, 12), {}, Bytes(8, 0), false, "unknown compression"},
        {"HeightMin", minHeight, {}, Bytes(8, 0), false, "Error reading BMP info"},
        {"RleOnTwentyFourBits", Info(2, 2, 24, 1), {}, Bytes(16, 0), false, "unknown compression"},
        {"Rle4OnEightBits", Info(2, 2, 8, 2, 2), kTwoColours, Bytes(8, 0), false, "compression type not supported"},
        {"ImageSizePastTheBlock", huge, kTwoColours, Bytes(4096, 1), true, nullptr},
        {"ThousandColours", Info(2, 2, 8, 0, 1000), Bytes(4000, 9), Bytes(8, 1), true, nullptr},
        {"TruncatedPixels", Info(40, 40, 24), {}, Bytes(10, 5), true, nullptr},
    };
    for (const Case& c : cases) {
        CRasterImage image;
        EXPECT_EQ(DecodeBytes(image, MakeBmp(c.info, c.palette, c.pixels), 1), c.ok) << c.name;
        if (c.error) {
            EXPECT_STREQ(image.GetLastError(), c.error) << c.name;
        }
    }
    CRasterImage truncated;
    // A 40 x 40 24-bit image needs 40 rows of 120 bytes, which is 4800 bytes, but it holds only
    // 10. The decode still succeeds.
    ASSERT_TRUE(DecodeBytes(truncated, MakeBmp(Info(40, 40, 24), {}, Bytes(10, 5)), 1));
    EXPECT_EQ(truncated.GetPixelColor(39, 39).rgbRed, 0);    // not heap contents
}

// SetEscape(-1) asks for dimensions only. The decode reports success with the height set, but the
// image is not valid and the error names the early stop.
TEST(BmpCodec, DimensionsOnly)
{
    CRasterImage image;
    image.SetEscape(-1);
    ASSERT_TRUE(DecodeBytes(image, MakeBmp(Info(4, -2, 24), {}, Pixels24(true)), 1));
    EXPECT_EQ(image.GetHeight(), 2u);
    EXPECT_FALSE(image.IsValid());
    EXPECT_STREQ(image.GetLastError(), "output dimensions returned");
}

// Offset 10 is the pixel-data offset: 14 + 40, with no palette. Byte 28 is the bit count. 78 bytes
// is 54 plus 6 pixels of 4 bytes with no row padding, and byte 77 is the alpha of pixel (2, 1),
// the last pixel in file order.
TEST(BmpCodec, AlphaIsSavedAsThirtyTwoBits)
{
    CRasterImage image(3, 2, 24);
    image.Clear(10);
    image.AlphaCreate();
    image.AlphaSet(2, 1, 99);
    Bytes bmp = EncodeBytes(image, 1);
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp[10], 54);
    EXPECT_EQ(bmp[14 + 14], 32);
    EXPECT_EQ(bmp.size(), 54u + 3 * 2 * 4);
    EXPECT_EQ(bmp[54 + (1 * 3 + 2) * 4 + 3], 99);
}

// ---- ICO ----

// A BMP icon entry: header (height doubled), palette, pixel rows, AND mask rows (bottom-up).
Bytes IconEntry(int32_t w, int32_t h, uint16_t bits, const Bytes& palette, const Bytes& pixels, const Bytes& mask)
{
    // The height is doubled because an icon bitmap counts the AND mask rows after the pixel rows.
    // The colour count follows the palette's 4-byte entries. No file header is written.
    BmpInfo info = Info(w, h * 2, bits, 0, uint32_t(palette.size() / 4));
    ByteWriter e;
    e.Add(BmpInfoHeader(info)).Add(palette).Add(pixels).Add(mask);
    return e.bytes;
}

// 2 x 2 at 8 bits, one mask row per image row, 4 bytes each (only the top bits matter).
Bytes Mask2x2(uint8_t bottom, uint8_t top)
{
    // The first byte's top bit is pixel 0 and the next bit is pixel 1. Each row is padded to 4
    // bytes.
    return {bottom, 0, 0, 0, top, 0, 0, 0};
}

Bytes Palette3()
{
    return {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};    // black, red, green
}

// Format 5 names ICO. A mask of 0x80 on both rows masks column 0. Those pixels take the
// transparent index and no alpha plane is created, while (1, 1) keeps its green.
TEST(IcoCodec, MaskedPixelsOfOneIndexBecomeTheTransparentIndex)
{
    // Bottom row: red, red; top row: green, green. The left column is masked.
    Bytes pixels = {1, 1, 0, 0, 2, 2, 0, 0};
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeIco({{2, 2, 8, IconEntry(2, 2, 8, Palette3(), pixels, Mask2x2(0x80, 0x80))}}), 5))
        << image.GetLastError();
    ASSERT_TRUE(image.IsTransparent());
    EXPECT_FALSE(image.AlphaIsValid());
    EXPECT_EQ(image.GetPixelIndex(0, 0), image.GetTransIndex());
    EXPECT_EQ(image.GetPixelIndex(0, 1), image.GetTransIndex());
    EXPECT_NE(image.GetPixelIndex(1, 0), image.GetTransIndex());
    EXPECT_EQ(image.GetPixelColor(1, 1).rgbGreen, 255);
}

TEST(IcoCodec, ThirtyTwoBitEntryKeepsAlphaAndMask)
{
    Bytes pixels = {1, 2, 3, 200, 4, 5, 6, 100, 7, 8, 9, 255, 10, 11, 12, 0};
    CRasterImage image;
    // Alpha bytes are kept, but the 0x40 mask bit on the bottom row forces pixel (1, 0) to 0
    // despite its byte of 100. Format 0 must detect ICO, which GetType reports as 5.
    ASSERT_TRUE(DecodeBytes(image, MakeIco({{2, 2, 32, IconEntry(2, 2, 32, {}, pixels, Mask2x2(0x40, 0))}}), 0));
    EXPECT_EQ(image.GetType(), 5u);
    ASSERT_TRUE(image.AlphaIsValid());
    EXPECT_EQ(image.AlphaGet(0, 0), 200);
    EXPECT_EQ(image.AlphaGet(1, 0), 0);     // masked
    EXPECT_EQ(image.AlphaGet(0, 1), 255);
    EXPECT_EQ(image.GetPixelColor(1, 1).rgbRed, 12);
}

TEST(IcoCodec, FullMaskInvertsTheImage)
{
    // Every pixel is masked. Pixel (0, 0), stored as index 1 (red in Palette3), must read back
    // green with no red, and the transparent index is 0.
    Bytes pixels = {1, 1, 0, 0, 1, 1, 0, 0};
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeIco({{2, 2, 8, IconEntry(2, 2, 8, Palette3(), pixels, Bytes(8, 0xFF))}}), 5));
    EXPECT_EQ(image.GetTransIndex(), 0);
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbRed, 0);
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbGreen, 255);
}

// A PNG entry is known by its signature, whatever the directory says; a broken one fails.
TEST(IcoCodec, PngEntries)
{
    // The directory claims 32 x 32, yet the decoded width comes from the PNG's own header.
    PngLayout layout;
    layout.width = 20;
    layout.height = 10;
    Bytes png = MakePng(layout, [](int x, int, int) { return uint16_t(x * 10); });
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeIco({{32, 32, 32, png}}), 5)) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 20u);
    EXPECT_EQ(image.GetType(), 5u);
    EXPECT_EQ(image.GetNumFrames(), 1);
    // 40 bytes keep the PNG signature but cut the data short, so the entry is still taken as PNG
    // and its read fails.
    Bytes broken(png.begin(), png.begin() + 40);
    CRasterImage failed;
    EXPECT_FALSE(DecodeBytes(failed, MakeIco({{0, 0, 32, broken}}), 5));
    EXPECT_STREQ(failed.GetLastError(), "Read Error");
}

// 198 bytes like IcoHugeHeader: a 16 x 16 entry at 1 bit whose info header says width x
// headerHeight, followed by a palette and 16 pixel rows and 16 mask rows.
Bytes IconWithHeader(int32_t width, int32_t headerHeight)
{
    // 40 header bytes, 8 palette bytes and 128 row bytes make 176. Adding the 6-byte icon header
    // and the 16-byte directory entry gives 198.
    BmpInfo info = Info(width, headerHeight, 1, 0, 2);
    info.xPpm = info.yPpm = 0;
    Bytes entry = BmpInfoHeader(info);
    entry.insert(entry.end(), kTwoColours.begin(), kTwoColours.end());
    entry.resize(entry.size() + 16 * 4 + 16 * 4, 0x55);
    return MakeIco({{16, 16, 1, entry}});
}

struct HostileHeaderCase {
    const char* name;
    Bytes ico;
};

class IcoHostileHeaderTest : public ::testing::TestWithParam<HostileHeaderCase> {};

// A bitmap size that no icon has fails in both modes, quickly and before anything sized by it
// is allocated.
TEST_P(IcoHostileHeaderTest, AbsurdBitmapSizeIsRefused)
{
    // Every case is the same small file, so any large allocation or long loop could only come from
    // the header values.
    ASSERT_EQ(GetParam().ico.size(), 198u);
    for (bool dimensionsOnly : {false, true}) {
        CRasterImage image;
        if (dimensionsOnly)
            image.SetEscape(-1);
        bool decoded = true;
        auto start = std::chrono::steady_clock::now();
        // Peak heap use must stay under 1 MiB and the time under one second. The width must stay
        // 0, so dimensions-only mode reports nothing either.
        int64_t peak = PeakHeapBytes([&] { decoded = DecodeBytes(image, GetParam().ico, 5); });
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(decoded) << dimensionsOnly;
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetWidth(), 0u) << dimensionsOnly;
        EXPECT_LT(seconds, 1.0) << dimensionsOnly;
        EXPECT_LT(peak, int64_t(1) << 20) << dimensionsOnly;
    }
}

// The cases cover widths of zero, negative, most negative and 257, and heights of zero, negative,
// odd, most negative, twice 257, 257 and the largest int.
INSTANTIATE_TEST_SUITE_P(Headers, IcoHostileHeaderTest,
                         ::testing::Values(HostileHeaderCase{"Huge", IcoHugeHeader()},
                                           HostileHeaderCase{"ZeroWidth", IconWithHeader(0, 32)},
                                           HostileHeaderCase{"NegativeWidth", IconWithHeader(-16, 32)},
                                           HostileHeaderCase{"MostNegativeWidth", IconWithHeader(INT32_MIN, 32)},
                                           HostileHeaderCase{"WiderThanAnyIcon", IconWithHeader(257, 32)},
                                           HostileHeaderCase{"ZeroHeight", IconWithHeader(16, 0)},
                                           HostileHeaderCase{"NegativeHeight", IconWithHeader(16, -32)},
                                           HostileHeaderCase{"NegativeOddHeight", IconWithHeader(16, -1)},
                                           HostileHeaderCase{"MostNegativeHeight", IconWithHeader(16, INT32_MIN)},
                                           HostileHeaderCase{"HalfTallerThanAnyIcon", IconWithHeader(16, 2 * 257)},
                                           HostileHeaderCase{"OddTallerThanAnyIcon", IconWithHeader(16, 257)},
                                           HostileHeaderCase{"LargestHeight", IconWithHeader(16, INT32_MAX)}),
                         [](const ::testing::TestParamInfo<HostileHeaderCase>& i) {
                             return std::string(i.param.name);
                         });

// Directory sizes are stored as single bytes, where 0 names 256. The bitmap size is what the
// header describes.
struct EntrySizeCase {
    const char* name;
    int entryW, entryH, bitmapW, bitmapH;
    uint16_t bits;
    bool doubled;  // header height twice the bitmap's (image and mask) or, odd, the bitmap's own
};

class IcoEntrySizeTest : public ::testing::TestWithParam<EntrySizeCase> {};

// The bitmap's own size wins whatever the directory says, in a full decode and in a
// dimensions-only one alike; every pixel and every masked pixel is where the bitmap has it. An
// even header height always counts the mask, also when it equals the entry's height.
TEST_P(IcoEntrySizeTest, BitmapDecodesAtItsOwnSize)
{
    const EntrySizeCase& c = GetParam();
    Bytes ico = IcoBitmapUnderEntry(c.entryW, c.entryH, c.bitmapW, c.bitmapH, c.bits, c.doubled);
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, ico, 0)) << image.GetLastError();
    EXPECT_EQ(image.GetType(), 5u);
    ASSERT_EQ(image.GetWidth(), uint32_t(c.bitmapW));
    ASSERT_EQ(image.GetHeight(), uint32_t(c.bitmapH));
    for (int y = 0; y < c.bitmapH; y++) {
        for (int x = 0; x < c.bitmapW; x++) {
            bool masked = IcoSampleMasked(x, y);
            // At 4 and 8 bits, masked pixels must hold the transparent index.
            if (c.bits <= 8) {
                if (masked)
                    ASSERT_EQ(image.GetPixelIndex(x, y), image.GetTransIndex()) << x << "," << y;
                else
                    ASSERT_EQ(image.GetPixelIndex(x, y), IcoSampleIndex(x, y)) << x << "," << y;
                continue;
            }
            IcoSample want = IcoSampleColor(x, y);
            RasterColor got = image.GetPixelColor(x, y);
            ASSERT_EQ(got.rgbBlue, want.blue) << x << "," << y;
            ASSERT_EQ(got.rgbGreen, want.green) << x << "," << y;
            ASSERT_EQ(got.rgbRed, want.red) << x << "," << y;
            // A 24-bit entry has no alpha bytes, so an unmasked pixel is 255 and a masked one is
            // 0.
            uint8_t opaque = c.bits == 32 ? want.alpha : 255;
            ASSERT_EQ(image.AlphaGet(x, y), masked ? 0 : opaque) << x << "," << y;
        }
    }
    // Dimensions-only mode must report the same bitmap size and leave the image invalid.
    CRasterImage dims;
    dims.SetEscape(-1);
    ASSERT_TRUE(DecodeBytes(dims, ico, 5));
    EXPECT_EQ(dims.GetWidth(), uint32_t(c.bitmapW));
    EXPECT_EQ(dims.GetHeight(), uint32_t(c.bitmapH));
    EXPECT_FALSE(dims.IsValid());
}

// The directory sizes differ from the bitmap sizes in both directions. A 0 x 0 entry must still
// yield the 16 x 16 bitmap, and odd header heights are read without the mask.
INSTANTIATE_TEST_SUITE_P(Entries, IcoEntrySizeTest,
                         ::testing::Values(EntrySizeCase{"Agreeing", 7, 5, 7, 5, 24, true},
                                           EntrySizeCase{"SmallerUnderTallerEntry", 16, 32, 16, 16, 4, true},
                                           EntrySizeCase{"LargerUnderSmallerEntry", 16, 16, 32, 32, 32, true},
                                           EntrySizeCase{"TallerTwentyFourBit", 16, 16, 16, 32, 24, true},
                                           EntrySizeCase{"TallerThirtyTwoBit", 16, 16, 16, 32, 32, true},
                                           EntrySizeCase{"WiderFourBit", 5, 3, 13, 3, 4, true},
                                           EntrySizeCase{"BothLargerEightBit", 3, 2, 7, 5, 8, true},
                                           EntrySizeCase{"NarrowerEightBit", 3, 2, 2, 2, 8, true},
                                           EntrySizeCase{"ShorterEightBit", 2, 3, 2, 2, 8, true},
                                           EntrySizeCase{"UnderZeroEntry", 0, 0, 16, 16, 24, true},
                                           EntrySizeCase{"OddHeightUndoubled", 2, 3, 2, 3, 8, false},
                                           EntrySizeCase{"OddHeightUnderOtherEntry", 4, 4, 5, 3, 24, false},
                                           EntrySizeCase{"OneRowUndoubled", 1, 1, 1, 1, 32, false}),
                         [](const ::testing::TestParamInfo<EntrySizeCase>& i) { return std::string(i.param.name); });

// The largest icon side, 256 (0 in the directory), is read whole.
TEST(IcoCodec, ZeroSizedBmpEntryIs256)
{
    // There are 262144 pixel bytes. Each mask row is 256 / 8 = 32 bytes, already a multiple of 4,
    // so the mask is 8192 bytes.
    const int32_t side = 256;
    Bytes pixels(size_t(side) * side * 4, 0x80);
    Bytes mask(size_t(side / 8) * side, 0);
    CRasterImage image;
    ASSERT_TRUE(DecodeBytes(image, MakeIco({{0, 0, 32, IconEntry(side, side, 32, {}, pixels, mask)}}), 5))
        << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 256u);
    EXPECT_EQ(image.GetHeight(), 256u);
    CRasterImage dims;
    dims.SetEscape(-1);
    ASSERT_TRUE(DecodeBytes(dims, MakeIco({{0, 0, 32, IconEntry(side, side, 32, {}, pixels, mask)}}), 5));
    EXPECT_EQ(dims.GetWidth(), 256u);
    EXPECT_FALSE(dims.IsValid());
}

TEST(IcoCodec, EntrySelection)
{
    // SetFrame picks the directory entry. Asking for entry 2 of two fails but still reports the
    // frame count.
    Bytes red = {1, 1, 0, 0, 1, 1, 0, 0}, green = {2, 2, 0, 0, 2, 2, 0, 0};
    Bytes ico = MakeIco({{2, 2, 8, IconEntry(2, 2, 8, Palette3(), red, Bytes(8, 0))},
                         {2, 2, 8, IconEntry(2, 2, 8, Palette3(), green, Bytes(8, 0))}});
    CRasterImage second;
    second.SetFrame(1);
    ASSERT_TRUE(DecodeBytes(second, ico, 5));
    EXPECT_EQ(second.GetPixelColor(0, 0).rgbGreen, 255);
    EXPECT_EQ(second.GetNumFrames(), 2);
    CRasterImage beyond;
    beyond.SetFrame(2);
    EXPECT_FALSE(DecodeBytes(beyond, ico, 5));
    EXPECT_EQ(beyond.GetNumFrames(), 2);
}

TEST(IcoCodec, LargeImagesAreSavedAsPngEntries)
{
    // 300 does not fit a directory byte, so both size bytes at offsets 6 and 7 are 0. The entry's
    // data starts at offset 22 (6 + 16) with the PNG signature.
    CRasterImage image(300, 300, 24);
    image.Clear(30);
    Bytes ico = EncodeBytes(image, 5);
    ASSERT_GT(ico.size(), 30u);
    EXPECT_EQ(ico[6], 0);
    EXPECT_EQ(ico[7], 0);
    EXPECT_EQ(ico[22], 0x89);
    EXPECT_EQ(ico[23], 'P');
    CRasterImage back;
    ASSERT_TRUE(DecodeBytes(back, ico, 5));
    EXPECT_EQ(back.GetWidth(), 300u);
}

TEST(IcoCodec, SavedMaskMarksTransparentPixels)
{
    // Pixel (1, 1) has alpha 0 and must come back transparent through the mask, while the other
    // pixels stay 255.
    CRasterImage image(2, 2, 24);
    image.Clear(50);
    image.AlphaCreate();
    image.AlphaSet(1, 1, 0);
    CRasterImage back;
    ASSERT_TRUE(DecodeBytes(back, EncodeBytes(image, 5), 5));
    ASSERT_TRUE(back.AlphaIsValid());
    EXPECT_EQ(back.AlphaGet(1, 1), 0);
    EXPECT_EQ(back.AlphaGet(0, 1), 255);
}

} // namespace
