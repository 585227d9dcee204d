// The conversion tool's input controls: the masked time edit typed into, pasted into, cut and
// cleared; the recent-list combos' clearing entry and refill; dropped paths on a path combo; path
// icons that arrive once the shell's icon lists are ready.
#include "classlib/Afx.h"
#include "classlib/CDataExchange.h"
#include "conversion/app/controls/CCueBannerEdit.h"
#include "conversion/app/controls/CMaskedEdit.h"
#include "conversion/app/controls/CRecentComboBoxes.h"
#include "conversion/app/controls/ShellIconLists.h"
#include "framework/system/CMRUList.h"
#include "tests/support/DropFiles.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A top-level window whose children's notifications are reflected to them, as a dialog's are.
class HostWindow : public CWnd {
public:
    HostWindow()
    {
        // The window starts hidden; only the cue banner test shows it.
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), L"Input controls",
                 WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 500, 300, nullptr, nullptr);
    }
    ~HostWindow() override { DestroyWindow(); }
};

void SetClipboardText(HWND hWnd, LPCWSTR text)
{
    // On failure, ASSERT_TRUE returns from this void helper, so nothing is written to a clipboard
    // that was not opened.
    ASSERT_TRUE(OpenClipboard(hWnd));
    EmptyClipboard();
    // The size counts the terminating null.
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // Clipboard data must be movable global memory. After SetClipboardData the system owns it, so
    // it is not freed here.
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(hData), text, bytes);
    GlobalUnlock(hData);
    SetClipboardData(CF_UNICODETEXT, hData);
    CloseClipboard();
}

CString GetClipboardText(HWND hWnd)
{
    CString text;
    // A clipboard that cannot be opened reads as empty.
    if (!OpenClipboard(hWnd))
        return text;
    if (HANDLE hData = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied into the CString before the lock is released.
        text = static_cast<const wchar_t*>(GlobalLock(hData));
        GlobalUnlock(hData);
    }
    CloseClipboard();
    return text;
}

class TimeEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Id 100 is the one DDX_TimeMs looks up under the host.
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &m_host, 100));
    }
    void Start(LPCWSTR text, int start, int end)
    {
        m_edit.SetWindowText(text);
        m_edit.SendMessage(EM_SETSEL, start, end);
    }
    void Type(const std::wstring& keys)
    {
        for (wchar_t ch : keys)
            m_edit.SendMessage(WM_CHAR, ch, 1);
    }
    void Key(UINT vk, bool withCtrl = false)
    {
        // Ctrl goes down before the key and comes up after it, as in a real chord.
        if (withCtrl)
            m_edit.SendMessage(WM_KEYDOWN, VK_CONTROL, 1);
        m_edit.SendMessage(WM_KEYDOWN, vk, 1);
        m_edit.SendMessage(WM_KEYUP, vk, 1);
        if (withCtrl)
            m_edit.SendMessage(WM_KEYUP, VK_CONTROL, 1);
    }
    CString Text() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }
    int Caret() const
    {
        int start = 0, end = 0;
        m_edit.GetSel(start, end);
        // The caret is the selection's end; with no selection, both ends are equal.
        return end;
    }

    HostWindow m_host;
    CTimeEdit m_edit;
};

TEST_F(TimeEditTest, TypingOverwritesInPlaceAndKeepsTheLiterals)
{
    struct Case {
        const char* name;
        LPCWSTR before;
        int caret;
        LPCWSTR keys;
        LPCWSTR after;
        int caretAfter;
    };
    // Traced: caret 2 sits before the first colon, so 5 steps over it to 3, giving 00:51 and caret
    // 4. Nine digits in an empty edit take twelve places once the three literals are written.
    const Case cases[] = {
        {"a digit before a colon writes the colon, then the digit", L"00:01:30.000", 2, L"5", L"00:51:30.000", 4},
        {"digits fill an empty edit, colons put in", L"", 0, L"013045123", L"01:30:45.123", 12},
        {"a letter changes nothing", L"00:01:30.000", 1, L"a", L"00:01:30.000", 1},
        {"the mask's own literal moves past it", L"00:01:30.000", 2, L":", L"00:01:30.000", 3},
        {"another literal is refused", L"00:01:30.000", 2, L".", L"00:01:30.000", 2},
        {"nothing past the mask's end", L"00:01:30.000", 12, L"7", L"00:01:30.000", 12},
        {"Backspace at the end deletes", L"00:01", 5, L"\b", L"00:0", 4},
        {"Backspace inside turns the digit into 0", L"00:01:30.000", 5, L"\b", L"00:00:30.000", 4},
        {"Backspace inside keeps a literal", L"00:01:30.000", 3, L"\b", L"00:01:30.000", 2},
        {"Backspace at 0 does nothing", L"00:01:30.000", 0, L"\b", L"00:01:30.000", 0},
        {"Backspace in an empty edit does nothing", L"", 0, L"\b", L"", 0},
        {"Backspace then a digit retypes it", L"00:01:30.000", 5, L"\b7", L"00:07:30.000", 5},
    };
    // Each case resets the text and the caret, so the cases share the one edit without affecting
    // each other.
    for (const Case& c : cases) {
        Start(c.before, c.caret, c.caret);
        Type(c.keys);
        EXPECT_STREQ(c.after, Text()) << c.name;
        EXPECT_EQ(c.caretAfter, Caret()) << c.name;
    }
}

TEST_F(TimeEditTest, BackspaceOverASelectionZeroesItsDigits)
{
    // The selection 3 to 8 covers 01:30. Its digits turn to 0, its colon stays, and the caret goes
    // to the selection's start.
    Start(L"00:01:30.000", 3, 8);
    Type(L"\b");
    EXPECT_STREQ(L"00:00:00.000", Text());
    EXPECT_EQ(3, Caret());
    // A selection that reaches the end goes.
    Start(L"00:01:30.000", 8, 12);
    Type(L"\b");
    // Characters 8 to 12, .000, are removed entirely.
    EXPECT_STREQ(L"00:01:30", Text());
}

TEST_F(TimeEditTest, PasteFillsPositionsAsTypingWould)
{
    struct Case {
        const char* name;
        LPCWSTR before;
        int start;
        int end;
        LPCWSTR clipboard;
        LPCWSTR after;
    };
    // In the last case, seven places remain after 00:01, five of them digits. So 3, 0, 4, 5 and 1
    // are placed around the literals and 23456 is dropped. With a selection of 3 to 5, only two
    // digits fit, so 99 is dropped.
    const Case cases[] = {
        {"a whole time into an empty edit", L"", 0, 0, L"00:01:30.000", L"00:01:30.000"},
        {"digits alone get their colons", L"", 0, 0, L"0001", L"00:01"},
        {"a character not allowed becomes 0", L"", 0, 0, L"1x", L"10"},
        {"a full edit without a selection stays", L"00:01:30.000", 3, 3, L"99", L"00:01:30.000"},
        {"a selection is overwritten, no further", L"00:01:30.000", 3, 5, L"4599", L"00:45:30.000"},
        {"only what the text lacks is filled", L"00:01", 5, 5, L"3045123456", L"00:01:30.451"},
    };
    for (const Case& c : cases) {
        Start(c.before, c.start, c.end);
        SetClipboardText(m_host.m_hWnd, c.clipboard);
        // The paste arrives as Ctrl+V keys, not as WM_PASTE.
        Key('V', true);
        EXPECT_STREQ(c.after, Text()) << c.name;
    }
}

TEST_F(TimeEditTest, CutKeepsTheTextOnTheClipboardAndDeleteLeavesIt)
{
    // Ctrl+X copies the selected 01 over the earlier clipboard text, then zeroes it as Backspace
    // does over a selection.
    Start(L"00:01:30.000", 3, 5);
    SetClipboardText(m_host.m_hWnd, L"before");
    Key('X', true);
    EXPECT_STREQ(L"00:00:30.000", Text());
    EXPECT_STREQ(L"01", GetClipboardText(m_host.m_hWnd));

    // Delete over a selection that reaches the end removes it without touching the clipboard,
    // which still holds 01.
    Start(L"00:01:30.000", 6, 12);
    Key(VK_DELETE);
    EXPECT_STREQ(L"00:01:", Text());
    EXPECT_STREQ(L"01", GetClipboardText(m_host.m_hWnd));
    // Without Ctrl the letters are plain keys.
    Start(L"00:01:30.000", 3, 5);
    // A plain X is a letter, refused like any letter.
    Key('X');
    EXPECT_STREQ(L"00:01:30.000", Text());
}

TEST_F(TimeEditTest, TheTimeShowsPaddedAndReadsBack)
{
    // 90000 ms is 1 minute 30 seconds, with every field padded to its width.
    m_edit.SetTime(90000);
    EXPECT_STREQ(L"00:01:30.000", Text());
    EXPECT_EQ(90000, m_edit.GetTime());
    // 3723456 ms is 3600000 + 120000 + 3000 + 456: 1 hour, 2 minutes, 3 seconds and 456 ms.
    m_edit.SetTime(3723456);
    EXPECT_STREQ(L"01:02:03.456", Text());
    EXPECT_EQ(3723456, m_edit.GetTime());
    m_edit.SetTime(0);
    EXPECT_STREQ(L"00:00:00.000", Text());

    LONGLONG ms = 0;
    m_edit.SetWindowText(L"00:10:00.500");
    // TRUE saves: the text is read into ms, and 10 minutes plus 500 ms is 600500.
    CDataExchange save(&m_host, TRUE);
    DDX_TimeMs(&save, 100, ms);
    EXPECT_EQ(600500, ms);
    // FALSE loads: 61000 ms is written as 1 minute 1 second.
    CDataExchange load(&m_host, FALSE);
    ms = 61000;
    DDX_TimeMs(&load, 100, ms);
    EXPECT_STREQ(L"00:01:01.000", Text());
}

TEST(CueBannerEdit, TheHintShowsOnlyWhileEmpty)
{
    HostWindow host;
    CCueBannerEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &host, 101));
    edit.SetHint(L"Type a name");
    // Distinct colours let the pixel counts below tell the hint and the background apart.
    edit.m_hintColour = RGB(255, 0, 0);
    edit.m_background = RGB(0, 0, 255);
    // Counts hint and background pixels in a 120 by 18 area after a full repaint, so each count
    // sees the text just set.
    auto pixels = [&edit]() {
        edit.RedrawWindow();
        HDC hDC = ::GetDC(edit.m_hWnd);
        int red = 0, blue = 0;
        for (int x = 0; x < 120; x++) {
            for (int y = 0; y < 18; y++) {
                COLORREF c = ::GetPixel(hDC, x, y);
                red += c == RGB(255, 0, 0);
                blue += c == RGB(0, 0, 255);
            }
        }
        ::ReleaseDC(edit.m_hWnd, hDC);
        return std::make_pair(red, blue);
    };
    // The host is shown without activation so the edit paints for the reads below.
    host.ShowWindow(SW_SHOWNOACTIVATE);
    auto empty = pixels();
    EXPECT_GT(empty.first, 0);
    EXPECT_GT(empty.second, 0);
    edit.SetWindowText(L"name");
    auto filled = pixels();
    // With text, neither colour is left: the background colour, too, is painted only while the
    // edit is empty.
    EXPECT_EQ(0, filled.first);
    EXPECT_EQ(0, filled.second);
}

// ---- Recent lists

void Fill(CMRUList& list, std::initializer_list<LPCWSTR> entries)
{
    list.m_nMaxEntries = 20;
    for (auto it = std::rbegin(entries); it != std::rend(entries); ++it)
        list.Add(*it);
}

void Reflect(CWnd& host, CWnd& combo, int code)
{
    // Sends the combo's notification to the host as the combo would send it to its parent. The
    // control id and code are packed in wParam and the combo's handle goes in lParam.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(combo.m_hWnd));
}

// Each combo kind: filled from the list with the clearing entry last; a drop-down refills it;
// choosing the clearing entry empties list and combo; choosing a path clears nothing.
TEST(RecentCombos, TheClearingEntryEmptiesTheListAndTheCombo)
{
    struct Kind {
        const char* name;
        // Each kind is created on the heap and returned as a CComboBox, so one loop drives all
        // three classes.
        std::function<CComboBox*(HostWindow&)> create;
        std::function<void(CComboBox*, CMRUList*)> attach;
        std::function<CString(CComboBox*)> text;
    };
    // The extended combos keep their text in their edit child, so the text is read from it.
    auto textOfEx = [](CComboBox* p) {
        CString text;
        static_cast<CComboBoxEx*>(p)->GetEditCtrl()->GetWindowText(text);
        return text;
    };
    const Kind kinds[] = {
        {"drop combo",
         [](HostWindow& host) {
             auto* p = new CRecentDropComboBoxEx(DROP_FOLDERS);
             p->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 300, 200), &host, 200);
             return static_cast<CComboBox*>(p);
         },
         [](CComboBox* p, CMRUList* list) {
             static_cast<CRecentDropComboBoxEx*>(p)->AttachRecentList(list, L"Clear Recent List");
         },
         textOfEx},
        {"list combo ex",
         [](HostWindow& host) {
             auto* p = new CRecentListComboBoxEx;
             p->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 300, 200), &host, 201);
             return static_cast<CComboBox*>(p);
         },
         [](CComboBox* p, CMRUList* list) {
             static_cast<CRecentListComboBoxEx*>(p)->AttachRecentList(list, L"Clear Recent List");
         },
         textOfEx},
        {"plain combo",
         [](HostWindow& host) {
             auto* p = new CRecentListComboBox;
             p->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 300, 200), &host, 202);
             return static_cast<CComboBox*>(p);
         },
         [](CComboBox* p, CMRUList* list) {
             static_cast<CRecentListComboBox*>(p)->AttachRecentList(list, L"Clear Recent List");
         },
         [](CComboBox* p) {
             CString text;
             p->GetWindowText(text);
             return text;
         }},
    };
    for (const Kind& kind : kinds) {
        HostWindow host;
        CMRUList list;
        Fill(list, {L"C:\\one", L"C:\\two"});
        std::unique_ptr<CComboBox> combo(kind.create(host));
        ASSERT_TRUE(combo->m_hWnd) << kind.name;
        kind.attach(combo.get(), &list);
        // Two paths and the clearing entry make three.
        EXPECT_EQ(3, combo->GetCount()) << kind.name;

        list.Add(L"C:\\three");
        Reflect(host, *combo, CBN_DROPDOWN);
        // The list gained C:\three only now; the combo holds it after the drop-down's refill,
        // making four rows in all.
        EXPECT_EQ(4, combo->GetCount()) << kind.name;

        combo->SetCurSel(1);
        Reflect(host, *combo, CBN_SELENDOK);
        // Row 1 is a path, so the list keeps all three entries.
        EXPECT_EQ(3, list.GetCount()) << kind.name << ": a path is no clearing entry";

        // Row 3, the last, is the clearing entry.
        combo->SetCurSel(3);
        Reflect(host, *combo, CBN_SELENDOK);
        EXPECT_EQ(0, list.GetCount()) << kind.name;
        EXPECT_EQ(0, combo->GetCount()) << kind.name;
        EXPECT_STREQ(L"", kind.text(combo.get())) << kind.name;
        // An empty list refills nothing, and no lonely clearing entry appears.
        Reflect(host, *combo, CBN_DROPDOWN);
        EXPECT_EQ(0, combo->GetCount()) << kind.name;
        // The combo's window is destroyed while its object still lives; the unique_ptr then
        // deletes the object.
        combo->DestroyWindow();
    }
}

TEST(RecentCombos, ASetPathGoesToTheTopOnce)
{
    HostWindow host;
    CMRUList list;
    Fill(list, {L"C:\\one", L"C:\\two"});
    CRecentDropComboBoxEx combo(DROP_FOLDERS);
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 300, 200), &host, 200));
    combo.AttachRecentList(&list, L"Clear Recent List");
    // C:\two is already in the list, so it moves to the top instead of appearing twice. Three rows
    // remain and it is selected.
    combo.SetPathTextAndRefill(L"C:\\two");
    EXPECT_EQ(3, combo.GetCount());
    EXPECT_STREQ(L"C:\\two", combo.GetItemText(0));
    EXPECT_STREQ(L"C:\\one", combo.GetItemText(1));
    EXPECT_EQ(0, combo.GetCurSel());
    combo.SetPathText(L"C:\\new");
    EXPECT_STREQ(L"C:\\new", combo.GetItemText(0));
    // An empty path yields -1 and leaves the text empty.
    EXPECT_EQ(-1, combo.SetPathText(L""));
    EXPECT_STREQ(L"", combo.GetText());
}

// ---- Dropped paths

TEST(DropFileCombo, TakesTheFirstPathOfAnAcceptedKindAtItsFullLength)
{
    TempFolder temp;
    std::wstring file = temp / L"clip.mp4";
    CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    std::wstring folder = temp / L"out";
    CreateDirectoryW(folder.c_str(), nullptr);
    // A name no longer fits the classic path buffer.
    std::wstring longName = L"C:\\" + std::wstring(300, L'n') + L".mp4";
    struct Case {
        const char* name;
        int kinds;
        std::vector<std::wstring> dropped;
        std::wstring taken;  // empty: nothing
    };
    // Only the first dropped path of an accepted kind is taken. A rejected file before a folder is
    // skipped, and a second file is ignored.
    const Case cases[] = {
        {"a file on a folders-only combo", DROP_FOLDERS, {file}, L""},
        {"a folder after a file on a folders-only combo", DROP_FOLDERS, {file, folder}, folder},
        {"a folder on a files-only combo", DROP_FILES, {folder}, L""},
        {"the first of two files", DROP_FILES, {file, longName}, file},
        {"a long name whole", DROP_FILES, {longName}, longName},
    };
    for (const Case& c : cases) {
        HostWindow host;
        CDropFileComboBoxEx combo(c.kinds);
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 300, 200), &host, 300));
        // The drop handle goes in wParam, as WM_DROPFILES carries it.
        combo.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(c.dropped)));
        // An empty taken means the drop must leave the combo empty.
        if (c.taken.empty()) {
            EXPECT_EQ(0, combo.GetCount()) << c.name;
        } else {
            ASSERT_EQ(1, combo.GetCount()) << c.name;
            EXPECT_EQ(c.taken, std::wstring(combo.GetItemText(0))) << c.name;
            EXPECT_EQ(0, combo.GetCurSel()) << c.name;
        }
    }
}

// ---- Path icons

// Paths put in while the shell's lists are still being built show without icons (the first
// paint does not wait for the lists); once they are ready, each existing path takes its icon and
// the clearing entry stays without one.
TEST(DropFileCombo, PathsTakeTheirIconsOnceTheShellListsAreReady)
{
    // Readiness holds for the whole process, so once an earlier test has built the lists, the
    // before-ready half cannot run.
    if (ShellIconListsReady())
        GTEST_SKIP() << "the lists were made ready earlier in this process";
    TempFolder temp;
    std::wstring folder = temp / L"out";
    CreateDirectoryW(folder.c_str(), nullptr);
    HostWindow host;
    CMRUList list;
    // One folder that exists and one that does not, so both icon outcomes show.
    Fill(list, {folder.c_str(), L"C:\\no such folder\\anywhere"});
    CRecentDropComboBoxEx combo(DROP_FOLDERS);
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 300, 200), &host, 400));
    combo.AttachRecentList(&list, L"Clear Recent List");
    combo.SetPathTextAndRefill(folder.c_str());
    // The two paths and the clearing entry.
    ASSERT_EQ(3, combo.GetCount());
    int image = 0, selected = 0;
    ASSERT_TRUE(combo.GetItemImages(0, image, selected));
    // -1 is the image of a path that has no icon yet.
    EXPECT_EQ(-1, image) << "no icon before the lists are ready";
    EXPECT_EQ(0, combo.SendMessage(CBEM_GETIMAGELIST));
    combo.AttachShellIcons();
    // Before the lists are ready, no image list is attached.
    EXPECT_EQ(0, combo.SendMessage(CBEM_GETIMAGELIST)) << "nothing happens before the lists are ready";

    // Builds the lists and posts WM_APP + 1 to the host when done; the check below finds that
    // message in the host's queue.
    BuildShellIconLists(host.m_hWnd, WM_APP + 1);
    ASSERT_TRUE(ShellIconListsReady());
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, host.m_hWnd, WM_APP + 1, WM_APP + 1, PM_REMOVE)) << "the owner is told";
    combo.AttachShellIcons();
    EXPECT_NE(0, combo.SendMessage(CBEM_GETIMAGELIST));
    ASSERT_TRUE(combo.GetItemImages(0, image, selected));
    EXPECT_GE(image, 0) << "the existing folder";
    // The selected and unselected images match.
    EXPECT_EQ(image, selected);
    ASSERT_TRUE(combo.GetItemImages(1, image, selected));
    // A missing folder gets no icon even once the lists are ready.
    EXPECT_EQ(-1, image) << "a folder that does not exist";
    ASSERT_TRUE(combo.GetItemImages(2, image, selected));
    // The clearing entry carries I_IMAGENONE rather than -1, which sets it apart from a path
    // without an icon.
    EXPECT_EQ(I_IMAGENONE, image) << "the clearing entry";
}

}  // namespace
