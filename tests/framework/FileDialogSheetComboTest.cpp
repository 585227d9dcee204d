// The file dialog (its multi-selection walk, a real multi-selection of three files, files picked
// by their short names, cancel and failure), the property sheet (its page records and the
// shared font on the sheet and its direct children) and the self-widening extended combo box.
#include "classlib/Afx.h"
#include "framework/controls/AppUiResources.h"
#include "framework/dialogs/CCXPropertySheet.h"
#include "framework/dialogs/CCustomComboBoxEx.h"
#include "framework/dialogs/CFileSelectDlg.h"
#include "tests/support/TempFolder.h"
#include <dlgs.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Collects every path the dialog's position walk yields, in the order it yields them. The cap of
// ten entries makes a walk whose position never turns null still end, so the test fails instead of
// hanging.
std::vector<std::wstring> Walk(CFileSelectDlg& dlg)
{
    std::vector<std::wstring> paths;
    POSITION pos = dlg.GetStartPosition();
    while (pos && paths.size() < 10)
        paths.push_back(static_cast<LPCWSTR>(dlg.GetNextPathName(pos)));
    return paths;
}

// Puts a selection into the buffer as the common dialog leaves it (entries NUL-separated,
// or space-separated for an old-style dialog).
void Fill(CFileSelectDlg& dlg, const std::vector<std::wstring>& entries, wchar_t chSep)
{
    // Each entry is followed by the separator, and one more NUL ends the list. {L"C:\\dir",
    // L"a.txt"} with a NUL separator becomes "C:\\dir\0a.txt\0\0", and c_str adds a final NUL that
    // the copy also takes.
    std::wstring text;
    for (const auto& e : entries)
        text += e + chSep;
    text += L'\0';
    // Writes straight into the dialog's own file buffer, so the selection must fit within nMaxFile
    // characters.
    memcpy(dlg.GetOFN().lpstrFile, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// Checks the folder-then-names layout. A trailing separator on the folder gets no second one
// added, and forward slashes are kept as typed rather than turned into backslashes.
TEST(CFileSelectDlgWalk, AFolderAndItsFiles)
{
    CFileSelectDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    Fill(dlg, {L"C:\\dir", L"a.txt", L"b.txt"}, L'\0');
    EXPECT_EQ(Walk(dlg), (std::vector<std::wstring>{L"C:\\dir\\a.txt", L"C:\\dir\\b.txt"}));
    Fill(dlg, {L"C:\\", L"a.txt", L"b.txt", L"c.txt"}, L'\0');
    EXPECT_EQ(Walk(dlg), (std::vector<std::wstring>{L"C:\\a.txt", L"C:\\b.txt", L"C:\\c.txt"}));
    Fill(dlg, {L"D:/media/", L"x.mp4", L"y.mp4"}, L'\0');
    EXPECT_EQ(Walk(dlg), (std::vector<std::wstring>{L"D:/media/x.mp4", L"D:/media/y.mp4"}));
}

// With only one entry, the buffer holds a full path and is returned whole, spaces and all. A
// dialog built with no file name yields a null start position.
TEST(CFileSelectDlgWalk, ASingleSelectionIsTheWholeBuffer)
{
    CFileSelectDlg multi(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    Fill(multi, {L"C:\\dir\\only.txt"}, L'\0');
    EXPECT_EQ(Walk(multi), (std::vector<std::wstring>{L"C:\\dir\\only.txt"}));
    CFileSelectDlg single(TRUE);
    Fill(single, {L"C:\\dir\\one file.txt"}, L'\0');
    EXPECT_EQ(Walk(single), (std::vector<std::wstring>{L"C:\\dir\\one file.txt"}));
    CFileSelectDlg empty(TRUE);
    EXPECT_EQ(empty.GetStartPosition(), nullptr);
}

TEST(CFileSelectDlgWalk, AnOldStyleSelectionIsSpaceSeparated)
{
    CFileSelectDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    // Clearing OFN_EXPLORER makes the walk split the buffer on spaces instead of NULs.
    dlg.GetOFN().Flags &= ~OFN_EXPLORER;
    Fill(dlg, {L"C:\\DIR", L"A.TXT", L"B.TXT"}, L' ');
    EXPECT_EQ(Walk(dlg), (std::vector<std::wstring>{L"C:\\DIR\\A.TXT", L"C:\\DIR\\B.TXT"}));
}

// Long names that are not 8.3 names, in three scripts.
const LPCWSTR kLongNames[] = {L"Premi\u00e8re vid\u00e9o tr\u00e8s longue 1.mp4",
                              L"\u0414\u043b\u0438\u043d\u043d\u043e\u0435 \u0432\u0438\u0434\u0435\u043e "
                              L"\u043d\u043e\u043c\u0435\u0440 \u0434\u0432\u0430.mp4",
                              L"\u9577\u3044\u30d5\u30a1\u30a4\u30eb\u540d\u306e\u52d5\u753b\u305d\u306e\u4e09.mp4"};

// Files of those names, and the short name the system gives each one.
struct LongNamedFiles {
    // Owns the files for the fixture's lifetime. The two name vectors below are parallel, with
    // entry i of each naming the same file.
    TempFolder folder;
    std::vector<std::wstring> longNames, shortNames;
    // Creates one empty file per name and records the short name the file system reports for it,
    // keeping only the part after the last backslash.
    LongNamedFiles()
    {
        for (LPCWSTR name : kLongNames) {
            std::wstring path = folder / name;
            // Opens the file only to create it, then closes it at once.
            HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            CloseHandle(h);
            wchar_t shortPath[MAX_PATH] = {};
            DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
            // GetShortPathNameW returns 0 on failure, or the needed size when the buffer is too
            // small. Either case leaves the short name empty.
            std::wstring shortName = n && n < MAX_PATH ? std::wstring(shortPath) : std::wstring();
            size_t slash = shortName.rfind(L'\\');
            longNames.push_back(name);
            // An empty string marks a file for which no usable short name came back.
            shortNames.push_back(slash == std::wstring::npos ? L"" : shortName.substr(slash + 1));
        }
    }
    // False when this volume gives no short names, so that none can come back.
    bool HasShortNames() const
    {
        // A single file without a short name, or one whose short name equals its long name, is
        // enough to skip the tests that rely on short names.
        for (size_t i = 0; i < longNames.size(); i++) {
            if (shortNames[i].empty() || shortNames[i] == longNames[i])
                return false;
        }
        return true;
    }
    // The full long path of file i, built the same way the expected results are.
    std::wstring LongPath(size_t i) const { return folder / longNames[i]; }
};

// A name typed or pasted in its 8.3 form comes back in that form; the rows and the outputs
// named after a file must show the name the user knows it by.
TEST(CFileSelectDlgWalk, ShortNamesOfExistingFilesComeBackLong)
{
    // Every case feeds short or mixed names through the walk and expects the long paths of the
    // existing files.
    LongNamedFiles files;
    if (!files.HasShortNames())
        GTEST_SKIP() << "this volume gives no short names";
    const std::wstring& folder = files.folder.Path();
    const std::vector<std::wstring> longPaths = {files.LongPath(0), files.LongPath(1), files.LongPath(2)};
    // name labels the failing case in the expectation message.
    struct Case {
        const char* name;
        std::vector<std::wstring> entries;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"three short names", {folder, files.shortNames[0], files.shortNames[1], files.shortNames[2]}, longPaths},
        {"short and long mixed", {folder, files.longNames[0], files.shortNames[1]}, {longPaths[0], longPaths[1]}},
        {"one whole short path", {files.folder / files.shortNames[2]}, {longPaths[2]}},
        {"a missing file stays as typed",
         {folder, files.shortNames[0], L"NOSUCH~1.MP4"},
         {longPaths[0], files.folder / L"NOSUCH~1.MP4"}},
    };
    // Uses a fresh dialog for each case so no earlier buffer content leaks into the next walk.
    for (const Case& c : cases) {
        CFileSelectDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
        Fill(dlg, c.entries, L'\0');
        EXPECT_EQ(Walk(dlg), c.expected) << c.name;
    }
}

// Checks how the constructor fills the OPENFILENAMEW record from its arguments.
TEST(CFileSelectDlgSetUp, TheRecordFollowsTheFlagsAndTheFilter)
{
    CFileSelectDlg open(TRUE, L"mp4", L"start.mp4", OFN_FILEMUSTEXIST, L"Videos|*.mp4;*.mkv|All|*.*||");
    OPENFILENAMEW& ofn = open.GetOFN();
    EXPECT_EQ(ofn.lStructSize, static_cast<DWORD>(sizeof(OPENFILENAMEW)));  // Windows NT 5.0 or later
    EXPECT_EQ(ofn.nMaxFile, 1048576u);
    EXPECT_EQ(ofn.nMaxFileTitle, 64u);
    EXPECT_STREQ(ofn.lpstrFile, L"start.mp4");
    EXPECT_STREQ(ofn.lpstrDefExt, L"mp4");
    // The constructor adds the hook, Explorer and sizing flags on top of the flags passed in.
    EXPECT_EQ(ofn.Flags & (OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING | OFN_FILEMUSTEXIST),
              static_cast<DWORD>(OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING | OFN_FILEMUSTEXIST));
    // The '|' filter becomes NUL-separated. "Videos" is six characters plus a NUL, so the pattern
    // starts at offset 7. The pattern is eleven characters, so "All" starts at 7 + 11 + 1 = 19.
    EXPECT_STREQ(ofn.lpstrFilter, L"Videos");
    EXPECT_STREQ(ofn.lpstrFilter + 7, L"*.mp4;*.mkv");
    EXPECT_STREQ(ofn.lpstrFilter + 19, L"All");
    // Open and save dialogs get different help IDs; the save one is checked below.
    EXPECT_EQ(open.m_nIDHelp, 28676u);
    // A record size passed to the constructor is used as lStructSize, and at that size the sizing
    // flag is left off.
    CFileSelectDlg save(FALSE, nullptr, nullptr, OFN_ENABLETEMPLATE, nullptr, nullptr, OPENFILENAME_SIZE_VERSION_400W);
    EXPECT_EQ(save.GetOFN().lStructSize, static_cast<DWORD>(OPENFILENAME_SIZE_VERSION_400W));
    EXPECT_FALSE(save.GetOFN().Flags & OFN_ENABLESIZING);
    EXPECT_EQ(save.m_nIDHelp, 28677u);
}

// Chooses files from inside the dialog as soon as it is up.
class ScriptedFileDlg : public CFileSelectDlg {
public:
    using CFileSelectDlg::CFileSelectDlg;
    // Quoted names set separately by each test before DoModal.
    std::wstring m_names;  // typed into the file name field; empty: cancel
    // Counts OnInitDone calls, so a test can tell whether the dialog got as far as initializing.
    int m_nInitDone = 0;

protected:
    // The base handler runs first. The parent of the hook window is the common dialog itself,
    // which is what receives the CDM_ and WM_COMMAND messages. The buttons are posted rather than
    // sent, so they are handled by the dialog's own loop after initialization returns.
    void OnInitDone() override
    {
        CFileSelectDlg::OnInitDone();
        m_nInitDone++;
        HWND hCommon = ::GetParent(m_hWnd);
        if (m_names.empty()) {
            ::PostMessageW(hCommon, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ::SendMessageW(hCommon, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(m_names.c_str()));
        ::SendMessageW(hCommon, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(m_names.c_str()));
        ::PostMessageW(hCommon, WM_COMMAND, IDOK, 0);
    }
};

// Creates an empty file, or truncates an existing one to empty.
void Touch(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
}

TEST(CFileSelectDlgRun, AMultiSelectionOfThreeFilesGivesThreeFullPaths)
{
    TempFolder folder;
    for (LPCWSTR name : {L"a.txt", L"b.txt", L"c.txt"})
        Touch(folder / name);
    ScriptedFileDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, L"Text|*.txt|All|*.*||");
    // The pointer refers to folder's string, which lives until the end of the test and so outlasts
    // DoModal.
    dlg.GetOFN().lpstrInitialDir = folder.Path().c_str();
    dlg.m_names = L"\"a.txt\" \"b.txt\" \"c.txt\"";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Initialization must run exactly once for a dialog that ends in OK.
    EXPECT_EQ(dlg.m_nInitDone, 1);
    std::vector<std::wstring> paths = Walk(dlg);
    ASSERT_EQ(paths.size(), 3u);
    // The dialog's order of the selected files is not relied on, so the paths are sorted before
    // comparing.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths[0], folder / L"a.txt");
    EXPECT_EQ(paths[1], folder / L"b.txt");
    EXPECT_EQ(paths[2], folder / L"c.txt");
    // The folder and each name must be joined by a single backslash, never a doubled one.
    for (const auto& p : paths)
        EXPECT_EQ(p.find(L"\\\\"), std::wstring::npos);
}

TEST(CFileSelectDlgRun, ShortNamesTypedForSeveralFilesGiveTheirLongPaths)
{
    LongNamedFiles files;
    if (!files.HasShortNames())
        GTEST_SKIP() << "this volume gives no short names";
    ScriptedFileDlg dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, L"Videos|*.mp4|All|*.*||");
    dlg.GetOFN().lpstrInitialDir = files.folder.Path().c_str();
    // Each short name is quoted, with a trailing space after every quote, including the last.
    for (const auto& name : files.shortNames)
        dlg.m_names += L"\"" + name + L"\" ";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::wstring> paths = Walk(dlg);
    std::vector<std::wstring> expected = {files.LongPath(0), files.LongPath(1), files.LongPath(2)};
    std::sort(paths.begin(), paths.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);
}

// An empty m_names makes OnInitDone post Cancel, so the dialog was up (one init) and ended in
// IDCANCEL.
TEST(CFileSelectDlgRun, CancelAndFailureBothGiveCancel)
{
    ScriptedFileDlg cancelled(TRUE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_nInitDone, 1);

    ScriptedFileDlg broken(TRUE);
    broken.GetOFN().lStructSize = 5;  // the common dialog refuses it
    // When the common dialog refuses the record, DoModal still reports IDCANCEL, and OnInitDone
    // never runs.
    EXPECT_EQ(broken.DoModal(), IDCANCEL);
    EXPECT_EQ(broken.m_nInitDone, 0);
}

// ---- CCXPropertySheet

// A dialog window keeps the font of its template for WM_GETFONT, so the pages and the sheet
// record the fonts they are sent.
class TestPage : public CPropertyPage {
public:
    explicit TestPage(UINT nID) : CPropertyPage(nID) {}
    // Holds the last font handle sent with WM_SETFONT. The message is still passed on to the page
    // unchanged.
    HFONT m_hFontSent = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFONT)
            m_hFontSent = reinterpret_cast<HFONT>(wParam);
        return CPropertyPage::WindowProc(message, wParam, lParam);
    }
};

class TestSheet : public CCXPropertySheet {
public:
    using CCXPropertySheet::CCXPropertySheet;
    // Same recording as TestPage, done for the sheet window.
    HFONT m_hFontSent = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFONT)
            m_hFontSent = reinterpret_cast<HFONT>(wParam);
        return CCXPropertySheet::WindowProc(message, wParam, lParam);
    }
};

// Global because the timer callback has no context argument. RunSheet sets it before the sheet
// starts.
std::function<void(HWND)> g_sheetScript;

// Enumeration callback. A visible window that answers PropSheet_GetTabControl with a tab control
// is taken as the sheet, and returning FALSE stops the enumeration there.
BOOL CALLBACK FindSheet(HWND hWnd, LPARAM lParam)
{
    if (PropSheet_GetTabControl(hWnd) && IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Runs the script once the sheet is up (from a timer, since the sheet runs its own loop).
void CALLBACK SheetTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // If the sheet is not up yet, the callback returns and the timer fires again 50 ms later.
    HWND hSheet = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindSheet, reinterpret_cast<LPARAM>(&hSheet));
    if (!hSheet)
        return;
    // The timer is killed before the script runs, so the script runs only once even if it pumps
    // messages. The posted Cancel then closes the sheet so DoModal returns.
    KillTimer(nullptr, id);
    g_sheetScript(hSheet);
    PostMessageW(hSheet, WM_COMMAND, IDCANCEL, 0);
}

void RunSheet(CCXPropertySheet& sheet, const std::function<void(HWND)>& script)
{
    g_sheetScript = script;
    // A thread timer with no window, serviced by the modal sheet's message loop.
    UINT_PTR nTimer = SetTimer(nullptr, 0, 50, &SheetTimer);
    sheet.DoModal();
    // Also stops the timer if the sheet never appeared and the callback never killed it.
    KillTimer(nullptr, nTimer);
}

TEST(CCXPropertySheetTest, PageRecordsCarryTheSizeActuallyPassed)
{
    TestPage a(200), b(201), c(202);
    CCXPropertySheet sheet(L"Settings");
    for (TestPage* p : {&a, &b, &c}) {
        // Every page's own record must be larger than the size the sheet passes, or the test would
        // not show which size was used.
        ASSERT_GT(p->m_psp.dwSize, CCXPropertySheet::PageRecordSize());  // a page keeps the larger layout
        sheet.AddPage(p);
    }
    std::vector<std::wstring> tabs;
    // Tab texts are read while the sheet is up, since its windows are gone once DoModal returns.
    RunSheet(sheet, [&](HWND hSheet) {
        HWND hTab = PropSheet_GetTabControl(hSheet);
        int n = TabCtrl_GetItemCount(hTab);
        for (int i = 0; i < n; i++) {
            wchar_t sz[64] = {};
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = sz;
            item.cchTextMax = 64;
            TabCtrl_GetItem(hTab, i, &item);
            tabs.push_back(sz);
        }
    });
    const BYTE* pRecords = sheet.GetPageRecords();
    ASSERT_NE(pRecords, nullptr);
    // The records are packed at a stride of PageRecordSize: record i starts i * PageRecordSize
    // bytes in, so record 2 sits two record sizes from the start.
    for (int i = 0; i < 3; i++) {
        const PROPSHEETPAGEW* pRecord =
            reinterpret_cast<const PROPSHEETPAGEW*>(pRecords + i * CCXPropertySheet::PageRecordSize());
        EXPECT_EQ(pRecord->dwSize, CCXPropertySheet::PageRecordSize());
        // lParam matching the page's own record shows each record was copied from its page, in
        // order.
        EXPECT_EQ(pRecord->lParam, sheet.GetPage(i)->m_psp.lParam);
    }
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"General", L"Playback", L"File Types"}));
}

TEST(CCXPropertySheetTest, TheSheetAndItsDirectChildrenGetTheSharedFont)
{
    TestPage a(200), b(201);
    TestSheet sheet(L"Settings");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    // The font every direct child and the sheet are expected to be given.
    HFONT hShared = static_cast<HFONT>(GetAppFont(AppFontNormal)->GetSafeHandle());
    HFONT hGrandchild = nullptr;
    int nControls = 0, nControlsWithFont = 0, nDialogs = 0, nActive = -1;
    RunSheet(sheet, [&](HWND hSheet) {
        // Walks only the sheet's direct children. Pages (class "#32770") are checked through what
        // they were sent, and all other children by WM_GETFONT.
        for (HWND h = GetWindow(hSheet, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            wchar_t cls[64] = {};
            GetClassNameW(h, cls, 64);
            if (!lstrcmpW(cls, L"#32770")) {
                nDialogs++;  // the page: checked through what it was sent
                continue;
            }
            nControls++;
            if (reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)) == hShared)
                nControlsWithFont++;
        }
        HWND hPage = PropSheet_GetCurrentPageHwnd(hSheet);
        // Control 1201 on the shown page is a grandchild of the sheet, and must not have been
        // given the shared font.
        hGrandchild = reinterpret_cast<HFONT>(SendDlgItemMessageW(hPage, 1201, WM_GETFONT, 0, 0));
        nActive = TabCtrl_GetCurSel(PropSheet_GetTabControl(hSheet));
    });
    EXPECT_EQ(sheet.m_hFontSent, hShared);
    // Only one page window exists while the sheet is up: the page shown.
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(a.m_hFontSent, hShared);  // the page shown
    EXPECT_GE(nControls, 4);  // the tabs and the buttons
    EXPECT_EQ(nControlsWithFont, nControls);
    EXPECT_NE(hGrandchild, hShared);  // grandchildren keep their own
    // The first tab is the one selected when the sheet opens.
    EXPECT_EQ(nActive, 0);
}

// ---- CCustomComboBoxEx

TEST(CCustomComboBoxExTest, DropWidthAddsTheScrollBarOnlyWhenTheItemsDoNotFit)
{
    // The second argument is added twice, plus 8. The third argument is added when the fourth is
    // FALSE, and the fifth when it is TRUE, so both cases give 139. In the last case, 900 + 14 + 8
    // + 17 = 939 exceeds the sixth argument, so the result is clamped to 500.
    EXPECT_EQ(CCustomComboBoxEx::DropWidthFor(100, 7, 17, FALSE, 17, 1000), 100 + 14 + 17 + 8);
    EXPECT_EQ(CCustomComboBoxEx::DropWidthFor(100, 7, 0, TRUE, 17, 1000), 100 + 14 + 8 + 17);
    EXPECT_EQ(CCustomComboBoxEx::DropWidthFor(900, 7, 0, TRUE, 17, 500), 500);
}

TEST(CCustomComboBoxExTest, ItemOperations)
{
    // A popup host is needed because the combo box is created as a child window.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CCustomComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 110, 200), &host, 1018));
    EXPECT_EQ(combo.InsertItem(0, L"*.mp4", 3), 0);
    // Its third argument is the selected image, so a -1 passed later to SetItemImage leaves 5 in
    // place.
    EXPECT_EQ(combo.InsertItem(1, L"*.MKV", 4, 5, 2), 1);
    combo.InsertItem(2, L"a very long pattern of files that does not fit the narrow box *.webm");
    int nImage = 0, nSelected = 0;
    ASSERT_TRUE(combo.GetItemImages(0, nImage, nSelected));
    EXPECT_EQ(nImage, 3);
    EXPECT_EQ(nSelected, 3);  // -1 means the same
    combo.SetItemImage(1, 7);
    combo.GetItemImages(1, nImage, nSelected);
    EXPECT_EQ(nImage, 7);
    EXPECT_EQ(nSelected, 5);  // -1 leaves it
    // FindItem compares without regard to case and searches from the given index. Starting at 2
    // passes the match at index 1, so nothing is found.
    EXPECT_EQ(combo.FindItem(0, L"*.mkv"), 1);
    EXPECT_EQ(combo.FindItem(2, L"*.mkv"), -1);
    EXPECT_EQ(combo.FindItem(0, L"*.avi"), -1);
    EXPECT_TRUE(combo.SetItemText(0, L"*.mov"));
    EXPECT_STREQ(combo.GetItemText(0), L"*.mov");
    combo.GetEditCtrl()->SetWindowText(L"typed");
    // GetText returns what the edit part holds, not an item's text.
    EXPECT_STREQ(combo.GetText(), L"typed");
    // Opening the list widens it to the longest item.
    combo.AdjustDropWidth();
    // The box is 100 pixels wide, yet the long third item pushes the dropped width past 200.
    EXPECT_GT(combo.GetComboBoxCtrl()->GetDroppedWidth(), 200);
    // Destroying the host also destroys the combo box window before the combo object goes out of
    // scope.
    host.DestroyWindow();
}

}  // namespace
