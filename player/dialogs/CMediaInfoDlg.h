// The media information dialog: the full path, then everything the prober found about one
// playlist item in a two-column list: the file's rows, a group row per stream with its rows,
// and the metadata when there is any. Group rows (item data 1) are drawn bold on the face colour.
//
// A dialog told to probe reads the file on a thread of its own once it is up (a probe may wait
// long on the network): it shows a row saying the file is being read, then what the probe found
// (or, when the probe fails, what it was given). Closing it stops the probe.
#pragma once
#include "classlib/CDialog.h"
#include "classlib/CListCtrl.h"
#include "framework/system/CBackgroundJob.h"
#include <memory>

class CMediaInfo;

const UINT WM_MEDIA_INFO_PROBED = WM_USER + 8884;

class CMediaInfoDlg : public CDialog {
public:
    CMediaInfoDlg(LPCWSTR pszPath, const CMediaInfo* pInfo, CWnd* pParent = nullptr);

    // Before DoModal: probe the path once shown.
    void ProbeWhenShown() { m_bProbe = true; }
    // After DoModal: what the probe found, when it ended well before the dialog closed.
    bool TakeProbedInfo(CMediaInfo& info);

    CString m_strPath;
    const CMediaInfo* m_pInfo;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy();
    LRESULT OnProbed(WPARAM wParam, LPARAM lParam);
    void OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void FillList();
    void AddRow(LPCWSTR pszLabel, LPCWSTR pszValue, BOOL bGroup = FALSE);
    void AddFileRows();
    void AddStreamRows();
    void AddMetadataRows();

    CListCtrl m_list;

private:
    struct ProbeState;
    void StartProbe();

    bool m_bProbe = false;
    std::shared_ptr<ProbeState> m_probe;
    CBackgroundJob m_probeJob;
};
