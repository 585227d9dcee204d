/*
 * Implements a path combo box plus two helpers for any extended combo box. GetPathIconIndex asks
 * the shell for a small system icon index, and InsertPathItem inserts an item that uses it. The
 * combo accepts drops and installs shell completion whether it is subclassed or created;
 * m_bAutoCompleteInstalled limits the install to once per window. Until ShellIconListsReady turns
 * true, new items get image -1, and AttachShellIcons later sets the system list and fills in the
 * missing images. SetPathText keeps each path in the list once, at index 0.
 */
#include "conversion/app/controls/CDropFileComboBoxEx.h"
#include "classlib/AfxMessageMap.h"
#include "conversion/app/controls/ShellIconLists.h"
#include "conversion/app/controls/ShellAutoComplete.h"
#include "framework/system/PathHelpers.h"
#include "framework/system/ShellHelpers.h"
#include <shellapi.h>
#include <shlwapi.h>

IMPLEMENT_DYNAMIC(CDropFileComboBoxEx, CCustomComboBoxEx)

BEGIN_MESSAGE_MAP(CDropFileComboBoxEx, CCustomComboBoxEx)
ON_WM_CREATE()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

int GetPathIconIndex(LPCWSTR pszPath)
{
    // A null, empty or nonexistent path gives -1, and so does any path before the lists are ready;
    // the existence check comes before the shell call.
    if (!ShellIconListsReady() || !pszPath || !*pszPath || !PathExists(pszPath))
        return -1;
    SHFILEINFOW info = {};
    if (!SHGetFileInfoW(pszPath, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
        return -1;
    return info.iIcon;
}

int InsertPathItem(CCustomComboBoxEx& combo, int nIndex, LPCWSTR pszPath)
{
    int nImage = GetPathIconIndex(pszPath);
    // The same index is used for the normal and the selected image; -1 leaves the item without an
    // icon.
    return combo.InsertItem(nIndex, pszPath, nImage, nImage);
}

// Paths dropped anywhere on the combo, its edit field included, come here.
void CDropFileComboBoxEx::PreSubclassWindow()
{
    CCustomComboBoxEx::PreSubclassWindow();
    ::DragAcceptFiles(m_hWnd, TRUE);
    // Both PreSubclassWindow and OnCreate reach SetupAutoComplete, and its flag stops a second
    // install.
    SetupAutoComplete();
}

int CDropFileComboBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CCustomComboBoxEx::OnCreate(lpCreateStruct) == -1)
        return -1;
    ::DragAcceptFiles(m_hWnd, TRUE);
    SetupAutoComplete();
    return 0;
}

void CDropFileComboBoxEx::SetupAutoComplete()
{
    // Without a window it returns before setting the flag, so a later call can still install.
    if (m_bAutoCompleteInstalled || !m_hWnd)
        return;
    // Without an edit field nothing is installed and the flag stays clear.
    HWND hEdit = reinterpret_cast<HWND>(SendMessage(CBEM_GETEDITCONTROL));
    if (!hEdit)
        return;
    m_bAutoCompleteInstalled = TRUE;
    // DROP_FILES alone gives file-system-only completion and DROP_FOLDERS alone gives directories
    // only. Both, the default 0x3, give the full file system.
    DWORD dwFlags = m_nKinds == DROP_FILES     ? SHACF_FILESYS_ONLY
                    : m_nKinds == DROP_FOLDERS ? SHACF_FILESYS_DIRS
                                               : SHACF_FILESYSTEM;
    ApplyShellAutoComplete(hEdit, dwFlags | SHACF_USETAB | SHACF_AUTOSUGGEST_FORCE_ON | SHACF_AUTOAPPEND_FORCE_ON);
    // Icons are attached right away as well, in case the lists are already ready.
    AttachShellIcons();
}

void CDropFileComboBoxEx::AttachShellIcons()
{
    if (!m_hWnd || !ShellIconListsReady())
        return;
    // The paths' icons come from the shell's small system list, which stays the shell's.
    if (!SendMessage(CBEM_GETIMAGELIST)) {
        SHFILEINFOW info = {};
        // The call's return value is the shell's small system image list handle; the root path
        // only serves as something to ask about.
        DWORD_PTR hList = SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        if (!hList)
            return;
        // The list is set only when the combo has none yet, so a list already attached is kept.
        SendMessage(CBEM_SETIMAGELIST, 0, static_cast<LPARAM>(hList));
    }
    // Paths put in before the lists were ready have no icon yet; an entry without one on
    // purpose (the clearing entry) keeps it so.
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++) {
        int nImage = -1, nSelected = -1;
        GetItemImages(i, nImage, nSelected);
        // Items that already have an image are skipped, so repeated calls only fill the gaps.
        if (nImage != -1)
            continue;
        CString path = GetItemText(i);
        COMBOBOXEXITEMW item = {};
        item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = i;
        item.iImage = item.iSelectedImage = GetPathIconIndex(path);
        // An item whose path still has no icon keeps -1 and is tried again on the next call.
        if (item.iImage >= 0)
            SendMessage(CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

int CDropFileComboBoxEx::AddPath(int nIndex, LPCWSTR pszPath)
{
    return InsertPathItem(*this, nIndex, pszPath);
}

int CDropFileComboBoxEx::FindItemExact(int nStart, LPCWSTR pszText) const
{
    const int nCount = GetCount();
    // A negative start counts as 0, and the match is an exact, case-sensitive CString comparison.
    for (int i = nStart < 0 ? 0 : nStart; i < nCount; i++) {
        if (GetItemText(i) == pszText)
            return i;
    }
    return -1;
}

int CDropFileComboBoxEx::SetPathText(LPCWSTR pszPath)
{
    // A null or empty path clears the selection and the edit text, falling back to the combo's own
    // window when there is no edit field.
    if (!pszPath || !*pszPath) {
        SetCurSel(-1);
        HWND hEdit = reinterpret_cast<HWND>(SendMessage(CBEM_GETEDITCONTROL));
        ::SetWindowTextW(hEdit ? hEdit : m_hWnd, L"");
        return -1;
    }
    // An existing entry is removed and inserted again at 0 with its images, which are looked up
    // again only if they were -1. A path at index 3 moves to 0, and the items above it shift down
    // by one.
    int nFound = FindItemExact(0, pszPath);
    if (nFound >= 0) {
        int nImage = -1, nSelected = -1;
        GetItemImages(nFound, nImage, nSelected);
        DeleteItem(nFound);
        if (nImage < 0)
            nImage = nSelected = GetPathIconIndex(pszPath);
        InsertItem(0, pszPath, nImage, nSelected);
    } else {
        AddPath(0, pszPath);
    }
    SetCurSel(0);
    return 0;
}

BOOL CDropFileComboBoxEx::AcceptsPath(LPCWSTR pszPath) const
{
    // A path that is an existing folder needs DROP_FOLDERS; anything else, files and nonexistent
    // paths alike, needs DROP_FILES.
    return (m_nKinds & (FolderExists(pszPath) ? DROP_FOLDERS : DROP_FILES)) != 0;
}

void CDropFileComboBoxEx::OnDropFiles(HDROP hDropInfo)
{
    CStringArray paths;
    // The paths are copied out before DragFinish releases the drop handle.
    GetDroppedPaths(hDropInfo, paths);
    DragFinish(hDropInfo);
    // Only the first acceptable path is taken; if no path is acceptable, the text stays unchanged.
    for (int i = 0; i < paths.GetSize(); i++) {
        if (AcceptsPath(paths[i])) {
            SetPathText(paths[i]);
            break;
        }
    }
    ::SetForegroundWindow(m_hWnd);
}
