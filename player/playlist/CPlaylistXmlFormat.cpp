/*
 * Reads and writes the XML playlist format with pugixml, filling or emptying a CPlaylistData. Read
 * parses the file, on a background job when the data carries a stop flag so that a stop returns at
 * once, then walks Playlists/Playlist and turns each Item into a new CPlaylistItem whose stored
 * media record is range-checked by CStoredNumbers. A record holding an impossible number is reset
 * and loses its probed flag, so it is probed again. Older files are accepted through alternate
 * element names and, up to major version 1, numeric media types instead of names. Write builds the
 * whole tree, strips characters XML 1.0 cannot carry, serializes it into memory and hands that
 * buffer to WriteBufferToFile in one call.
 */
#include "player/playlist/CPlaylistXmlFormat.h"
#include "framework/system/CBackgroundJob.h"
#include "framework/system/PathHelpers.h"
#include "framework/system/StopFlag.h"
#include "framework/net/VersionCompare.h"
#include "framework/text/FileHelpers.h"
#include "framework/text/ImageBase64.h"
#include "framework/text/TextHelpers.h"
#include "mediatools/MediaInfoText.h"
#include "player/playlist/CPlaylistData.h"
#include "player/playback/PlayerTempFolder.h"
#include <pugixml.hpp>
#include <climits>
#include <memory>
#include <errno.h>
#include <string>
#include <wchar.h>
#include <wctype.h>

namespace {

// Written as the Version attribute of Playlists. On reading, only the major part is used: above 1
// means that media and file types are stored as names.
const wchar_t kVersion[] = L"2.2.0";
// How often, in milliseconds, ParseFile looks at the stop flag while the parse job runs, which
// bounds how late a stop is noticed.
const DWORD kParseStopPollMs = 10;
// The element that holds base64 image bytes; StripNonXmlChars does not descend into any node of
// this name.
const wchar_t kImageNode[] = L"Image";

// Held through a shared_ptr, so that a reader that gives up leaves the parse job as the tree's
// last owner.
struct ParsedFile {
    pugi::xml_document doc;
    pugi::xml_parse_result result;
};

// pugixml's output gathered in memory, so the file is replaced in one move.
class CBufferWriter : public pugi::xml_writer {
public:
    // Collects every chunk pugixml emits; nothing reaches the disk until Write passes the finished
    // buffer on.
    void write(const void* pData, size_t nSize) override { m_bytes.append(static_cast<const char*>(pData), nSize); }
    std::string m_bytes;
};

// The first child of either name.
pugi::xml_node Child(const pugi::xml_node& node, const wchar_t* pszName, const wchar_t* pszOldName)
{
    // The current name is tried first and the older one only when it is absent, e.g. "URI" and
    // then "Path".
    pugi::xml_node child = node.child(pszName);
    return child ? child : node.child(pszOldName);
}

void AddText(pugi::xml_node node, const wchar_t* pszName, LPCWSTR pszText)
{
    node.append_child(pszName).text().set(pszText);
}

// ---- writing

// XML 1.0 has no form, not even a character reference, for control characters other than tab
// and line breaks, for U+FFFE, U+FFFF or for a lone surrogate: such characters are left out.
bool IsXmlChar(const wchar_t* p, const wchar_t* pEnd)
{
    // Example: tab is kept, 0x01 is dropped, and a high surrogate is kept only when a low one
    // follows it inside the text.
    wchar_t ch = *p;
    if (ch < 0x20)
        return ch == L'\t' || ch == L'\n' || ch == L'\r';
    if (ch >= 0xD800 && ch <= 0xDBFF)
        return p + 1 < pEnd && p[1] >= 0xDC00 && p[1] <= 0xDFFF;
    if (ch >= 0xDC00 && ch <= 0xDFFF)
        return false;  // a high surrogate before it took both places
    return ch != 0xFFFE && ch != 0xFFFF;
}

// The text without what XML 1.0 cannot hold; true when something was left out.
bool StripNonXmlChars(const wchar_t* pszText, std::wstring& clean)
{
    // The end is computed once, so that a surrogate pair is never looked for past the terminator.
    const wchar_t* pEnd = pszText + wcslen(pszText);
    clean.clear();
    for (const wchar_t* p = pszText; p < pEnd; ++p) {
        if (!IsXmlChar(p, pEnd))
            continue;
        clean += *p;
        // IsXmlChar has already checked that p[1] is a low surrogate, so it is copied here and
        // skipped; otherwise the next pass would see a lone low surrogate and drop it.
        if (*p >= 0xD800 && *p <= 0xDBFF)
            clean += *++p;
    }
    // Equal lengths mean nothing was dropped. Example: "a", 0x01, "b" gives "ab", and 2 against 3
    // returns true.
    return clean.size() != static_cast<size_t>(pEnd - pszText);
}

// Every attribute and text of the tree, made writable as XML 1.0. An embedded picture's text is
// base64 of our own making, nearly all of a large list's text: it is not looked at.
void StripNonXmlChars(pugi::xml_node node)
{
    // The Image element and everything below it are left untouched.
    if (wcscmp(node.name(), kImageNode) == 0)
        return;
    std::wstring clean;
    // An attribute is only rewritten when something was actually removed from it.
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (StripNonXmlChars(attribute.value(), clean))
            attribute.set_value(clean.c_str());
    }
    // Element nodes carry no value; their text lives in pcdata or cdata children, which the
    // recursion below reaches.
    if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && StripNonXmlChars(node.value(), clean))
        node.set_value(clean.c_str());
    for (pugi::xml_node child : node.children())
        StripNonXmlChars(child);
}

// An image as a child "Image" (base64 JPEG) when embedded, else as the file named by strFile
// ("URI"), which is made in the temporary folder when the image has no file yet.
void WriteImage(pugi::xml_node& parent, const wchar_t* pszName, CRasterImage& image, CString& strFile,
                int bEmbedImages)
{
    // Neither a picture nor a file name: no element is written at all.
    if (!image.IsValid() && strFile.IsEmpty())
        return;
    pugi::xml_node node = parent.append_child(pszName);
    CString text;
    // When base64 encoding fails, the image falls back to the file form below.
    if (bEmbedImages && ImageToBase64(image, text, RASTER_FORMAT_JPG) == 0) {
        AddText(node, kImageNode, text);
        return;
    }
    // strFile is a reference, so the temporary path chosen here stays with the caller's item or
    // cover and is reused on the next save while that file exists.
    if (image.IsValid() && (strFile.IsEmpty() || !FileExists(strFile))) {
        strFile = MakeTempFilePath();
        // Saves only when nothing is at that path yet.
        if (!FileExists(strFile))
            image.SaveToFile(strFile, RASTER_FORMAT_JPG);
    }
    // A name whose file no longer exists, with no valid image, is still written as the URI.
    if (!strFile.IsEmpty())
        AddText(node, L"URI", strFile);
}

// A thumbnail still in the bytes the file gave is embedded as it came; otherwise the picture.
void WriteThumbnail(pugi::xml_node& parent, CPlaylistItem& item, int bEmbedImages)
{
    CString text;
    // Stored bytes are re-encoded as they came, with no decode and JPEG re-encode.
    if (bEmbedImages && BytesToBase64(item.m_storedThumbnail, text) == 0) {
        AddText(parent.append_child(L"Thumbnail"), kImageNode, text);
        return;
    }
    // Decoded first, so that a thumbnail known only as stored bytes is a valid image when it has
    // to be saved as a file.
    item.DecodeStoredThumbnail();
    WriteImage(parent, L"Thumbnail", item.m_thumbnail, item.m_strThumbnailFile, bEmbedImages);
}

void WriteStream(pugi::xml_node& parent, const CMediaStreamInfo& stream)
{
    pugi::xml_node node = parent.append_child(L"Stream");
    // Flags are written unsigned; ReadStream reads them back with as_uint.
    node.append_attribute(L"Flags").set_value(static_cast<unsigned>(stream.Flags));
    node.append_attribute(L"Index").set_value(stream.Index);
    // Types are written as names, which the reader expects because kVersion's major part is above
    // 1.
    node.append_attribute(L"MediaType").set_value(GetMediaTypeName(stream.MediaType));
    node.append_attribute(L"Codec").set_value(stream.Codec);
    node.append_attribute(L"StartTimeInUs").set_value(stream.StartTimeInUs);
    node.append_attribute(L"DurationInUs").set_value(stream.DurationInUs);
    node.append_attribute(L"BitRate").set_value(stream.BitRate);
    node.append_attribute(L"Frames").set_value(stream.Frames);
    node.append_attribute(L"Language").set_value(stream.Language);
    CString text;
    // Only video and audio streams get extra attributes, and ReadStream reads them under the same
    // test.
    if (stream.MediaType == MEDIA_TYPE_VIDEO) {
        // Example: 1920 by 1080 becomes "1920x1080", which ReadPair scans back with the same
        // format.
        text.Format(L"%dx%d", stream.Width, stream.Height);
        node.append_attribute(L"Resolution").set_value(text);
        text.Format(L"%d:%d", stream.AspectNum, stream.AspectDen);
        node.append_attribute(L"Aspect").set_value(text);
        text.Format(L"%d/%d", stream.FrameRateNum, stream.FrameRateDen);
        node.append_attribute(L"FrameRate").set_value(text);
    } else if (stream.MediaType == MEDIA_TYPE_AUDIO) {
        node.append_attribute(L"Channels").set_value(stream.Channels);
        node.append_attribute(L"SampleRate").set_value(stream.SampleRate);
    }
}

// A record with every field empty or zero gets no MetaData element.
bool HasMetadata(const CMediaMetadata& m)
{
    return !m.Title.IsEmpty() || !m.Author.IsEmpty() || !m.Album.IsEmpty() || m.Track != 0 || m.Year != 0 ||
           !m.Genre.IsEmpty() || !m.Copyright.IsEmpty() || !m.Comment.IsEmpty();
}

void WriteMetadata(pugi::xml_node& parent, const CMediaMetadata& m)
{
    pugi::xml_node node = parent.append_child(L"MetaData");
    node.append_attribute(L"Track").set_value(m.Track);
    node.append_attribute(L"Year").set_value(m.Year);
    AddText(node, L"Title", m.Title);
    AddText(node, L"Author", m.Author);
    AddText(node, L"Album", m.Album);
    AddText(node, L"Genre", m.Genre);
    AddText(node, L"Copyright", m.Copyright);
    AddText(node, L"Comment", m.Comment);
}

void WriteMediaInfo(pugi::xml_node& parent, const CMediaInfo& info)
{
    pugi::xml_node node = parent.append_child(L"MediaInfo");
    node.append_attribute(L"Flags").set_value(static_cast<unsigned>(info.Flags));
    node.append_attribute(L"MediaType").set_value(GetMediaTypeName(info.MediaType));
    node.append_attribute(L"FileType").set_value(GetMediaFileTypeName(info.FileType));
    node.append_attribute(L"Format").set_value(info.Format);
    node.append_attribute(L"Size").set_value(info.Size);
    node.append_attribute(L"StartTimeInUs").set_value(info.StartTimeInUs);
    node.append_attribute(L"DurationInUs").set_value(info.DurationInUs);
    node.append_attribute(L"BitRate").set_value(info.BitRate);
    node.append_attribute(L"Streams").set_value(info.Streams);
    // The selected-stream attributes exist only alongside streams; ReadMediaInfo turns their
    // absence into -1.
    if (info.StreamList.GetSize() > 0) {
        pugi::xml_node streams = node.append_child(L"Streams");
        streams.append_attribute(L"SelectedVideoStream").set_value(info.SelectedVideoStream);
        streams.append_attribute(L"SelectedAudioStream").set_value(info.SelectedAudioStream);
        streams.append_attribute(L"SelectedSubtitleStream").set_value(info.SelectedSubtitleStream);
        streams.append_attribute(L"SelectedCaptionStream").set_value(info.SelectedCaptionStream);
        for (int i = 0; i < info.StreamList.GetSize(); ++i)
            WriteStream(streams, *info.StreamList[i]);
    }
    if (HasMetadata(info.Metadata))
        WriteMetadata(node, info.Metadata);
}

// Filter switches are written as 0 or 1.
int Flag(int bValue)
{
    // Example: a stored 5 is written as 1.
    return bValue != 0 ? 1 : 0;
}

void WriteItem(pugi::xml_node& parent, CPlaylistItem& item, int bEmbedImages)
{
    pugi::xml_node node = parent.append_child(L"Item");
    node.append_attribute(L"Flags").set_value(static_cast<unsigned>(item.m_dwFlags));
    node.append_attribute(L"LastPositionInUs").set_value(item.m_llLastPosition);
    // An item without a path gets no Media element, and so no media record either.
    if (!item.m_strPath.IsEmpty()) {
        pugi::xml_node media = node.append_child(L"Media");
        AddText(media, L"URI", item.m_strPath);
        WriteMediaInfo(media, item.m_mediaInfo);
    }
    WriteThumbnail(node, item, bEmbedImages);
    // Filters are always written, so reading restores every switch written here.
    pugi::xml_node filters = node.append_child(L"Filters");
    filters.append_attribute(L"PlaySpeed").set_value(item.m_nPlaySpeed);
    filters.append_attribute(L"Rotate").set_value(item.m_nRotate);
    filters.append_attribute(L"FlipH").set_value(Flag(item.m_bFlipH));
    filters.append_attribute(L"FlipV").set_value(Flag(item.m_bFlipV));
    filters.append_attribute(L"Grayscale").set_value(Flag(item.m_bGrayscale));
    filters.append_attribute(L"OldPhoto").set_value(Flag(item.m_bOldPhoto));
    filters.append_attribute(L"Negate").set_value(Flag(item.m_bNegate));
    filters.append_attribute(L"Volume").set_value(item.m_nVolume);
}

// ---- reading

// The longest media time a probe can report; a stored time beyond it is forged or damaged.
const LONGLONG kLongestTimeUs = 10LL * 366 * 24 * 3600 * 1000000;
// Upper bound for counts and rates: the largest 32-bit signed value, so ReadCount's cast to int
// cannot overflow.
const LONGLONG kLargestCount = 0x7FFFFFFF;

// Numbers of a stored media record. An absent one is 0; one that is no whole number or lies
// outside what a probe gives marks the record as not to be trusted.
class CStoredNumbers {
public:
    LONGLONG Read(const pugi::xml_attribute& attribute, LONGLONG nLowest, LONGLONG nHighest)
    {
        // An absent attribute gives 0 and does not mark the record.
        if (!attribute)
            return 0;
        const wchar_t* pszText = attribute.value();
        wchar_t* pEnd = nullptr;
        // Cleared so that ERANGE reflects only this conversion.
        errno = 0;
        LONGLONG nValue = wcstoll(pszText, &pEnd, 10);
        // Trailing white space is allowed. Example: "  42 " gives 42, "42abc" and "" mark the
        // record, and "-5" for a duration is below its lowest value and marks it.
        while (pEnd && iswspace(*pEnd))
            ++pEnd;
        if (pEnd == pszText || !pEnd || *pEnd || errno == ERANGE || nValue < nLowest || nValue > nHighest) {
            m_bForged = true;
            return 0;
        }
        return nValue;
    }
    int ReadCount(const pugi::xml_attribute& attribute) { return static_cast<int>(Read(attribute, 0, kLargestCount)); }
    // "%dx%d"-like pairs: both parts at least 0.
    std::pair<int, int> ReadPair(const pugi::xml_attribute& attribute, LPCWSTR pszFormat)
    {
        // A pair with either part below 0 marks the record and yields 0 and 0.
        std::pair<int, int> pair = ScanIntPair(attribute.value(), pszFormat);
        if (pair.first < 0 || pair.second < 0) {
            m_bForged = true;
            return {0, 0};
        }
        return pair;
    }

    bool m_bForged = false;
};

int ReadType(const pugi::xml_attribute& attribute, bool bNames)
{
    // bNames is true for files whose major version is above 1; older files store the number
    // itself.
    return bNames ? ParseMediaTypeName(attribute.value()) : attribute.as_int();
}

void ReadStream(const pugi::xml_node& node, bool bNames, CStoredNumbers& numbers, CMediaStreamInfo& stream)
{
    stream.Flags = static_cast<int>(node.attribute(L"Flags").as_uint());
    // Unlike Read, an absent Index gives -1, and a present one may be -1.
    stream.Index = node.attribute(L"Index")
                       ? static_cast<int>(numbers.Read(node.attribute(L"Index"), -1, kLargestCount))
                       : -1;
    stream.MediaType = ReadType(node.attribute(L"MediaType"), bNames);
    stream.Codec = node.attribute(L"Codec").value();
    stream.StartTimeInUs = numbers.Read(node.attribute(L"StartTimeInUs"), -kLongestTimeUs, kLongestTimeUs);
    stream.DurationInUs = numbers.Read(node.attribute(L"DurationInUs"), 0, kLongestTimeUs);
    stream.BitRate = numbers.ReadCount(node.attribute(L"BitRate"));
    // Frame counts share the time bound, a generous limit rather than an exact one.
    stream.Frames = numbers.Read(node.attribute(L"Frames"), 0, kLongestTimeUs);
    stream.Language = node.attribute(L"Language").value();
    if (stream.MediaType == MEDIA_TYPE_VIDEO) {
        std::pair<int, int> size = numbers.ReadPair(node.attribute(L"Resolution"), L"%dx%d");
        stream.Width = size.first;
        stream.Height = size.second;
        std::pair<int, int> aspect = numbers.ReadPair(node.attribute(L"Aspect"), L"%d:%d");
        stream.AspectNum = aspect.first;
        stream.AspectDen = aspect.second;
        std::pair<int, int> rate = numbers.ReadPair(node.attribute(L"FrameRate"), L"%d/%d");
        stream.FrameRateNum = rate.first;
        stream.FrameRateDen = rate.second;
    } else if (stream.MediaType == MEDIA_TYPE_AUDIO) {
        stream.Channels = numbers.ReadCount(node.attribute(L"Channels"));
        stream.SampleRate = numbers.ReadCount(node.attribute(L"SampleRate"));
    }
}

void ReadMetadata(const pugi::xml_node& node, CMediaMetadata& m)
{
    // Metadata numbers are not run through CStoredNumbers, so they never mark the record.
    m.Track = node.attribute(L"Track").as_int();
    m.Year = node.attribute(L"Year").as_int();
    m.Title = node.child_value(L"Title");
    m.Author = node.child_value(L"Author");
    m.Album = node.child_value(L"Album");
    m.Genre = node.child_value(L"Genre");
    m.Copyright = node.child_value(L"Copyright");
    m.Comment = node.child_value(L"Comment");
}

// False when a stored number cannot be right; the record is then to be probed again.
bool ReadMediaInfo(const pugi::xml_node& node, bool bNames, CMediaInfo& info)
{
    // One checker serves the record and all its streams, so a bad number in any stream marks the
    // whole record.
    CStoredNumbers numbers;
    info.Flags = static_cast<int>(node.attribute(L"Flags").as_uint());
    info.MediaType = ReadType(node.attribute(L"MediaType"), bNames);
    info.FileType = ReadType(node.attribute(L"FileType"), bNames);
    info.Format = node.attribute(L"Format").value();
    info.Size = numbers.Read(node.attribute(L"Size"), 0, LLONG_MAX);
    info.StartTimeInUs = numbers.Read(node.attribute(L"StartTimeInUs"), -kLongestTimeUs, kLongestTimeUs);
    info.DurationInUs = numbers.Read(node.attribute(L"DurationInUs"), 0, kLongestTimeUs);
    info.BitRate = numbers.ReadCount(node.attribute(L"BitRate"));
    info.Streams = numbers.ReadCount(node.attribute(L"Streams"));
    pugi::xml_node streams = node.child(L"Streams");
    // Without a Streams element the attributes are null and as_int gives -1.
    info.SelectedVideoStream = streams.attribute(L"SelectedVideoStream").as_int(-1);
    info.SelectedAudioStream = streams.attribute(L"SelectedAudioStream").as_int(-1);
    info.SelectedSubtitleStream = streams.attribute(L"SelectedSubtitleStream").as_int(-1);
    info.SelectedCaptionStream = streams.attribute(L"SelectedCaptionStream").as_int(-1);
    for (pugi::xml_node s = streams.child(L"Stream"); s; s = s.next_sibling(L"Stream")) {
        // Each Stream element becomes a new CMediaStreamInfo, appended in file order.
        CMediaStreamInfo* pStream = new CMediaStreamInfo;
        ReadStream(s, bNames, numbers, *pStream);
        info.StreamList.Add(pStream);
    }
    if (pugi::xml_node metadata = node.child(L"MetaData"))
        ReadMetadata(metadata, info.Metadata);
    // Analyse runs even on a marked record; ReadItem then resets it.
    info.Analyse();
    return !numbers.m_bForged;
}

CString ReadUri(const pugi::xml_node& node)
{
    // An absent URI and Path give an empty string.
    pugi::xml_node uri = Child(node, L"URI", L"Path");
    return uri.child_value();
}

// A child "Image" is decoded into the image (true when that worked); else the URI names a file.
bool ReadImage(const pugi::xml_node& node, CRasterImage& image, CString& strFile)
{
    // An embedded picture wins over a URI; a failed decode returns false and leaves strFile as it
    // was.
    if (pugi::xml_node embedded = node.child(kImageNode))
        return Base64ToImage(embedded.child_value(), image, RASTER_FORMAT_JPG) == 0;
    strFile = ReadUri(node);
    return false;
}

void ReadFilters(const pugi::xml_node& node, CPlaylistItem& item)
{
    // An absent attribute keeps the item's current value.
    item.m_nPlaySpeed = node.attribute(L"PlaySpeed").as_int(item.m_nPlaySpeed);
    item.m_nRotate = node.attribute(L"Rotate").as_int(item.m_nRotate);
    item.m_bFlipH = node.attribute(L"FlipH").as_int(item.m_bFlipH);
    item.m_bFlipV = node.attribute(L"FlipV").as_int(item.m_bFlipV);
    item.m_bGrayscale = node.attribute(L"Grayscale").as_int(item.m_bGrayscale);
    item.m_bOldPhoto = node.attribute(L"OldPhoto").as_int(item.m_bOldPhoto);
    item.m_bNegate = node.attribute(L"Negate").as_int(item.m_bNegate);
    item.m_nVolume = node.attribute(L"Volume").as_int(item.m_nVolume);
}

void ReadItem(const pugi::xml_node& node, bool bNames, CPlaylistItem& item)
{
    item.m_dwFlags = node.attribute(L"Flags").as_uint();
    // The last position is taken as stored, without a range check.
    item.m_llLastPosition = node.attribute(L"LastPositionInUs").as_llong();
    if (pugi::xml_node media = Child(node, L"Media", L"MediaFile")) {
        item.m_strPath = ReadUri(media);
        pugi::xml_node info = Child(media, L"MediaInfo", L"FileInfo");
        // A missing MediaInfo leaves the record as constructed; a marked one is emptied and loses
        // ITEM_FLAG_PROBED, so that the row is probed again.
        if (info && !ReadMediaInfo(info, bNames, item.m_mediaInfo)) {
            item.m_mediaInfo.Reset();
            item.m_dwFlags &= ~ITEM_FLAG_PROBED;
        }
    }
    if (pugi::xml_node thumbnail = Child(node, L"Thumbnail", L"ThumbnailFile")) {
        // The picture is decoded when its row is first drawn.
        if (pugi::xml_node embedded = thumbnail.child(kImageNode)) {
            // The bytes stay undecoded; ITEM_STATE_THUMBNAIL is set only when the base64 decoded,
            // so bad text leaves the item without a thumbnail.
            if (Base64ToBytes(embedded.child_value(), item.m_storedThumbnail) == 0)
                item.m_dwState |= ITEM_STATE_THUMBNAIL;
        } else {
            item.m_strThumbnailFile = ReadUri(thumbnail);
        }
    }
    if (pugi::xml_node filters = node.child(L"Filters"))
        ReadFilters(filters, item);
}

void ReadPlaylist(const pugi::xml_node& node, bool bNames, CPlaylistData& data)
{
    // An absent attribute keeps the data's current value, e.g. m_nLastItem stays -1.
    data.m_dwFlags = node.attribute(L"Flags").as_uint(data.m_dwFlags);
    data.m_nLastItem = node.attribute(L"LastItem").as_int(data.m_nLastItem);
    data.m_strName = node.child_value(L"Name");
    if (pugi::xml_node cover = Child(node, L"Cover", L"ArtworkFile"))
        ReadImage(cover, data.m_cover, data.m_strCoverFile);
    // The stop is checked before each item; the items read so far stay in data.m_items.
    for (pugi::xml_node n = node.child(L"Item"); n && !IsStopRequested(data.m_pStopFlag); n = n.next_sibling(L"Item")) {
        CPlaylistItem* pItem = new CPlaylistItem;
        ReadItem(n, bNames, *pItem);
        data.m_items.Add(pItem);
    }
}

// The parser cannot stop midway, and a large list takes it a few tenths of a second: with a stop
// flag the file is parsed on a thread of its own while the reader watches the flag. A stopped
// reader returns null at once and leaves the parse to finish and free its tree.
std::shared_ptr<ParsedFile> ParseFile(LPCWSTR pszPath, const StopFlag* pStopFlag)
{
    auto parsed = std::make_shared<ParsedFile>();
    // Without a flag the parse runs on the calling thread and cannot be cut short.
    if (!pStopFlag) {
        parsed->result = parsed->doc.load_file(pszPath);
        return parsed;
    }
    CBackgroundJob job;
    CString path = pszPath;
    // The lambda holds the shared tree and its own path, since after a stop the job runs on past
    // this call.
    job.Start([parsed, path] { parsed->result = parsed->doc.load_file(static_cast<LPCWSTR>(path)); });
    // The loop waits in steps of kParseStopPollMs until the job finishes, leaving as soon as a
    // stop is seen.
    while (!job.Wait(kParseStopPollMs)) {
        if (IsStopRequested(pStopFlag))
            return nullptr;
    }
    // A stop asked during the last wait still discards the tree.
    return IsStopRequested(pStopFlag) ? nullptr : parsed;
}

}  // namespace

int CPlaylistXmlFormat::Read(LPCWSTR pszPath, CPlaylistData& data)
{
    // A null path and a missing file both give -1 with the data untouched.
    if (!pszPath || !FileExists(pszPath))
        return -1;
    std::shared_ptr<ParsedFile> parsed = ParseFile(pszPath, data.m_pStopFlag);
    if (!parsed)
        return -1;
    // A damaged file keeps the tree parsed up to the damage.
    bool bParsed = parsed->result;
    pugi::xml_node playlists = parsed->doc.child(L"Playlists");
    pugi::xml_node playlist = playlists.child(L"Playlist");
    // Without a Playlist element nothing is read, even when the parse succeeded.
    if (!playlist)
        return -1;
    // A missing or unreadable version stays 0.0.0, which selects numeric types.
    VersionTriple version = {0, 0, 0};
    ParseVersionString(playlists.attribute(L"Version").value(), version);
    // Runs even on a damaged parse, so data can hold the items before the damage while Read
    // returns -1.
    ReadPlaylist(playlist, version.nMajor > 1, data);
    return bParsed ? 0 : -1;
}

int CPlaylistXmlFormat::Write(LPCWSTR pszPath, CPlaylistData& data, int bEmbedImages)
{
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute(L"version").set_value(L"1.0");
    declaration.append_attribute(L"encoding").set_value(L"UTF-8");
    pugi::xml_node playlists = doc.append_child(L"Playlists");
    playlists.append_attribute(L"Version").set_value(kVersion);
    playlists.append_attribute(L"Generator").set_value(L"Kavri Helper - Kavri Video Player");
    pugi::xml_node playlist = playlists.append_child(L"Playlist");
    playlist.append_attribute(L"Flags").set_value(static_cast<unsigned>(data.m_dwFlags));
    // LastItem is written as given, -1 included.
    playlist.append_attribute(L"LastItem").set_value(data.m_nLastItem);
    if (!data.m_strName.IsEmpty())
        AddText(playlist, L"Name", data.m_strName);
    // May give data.m_strCoverFile a temporary path, as WriteImage does for thumbnails.
    WriteImage(playlist, L"Cover", data.m_cover, data.m_strCoverFile, bEmbedImages);
    for (int i = 0; i < data.m_items.GetSize(); ++i)
        WriteItem(playlist, *data.m_items[i], bEmbedImages);
    // One pass over the finished tree, after every text is in place.
    StripNonXmlChars(doc);
    CBufferWriter writer;
    // Tab indentation and UTF-8, matching the declaration above.
    doc.save(writer, L"\t", pugi::format_indent, pugi::encoding_utf8);
    // WriteBufferToFile's result is returned as it is.
    return WriteBufferToFile(pszPath, writer.m_bytes.data(), static_cast<DWORD>(writer.m_bytes.size()));
}
