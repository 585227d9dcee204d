/*
 * Unit tests for the path helpers: splitting a path into its folder and extension, turning file
 * URLs into local paths, replacing an extension, converting between short and long forms, and
 * reading the size and existence of files and folders. Several cases use paths longer than the
 * classic 260-character limit, so each helper has to handle long forms itself rather than rely on
 * the caller. Tests that touch the disk build their files under a TempFolder's Path(). Failure
 * messages print only the first 40 characters of a path, which keeps the 2000-character cases
 * readable.
 */
#include "framework/system/PathHelpers.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW((L"\\\\?\\" + path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The folder has no trailing separator except at a root, as in "C:\\" or "C:/". The extension
// loses its dot and keeps its case. A bare root gives an empty folder, and "a.tar.gz" gives an
// empty folder and only "gz". A dot in a folder name such as "x.y" is never read as an extension.
// With mixed separators, the last one of either kind does the split.
TEST(PathHelpers, PathPieces)
{
    // 2103 characters, far past MAX_PATH, so the split must work on long inputs.
    std::wstring longFolder = L"C:\\" + std::wstring(2100, L'f');
    const struct {
        std::wstring path, folder, extension;
    } cases[] = {
        {L"C:\\a\\b.txt", L"C:\\a", L"txt"},
        {L"C:\\b.MP4", L"C:\\", L"MP4"},
        {L"C:\\x.y\\z", L"C:\\x.y", L""},
        {L"a.tar.gz", L"", L"gz"},
        {L"C:\\", L"", L""},
        {longFolder + L"\\clip.mkv", longFolder, L"mkv"},
        {L"C:/Users/x/out/tone.mp3", L"C:/Users/x/out", L"mp3"},
        {L"C:/Users/x/out/", L"C:/Users/x/out", L""},
        {L"C:/x.y/z", L"C:/x.y", L""},
        {L"C:\\a/b.c\\d.mp4", L"C:\\a/b.c", L"mp4"},
        {L"C:/b.mp4", L"C:/", L"mp4"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GetFolderOfPath(c.path.c_str()), c.folder.c_str()) << c.path.substr(0, 40);
        EXPECT_STREQ(GetFileExtension(c.path.c_str()), c.extension.c_str()) << c.path.substr(0, 40);
    }
    // A null path gives an empty string, not a crash.
    EXPECT_STREQ(GetFolderOfPath(nullptr), L"");
    EXPECT_STREQ(GetFileExtension(nullptr), L"");
}

// Percent escapes decode as UTF-8 into UTF-16, so %C3%B8 gives U+00F8; raw non-ASCII characters
// pass through unchanged. The scheme is matched case-insensitively and a "localhost" host is
// dropped. The "c|" and "c%7C" drive forms, a drive after only two slashes, and escaped colons or
// slashes all yield a drive path. Any other host yields a UNC path. %25 is decoded once only. Bad
// or cut-off escapes, NUL, newline, other schemes, plain paths and empty input give an empty
// string.
TEST(PathHelpers, FileUrlsNameLocalPaths)
{
    const struct {
        const wchar_t* url;
        const wchar_t* path;  // empty: not a path
    } cases[] = {
        {L"file:///C:/Media/Pr%C3%B8ve%20clip.mp4", L"C:\\Media\\Pr\x00F8ve clip.mp4"},
        {L"file:///C:/%E6%97%A5%E6%9C%AC.mp4", L"C:\\\x65E5\x672C.mp4"},
        {L"file:///C:/\x65E5%20b.mp4", L"C:\\\x65E5 b.mp4"},
        {L"FILE://localhost/d:/a%23b.mp4", L"d:\\a#b.mp4"},
        {L"file:///c|/old/form.mp4", L"c:\\old\\form.mp4"},
        {L"file://C:/two/slashes.mp4", L"C:\\two\\slashes.mp4"},
        {L"file://server/share/a%20b.mp4", L"\\\\server\\share\\a b.mp4"},
        {L"file:///Z%3A/media/Pr%C3%B8ve.flac", L"Z:\\media\\Pr\x00F8ve.flac"},
        {L"file://localhost/C%3a/a%20b.mp4", L"C:\\a b.mp4"},
        {L"file:///c%7C/old/form.mp4", L"c:\\old\\form.mp4"},
        {L"file://C%3A/two/slashes.mp4", L"C:\\two\\slashes.mp4"},
        {L"file:///C%3A%2Fmedia%2Fa.mp4", L"C:\\media\\a.mp4"},
        {L"file:///C:/a%2541.mp4", L"C:\\a%41.mp4"},
        {L"file://ser%zz/share/a.mp4", L""},
        {L"file:///C:/bad%2", L""},
        {L"file:///C:/bad%zz.mp4", L""},
        {L"file:///C:/a%00b.mp4", L""},
        {L"file:///C:/a%0Ab.mp4", L""},
        {L"http://host/a.mp4", L""},
        {L"C:\\a.mp4", L""},
        {L"", L""},
    };
    // PrintToString shows the URL with escapes, so non-ASCII cases stay legible in the failure
    // output.
    for (const auto& c : cases)
        EXPECT_STREQ(c.path, FileUrlToPath(c.url)) << testing::PrintToString(std::wstring(c.url));
    EXPECT_STREQ(L"", FileUrlToPath(nullptr));
}

// The new extension may come with or without its leading dot. Only the last extension is replaced,
// so "b.tar.gz" becomes "b.tar.zip". A name with no extension, even inside a dotted folder, has
// one appended.
TEST(PathHelpers, ChangeExtensionWithOrWithoutDot)
{
    std::wstring longStem = L"C:\\" + std::wstring(2100, L's');
    const struct {
        std::wstring path, extension, result;
    } cases[] = {
        {L"C:\\a\\b.avi", L"mp4", L"C:\\a\\b.mp4"},       {L"C:\\a\\b.avi", L".mp4", L"C:\\a\\b.mp4"},
        {L"C:\\x.y\\z", L"mp4", L"C:\\x.y\\z.mp4"},       {L"C:\\a\\b.tar.gz", L"zip", L"C:\\a\\b.tar.zip"},
        {longStem + L".avi", L"mp3", longStem + L".mp3"}, {L"C:/x.y/z", L"mp4", L"C:/x.y/z.mp4"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ChangeFileExtension(c.path.c_str(), c.extension.c_str()), c.result.c_str()) << c.path.substr(0, 40);
}

// A name with spaces should get a space-free short form, and GetLongPath must return exactly the
// original string. For a missing file, both calls return -1 and empty their output, even though
// shortPath still held the earlier result.
TEST(PathHelpers, ShortAndLongFormsRoundTrip)
{
    TempFolder temp;
    std::wstring path = temp / L"A Long File Name.mp4";
    // Only the file's existence matters, so the handle is closed at once.
    CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    CString shortPath, longPath;
    ASSERT_EQ(GetShortPath(path.c_str(), shortPath), 0);
    EXPECT_EQ(shortPath.Find(L' '), -1) << static_cast<LPCWSTR>(shortPath);
    ASSERT_EQ(GetLongPath(shortPath, longPath), 0);
    EXPECT_STREQ(longPath, path.c_str());

    std::wstring missing = temp / L"missing file.mp4";
    EXPECT_EQ(GetShortPath(missing.c_str(), shortPath), -1);
    EXPECT_TRUE(shortPath.IsEmpty());
    EXPECT_EQ(GetLongPath(missing.c_str(), longPath), -1);
    EXPECT_TRUE(longPath.IsEmpty());
}

// Two 150-character folder levels push the file path past 300 characters. The file is written
// through \\?\, but GetFileSize64 gets the plain path.
TEST(PathHelpers, FileSizeBeyondTheClassicLimit)
{
    TempFolder temp;
    std::wstring folder = temp.Path() + L"\\" + std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e');
    ASSERT_EQ(CreateFolderTree(folder.c_str()), 0);
    std::wstring path = folder + L"\\five bytes.bin";
    // This guards that the case really exceeds MAX_PATH; without it, the test could pass on a
    // short path.
    ASSERT_GT(path.size(), 300u);
    HANDLE hFile = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD nWritten;
    WriteFile(hFile, "12345", 5, &nWritten, nullptr);
    CloseHandle(hFile);
    EXPECT_EQ(GetFileSize64(path.c_str()), 5);
    EXPECT_EQ(GetFileSize64((folder + L"\\missing.bin").c_str()), -1);
    EXPECT_EQ(GetFileSize64(L""), -1);
}

// PathExists accepts both files and folders, while FolderExists accepts folders only. Null and
// empty inputs are false for both.
TEST(PathHelpers, ExistenceBeyondTheClassicLimit)
{
    TempFolder temp;
    std::wstring folder = temp.Path() + L"\\" + std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e');
    ASSERT_EQ(CreateFolderTree(folder.c_str()), 0);
    std::wstring file = folder + L"\\clip.mp4";
    CloseHandle(CreateFileW((L"\\\\?\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    std::wstring missing = folder + L"\\missing.mp4";
    const struct {
        const char* name;
        const wchar_t* path;
        bool exists, folder;
    } cases[] = {
        {"long file", file.c_str(), true, false},
        {"long folder", folder.c_str(), true, true},
        {"long missing", missing.c_str(), false, false},
        {"short folder", temp.Path().c_str(), true, true},
        {"empty", L"", false, false},
        {"null", nullptr, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.exists) << c.name;
        EXPECT_EQ(FolderExists(c.path), c.folder) << c.name;
    }
}

// CreateFolderTree returns 0 when it creates folders, 1 when the tree already exists, and -1 for a
// bare root, an empty path, or a path that runs through a file. Forward slashes are accepted.
TEST(PathHelpers, CreatesFolderTrees)
{
    TempFolder temp;
    std::wstring slashed = temp.Path() + L"/one/two";
    EXPECT_EQ(CreateFolderTree(slashed.c_str()), 0);
    EXPECT_TRUE(Exists(temp / L"one\\two"));
    EXPECT_EQ(CreateFolderTree(slashed.c_str()), 1);
    EXPECT_EQ(CreateFolderTree(L"C:\\"), -1);
    EXPECT_EQ(CreateFolderTree(L""), -1);

    // Four 81-character steps add 324 characters, so the deep tree must be built past MAX_PATH.
    std::wstring deep = temp.Path();
    for (int i = 0; i < 4; i++)
        deep += L"\\" + std::wstring(80, static_cast<wchar_t>(L'a' + i));
    EXPECT_EQ(CreateFolderTree(deep.c_str()), 0);
    EXPECT_TRUE(Exists(deep));

    // A file where a folder should be.
    std::wstring file = temp / L"file.txt";
    CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_EQ(CreateFolderTree((file + L"\\sub").c_str()), -1);
}

}  // namespace
