/*
 * Wraps the system open and save dialogs. The constructor fills an OPENFILENAMEW that points at an
 * owned name buffer, a NUL-separated filter and HookProc, with this object in lCustData. DoModal
 * runs GetOpenFileNameW or GetSaveFileNameW between AfxHookDialogInit and AfxUnhookDialogInit,
 * with the owner disabled around the call. HookProc passes WM_INITDIALOG and ordinary messages to
 * AfxDlgProc, so explorer notifications reach OnNotify and the virtual handlers, and it dispatches
 * an old-style dialog's registered messages itself. After the dialog closes, GetStartPosition and
 * GetNextPathName walk the folder-then-names list that the system wrote into the buffer.
 */
#include "framework/dialogs/CFileSelectDlg.h"
#include "classlib/AfxModal.h"
#include "classlib/AfxModule.h"
#include "classlib/Resource.h"
#include "framework/system/PathHelpers.h"
#include <new>

IMPLEMENT_DYNAMIC(CFileSelectDlg, CDialog)

namespace {

// Registered message ids, set at each hook dialog's WM_INITDIALOG and zero until then.
UINT g_msgLBSelChanged = 0;
UINT g_msgShareViolation = 0;
UINT g_msgFileNameOK = 0;
UINT g_msgHelp = 0;
UINT g_msgSetRGB = 0;

// NT with a major version of 5 or more (for example 6.1) gets the whole structure; older NT and
// non-NT systems get the version-4 size without the trailing fields. The deprecation warning for
// GetVersionExW is silenced around the call.
DWORD StructSizeForThisWindows()
{
    OSVERSIONINFOW info = {sizeof(info)};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&info);
#pragma GCC diagnostic pop
    if (info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion > 4)
        return sizeof(OPENFILENAMEW);
    return OPENFILENAME_SIZE_VERSION_400W;
}

// A name typed or pasted in its 8.3 form comes back in that form; the user knows the file by
// its long name. A path that names no existing file stays as it is. Only a path with a '~' can
// hold a generated short name, and asking the file system about each of thousands of picked
// files takes seconds under Wine.
CString LongPathOrAsIs(const CString& path)
{
    CString longPath;
    // A non-zero result from GetLongPath, like a path without '~', returns the input unchanged.
    if (path.Find(L'~') < 0 || GetLongPath(path, longPath) != 0)
        return path;
    return longPath;
}

}  // namespace

CFileSelectDlg::CFileSelectDlg(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                               LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD nStructSize)
    : CDialog(static_cast<LPCWSTR>(nullptr), pParentWnd),
      m_nIDHelp(bOpenFileDialog ? 28676 : 28677),
      m_bOpenFileDialog(bOpenFileDialog)
{
    if (nStructSize == 0)
        nStructSize = StructSizeForThisWindows();
    // An explicit size below the version-4 size or above the whole structure is replaced by the
    // whole structure's size.
    if (nStructSize < OPENFILENAME_SIZE_VERSION_400W || nStructSize > sizeof(OPENFILENAMEW))
        nStructSize = sizeof(OPENFILENAMEW);
    // The record is a whole OPENFILENAMEW in memory; lStructSize says how much the system reads.
    m_pOFN = new (std::nothrow) OPENFILENAMEW();
    m_pszFile = new (std::nothrow) wchar_t[kMaxFile + 1];
    // On failure the object stays half-made: IsValid reports false, DoModal answers -1 and the
    // destructor frees whichever allocation succeeded.
    if (!m_pOFN || !m_pszFile)
        return;
    m_pszFile[0] = L'\0';
    m_pOFN->lStructSize = nStructSize;
    m_pOFN->hInstance = AfxGetResourceHandle();
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        // Each '|' becomes a NUL in place, so "Text|*.txt|" turns into the NUL-separated name and
        // pattern pairs that the system reads.
        LPWSTR p = m_strFilter.GetBuffer(m_strFilter.GetLength() + 1);
        for (LPWSTR q = p; *q; q++) {
            if (*q == L'|')
                *q = L'\0';
        }
        // Releasing with an explicit length keeps the new NULs inside the string instead of ending
        // it at the first one.
        m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
        m_pOFN->lpstrFilter = m_strFilter;
    }
    m_pOFN->lpstrFile = m_pszFile;
    // nMaxFile is one less than the allocation, so the last character stays the NUL that DoModal
    // writes.
    m_pOFN->nMaxFile = kMaxFile;
    m_pOFN->lpstrFileTitle = m_szFileTitle;
    m_pOFN->nMaxFileTitle = ARRAYSIZE(m_szFileTitle);
    m_pOFN->lpstrDefExt = lpszDefExt;
    // The hook and explorer style are always forced on, so the hook runs and a multi-selection
    // comes back NUL-separated; sizing is dropped when the caller supplies a template.
    m_pOFN->Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    if (dwFlags & OFN_ENABLETEMPLATE)
        m_pOFN->Flags &= ~OFN_ENABLESIZING;
    m_pOFN->lpfnHook = &CFileSelectDlg::HookProc;
    m_pOFN->lCustData = reinterpret_cast<LPARAM>(this);
    // lstrcpynW counts the terminator, so at most kMaxFile characters are copied and the buffer
    // always ends in a NUL.
    if (lpszFileName)
        lstrcpynW(m_pszFile, lpszFileName, kMaxFile + 1);
}

CFileSelectDlg::~CFileSelectDlg()
{
    delete[] m_pszFile;
    delete m_pOFN;
}

INT_PTR CFileSelectDlg::DoModal()
{
    if (!IsValid())
        return -1;
    CModalLoopScope modal;
    // Behind the initial name the buffer is all NULs, so a multi-selection's end is clear.
    size_t nLength = wcslen(m_pszFile);
    // For example, a 10-character initial name clears characters 10 through kMaxFile, kMaxFile + 1
    // - 10 of them.
    memset(m_pszFile + nLength, 0, (kMaxFile + 1 - nLength) * sizeof(wchar_t));

    HWND hWndOwner = AfxGetModalOwner(m_pParentWnd);
    m_pOFN->hwndOwner = hWndOwner;
    // Only an owner that was enabled is disabled and later re-enabled, so an owner that was
    // already disabled stays that way.
    bool bOwnerDisabled = hWndOwner && ::IsWindowEnabled(hWndOwner);
    if (bOwnerDisabled)
        ::EnableWindow(hWndOwner, FALSE);
    HWND hWndFocus = ::GetFocus();

    AfxHookDialogInit(this);
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameW(m_pOFN) : ::GetSaveFileNameW(m_pOFN);
    AfxUnhookDialogInit();

    if (bOwnerDisabled)
        ::EnableWindow(hWndOwner, TRUE);
    // The saved focus is restored only if that window still exists after the dialog closes.
    if (hWndFocus && ::IsWindow(hWndFocus))
        ::SetFocus(hWndFocus);
    return bResult ? IDOK : IDCANCEL;
}

CString CFileSelectDlg::GetPathName() const
{
    // While the dialog is open, CDM_GETSPEC must report a non-empty name before CDM_GETFILEPATH is
    // asked for the full path. Otherwise the buffer's first string is returned, which for a
    // multi-selection is only the folder.
    if (HWND hCommon = CommonDialog()) {
        wchar_t szSpec[260] = {};
        if (::SendMessageW(hCommon, CDM_GETSPEC, 260, reinterpret_cast<LPARAM>(szSpec)) > 0 && szSpec[0]) {
            wchar_t szPath[260] = {};
            if (::SendMessageW(hCommon, CDM_GETFILEPATH, 260, reinterpret_cast<LPARAM>(szPath)) > 0)
                return szPath;
        }
    }
    return m_pszFile ? CString(m_pszFile) : CString();
}

POSITION CFileSelectDlg::GetStartPosition() const
{
    if (!m_pszFile || !m_pszFile[0])
        return nullptr;
    // The position is a pointer into the name buffer; an empty buffer gives null, so the walk
    // yields nothing.
    return reinterpret_cast<POSITION>(m_pszFile);
}

CString CFileSelectDlg::GetNextPathName(POSITION& pos) const
{
    const bool bExplorer = (m_pOFN->Flags & OFN_EXPLORER) != 0;
    // Explorer style separates entries with NULs; the old style separates them with spaces.
    const wchar_t chSep = bExplorer ? L'\0' : L' ';
    LPCWSTR pszEntry = reinterpret_cast<LPCWSTR>(pos);
    if (!pszEntry) {
        return CString();
    }
    // The first entry: a whole path when it stands alone.
    LPCWSTR pszFolderEnd = m_pszFile;
    while (*pszFolderEnd && *pszFolderEnd != chSep)
        pszFolderEnd++;
    // One file when multi-select is off or nothing follows the first entry. For example,
    // "C:\a.txt\0\0" in explorer style, or "C:\a.txt" with no space in the old style.
    const bool bSingle = !(m_pOFN->Flags & OFN_ALLOWMULTISELECT) || (bExplorer ? pszFolderEnd[1] == L'\0'
                                                                                : *pszFolderEnd == L'\0');
    if (bSingle) {
        pos = nullptr;
        return LongPathOrAsIs(m_pszFile);
    }
    // The first call's position points at the folder, so it moves on to the first name; later
    // calls already point at a name.
    if (pszEntry == m_pszFile)
        pszEntry = pszFolderEnd + 1;  // the names follow the folder
    while (!bExplorer && *pszEntry == L' ')
        pszEntry++;
    LPCWSTR pszEnd = pszEntry;
    while (*pszEnd && *pszEnd != chSep)
        pszEnd++;
    CString strFolder(m_pszFile, static_cast<int>(pszFolderEnd - m_pszFile));
    CString strName(pszEntry, static_cast<int>(pszEnd - pszEntry));
    // The next entry, or the end.
    // An explorer-style list ends with an empty entry (two NULs); an old-style one at its NUL.
    LPCWSTR pszNext = (bExplorer || *pszEnd) ? pszEnd + 1 : pszEnd;
    while (!bExplorer && *pszNext == L' ')
        pszNext++;
    // For example, with "C:\d\0a\0b\0\0", the step from "a" lands on "b" and keeps it; the step
    // from "b" lands on the final NUL, so pos becomes null.
    pos = *pszNext ? reinterpret_cast<POSITION>(const_cast<LPWSTR>(pszNext)) : nullptr;

    // A folder that already ends in a separator gets no extra backslash: "C:\" + "a" gives "C:\a",
    // while "C:\d" + "a" gives "C:\d\a".
    wchar_t chLast = strFolder.IsEmpty() ? L'\0' : strFolder[strFolder.GetLength() - 1];
    if (chLast == L'\\' || chLast == L'/')
        return LongPathOrAsIs(strFolder + strName);
    return LongPathOrAsIs(strFolder + L"\\" + strName);
}

void CFileSelectDlg::OnInitDone()
{
    if (HWND hCommon = CommonDialog()) {
        if (CWnd* pCommon = CWnd::FromHandle(hCommon))
            pCommon->CenterWindow();
    }
}

BOOL CFileSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    OFNOTIFYW* pNotify = reinterpret_cast<OFNOTIFYW*>(lParam);
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    // The answer is also stored in DWLP_MSGRESULT, because the system reads a dialog's reply to
    // WM_NOTIFY there, not from the return value.
    case CDN_SHAREVIOLATION:
        *pResult = OnShareViolation(pNotify->pszFile);
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    case CDN_HELP:
        // ID_HELP goes to this dialog first; WM_COMMANDHELP is sent only when that command returns
        // zero.
        if (!SendMessage(WM_COMMAND, ID_HELP))
            SendMessage(WM_COMMANDHELP, 0, 0);
        return TRUE;
    case CDN_FILEOK:
        *pResult = OnFileNameOK();
        ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

UINT_PTR CALLBACK CFileSelectDlg::HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessageW gives the same id for the same string, so registering again for each
    // dialog yields the same values.
    if (message == WM_INITDIALOG) {
        g_msgLBSelChanged = ::RegisterWindowMessageW(LBSELCHSTRINGW);
        g_msgShareViolation = ::RegisterWindowMessageW(SHAREVISTRINGW);
        g_msgFileNameOK = ::RegisterWindowMessageW(FILEOKSTRINGW);
        g_msgHelp = ::RegisterWindowMessageW(HELPMSGSTRINGW);
        g_msgSetRGB = ::RegisterWindowMessageW(SETRGBSTRINGW);
        return AfxDlgProc(hWnd, message, wParam, lParam);
    }
    // g_msgHelp must be non-zero, or message 0 would match before registration. Both triggers
    // become an ID_HELP command to the hook dialog.
    if ((message == g_msgHelp && g_msgHelp) || (message == WM_COMMAND && LOWORD(wParam) == 1038)) {
        ::SendMessageW(hWnd, WM_COMMAND, ID_HELP, 0);
        return 1;
    }
    // Registered window messages are numbered from 0xC000, so only they reach the dispatch below.
    if (message < 0xC000)
        return AfxDlgProc(hWnd, message, wParam, lParam);
    // Registered messages of an old-style dialog (an explorer-style one notifies instead).
    CFileSelectDlg* pDlg = dynamic_cast<CFileSelectDlg*>(CWnd::FromHandlePermanent(hWnd));
    // Only a window permanently attached to a CFileSelectDlg is dispatched; anything else answers
    // 0.
    if (!pDlg || (pDlg->m_pOFN->Flags & OFN_EXPLORER))
        return 0;
    if (message == g_msgShareViolation)
        return pDlg->OnShareViolation(reinterpret_cast<LPCWSTR>(lParam));
    if (message == g_msgFileNameOK)
        return pDlg->OnFileNameOK();
    // wParam is the list box's id; lParam holds the current selection in its low word and the
    // notification code in its high word.
    if (message == g_msgLBSelChanged) {
        pDlg->OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return 0;
}
