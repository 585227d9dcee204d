// The ".m3u" and ".pls" lists of both programs, read from and written to files made here.
#include "framework/text/CPlaylistFile.h"
#include "framework/text/CFileStream.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Writes the bytes exactly as given, with no terminating zero, conversion or added line break, so
// each test decides the encoding and line endings the reader meets.
void WriteBytes(const std::wstring& path, const char* text)
{
    // CREATE_ALWAYS replaces any earlier file at the path, and share mode 0 keeps the file to this
    // handle until CloseHandle.
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD written = 0;
    WriteFile(hFile, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(hFile);
}

// The factory picks the format from the path's extension. The unique_ptr releases the object at
// the end of the statement or test. Callers here pass only ".m3u" or ".pls" paths, since an
// unknown extension yields null, as KnownExtensions shows.
std::unique_ptr<CPlaylistFile> ListFor(const std::wstring& path)
{
    return std::unique_ptr<CPlaylistFile>(CPlaylistFile::CreateForPath(path.c_str()));
}

TEST(CPlaylistFileTest, KnownExtensions)
{
    // Each path is paired with whether it names a list. Per the table, case is ignored, ".m3u8" is
    // refused, a bare name ending in the letters without a dot is refused, and the empty path is
    // refused.
    struct Case {
        const wchar_t* path;
        bool isList;
    } cases[] = {
        {L"C:\\a.m3u", true}, {L"C:\\a.M3U", true}, {L"a.pls", true}, {L"C:\\a.Pls", true},
        {L"C:\\a.m3u8", false}, {L"C:\\a.mp4", false}, {L"C:\\m3u", false}, {L"", false},
    };
    // Both the free function and the factory are checked on every case, so the two must agree.
    for (const Case& c : cases) {
        EXPECT_EQ(c.isList, IsPlaylistFile(c.path)) << c.path;
        std::unique_ptr<CPlaylistFile> list(CPlaylistFile::CreateForPath(c.path));
        EXPECT_EQ(c.isList, list != nullptr) << c.path;
    }
}

TEST(CPlaylistFileTest, M3uSkipsDirectivesAndResolvesRelativeEntries)
{
    TempFolder folder;
    std::wstring path = folder / L"list.m3u";
    // CRLF lines mix two "#" directives, a blank line, a padded name, relative, parent-relative
    // and absolute paths, and a URL.
    WriteBytes(path,
               "#EXTM3U\r\n#EXTINF:10,First\r\n  seg1.ts  \r\n\r\nsub\\seg2.ts\r\n..\\up.ts\r\n"
               "D:\\media\\abs.ts\r\nhttp://host/x.ts\r\n");
    CStringArray files;
    // One entry already in the array shows that Read appends to it rather than clearing it.
    files.Add(L"kept");
    ASSERT_EQ(0, ListFor(path)->Read(path.c_str(), files));
    // Six is "kept" plus five entries. The two "#" lines and the blank line yield nothing.
    ASSERT_EQ(6, files.GetSize());
    EXPECT_EQ(L"kept", files[0]) << "reading appends";
    // The padded "  seg1.ts  " comes back trimmed and joined to the list's own folder.
    EXPECT_EQ(CString((folder / L"seg1.ts").c_str()), files[1]);
    EXPECT_EQ(CString((folder / L"sub\\seg2.ts").c_str()), files[2]);
    std::wstring parent = folder.Path().substr(0, folder.Path().find_last_of(L'\\'));
    EXPECT_EQ(CString((parent + L"\\up.ts").c_str()), files[3]);
    // Absolute paths and URLs are kept as written.
    EXPECT_EQ(L"D:\\media\\abs.ts", files[4]);
    EXPECT_EQ(L"http://host/x.ts", files[5]);
}

TEST(CPlaylistFileTest, M3uRoundTripAndMissingFile)
{
    TempFolder folder;
    std::wstring path = folder / L"out.m3u";
    CStringArray written;
    written.Add(L"C:\\v\\a.mp4");
    // The space in this name must survive the round trip without quoting.
    written.Add(L"C:\\v\\b c.mp4");
    std::unique_ptr<CPlaylistFile> list = ListFor(path);
    ASSERT_EQ(0, list->Write(path.c_str(), written));
    CStringArray read;
    ASSERT_EQ(0, list->Read(path.c_str(), read));
    ASSERT_EQ(2, read.GetSize());
    EXPECT_EQ(written[1], read[1]);
    // A missing file makes Read return -1, against 0 for success.
    EXPECT_EQ(-1, list->Read((folder / L"none.m3u").c_str(), read));
}

TEST(CPlaylistFileTest, PlsEntries)
{
    TempFolder folder;
    std::wstring path = folder / L"list.pls";
    // The count claims four entries. File2 is empty, File4 is absent, and File9 lies past the
    // count. Title3 is not a file key.
    WriteBytes(path,
               "[playlist]\r\nNumberOfEntries=4\r\nFile1=  C:\\v\\a.mp4 \r\nFile2=\r\nFile3=b.mp4\r\n"
               "Title3=ignored\r\nFile9=never read\r\n");
    CStringArray files;
    ASSERT_EQ(0, ListFor(path)->Read(path.c_str(), files));
    // Only File1 and File3 remain. File9 is never reached, because the count stops the reading at
    // 4.
    ASSERT_EQ(2, files.GetSize()) << "empty and missing entries are skipped";
    EXPECT_EQ(L"C:\\v\\a.mp4", files[0]);
    EXPECT_EQ(CString((folder / L"b.mp4").c_str()), files[1]);

    // The object's format comes from the list path, while the read names another file that does
    // not exist.
    EXPECT_EQ(-1, ListFor(path)->Read((folder / L"none.pls").c_str(), files));
}

TEST(CPlaylistFileTest, PlsWriteReplacesTheSection)
{
    TempFolder folder;
    std::wstring path = folder / L"out.pls";
    std::unique_ptr<CPlaylistFile> list = ListFor(path);
    CStringArray three;
    three.Add(L"C:\\v\\1.mp4");
    three.Add(L"C:\\v\\2.mp4");
    three.Add(L"C:\\v\\3.mp4");
    // The first write creates the file with three entries.
    ASSERT_EQ(0, list->Write(path.c_str(), three)) << "a missing file is made";
    CStringArray one;
    one.Add(L"C:\\v\\only.mp4");
    // The second, shorter write must replace the whole section, not overwrite File1 alone.
    ASSERT_EQ(0, list->Write(path.c_str(), one));
    // The system profile functions see a count of 1. Their default of -1 would show that the key
    // was missing.
    EXPECT_EQ(1, static_cast<int>(GetPrivateProfileIntW(L"Playlist", L"NumberOfEntries", -1, path.c_str())));
    wchar_t stale[64] = {};
    // File2 from the three-entry list must be gone, so the reader of the old keys finds an empty
    // value.
    GetPrivateProfileStringW(L"Playlist", L"File2", L"", stale, 64, path.c_str());
    EXPECT_STREQ(L"", stale) << "entries of the old list are gone";
    CStringArray read;
    ASSERT_EQ(0, list->Read(path.c_str(), read));
    ASSERT_EQ(1, read.GetSize());
    EXPECT_EQ(L"C:\\v\\only.mp4", read[0]);
}

// Counts plain files in the folder, skipping directories such as "." and "..". Tests use it to
// prove that no temporary or partial file is left beside the list. It returns 0 when the search
// finds nothing.
int CountFilesIn(const TempFolder& folder)
{
    int count = 0;
    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW((folder / L"*").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++count;
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return count;
}

TEST(CPlaylistFileTest, PathsOutsideTheAnsiCodePageSurvive)
{
    struct Case {
        const wchar_t* name;
        const char* start;  // the first bytes of the written file
    } cases[] = {
        {L"list.m3u", "\xEF\xBB\xBF"},
        {L"list.pls", "\xFF\xFE"},
    };
    // Each format gets a fresh folder, so the two writes never meet.
    for (const Case& c : cases) {
        TempFolder folder;
        std::wstring path = folder / c.name;
        CStringArray written;
        written.Add(L"C:\\v\\caf\x00E9.mp4");
        // Both names hold characters outside the ANSI code page, which a write through that code
        // page would lose.
        written.Add(L"C:\\\x0412\x0438\x0434\x0435\x043E\\\x6620\x753B.mp4");
        std::unique_ptr<CPlaylistFile> list = ListFor(path);
        ASSERT_EQ(0, list->Write(path.c_str(), written)) << c.name;
        // The expected opening bytes are at most three long, which is what head can hold.
        std::string bytes = std::string(c.start);
        HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char head[3] = {};
        DWORD read = 0;
        // Only as many bytes as the expected opening are read. A shorter file leaves read smaller,
        // and the comparison then fails.
        ReadFile(hFile, head, static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(hFile);
        EXPECT_EQ(bytes, std::string(head, read)) << c.name;
        CStringArray back;
        ASSERT_EQ(0, list->Read(path.c_str(), back)) << c.name;
        ASSERT_EQ(2, back.GetSize()) << c.name;
        EXPECT_EQ(written[0], back[0]) << c.name;
        EXPECT_EQ(written[1], back[1]) << c.name;
    }
}

TEST(CPlaylistFileTest, AnsiPathsStayInTheAnsiCodePage)
{
    TempFolder folder;
    std::wstring path = folder / L"plain.m3u";
    CStringArray written;
    written.Add(L"C:\\v\\a.mp4");
    // A path that fits the ANSI code page must be written with no leading mark.
    ASSERT_EQ(0, ListFor(path)->Write(path.c_str(), written));
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char bytes[64] = {};
    DWORD read = 0;
    ReadFile(hFile, bytes, sizeof(bytes), &read, nullptr);
    CloseHandle(hFile);
    // The whole file is exactly the entry and CRLF, 12 bytes, well inside the 64-byte buffer.
    EXPECT_EQ(std::string("C:\\v\\a.mp4\r\n"), std::string(bytes, read));
}

TEST(CPlaylistFileTest, AnEmptyListIsAnEmptyFile)
{
    for (const wchar_t* name : {L"empty.m3u", L"empty.pls"}) {
        TempFolder folder;
        std::wstring path = folder / name;
        std::unique_ptr<CPlaylistFile> list = ListFor(path);
        CStringArray none;
        // Writing zero entries still succeeds for both formats, and the file reads back as zero
        // entries, not as a failure.
        ASSERT_EQ(0, list->Write(path.c_str(), none)) << name;
        CStringArray back;
        EXPECT_EQ(0, list->Read(path.c_str(), back)) << name;
        EXPECT_EQ(0, back.GetSize()) << name;
    }
}

TEST(CPlaylistFileTest, AFailedWriteLeavesTheOldListAndNoTemporaryFile)
{
    for (const wchar_t* name : {L"kept.m3u", L"kept.pls"}) {
        TempFolder folder;
        std::wstring path = folder / name;
        std::unique_ptr<CPlaylistFile> list = ListFor(path);
        CStringArray old;
        old.Add(L"C:\\v\\old.mp4");
        // The first write must succeed, so that a later failure has an old list to keep.
        ASSERT_EQ(0, list->Write(path.c_str(), old)) << name;
        // Open without delete sharing, the old list cannot be replaced.
        HANDLE hBusy = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        CStringArray replacement;
        replacement.Add(L"C:\\v\\new.mp4");
        // With the old file held open, replacing it fails and Write returns -1.
        EXPECT_EQ(-1, list->Write(path.c_str(), replacement)) << name;
        // The handle is closed before reading, so the read is not blocked.
        CloseHandle(hBusy);
        CStringArray back;
        ASSERT_EQ(0, list->Read(path.c_str(), back)) << name;
        ASSERT_EQ(1, back.GetSize()) << name;
        EXPECT_EQ(old[0], back[0]) << name;
        // Only the old list remains. Anything written before the failed replacement must have been
        // removed.
        EXPECT_EQ(1, CountFilesIn(folder)) << name;
    }
}

// A damaged count must not keep the reader busy: it reads the list once, whatever it claims.
TEST(CPlaylistFileTest, AHugeEntryCountEndsQuickly)
{
    TempFolder folder;
    std::wstring path = folder / L"huge.pls";
    // The count is the largest 32-bit int, so a reader that looped once per claimed number would
    // not finish.
    WriteBytes(path, "[playlist]\r\nNumberOfEntries=2147483647\r\nFile1=C:\\v\\a.mp4\r\n");
    CStringArray files;
    DWORD start = GetTickCount();
    ASSERT_EQ(0, ListFor(path)->Read(path.c_str(), files));
    EXPECT_EQ(1, files.GetSize());
    // The unsigned tick difference stays correct across a wrap. 20 seconds is far beyond a normal
    // read.
    EXPECT_LT(GetTickCount() - start, 20000u) << "a hang, not a slow machine";
}

TEST(CPlaylistFileTest, PlsReadsAsTheProfileFunctionsDo)
{
    // Per the table: section and key names match in any case, enclosing quotes are removed, the
    // first of a repeated key wins, and a count in another section counts as none. A non-numeric
    // count reads nothing but succeeds. A negative count or a missing section fails.
    struct Case {
        const char* name;
        const char* text;
        const wchar_t* entries;  // '|' between them; null when the read fails
    } cases[] = {
        {"keys in any case", "[PLAYLIST]\r\nnumberofentries=2\r\nfile1=C:\\a.mp4\r\nFILE2=C:\\b.mp4\r\n",
         L"C:\\a.mp4|C:\\b.mp4"},
        {"enclosing quotes", "[playlist]\nNumberOfEntries=1\nFile1=\"C:\\a b.mp4\"\n", L"C:\\a b.mp4"},
        {"other sections",
         "[other]\r\nFile1=C:\\x.mp4\r\n[playlist]\r\nNumberOfEntries=1\r\nFile1=C:\\a.mp4\r\n"
         "[more]\r\nFile2=C:\\y.mp4\r\n",
         L"C:\\a.mp4"},
        {"first of a key given twice", "[playlist]\r\nNumberOfEntries=1\r\nFile1=C:\\a.mp4\r\nFile1=C:\\b.mp4\r\n",
         L"C:\\a.mp4"},
        {"numbered in any order", "[playlist]\r\nFile2=C:\\b.mp4\r\nNumberOfEntries=2\r\nFile1=C:\\a.mp4\r\n",
         L"C:\\a.mp4|C:\\b.mp4"},
        {"count not a number", "[playlist]\r\nNumberOfEntries=many\r\nFile1=C:\\a.mp4\r\n", L""},
        {"negative count", "[playlist]\r\nNumberOfEntries=-3\r\nFile1=C:\\a.mp4\r\n", nullptr},
        {"count elsewhere only", "[other]\r\nNumberOfEntries=1\r\n[playlist]\r\nFile1=C:\\a.mp4\r\n", L"C:\\a.mp4"},
        {"no count: every numbered entry, gaps or not",
         "[playlist]\r\nFile2=C:\\b.mp4\r\nFile1=C:\\a.mp4\r\nFile3=\r\nFile4=C:\\d.mp4\r\nFile6=C:\\f.mp4\r\n",
         L"C:\\a.mp4|C:\\b.mp4|C:\\d.mp4|C:\\f.mp4"},
        {"no count: by number, not by text",
         "[playlist]\r\nFile10=C:\\j.mp4\r\nFile9=C:\\i.mp4\r\nFile100=C:\\z.mp4\r\n",
         L"C:\\i.mp4|C:\\j.mp4|C:\\z.mp4"},
        {"no count: an empty count is none", "[playlist]\r\nNumberOfEntries=\r\nFile2=C:\\b.mp4\r\n", L"C:\\b.mp4"},
        {"no count and no entries", "[playlist]\r\nVersion=2\r\n", L""},
        {"no section", "NumberOfEntries=1\r\nFile1=C:\\a.mp4\r\n", nullptr},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::wstring path = folder / L"case.pls";
        WriteBytes(path, c.text);
        CStringArray files;
        int result = ListFor(path)->Read(path.c_str(), files);
        // A null entries string marks a case where Read must return -1. Its content is then not
        // checked.
        if (!c.entries) {
            EXPECT_EQ(-1, result) << c.name;
            continue;
        }
        ASSERT_EQ(0, result) << c.name;
        std::wstring joined;
        // Entries are joined with '|', for example "C:\a.mp4|C:\b.mp4", and an empty read gives
        // "".
        for (int i = 0; i < files.GetSize(); ++i)
            joined += (i ? L"|" : L"") + std::wstring(files[i]);
        EXPECT_EQ(c.entries, joined) << c.name;
    }
}

// A radio list as found in the wild: no count, lower-case keys, and File12 and File13 left out.
TEST(CPlaylistFileTest, PlsWithoutACountReadsPastAGapInTheNumbering)
{
    std::string text = "[playlist]\n";
    std::wstring expected;
    // Builds numbers 1 to 21 but skips 12 and 13. Each uses lower-case file, title and length
    // keys, and lines end in LF only.
    for (int i = 1; i <= 21; ++i) {
        if (i == 12 || i == 13)
            continue;
        std::string n = std::to_string(i);
        text += "file" + n + "=http://radio.example/" + n + ".mp3\ntitle" + n + "=Station " + n + "\nlength" + n +
                "=-1\n";
        // The expected string is built in the same loop and order, so it holds the 19 URLs by
        // number.
        expected += (expected.empty() ? L"" : L"|") + (L"http://radio.example/" + std::to_wstring(i) + L".mp3");
    }
    // A key after the entries must not be taken as an entry.
    text += "version=2\n";
    TempFolder folder;
    std::wstring path = folder / L"missing-items.pls";
    WriteBytes(path, text.c_str());
    CStringArray files;
    ASSERT_EQ(0, ListFor(path)->Read(path.c_str(), files));
    // 21 numbers minus the two left out gives 19.
    EXPECT_EQ(19, files.GetSize());
    std::wstring joined;
    for (int i = 0; i < files.GetSize(); ++i)
        joined += (i ? L"|" : L"") + std::wstring(files[i]);
    EXPECT_EQ(expected, joined);
}

TEST(CPlaylistFileTest, PlsWriteKeepsOtherSections)
{
    TempFolder folder;
    std::wstring path = folder / L"kept.pls";
    // The old list has a title key, followed by a second section that the write must leave alone.
    WriteBytes(path,
               "[Playlist]\r\nNumberOfEntries=1\r\nFile1=C:\\old.mp4\r\nTitle1=Old\r\n\r\n[Player]\r\nVolume=7\r\n");
    CStringArray written;
    // The entry has characters outside the ANSI code page, so the rewritten file is in the marked
    // encoding.
    written.Add(L"C:\\v\\\x6620\x753B.mp4");
    ASSERT_EQ(0, ListFor(path)->Write(path.c_str(), written));
    // The other section is still readable through the profile functions after the rewrite.
    EXPECT_EQ(7u, GetPrivateProfileIntW(L"Player", L"Volume", 0, path.c_str())) << "the profile functions read it";
    wchar_t title[16] = {};
    GetPrivateProfileStringW(L"Playlist", L"Title1", L"", title, 16, path.c_str());
    // The old Title1 is gone, so the section was replaced whole, not merged key by key.
    EXPECT_STREQ(L"", title) << "the old section went whole";
    CStringArray back;
    ASSERT_EQ(0, ListFor(path)->Read(path.c_str(), back));
    ASSERT_EQ(1, back.GetSize());
    EXPECT_EQ(written[0], back[0]);
}

// Entries longer than the classic path length stay whole: a cut one names another file.
TEST(CPlaylistFileTest, LongEntriesAreReadWhole)
{
    std::wstring longPath = L"C:\\";
    // Appends "folder 0\", "folder 1\" and so on until the path reaches 3000 characters, then adds
    // the file name.
    for (int i = 0; longPath.size() < 3000; ++i)
        longPath += L"folder " + std::to_wstring(i) + L"\\";
    longPath += L"clip.mp4";
    for (const wchar_t* name : {L"long.m3u", L"long.pls"}) {
        TempFolder folder;
        std::wstring path = folder / name;
        CStringArray written;
        written.Add(longPath.c_str());
        written.Add(L"C:\\v\\short.mp4");
        std::unique_ptr<CPlaylistFile> list = ListFor(path);
        ASSERT_EQ(0, list->Write(path.c_str(), written)) << name;
        CStringArray back;
        ASSERT_EQ(0, list->Read(path.c_str(), back)) << name;
        ASSERT_EQ(2, back.GetSize()) << name;
        // Comparing lengths first makes a cut entry show plainly before the full comparison.
        EXPECT_EQ(longPath.size(), static_cast<size_t>(back[0].GetLength())) << name;
        EXPECT_EQ(written[0], back[0]) << name;
    }
    TempFolder folder;
    std::wstring path = folder / L"toolong.pls";
    // File1's value is 40003 characters: "C:\" followed by 40000 'x'.
    std::string text = "[playlist]\r\nNumberOfEntries=2\r\nFile1=C:\\" + std::string(40000, 'x') +
                       "\r\nFile2=C:\\b.mp4\r\n";
    WriteBytes(path, text.c_str());
    CStringArray back;
    ASSERT_EQ(0, ListFor(path)->Read(path.c_str(), back));
    // The over-long entry is dropped whole, and File2 after it is still read.
    ASSERT_EQ(1, back.GetSize()) << "an entry longer than any path is left out, not cut";
    EXPECT_EQ(L"C:\\b.mp4", back[0]);
}

TEST(CPlaylistFileTest, AnEntryWithALineBreakIsRefused)
{
    for (const wchar_t* name : {L"broken.m3u", L"broken.pls"}) {
        TempFolder folder;
        std::wstring path = folder / name;
        CStringArray written;
        // The CR LF would start a new line, and the text after it is shaped like a ".pls" key.
        written.Add(L"C:\\v\\a.mp4\r\nFile2=C:\\evil.mp4");
        // Write refuses such an entry with -1 rather than writing it out.
        EXPECT_EQ(-1, ListFor(path)->Write(path.c_str(), written)) << name;
        // Nothing is left in the folder, neither the list nor a temporary file.
        EXPECT_EQ(0, CountFilesIn(folder)) << name;
    }
}

// Writes that stop after a few bytes with the error of a full disk.
class FullDisk {
public:
    // Swaps the file stream's write call for Write and keeps the old one, which the destructor
    // restores. Scoping an instance in a block limits the full disk to that block. s_room is
    // static because the hook is a plain function, so every instance shares it.
    explicit FullDisk(DWORD room)
    {
        s_room = room;
        m_saved = FileStreamWriteCall();
        FileStreamWriteCall() = Write;
    }
    ~FullDisk() { FileStreamWriteCall() = m_saved; }

private:
    // Passes at most s_room bytes to the real WriteFile and subtracts them. A request that does
    // not fit fails with ERROR_DISK_FULL. With room 100, a 60-byte write succeeds and leaves 40. A
    // second 60-byte write stores 40 bytes and fails. Every write after that stores nothing and
    // fails.
    static BOOL WINAPI Write(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped)
    {
        DWORD fits = size < s_room ? size : s_room;
        s_room -= fits;
        if (!WriteFile(file, data, fits, written, overlapped) || fits < size) {
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        return TRUE;
    }

    static DWORD s_room;
    FileWriteCall m_saved;
};

DWORD FullDisk::s_room = 0;

TEST(CPlaylistFileTest, AFullDiskLeavesTheOldListWhole)
{
    for (const wchar_t* name : {L"full.m3u", L"full.pls"}) {
        TempFolder folder;
        std::wstring path = folder / name;
        std::unique_ptr<CPlaylistFile> list = ListFor(path);
        CStringArray old;
        for (int i = 0; i < 3; ++i)
            old.Add((L"C:\\v\\old " + std::to_wstring(i) + L".mp4").c_str());
        // Three old entries are written before the hook is installed, so they reach the disk
        // whole.
        ASSERT_EQ(0, list->Write(path.c_str(), old)) << name;
        CStringArray replacement;
        for (int i = 0; i < 50; ++i)
            replacement.Add((L"C:\\v\\new " + std::to_wstring(i) + L".mp4").c_str());
        {
            // 50 entries of 15 or more characters each exceed 100 bytes in either format, so the
            // write fails partway.
            FullDisk disk(100);
            EXPECT_EQ(-1, list->Write(path.c_str(), replacement)) << name;
        }
        CStringArray back;
        ASSERT_EQ(0, list->Read(path.c_str(), back)) << name;
        ASSERT_EQ(3, back.GetSize()) << name;
        EXPECT_EQ(old[2], back[2]) << name;
        // The old list is intact, and no partial file sits beside it.
        EXPECT_EQ(1, CountFilesIn(folder)) << name << ": no partial file beside it";
    }
}

// Lists as other programs write them: UTF-8 without a mark, "file:" URLs.
std::string Utf8(const std::wstring& text)
{
    // Each UTF-16 unit takes at most three UTF-8 bytes, and a surrogate pair takes four for two
    // units, so four per unit is enough. The string is then cut to the count returned, which is 0
    // if conversion fails.
    std::string bytes(text.size() * 4, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0],
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

std::wstring Ansi(const std::string& bytes)
{
    // Each ANSI byte yields at most one UTF-16 unit, so the buffer fits. The result gives what the
    // reader should produce for bytes it takes as ANSI.
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                    static_cast<int>(text.size())));
    return text;
}

// The list's entries joined by '|'; "failed" when the read fails.
std::wstring ReadJoined(const std::wstring& path)
{
    CStringArray files;
    // Any nonzero result becomes "failed", which no expected list equals.
    if (ListFor(path)->Read(path.c_str(), files) != 0)
        return L"failed";
    std::wstring joined;
    for (int i = 0; i < files.GetSize(); ++i)
        joined += (i ? L"|" : L"") + std::wstring(files[i]);
    return joined;
}

TEST(CPlaylistFileTest, ListsWithoutAMarkAreUtf8WhenTheirBytesAre)
{
    const wchar_t* names[] = {
        L"Pr\x00F8ve.flac",
        L"\x05E9\x05DC\x05D5\x05DD.flac",
        L"\x65E5\x672C\x8A9E\x306E\x52D5\x753B.mp4",
        L"\x0412\x0438\x0434\x0435\x043E \x043A\x043B\x0438\x043F.mkv",
        L"plain.mp4",
    };
    // The m3u uses LF endings and "#EXTINF" lines carrying names in UTF-8. The pls uses CRLF and a
    // count of 5.
    std::string m3u = "#EXTM3U\n", pls = "[playlist]\r\nNumberOfEntries=5\r\n";
    std::wstring expected;
    for (int i = 0; i < 5; ++i) {
        std::wstring path = std::wstring(L"C:\\m\\") + names[i];
        m3u += "#EXTINF:-1," + Utf8(names[i]) + "\n" + Utf8(path) + "\n";
        pls += "File" + std::to_string(i + 1) + "=" + Utf8(path) + "\r\n";
        expected += (i ? L"|" : L"") + path;
    }
    // Bytes that are no UTF-8 are in the ANSI code page, as before.
    std::string ansi = "C:\\m\\Pr\xF8ve \xE9t\xE9.flac";
    // The cases are unmarked UTF-8 in both formats, the same m3u with its mark, and the non-UTF-8
    // bytes, which must decode as Ansi does.
    const struct {
        const wchar_t* name;
        std::string bytes;
        std::wstring entries;
    } cases[] = {
        {L"utf8.m3u", m3u, expected},
        {L"utf8.pls", pls, expected},
        {L"marked.m3u", "\xEF\xBB\xBF" + m3u, expected},
        {L"ansi.m3u", ansi + "\r\n", Ansi(ansi)},
        {L"ansi.pls", "[playlist]\r\nFile1=" + ansi + "\r\n", Ansi(ansi)},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::wstring path = folder / c.name;
        WriteBytes(path, c.bytes.c_str());
        // PrintToString makes the wide name readable in the failure message.
        EXPECT_EQ(c.entries, ReadJoined(path)) << testing::PrintToString(std::wstring(c.name));
    }
}

TEST(CPlaylistFileTest, FileUrlsAreTheLocalPathsTheyName)
{
    // These are file URLs with percent escapes, an empty or "localhost" host, a drive colon given
    // as an escape, an escape that is not hex, and an http URL.
    const char* entries[] = {
        "file:///C:/Media/Pr%C3%B8ve%20clip.mp4",
        "file:///C:/Media/%D7%A9%D7%9C%D7%95%D7%9D.flac",
        "file://localhost/D:/a%23b.mp4",
        "file:///Z%3A/media/Pr%C3%B8ve.flac",
        "file://localhost/C%3A/a%20b.mp4",
        "file:///C:/bad%zz.mp4",
        "http://host/a%20b.mp4",
    };
    // File URLs become backslash paths, with escapes decoded as UTF-8 bytes. The URL with the bad
    // escape and the http URL are kept exactly as written.
    std::wstring expected =
        L"C:\\Media\\Pr\x00F8ve clip.mp4|C:\\Media\\\x05E9\x05DC\x05D5\x05DD.flac|D:\\a#b.mp4|"
        L"Z:\\media\\Pr\x00F8ve.flac|C:\\a b.mp4|file:///C:/bad%zz.mp4|http://host/a%20b.mp4";
    std::string m3u, pls = "[playlist]\r\n";
    // The same entries go into both formats. The pls has no count, so every numbered key is read.
    for (size_t i = 0; i < sizeof(entries) / sizeof(entries[0]); ++i) {
        m3u += std::string(entries[i]) + "\r\n";
        pls += "File" + std::to_string(i + 1) + "=" + entries[i] + "\r\n";
    }
    for (const auto& list : {std::make_pair(L"urls.m3u", m3u), std::make_pair(L"urls.pls", pls)}) {
        TempFolder folder;
        std::wstring path = folder / list.first;
        WriteBytes(path, list.second.c_str());
        EXPECT_EQ(expected, ReadJoined(path)) << testing::PrintToString(std::wstring(list.first));
    }
}

}  // namespace
