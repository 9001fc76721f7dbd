// A scheduler player's state change and the video output: sound files (any case) that play
// minimise and title it, other files restore it at every change, a playing player comes up.
#include "engine/triggers/SchedulerPlayerRules.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using Output = PlayerStateEffect::Output;

TEST(SchedulerPlayerRules, SoundFilesPlayingMinimiseTheOutputAndOtherFilesRestoreIt)
{
    struct Case {
        const char* file;
        int32_t playState;
        int32_t newState;
        PlayerStateEffect effect;
    };
    for (const Case& c : {
             Case{"/shows/Intro.MP3", kPlayerPlaying, kPlayerPlaying, {Output::MinimiseTitled, "Intro.MP3", true, true}},
             Case{"C:\\media\\bell.Wav", kPlayerPlaying, kPlayerPlaying, {Output::MinimiseTitled, "bell.Wav", true, true}},
             Case{"bell.wav", kPlayerPlaying, kPlayerPaused, {Output::MinimiseTitled, "bell.wav", true, false}},
             // Not yet playing: the output is left alone.
             Case{"/shows/Intro.mp3", kPlayerStopped, kPlayerStopped, {Output::Leave, "", false, false}},
             Case{"/shows/Intro.mp3", kPlayerEnded, kPlayerEnded, {Output::Leave, "", false, false}},
             // A video restores at every change, playing or stopping; so does a file with no extension.
             Case{"/shows/clip.mp4", kPlayerPlaying, kPlayerPlaying, {Output::Restore, "", false, true}},
             Case{"/shows/clip.mp4", kPlayerPaused, kPlayerPaused, {Output::Restore, "", false, false}},
             Case{"/shows/clip", kPlayerStopped, kPlayerStopped, {Output::Restore, "", false, false}},
             Case{"/shows/song.mp3.avi", kPlayerPlaying, kPlayerPlaying, {Output::Restore, "", false, true}},
             Case{"", kPlayerEnded, kPlayerEnded, {Output::Restore, "", false, false}}})
        EXPECT_EQ(playerStateChanged(c.file, c.playState, c.newState), c.effect) << c.file << " " << c.playState;
}

TEST(SchedulerPlayerRules, SoundIsTheEndingInAnyCase)
{
    for (const char* file : {"a.wav", "a.WAV", "a.Mp3", "wav", "/x/y.mP3"})
        EXPECT_TRUE(isSoundOnlyMediaFile(file)) << file;
    for (const char* file : {"a.wma", "a.mp4", "a.ogg", "av", "", "a.wav.bmp"})
        EXPECT_FALSE(isSoundOnlyMediaFile(file)) << file;
}

} // namespace
} // namespace brillor
