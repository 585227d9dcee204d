/*
 * Wraps the shell path functions and the file-attribute calls with null and empty checks. Each
 * path that the attribute and folder-creation calls receive goes through ExtendedLengthPath first.
 * A '/' becomes '\' only in working copies used for searching, so the pieces handed back keep the
 * caller's separators. FileUrlToPath decodes percent escapes byte by byte, reads the result as
 * UTF-8, and only then looks for a drive letter or a host.
 */
#include "framework/system/PathHelpers.h"
#include "framework/text/CodePage.h"
#include "framework/text/LongPath.h"
#include <shlwapi.h>
#include <wchar.h>

namespace {

// Runs a "path in, required length out" call with a buffer of the length it asks for.
template <class Call>
int QueryPath(LPCWSTR pszPath, CString& strOut, Call call)
{
    strOut.Empty();
    if (!pszPath || !*pszPath)
        return -1;
    // With no buffer, the call returns the length it needs, terminator included; 0 means the
    // system has no such form of the path.
    DWORD nNeeded = call(pszPath, nullptr, 0);
    if (nNeeded == 0)
        return -1;
    DWORD nLength = call(pszPath, strOut.GetBuffer(nNeeded), nNeeded);
    // A result at or above the buffer size means the buffer was too small. A length that differs
    // from wcslen means the text holds an embedded null. In both cases the output is emptied and
    // -1 returned rather than a cut path.
    if (nLength == 0 || nLength >= nNeeded || wcslen(strOut) != nLength) {
        strOut.ReleaseBuffer(0);
        return -1;
    }
    strOut.ReleaseBuffer(nLength);
    return 0;
}

// The extension's dot, or the end of the path; a dot before a '/' belongs to a folder.
LPCWSTR FindExtension(LPCWSTR pszPath)
{
    LPCWSTR pszExtension = PathFindExtensionW(pszPath);
    // PathFindExtensionW takes only '\' as a separator, so for "a.d/b" it finds ".d/b". A '/'
    // after the dot shows the dot belongs to a folder name, and the path then has no extension.
    return wcschr(pszExtension, L'/') ? pszPath + wcslen(pszPath) : pszExtension;
}

DWORD AttributesOf(LPCWSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(ExtendedLengthPath(pszPath));
}

}  // namespace

CString GetFolderOfPath(LPCWSTR pszPath)
{
    CString strFolder(pszPath);
    if (strFolder.IsEmpty())
        return strFolder;
    CString strSearch(strFolder);
    strSearch.Replace(L'/', L'\\');
    // The copy differs only in its separators, so its length after the file part is removed cuts
    // the original at the same place. "C:/x/a.txt" gives the copy "C:\x", length 4, and so "C:/x".
    BOOL bRemoved = PathRemoveFileSpecW(strSearch.GetBuffer(0));
    strSearch.ReleaseBuffer();
    return bRemoved ? strFolder.Left(strSearch.GetLength()) : CString();
}

CString GetFileExtension(LPCWSTR pszPath)
{
    if (!pszPath)
        return CString();
    LPCWSTR pszExtension = FindExtension(pszPath);
    return *pszExtension == L'.' ? pszExtension + 1 : pszExtension;
}

CString ChangeFileExtension(LPCWSTR pszPath, LPCWSTR pszExtension)
{
    CString strPath(pszPath);
    CString strExtension(pszExtension);
    // For "a/b.c" with "txt", the dot is at index 3, so the result is "a/b" followed by ".txt".
    if (strExtension[0] != L'.')
        strExtension = L'.' + strExtension;
    int nStart = static_cast<int>(FindExtension(strPath) - static_cast<LPCWSTR>(strPath));
    return strPath.Left(nStart) + strExtension;
}

int GetShortPath(LPCWSTR pszPath, CString& strShort)
{
    return QueryPath(pszPath, strShort, GetShortPathNameW);
}

int GetLongPath(LPCWSTR pszPath, CString& strLong)
{
    return QueryPath(pszPath, strLong, GetLongPathNameW);
}

bool PathExists(LPCWSTR pszPath)
{
    return AttributesOf(pszPath) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(LPCWSTR pszPath)
{
    DWORD dwAttributes = AttributesOf(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(LPCWSTR pszPath)
{
    DWORD dwAttributes = AttributesOf(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

LONGLONG GetFileSize64(LPCWSTR pszPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!pszPath || !*pszPath || !GetFileAttributesExW(ExtendedLengthPath(pszPath), GetFileExInfoStandard, &data))
        return -1;
    // nFileSizeLow is unsigned, so the OR adds the low half without sign extension.
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int CreateFolderTree(LPCWSTR pszPath)
{
    CString strPath(pszPath);
    if (strPath.IsEmpty())
        return -1;
    strPath.Replace(L'/', L'\\');
    // A bare root such as "C:\" exists yet cannot be created, so it is refused before the
    // existence check could report it as present.
    if (PathIsRootW(strPath))
        return -1;
    if (PathExists(strPath))
        return 1;
    // Folders that exist already (and the drive or share) simply fail here.
    for (int i = strPath.Find(L'\\', 1); i > 0; i = strPath.Find(L'\\', i + 1))
        CreateDirectoryW(ExtendedLengthPath(strPath.Left(i)), nullptr);
    // CreateDirectoryW results are ignored, here and in the loop. Only the final existence check
    // decides the result, so a folder created meanwhile by someone else still counts as success.
    CreateDirectoryW(ExtendedLengthPath(strPath), nullptr);
    return PathExists(strPath) ? 0 : -1;
}

namespace {

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The URL's path part with "%XX" escapes decoded, as UTF-8 (else the ANSI code page); empty
// when an escape is malformed or decodes to a control character.
CString DecodeUrlPath(LPCWSTR pszPath)
{
    // Escapes are decoded on the UTF-8 bytes, so the escapes of a multi-byte character such as
    // "%C3%A9" rebuild that character once the whole path is decoded.
    CStringA bytes = WideToUtf8(pszPath);
    CStringA decoded;
    for (int i = 0; i < bytes.GetLength(); ++i) {
        char ch = bytes[i];
        if (ch == '%') {
            // An escape needs two hex digits after the '%'. A trailing "%4" or a "%zz" leaves low
            // negative, and the whole path is refused.
            int high = i + 2 < bytes.GetLength() ? HexValue(bytes[i + 1]) : -1;
            int low = high >= 0 ? HexValue(bytes[i + 2]) : -1;
            if (low < 0)
                return CString();
            ch = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Decoded bytes pass this test too, so "%00" or "%0A" empties the result instead of
        // putting a null or a line break into a path.
        if (static_cast<unsigned char>(ch) < 0x20)
            return CString();
        decoded += ch;
    }
    // Bytes that are not valid UTF-8, such as an escaped single byte "%E9", are read in the ANSI
    // code page instead.
    if (IsValidUtf8(decoded, decoded.GetLength()))
        return Utf8ToWide(decoded, decoded.GetLength());
    CString text;
    AnsiToWide(decoded, text);
    return text;
}

}  // namespace

CString FileUrlToPath(LPCWSTR pszUrl)
{
    if (!pszUrl || _wcsnicmp(pszUrl, L"file:", 5) != 0)
        return CString();
    CString rest = pszUrl + 5;
    CString host;
    if (rest.Left(2) == L"//") {
        int slash = rest.Find(L'/', 2);
        host = slash < 0 ? rest.Mid(2) : rest.Mid(2, slash - 2);
        rest = slash < 0 ? CString() : rest.Mid(slash);
    }
    // The escapes go first: some writers escape the drive's colon too ("/C%3A/...").
    CString path = DecodeUrlPath(rest);
    CString name = DecodeUrlPath(host);
    // DecodeUrlPath fails only by returning empty, so an empty result for a non-empty part marks a
    // bad escape, and the URL is refused whole.
    if (path.IsEmpty() != rest.IsEmpty() || name.IsEmpty() != host.IsEmpty())
        return CString();
    rest = path;
    host = name;
    // "file://C:/..." puts the drive where the host belongs.
    if (host.GetLength() == 2 && iswalpha(host[0]) && (host[1] == L':' || host[1] == L'|')) {
        rest = L"/" + host + rest;
        host.Empty();
    }
    if (host.CompareNoCase(L"localhost") == 0)
        host.Empty();
    // "/C:/..." names a drive; the leading slash belongs to the URL, not to the path.
    if (host.IsEmpty() && rest.GetLength() >= 3 && rest[0] == L'/' && iswalpha(rest[1]) &&
        (rest[2] == L':' || rest[2] == L'|'))
        rest = rest.Mid(1, 1) + L":" + rest.Mid(3);
    if (rest.IsEmpty())
        return rest;
    rest.Replace(L'/', L'\\');
    return host.IsEmpty() ? rest : L"\\\\" + host + rest;
}
