// Probing media made here by ffmpeg.exe through the real ClipInspector.exe: the records the
// prober's output gives, damaged or missing files failing cleanly, and sources that never
// answer.
#include "tests/framework/LoopbackHttpServer.h"
#include "tests/support/SilentSources.h"
#include "mediatools/CProbeSession.h"
#include "mediatools/MediaToolLocation.h"
#include "tests/support/ToolTestSupport.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <future>

using namespace tooltest;

namespace {

class ProbeSession : public testing::Test {
protected:
    // Runs once before the suite's first test. The folder name holds a space and the first clip's
    // name a non-ASCII letter, so paths of both kinds reach the prober. s_made records whether
    // every recipe succeeded.
    static void SetUpTestSuite()
    {
        s_folder = MakeTempFolder(L"kavri probe");
        const struct {
            const wchar_t* name;
            const wchar_t* recipe;
        } media[] = {
            {L"clip \u00e9.mp4", kClipH264Aac},
            {L"clip.mkv",
             L"-f lavfi -i testsrc=duration=2:size=352x288:rate=25 -f lavfi -i sine=duration=2 -vf setsar=16/15 "
             L"-c:v libx264 -pix_fmt yuv420p -c:a libmp3lame -metadata:s:a:0 language=fre -f matroska"},
            {L"tone.wav", kToneWav},
            {L"tone.mp3", L"-f lavfi -i sine=frequency=440:duration=2 -c:a libmp3lame -f mp3"},
            {L"still.png", L"-f lavfi -i testsrc=size=64x48 -frames:v 1 -f image2"},
            {L"moving.gif", L"-f lavfi -i testsrc=duration=1:size=64x48:rate=10 -f gif"},
            // The prober gives no frame count for an animated PNG unless asked to count.
            {L"moving.apng", L"-f lavfi -i testsrc=duration=1:size=64x48:rate=10 -plays 0 -f apng"},
            {L"segment.ts", L"-f lavfi -i testsrc=duration=2:size=160x120:rate=25 -c:v libx264 -pix_fmt yuv420p -f mpegts"},
        };
        s_made = true;
        // The && stops at the first recipe that fails: the files after it are not made, and s_made
        // stays false for the rest of the run.
        for (const auto& m : media)
            s_made = s_made && MakeMedia(s_folder + L"\\" + m.name, m.recipe);
    }
    static void TearDownTestSuite() { RemoveFolder(s_folder); }

    // A fatal assertion here stops the test before its body, with the reason given, instead of
    // letting every probe fail on a missing file. The three globals saved below are the ones the
    // tests change, and TearDown writes them back, so a test that lowers the generation or the
    // network time limit leaves the next test untouched.
    void SetUp() override
    {
        ASSERT_TRUE(s_made) << "test media could not be made with ffmpeg.exe";
        m_savedPath = ClipInspectorPath;
        m_savedGeneration = MediaToolGeneration;
        m_savedTimeLimitMs = NetworkProbeTimeLimitMs;
        // The generation is cleared before LocateMediaTools, so the value that
        // TheToolFolderHoldsTheCurrentGeneration checks is the one this call finds in the tool
        // folder and not one left by an earlier test.
        MediaToolGeneration = 0;
        LocateMediaTools(ToolFolder().c_str());
    }
    void TearDown() override
    {
        ClipInspectorPath = m_savedPath;
        MediaToolGeneration = m_savedGeneration;
        NetworkProbeTimeLimitMs = m_savedTimeLimitMs;
    }

    // Full path of a file in the suite's folder, joined with a backslash.
    std::wstring Media(const wchar_t* name) const { return s_folder + L"\\" + name; }

    static std::wstring s_folder;
    static bool s_made;
    CString m_savedPath;
    int m_savedGeneration = 0;
    DWORD m_savedTimeLimitMs = 0;
};

std::wstring ProbeSession::s_folder;
bool ProbeSession::s_made = false;

// Passes when actual lies within tolerance of expected in either direction: with 4000000 expected
// and a tolerance of 100000, any value from 3900000 to 4100000 passes. The failure message names
// the quantity and prints the value found.
void ExpectNear(LONGLONG expected, LONGLONG actual, LONGLONG tolerance, const char* what)
{
    EXPECT_LE(std::llabs(expected - actual), tolerance) << what << ": " << actual;
}

TEST_F(ProbeSession, TheToolFolderHoldsTheCurrentGeneration)
{
    // 5 is the generation that the tool folder's codec library gives; the message names that
    // library's file.
    EXPECT_EQ(5, MediaToolGeneration) << "avcodec-59.dll";
    EXPECT_EQ(CString((ToolFolder() + L"\\ClipInspector.exe").c_str()), ClipInspectorPath);
}

// The clip's recipe comes from kClipH264Aac. The expected duration and frame count agree: 4 s at
// 25 frames per second is 100 frames.
TEST_F(ProbeSession, Mp4WithVideoAndAudio)
{
    CMediaInfo info;
    ASSERT_EQ(0, info.Probe(Media(L"clip \u00e9.mp4").c_str(), nullptr));
    EXPECT_EQ(CString(L"mp4"), info.Format) << "the family of names is narrowed by the extension";
    EXPECT_EQ(MEDIA_TYPE_VIDEO, info.MediaType);
    EXPECT_EQ(0, info.FileType);
    EXPECT_EQ(2, info.Streams);
    EXPECT_EQ(FileSize(Media(L"clip \u00e9.mp4")), info.Size);
    ExpectNear(4000000, info.DurationInUs, 100000, "duration");
    EXPECT_GT(info.BitRate, 0);
    EXPECT_EQ(CString(L"Lavf"), info.EncoderTag.Left(4));
    ASSERT_EQ(1, info.VideoStreams.GetSize());
    ASSERT_EQ(1, info.AudioStreams.GetSize());
    const CMediaStreamInfo& video = *info.GetVideoStream();
    EXPECT_EQ(CString(L"h264"), video.Codec);
    EXPECT_EQ(320, video.Width);
    EXPECT_EQ(240, video.Height);
    EXPECT_EQ(320, video.DisplayWidth);
    EXPECT_EQ(25, video.FrameRateNum);
    EXPECT_EQ(1, video.FrameRateDen);
    EXPECT_EQ(100, video.Frames);
    EXPECT_TRUE(video.Flags & STREAM_FLAG_AVC);
    EXPECT_TRUE(video.Flags & STREAM_FLAG_DEFAULT);
    EXPECT_EQ(CString(L"yuv420p"), video.PixelFormat);
    const CMediaStreamInfo& audio = *info.AudioStreams[0];
    EXPECT_EQ(CString(L"aac"), audio.Codec);
    EXPECT_EQ(44100, audio.SampleRate);
    EXPECT_EQ(1, audio.Channels);
    // Of the two streams, the audio comes second in the list of all streams, at position 1, and
    // first among the audio streams, at position 0.
    EXPECT_EQ(1, audio.ListPosition);
    EXPECT_EQ(0, audio.TypePosition);
}

// The recipe sets a 16/15 sample aspect on 352×288 video. 352 × 16 / 15 is about 375.5, and the
// test expects a display width of 376 with the height left at 288. The language comes from the
// recipe's metadata for the first audio stream.
TEST_F(ProbeSession, MatroskaWithDurationTagsAndALanguage)
{
    CMediaInfo info;
    ASSERT_EQ(0, info.Probe(Media(L"clip.mkv").c_str(), nullptr));
    EXPECT_EQ(CString(L"matroska"), info.Format);
    ASSERT_EQ(2, info.StreamList.GetSize());
    const CMediaStreamInfo& video = *info.StreamList[0];
    ExpectNear(2000000, video.DurationInUs, 100000, "video duration from its DURATION tag");
    EXPECT_EQ(16, video.AspectNum);
    EXPECT_EQ(15, video.AspectDen);
    EXPECT_EQ(376, video.DisplayWidth);
    EXPECT_EQ(288, video.DisplayHeight);
    EXPECT_EQ(CString(L"fre"), info.StreamList[1]->Language);
    EXPECT_EQ(CString(L"mp3"), info.StreamList[1]->Codec);
}

// Each row names a file made in SetUpTestSuite, with the format name, media type and file type the
// probe should report. A still PNG and an animated GIF both have the video type and are told apart
// only by FileType.
TEST_F(ProbeSession, KindsOfFiles)
{
    const struct {
        const wchar_t* name;
        const wchar_t* format;
        int mediaType;
        int fileType;
    } cases[] = {
        {L"tone.wav", L"wav", MEDIA_TYPE_AUDIO, 0},
        {L"tone.mp3", L"mp3", MEDIA_TYPE_AUDIO, 0},
        {L"still.png", L"png_pipe", MEDIA_TYPE_VIDEO, MEDIA_FILE_IMAGE},
        {L"moving.gif", L"gif", MEDIA_TYPE_VIDEO, MEDIA_FILE_ANIMATED_IMAGE},
        {L"segment.ts", L"mpegts", MEDIA_TYPE_VIDEO, 0},
    };
    for (const auto& c : cases) {
        CMediaInfo info;
        ASSERT_EQ(0, info.Probe(Media(c.name).c_str(), nullptr)) << CStringA(c.name);
        EXPECT_EQ(CString(c.format), info.Format) << CStringA(c.name);
        EXPECT_EQ(c.mediaType, info.MediaType) << CStringA(c.name);
        EXPECT_EQ(c.fileType, info.FileType) << CStringA(c.name);
        // Only the two audio files are checked for the absence of a video stream and for the two
        // seconds of their sine recipes.
        if (c.mediaType == MEDIA_TYPE_AUDIO) {
            EXPECT_EQ(nullptr, info.GetVideoStream()) << CStringA(c.name);
            ExpectNear(2000000, info.DurationInUs, 100000, "audio duration");
        }
    }
}

// A file of bytes in no container, a zero-byte file and a path that does not exist must each make
// Probe return -1 and leave no video stream record behind.
TEST_F(ProbeSession, DamagedAndMissingFilesFail)
{
    std::wstring junk = Media(L"junk.mp4");
    std::string bytes(8192, '\0');
    // The pattern is computed, so the junk is the same on every run.
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    HANDLE file = CreateFileW(junk.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    std::wstring empty = Media(L"empty.mkv");
    // CREATE_ALWAYS with the handle closed at once leaves a file of zero bytes.
    CloseHandle(CreateFileW(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    const std::wstring paths[] = {junk, empty, Media(L"not there.mp4")};
    for (const std::wstring& path : paths) {
        CMediaInfo info;
        EXPECT_EQ(-1, info.Probe(path.c_str(), nullptr)) << CStringA(path.c_str());
        EXPECT_EQ(0, info.VideoStreams.GetSize());
    }
}

// The flag already holds the stop value before the probe starts; it is the same value that
// ProbeStoppedAfter writes. ProbeMediaFile reports the stop as 1, while the Probe member turns it
// into the same -1 as a failed probe.
TEST_F(ProbeSession, AStopRequestEndsTheProbeAsStopped)
{
    StopFlag nStop{20};
    CMediaInfo info;
    EXPECT_EQ(1, ProbeMediaFile(info, Media(L"tone.wav").c_str(), &nStop));
    EXPECT_EQ(-1, info.Probe(Media(L"tone.wav").c_str(), &nStop));
}

// Older codec library generations get a second pass that counts the frames of an animated
// image reported without them.
TEST_F(ProbeSession, SecondPassCountsFramesForOlderGenerations)
{
    // Ten frames is one second at 10 frames per second, the rate of both animated recipes. At
    // generation 5 the APNG keeps the count of 0 that a single pass gives. At generations 3 and 0
    // the second pass counts 10, and the GIF already has its 10 from the first pass.
    const struct {
        const char* name;
        const wchar_t* file;
        int generation;
        LONGLONG frames;
    } cases[] = {
        {"current generation: one pass", L"moving.apng", 5, 0},
        {"generation 3: counted", L"moving.apng", 3, 10},
        {"no library found: counted", L"moving.apng", 0, 10},
        {"frames already given", L"moving.gif", 3, 10},
    };
    for (const auto& c : cases) {
        // This is set after SetUp's LocateMediaTools, so the probe sees the case's generation;
        // TearDown restores the saved value.
        MediaToolGeneration = c.generation;
        CMediaInfo info;
        ASSERT_EQ(0, info.Probe(Media(c.file).c_str(), nullptr)) << c.name;
        EXPECT_EQ(MEDIA_FILE_ANIMATED_IMAGE, info.FileType) << c.name;
        // Exactly one stream record after a second pass shows that the second pass's records
        // replace the first pass's rather than being appended to them.
        ASSERT_EQ(1, info.StreamList.GetSize()) << c.name << ": the first pass's records are gone";
        EXPECT_EQ(c.frames, info.StreamList[0]->Frames) << c.name;
    }
}

// Probes the path on a thread of its own, which is asked to stop should the probe not have
// ended after stopAfterMs.
int ProbeStoppedAfter(CMediaInfo& info, const std::wstring& path, DWORD stopAfterMs)
{
    // nStop, info and path are captured by reference. probe.get() blocks until the probe returns,
    // so all three outlive the thread's use of them.
    StopFlag nStop{0};
    std::future<int> probe = std::async(std::launch::async, [&] { return ProbeMediaFile(info, path.c_str(), &nStop); });
    // If the probe has not ended within stopAfterMs, writing 20 to the flag asks it to stop. get()
    // then waits for the probe to notice and returns its result, 1 for a stop.
    if (probe.wait_for(std::chrono::milliseconds(stopAfterMs)) != std::future_status::ready)
        nStop = 20;
    return probe.get();
}

// A network address that takes the connection and never answers fails at the time limit (made
// short here), as any unreadable file does; an address that answers is read within the limit the
// program sets, and a local path that never answers has no limit: only a stop ends its probe.
TEST_F(ProbeSession, OnlyANetworkProbeEndsAtTheTimeLimit)
{
    std::string tone = ReadFileBytes(Media(L"tone.wav"));
    // Serves the bytes of tone.wav at /tone.wav and a 404 at any other target.
    LoopbackHttpServer server([&](const std::string& target) {
        LoopbackHttpServer::Response response;
        if (target == "/tone.wav")
            response.body = tone;
        else
            response.nStatus = 404;
        return response;
    });
    SilentListener silent;
    SilentPipe pipe;
    ASSERT_TRUE(server.IsReady() && silent.IsReady() && pipe.IsOpen());
    // The silent address has a 2000 ms limit and a stop only after 30000 ms, so its -1 shows that
    // the time limit ended its probe. The pipe has the same 2000 ms limit, but its 1 shows that
    // only the stop at 6000 ms ended it. The answering address runs under the program's own limit
    // and must read the two-second tone.
    const struct {
        const char* name;
        std::wstring path;
        DWORD timeLimitMs;
        DWORD stopAfterMs;  // well past the limit
        int result;
        LONGLONG durationUs;
    } cases[] = {
        {"an address that never answers", silent.Url(L"/tone.wav"), 2000, 30000, -1, 0},
        {"an address that answers", server.Url(L"/tone.wav"), kNetworkProbeTimeLimitMs, 30000, 0, 2000000},
        {"a local pipe that never answers", pipe.Path(), 2000, 6000, 1, 0},
    };
    for (const auto& c : cases) {
        // The limit is a global read by the probe; TearDown puts back the value saved in SetUp.
        NetworkProbeTimeLimitMs = c.timeLimitMs;
        CMediaInfo info;
        EXPECT_EQ(c.result, ProbeStoppedAfter(info, c.path, c.stopAfterMs)) << c.name << " (1: stopped)";
        ExpectNear(c.durationUs, info.DurationInUs, 100000, c.name);
        // Whatever the outcome, no ClipInspector.exe started by this process may still be running
        // 5 s later.
        EXPECT_TRUE(ChildGoneWithin(GetCurrentProcessId(), L"ClipInspector.exe", 5000)) << c.name;
    }
}

// Asking ProbeMediaFileCountFrames to count frames (the argument 1) gives the GIF's 10 frames, one
// second at 10 frames per second, in a single stream record.
TEST_F(ProbeSession, CountingFramesOnRequest)
{
    CMediaInfo info;
    ASSERT_EQ(0, ProbeMediaFileCountFrames(info, Media(L"moving.gif").c_str(), 1, nullptr));
    ASSERT_EQ(1, info.StreamList.GetSize());
    EXPECT_EQ(10, info.StreamList[0]->Frames);
}

}  // namespace
