// The playlist's tiles and rows drawn into a DIB: the colours of the item states, the
// thumbnail, the labels, the buttons of the hot item, the state overlay, the type icons and the
// definition label that narrow rows leave out.
#include "classlib/CWinApp.h"
#include "player/playback/CItemVideoWnd.h"
#include "player/CPlayerSettings.h"
#include "player/playlist/CPlaylistCtrl.h"
#include "player/playlist/CPlaylistItem.h"
#include "player/windows/PlayerWindows.h"
#include "player/res/PlayerResources.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/WindowHarness.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The thumbnail is filled with this colour, so any pixel of its area that is no longer red has had
// something drawn over it.
const COLORREF kRed = RGB(0xFF, 0, 0);
// This is the background of the duration and definition labels on a tile; the tests count its
// pixels to tell whether a label was drawn.
const COLORREF kGridLabelBack = RGB(0x10, 0x10, 0x10);
// This is the background of the definition label in a list row, counted the same way.
const COLORREF kListLabelBack = RGB(0x50, 0x50, 0x50);

// Each test gets a fresh control holding one video row with a title, a duration text, a definition
// text and an all-red thumbnail of the settings' size.
class PlaylistDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings are global, so they are reset here; otherwise a setting changed by one
        // test, such as m_bShowTitle, would reach the next.
        g_playerSettings = CPlayerSettings();
        g_playerSettings.m_bLoadLastPlaylist = 0;
        ASSERT_TRUE(m_parent.CreateParent(700, 500));
        ASSERT_TRUE(m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 460), &m_parent, IDW_PLAYLIST_CTRL));
        // These globals point at the fixture's windows while a test runs; TearDown clears them
        // after the windows are destroyed.
        g_pPlaylistCtrl = &m_ctrl;
        g_pVideoWnd = &m_video;
        m_pItem = new CPlaylistItem;
        m_pItem->m_strPath = L"C:\\media\\clip.mp4";
        m_pItem->m_strTitle = L"Title of the clip";
        m_pItem->m_strDurationText = L"0:05";
        m_pItem->m_strDefinitionText = L"HD 720";
        m_pItem->m_nMediaType = MEDIA_TYPE_VIDEO;
        m_pItem->m_thumbnail.Create(g_playerSettings.m_nThumbnailWidth, g_playerSettings.m_nThumbnailHeight, 24);
        for (int y = 0; y < g_playerSettings.m_nThumbnailHeight; ++y) {
            for (int x = 0; x < g_playerSettings.m_nThumbnailWidth; ++x)
                m_pItem->m_thumbnail.SetPixelColorRef(x, y, kRed);
        }
        m_ctrl.AddItem(m_pItem);
    }
    void TearDown() override
    {
        m_ctrl.DestroyWindow();
        m_parent.DestroyWindow();
        g_pPlaylistCtrl = nullptr;
        g_pVideoWnd = nullptr;
    }

    // Draws row 0 at the origin over the whole tile, as a drag image when asked.
    void DrawTile(DibCanvas& canvas, BOOL bForDragImage = FALSE)
    {
        m_ctrl.DrawGridItemEx(&canvas.m_dc, 0, 0, 0, m_ctrl.m_nTileWidth, m_ctrl.m_nTileHeight, bForDragImage);
    }
    // This is where the tests expect the thumbnail: inset 5 pixels from the tile's top-left
    // corner, at the settings' size.
    CRect Thumbnail() const
    {
        return CRect(5, 5, 5 + g_playerSettings.m_nThumbnailWidth, 5 + g_playerSettings.m_nThumbnailHeight);
    }
    CRect TitleArea() const
    {
        // The title area runs from one pixel below the thumbnail to the tile's bottom, inset 5
        // pixels on either side.
        return CRect(5, Thumbnail().bottom + 1, m_ctrl.m_nTileWidth - 5, m_ctrl.m_nTileHeight);
    }
    // Makes the row the video window's current item in the given play state.
    void SetPlaying(int nState)
    {
        m_video.m_pCurrentItem = m_pItem;
        m_pItem->m_nPlayState = nState;
    }

    RecordingParent m_parent;
    CPlaylistCtrl m_ctrl;
    CItemVideoWnd m_video;
    CPlaylistItem* m_pItem = nullptr;  // the row owns it
};

TEST_F(PlaylistDrawing, TileColoursFollowTheItemState)
{
    struct Case {
        const char* name;
        bool selected, hot, dragged, missing;
        int playState;  // 0: not the current item
        COLORREF edge;  // beside the thumbnail, outside its frame
        COLORREF text;  // a colour the title uses; 0: no title, the tile's colour only
    } cases[] = {
        {"plain", false, false, false, false, 0, 0x202020, 0xC0C0C0},
        {"selected", true, false, false, false, 0, 0x808080, 0xFFFFFF},
        {"hot", false, true, false, false, 0, 0x303030, 0xFFFFFF},
        {"in a drag image", false, false, true, false, 0, 0x808080, 0xFFFFFF},
        {"playing: the live picture, no title", false, false, false, false, PLAYER_STATE_PLAYING, 0x303030, 0},
        {"paused and selected", true, false, false, false, PLAYER_STATE_PAUSED, 0x303030, 0xFFFFFF},
        {"missing file", true, false, false, true, 0, 0x808080, 0x606060},
    };
    for (const Case& c : cases) {
        // Every state is set anew for each case; otherwise the selection, hot item, missing state
        // and current item would carry over from the case before.
        m_ctrl.SelectItem(0, c.selected, TRUE, FALSE, FALSE);
        m_ctrl.SetHotItem(c.hot ? 0 : -1, FALSE);
        m_pItem->m_dwState = c.missing ? ITEM_STATE_MISSING : 0;
        m_video.m_pCurrentItem = nullptr;
        if (c.playState)
            SetPlaying(c.playState);
        DibCanvas canvas(m_ctrl.m_nTileWidth, m_ctrl.m_nTileHeight);
        DrawTile(canvas, c.dragged);
        // Pixel (2, 60) lies left of the thumbnail's frame, which sits at x 4 just outside the
        // thumbnail at x 5, so it shows the tile's own colour.
        EXPECT_EQ(c.edge, canvas.At(2, 60)) << c.name;
        EXPECT_EQ(0x202020u, canvas.At(0, 0)) << c.name << ": corners stay the control's colour";
        CRect title = TitleArea();
        // With a title colour, at least one pixel of the title area must have it. With 0, the
        // title area must be entirely the tile's colour, so its pixel count equals the area's
        // width times its height.
        if (c.text)
            EXPECT_GT(canvas.Count(title, c.text), 0) << c.name;
        else
            EXPECT_EQ(title.Width() * title.Height(), canvas.Count(title, c.edge)) << c.name;
        // The thumbnail's centre stays red in every state, playing included.
        EXPECT_EQ(kRed, canvas.At(Thumbnail().CenterPoint().x, Thumbnail().CenterPoint().y)) << c.name;
    }
}

TEST_F(PlaylistDrawing, APlainTileFramesItsThumbnail)
{
    DibCanvas canvas(m_ctrl.m_nTileWidth, m_ctrl.m_nTileHeight);
    DrawTile(canvas);
    // The frame runs one pixel outside the thumbnail: at x 4 on the left and, on the right, at 5 +
    // width, the first column past the thumbnail.
    EXPECT_EQ(0x303030u, canvas.At(4, 4));
    EXPECT_EQ(0x303030u, canvas.At(4 + g_playerSettings.m_nThumbnailWidth + 1, 60));
    int nWithTitle = m_ctrl.m_nTileHeight;
    EXPECT_GT(nWithTitle, g_playerSettings.m_nThumbnailHeight + 20) << "room for one title line";
    // With the title hidden, the recomputed tile leaves a 5-pixel margin on each side of the
    // thumbnail, so 10 is added to both height and width. SetUp resets the setting for the next
    // test.
    g_playerSettings.m_bShowTitle = 0;
    m_ctrl.UpdateTileSize();
    EXPECT_EQ(g_playerSettings.m_nThumbnailHeight + 10, m_ctrl.m_nTileHeight);
    EXPECT_EQ(g_playerSettings.m_nThumbnailWidth + 10, m_ctrl.m_nTileWidth);
}

TEST_F(PlaylistDrawing, LabelsButtonsAndOverlaysOnTheThumbnail)
{
    // These corners are where the tests look for the duration label (bottom right), the definition
    // label (top left), the play button (bottom left) and the delete button (top right).
    CRect thumb = Thumbnail();
    CRect durationCorner(thumb.right - 40, thumb.bottom - 17, thumb.right - 3, thumb.bottom - 3);
    CRect definitionCorner(thumb.left + 3, thumb.top + 3, thumb.left + 50, thumb.top + 17);
    CRect playButton(thumb.left, thumb.bottom - 40, thumb.left + 40, thumb.bottom);
    CRect deleteButton(thumb.right - 24, thumb.top, thumb.right, thumb.top + 24);
    struct Case {
        const char* name;
        int showDuration, showDefinition;
        bool hot;
        int playState;
        bool duration, definition, buttons, overlay;
    } cases[] = {
        {"labels", 1, 1, false, 0, true, true, false, false},
        {"labels off", 0, 0, false, 0, false, false, false, false},
        {"hot: play and delete", 0, 0, true, 0, false, false, true, false},
        {"playing: the state instead of the buttons", 0, 0, true, PLAYER_STATE_PLAYING, false, false, false, true},
    };
    for (const Case& c : cases) {
        g_playerSettings.m_bShowDuration = c.showDuration;
        g_playerSettings.m_bShowDefinition = c.showDefinition;
        m_ctrl.SetHotItem(c.hot ? 0 : -1, FALSE);
        m_video.m_pCurrentItem = nullptr;
        if (c.playState)
            SetPlaying(c.playState);
        DibCanvas canvas(m_ctrl.m_nTileWidth, m_ctrl.m_nTileHeight);
        DrawTile(canvas);
        EXPECT_EQ(c.duration, canvas.Count(durationCorner, kGridLabelBack) > 0) << c.name;
        EXPECT_EQ(c.definition, canvas.Count(definitionCorner, kGridLabelBack) > 0) << c.name;
        // The thumbnail is all red, so a button or overlay shows up as fewer red pixels in its
        // square than the square's area.
        bool bPlayDrawn = canvas.Count(playButton, kRed) < playButton.Width() * playButton.Height();
        bool bDeleteDrawn = canvas.Count(deleteButton, kRed) < deleteButton.Width() * deleteButton.Height();
        // The play-state overlay lands in the play button's corner, so that square changes when
        // either one is drawn; the delete square changes only with the buttons.
        EXPECT_EQ(c.buttons || c.overlay, bPlayDrawn) << c.name;
        EXPECT_EQ(c.buttons, bDeleteDrawn) << c.name;
    }
}

TEST_F(PlaylistDrawing, TypeIconsShowWhereThereIsNoPicture)
{
    // A 32×32 square at the thumbnail's centre; an icon counts as drawn when the square is not
    // entirely black.
    CRect centre(Thumbnail().CenterPoint().x - 16, Thumbnail().CenterPoint().y - 16, Thumbnail().CenterPoint().x + 16,
                 Thumbnail().CenterPoint().y + 16);
    struct Case {
        const char* name;
        int mediaType;
        bool thumbnail;
        bool icon;
    } cases[] = {
        {"video with a picture", MEDIA_TYPE_VIDEO, true, false},
        {"video without one", MEDIA_TYPE_VIDEO, false, true},
        {"audio with a cover", MEDIA_TYPE_AUDIO, true, true},
        {"audio without one", MEDIA_TYPE_AUDIO, false, true},
        {"subtitles", MEDIA_TYPE_SUBTITLE, false, false},
    };
    g_playerSettings.m_bShowDuration = g_playerSettings.m_bShowDefinition = 0;
    CRasterImage saved;
    // The red thumbnail is moved out so its size is still known after each case destroys the
    // picture. A case with a picture gets a new one of that size, which is not filled red.
    saved.MoveFrom(m_pItem->m_thumbnail);
    for (const Case& c : cases) {
        m_pItem->m_nMediaType = c.mediaType;
        m_pItem->m_thumbnail.Destroy();
        if (c.thumbnail)
            m_pItem->m_thumbnail.Create(saved.GetWidth(), saved.GetHeight(), 24);
        DibCanvas canvas(m_ctrl.m_nTileWidth, m_ctrl.m_nTileHeight);
        DrawTile(canvas);
        int nBlack = canvas.Count(centre, RGB(0, 0, 0));
        EXPECT_EQ(c.icon, nBlack < centre.Width() * centre.Height()) << c.name;
    }
}

TEST_F(PlaylistDrawing, ListRowsShowTheDefinitionOnlyWhenWideEnough)
{
    // SetViewMode also stores the mode in the settings, as the check after the loop shows.
    m_ctrl.SetViewMode(PLAYLIST_VIEW_LIST);
    m_pItem->m_strTitle = L"a";
    struct Case {
        const char* name;
        int width;
        bool selected;
        COLORREF back;
        bool label;
    } cases[] = {
        {"wide", 400, false, 0x202020, true},
        {"just wide enough", 240, false, 0x202020, true},
        {"too narrow", 239, false, 0x202020, false},
        {"selected", 400, true, 0x808080, true},
    };
    for (const Case& c : cases) {
        m_ctrl.SelectItem(0, c.selected, TRUE, FALSE, FALSE);
        // Rows are drawn 24 pixels high at the case's width: at 240 the definition label is drawn,
        // at 239 it is left out.
        DibCanvas canvas(c.width, 24);
        m_ctrl.DrawListItemEx(&canvas.m_dc, 0, 0, 0, c.width, 24, FALSE);
        // Pixel (2, 1), near the row's left edge, shows the row's background: 0x808080 when
        // selected, 0x202020 otherwise.
        EXPECT_EQ(c.back, canvas.At(2, 1)) << c.name;
        EXPECT_EQ(c.label, canvas.Count(CRect(0, 0, c.width, 24), kListLabelBack) > 0) << c.name;
    }
    EXPECT_EQ(PLAYLIST_VIEW_LIST, g_playerSettings.m_nPlaylistViewStyle) << "the mode is stored";
}

// The pixels of a rectangle of the item drawn at the origin, hot or not.
std::vector<COLORREF> DrawnPixels(CPlaylistCtrl& ctrl, const CRect& item, const CRect& area, bool hot)
{
    ctrl.SetHotItem(hot ? 0 : -1, FALSE);
    DibCanvas canvas(item.Width(), item.Height());
    // Draws with the control's current mode, as a grid tile or a list row, at the origin on a
    // canvas of the item's size.
    if (ctrl.IsGridMode())
        ctrl.DrawGridItemEx(&canvas.m_dc, 0, 0, 0, item.Width(), item.Height(), FALSE);
    else
        ctrl.DrawListItemEx(&canvas.m_dc, 0, 0, 0, item.Width(), item.Height(), FALSE);
    std::vector<COLORREF> pixels;
    // Pixels are collected row by row, so two calls over the same area compare pixel for pixel.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            pixels.push_back(canvas.At(x, y));
    }
    return pixels;
}

// The hit test must find the play and delete buttons where the table says. In grid mode neither
// button answers while the row plays or is paused; in a list row delete always answers, and play
// answers except while playing.
TEST_F(PlaylistDrawing, TheButtonsOfARowAreHitWhereTheyAreDrawn)
{
    struct Case {
        const char* name;
        int mode;
        int playState;  // 0: not the current item
        CPoint point;
        int button;
    } cases[] = {
        {"grid play", PLAYLIST_VIEW_GRID, 0, CPoint(20, 100), ID_PLAYLIST_PLAY},
        {"grid delete", PLAYLIST_VIEW_GRID, 0, CPoint(190, 10), ID_PLAYLIST_DELETE},
        {"grid thumbnail", PLAYLIST_VIEW_GRID, 0, CPoint(100, 50), -1},
        {"grid play while playing", PLAYLIST_VIEW_GRID, PLAYER_STATE_PLAYING, CPoint(20, 100), -1},
        {"grid delete while playing", PLAYLIST_VIEW_GRID, PLAYER_STATE_PLAYING, CPoint(190, 10), -1},
        {"grid play while paused", PLAYLIST_VIEW_GRID, PLAYER_STATE_PAUSED, CPoint(20, 100), -1},
        {"grid delete while paused", PLAYLIST_VIEW_GRID, PLAYER_STATE_PAUSED, CPoint(190, 10), -1},
        {"list play", PLAYLIST_VIEW_LIST, 0, CPoint(10, 12), ID_PLAYLIST_PLAY},
        {"list delete", PLAYLIST_VIEW_LIST, 0, CPoint(660, 12), ID_PLAYLIST_DELETE},
        {"list title", PLAYLIST_VIEW_LIST, 0, CPoint(200, 12), -1},
        {"list play while playing", PLAYLIST_VIEW_LIST, PLAYER_STATE_PLAYING, CPoint(10, 12), -1},
        {"list delete while playing", PLAYLIST_VIEW_LIST, PLAYER_STATE_PLAYING, CPoint(660, 12), ID_PLAYLIST_DELETE},
        {"list play while paused", PLAYLIST_VIEW_LIST, PLAYER_STATE_PAUSED, CPoint(10, 12), ID_PLAYLIST_PLAY},
        {"list delete while paused", PLAYLIST_VIEW_LIST, PLAYER_STATE_PAUSED, CPoint(660, 12), ID_PLAYLIST_DELETE},
    };
    for (const Case& c : cases) {
        m_ctrl.SetViewMode(c.mode);
        m_video.m_pCurrentItem = c.playState ? m_pItem : nullptr;
        m_pItem->m_nPlayState = c.playState;
        CRect item;
        m_ctrl.GetItemRect(0, &item);
        // Case points are relative to the item and are shifted here into the control's
        // coordinates.
        CPoint point = item.TopLeft() + c.point;
        EXPECT_EQ(c.button, m_ctrl.ButtonHitTest(0, point)) << c.name;

        // A button is drawn on the hot item exactly where one answers.
        CRect button;
        // This picks the button whose drawing is checked: the expected one, or, for a point that
        // hits nothing, play on the left half of the item. A point in the right half always checks
        // delete.
        int nButton = c.button > 0 ? c.button : ID_PLAYLIST_PLAY;
        if (c.point.x > item.Width() / 2)
            nButton = ID_PLAYLIST_DELETE;
        ASSERT_EQ(0, m_ctrl.GetSubItemRect(0, nButton, &button)) << c.name;
        // A point outside that button, such as the grid thumbnail point, has nothing to compare.
        if (!button.PtInRect(point))
            continue;
        // Both rectangles are moved to the item's origin, where DrawnPixels draws. The button goes
        // first, since the item's own left and top are the offset.
        button.OffsetRect(-item.left, -item.top);
        item.OffsetRect(-item.left, -item.top);
        // The button counts as drawn when its pixels differ between the row drawn hot and the row
        // drawn not hot.
        bool bDrawn = DrawnPixels(m_ctrl, item, button, true) != DrawnPixels(m_ctrl, item, button, false);
        // A button must be drawn exactly where the hit test answers with it.
        EXPECT_EQ(c.button > 0, bDrawn) << c.name;
    }
}

// While the row plays or is paused, a click at the centre of the delete rectangle on the hot tile
// must leave the one row in place.
TEST_F(PlaylistDrawing, AClickWhereNoButtonIsDrawnDeletesNothing)
{
    for (int state : {PLAYER_STATE_PLAYING, PLAYER_STATE_PAUSED}) {
        m_ctrl.SetViewMode(PLAYLIST_VIEW_GRID);
        SetPlaying(state);
        CRect tile, deleteButton;
        m_ctrl.GetItemRect(0, &tile);
        m_ctrl.GetSubItemRect(0, ID_PLAYLIST_DELETE, &deleteButton);
        m_ctrl.SetHotItem(0, FALSE);
        Click(m_ctrl.m_hWnd, deleteButton.CenterPoint().x, deleteButton.CenterPoint().y);
        EXPECT_EQ(1, m_ctrl.GetItemCount()) << state;
    }
}

}  // namespace
