/*
 * Shows everything known about one media file in a two-column list, and can read the file itself
 * on a background job. When told to probe, OnInitDialog first fills a single placeholder row and
 * then StartProbe hands a shared ProbeState to m_probeJob. The job posts WM_MEDIA_INFO_PROBED
 * unless the stop flag was raised, and OnProbed then points m_pInfo at the probed result and
 * refills the list. OnDestroy raises the stop flag of an unfinished probe. TakeProbedInfo, called
 * after DoModal, moves a successful result out to the caller. Group rows carry item data 1, which
 * the custom-draw handler paints bold.
 */
#include "player/dialogs/CMediaInfoDlg.h"
#include "classlib/AfxMessageMap.h"
#include "framework/controls/AppUiResources.h"
#include "framework/system/SystemHelpers.h"
#include "framework/text/Duration.h"
#include "framework/text/TextHelpers.h"
#include "mediatools/CMediaInfo.h"
#include "mediatools/MediaInfoText.h"
#include "player/playlist/CPlaylistThreadOwner.h"
#include "player/res/PlayerResources.h"
#include <atomic>
#include <shlwapi.h>

namespace {

// Pixel width of the label column; the value column gets whatever the client width leaves after
// this and a vertical scroll bar.
const int kLabelWidth = 128;

CString Number(LPCWSTR pszFormat, int nValue)
{
    CString text;
    text.Format(pszFormat, nValue);
    return text;
}

CString Pair(LPCWSTR pszFormat, int a, int b)
{
    CString text;
    text.Format(pszFormat, a, b);
    return text;
}

// A zero or negative value gives an empty cell: Track 0 shows blank, Track 7 shows "7".
CString NumberOrEmpty(int nValue)
{
    return nValue > 0 ? Number(L"%d", nValue) : CString();
}

}  // namespace

// What the probe thread and the dialog share; the thread holds it until its probe ends, however
// long after the dialog that is.
struct CMediaInfoDlg::ProbeState {
    HWND hWnd = nullptr;
    // Handed to Probe so it can end early; OnDestroy raises it to PLAYLIST_THREAD_STOP.
    StopFlag stop{0};
    // Written by the thread only after nResult and info, so a UI-thread reader that sees true also
    // sees both of them.
    std::atomic<bool> done{false};
    // What Probe returned; only 0 counts as a usable result, and it stays -1 until the probe ends.
    int nResult = -1;
    CMediaInfo info;
};

BEGIN_MESSAGE_MAP(CMediaInfoDlg, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MEDIA_INFO_PROBED, &CMediaInfoDlg::OnProbed)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_MEDIA_PROPERTIES, &CMediaInfoDlg::OnCustomDrawList)
END_MESSAGE_MAP()

CMediaInfoDlg::CMediaInfoDlg(LPCWSTR pszPath, const CMediaInfo* pInfo, CWnd* pParent)
    : CDialog(IDD_MEDIA_INFO, pParent), m_strPath(pszPath), m_pInfo(pInfo)
{}

void CMediaInfoDlg::StartProbe()
{
    // A new state for each probe; the shared_ptr copy captured below keeps it alive on the thread
    // after the dialog has gone.
    m_probe = std::make_shared<ProbeState>();
    m_probe->hWnd = m_hWnd;
    std::shared_ptr<ProbeState> probe = m_probe;
    // The path is copied so that the job reads nothing from the dialog itself.
    CString path = m_strPath;
    m_probeJob.Start([probe, path] {
        probe->nResult = probe->info.Probe(path, &probe->stop);
        probe->done = true;
        // A raised stop flag means the dialog is closing, so no message is posted to it.
        if (!IsStopRequested(&probe->stop))
            ::PostMessageW(probe->hWnd, WM_MEDIA_INFO_PROBED, 0, 0);
    });
}

LRESULT CMediaInfoDlg::OnProbed(WPARAM, LPARAM)
{
    // Only a successful probe replaces m_pInfo; otherwise the dialog keeps what the constructor
    // was given, and with null it lists nothing but the path.
    if (m_probe && m_probe->done && m_probe->nResult == 0)
        m_pInfo = &m_probe->info;
    // Cleared so that FillList shows real rows instead of the placeholder.
    m_bProbe = false;
    FillList();
    return 0;
}

void CMediaInfoDlg::OnDestroy()
{
    // The tool run ends at the value the player raises to stop its probes.
    if (m_probe && !m_probe->done)
        m_probe->stop = PLAYLIST_THREAD_STOP;
    CDialog::OnDestroy();
}

bool CMediaInfoDlg::TakeProbedInfo(CMediaInfo& info)
{
    // A probe that was stopped gives nothing, even when Probe itself returned 0.
    if (!m_probe || !m_probe->done || m_probe->nResult != 0 || IsStopRequested(&m_probe->stop))
        return false;
    info = std::move(m_probe->info);
    // m_pInfo may point at the info that was just moved out, so it is cleared to keep anything
    // from reading the emptied object.
    m_pInfo = nullptr;
    return true;
}

BOOL CMediaInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_MEDIA_PROPERTIES, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, kLabelWidth);
    // For example, a 400 px client and a 17 px scroll bar leave 400 - 17 - 128 = 255 px for
    // values.
    m_list.InsertColumn(1, L"", LVCFMT_LEFT, client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - kLabelWidth);
    SetWindowText(::PathFindFileNameW(m_strPath));
    FillList();
    // Started only after the first FillList, so the placeholder row is already showing, and after
    // the window exists, since StartProbe copies m_hWnd.
    if (m_bProbe)
        StartProbe();
    return TRUE;
}

void CMediaInfoDlg::AddRow(LPCWSTR pszLabel, LPCWSTR pszValue, BOOL bGroup)
{
    int nRow = m_list.InsertItem(m_list.GetItemCount(), pszLabel);
    m_list.SetItemText(nRow, 1, pszValue);
    // Item data 1 marks a group row for OnCustomDrawList.
    m_list.SetItemData(nRow, bGroup ? 1 : 0);
}

void CMediaInfoDlg::FillList()
{
    // FillList runs twice with a probe, once at start and once from OnProbed, so the old rows are
    // cleared first.
    m_list.DeleteAllItems();
    SetDlgItemText(IDC_MEDIA_PATH, m_strPath);
    // While the file is read, what was known of it is all zeros and blanks: only that it is read.
    if (m_bProbe) {
        AddRow(L"", L"Reading the file...");
    } else if (m_pInfo) {
        AddFileRows();
        AddStreamRows();
        AddMetadataRows();
    }
    m_list.EnsureVisible(0, FALSE);
}

void CMediaInfoDlg::AddFileRows()
{
    const CMediaInfo& info = *m_pInfo;
    AddRow(L"File Name", ::PathFindFileNameW(m_strPath));
    AddRow(L"File Size", FormatByteSize(info.Size));
    AddRow(L"Duration", info.DurationInUs > 0 ? FormatDurationUs(info.DurationInUs, false, true, true) : CString());
    AddRow(L"Format", info.Format);
    // Integer division truncates: a BitRate of 1411200 shows as "1411 kbps".
    AddRow(L"Bit Rate", info.BitRate > 0 ? Number(L"%d kbps", info.BitRate / 1000) : CString());
}

void CMediaInfoDlg::AddStreamRows()
{
    for (int i = 0; i < m_pInfo->StreamList.GetSize(); ++i) {
        const CMediaStreamInfo& stream = *m_pInfo->StreamList[i];
        CString group = Number(L"Stream #%d", i + 1);
        CString bitRate = stream.BitRate > 0 ? FormatBitrate(stream.BitRate, L"%.3f", true, false) : CString();
        CString frames;
        // Formatted for every stream, but shown only for video or audio streams with a positive
        // frame count.
        frames.Format(L"%I64d", stream.Frames);
        switch (stream.MediaType) {
        case MEDIA_TYPE_VIDEO:
            AddRow(group, L"Video", TRUE);
            AddRow(L"Codec", stream.Codec);
            AddRow(L"Resolution", Pair(L"%d x %d", stream.Width, stream.Height));
            if (stream.AspectNum > 0 && stream.AspectDen > 0)
                AddRow(L"Aspect", Pair(L"%d : %d", stream.AspectNum, stream.AspectDen));
            if (stream.DisplayWidth > 0 && stream.DisplayHeight > 0)
                AddRow(L"Display Resolution", Pair(L"%d x %d", stream.DisplayWidth, stream.DisplayHeight));
            AddRow(L"Frame Rate", FormatFrameRateText(stream.FrameRateNum, stream.FrameRateDen, L"%.3f", true, false));
            AddRow(L"Bit Rate", bitRate);
            break;
        case MEDIA_TYPE_AUDIO:
            AddRow(group, L"Audio", TRUE);
            AddRow(L"Codec", stream.Codec);
            AddRow(L"Channels", FormatChannels(stream.Channels, true));
            AddRow(L"Sample Rate", Number(L"%d", stream.SampleRate));
            AddRow(L"Bit Rate", bitRate);
            break;
        case MEDIA_TYPE_SUBTITLE:
        case MEDIA_TYPE_CAPTION:
            AddRow(group, stream.MediaType == MEDIA_TYPE_SUBTITLE ? L"Subtitles" : L"Closed Captions", TRUE);
            AddRow(L"Format", stream.Codec);
            break;
        default:
            AddRow(group, L"Unknown", TRUE);
            // Skips the Frames and Language rows for a stream of unknown type.
            continue;
        }
        BOOL bPictureOrSound = stream.MediaType == MEDIA_TYPE_VIDEO || stream.MediaType == MEDIA_TYPE_AUDIO;
        if (bPictureOrSound && stream.Frames > 0)
            AddRow(L"Frames", frames);
        if (!stream.Language.IsEmpty())
            AddRow(L"Language", stream.Language);
    }
}

void CMediaInfoDlg::AddMetadataRows()
{
    const CMediaMetadata& meta = m_pInfo->Metadata;
    // The Metadata group appears only when at least one field is set; once it appears, all eight
    // rows show, and unset ones are blank.
    BOOL bAny = !meta.Title.IsEmpty() || !meta.Author.IsEmpty() || !meta.Album.IsEmpty() || meta.Track > 0 ||
                meta.Year > 0 || !meta.Genre.IsEmpty() || !meta.Copyright.IsEmpty() || !meta.Comment.IsEmpty();
    if (!bAny)
        return;
    AddRow(L"Metadata", L"", TRUE);
    AddRow(L"Title", meta.Title);
    AddRow(L"Author", meta.Author);
    AddRow(L"Album", meta.Album);
    AddRow(L"Track", NumberOrEmpty(meta.Track));
    AddRow(L"Year", NumberOrEmpty(meta.Year));
    AddRow(L"Genre", meta.Genre);
    AddRow(L"Copyright", meta.Copyright);
    AddRow(L"Comment", meta.Comment);
}

void CMediaInfoDlg::OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Prepaint asks for a notification per item. For group rows, item prepaint selects the bold
    // font and the face colour, and CDRF_NEWFONT makes the control use them.
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && pDraw->nmcd.lItemlParam == 1) {
        // Without a bold font only the background changes.
        if (CFont* pBold = GetAppFont(AppFontBold))
            ::SelectObject(pDraw->nmcd.hdc, pBold->GetSafeHandle());
        pDraw->clrTextBk = ::GetSysColor(COLOR_BTNFACE);
        *pResult = CDRF_NEWFONT;
    }
}
