/*
 * Checks audio sources against a silent backend that records voices instead of making sound. A
 * source passes its play, pause, stop and gain changes through the audio system to that backend,
 * and the tests compare the source's own state with the recorded voices. Time moves only through
 * frames of 0.1 s. The frame in which playback, a delay or a fade begins does not count towards
 * it, which is why many tests run 1 + n frames. Stopped voices stay in the record, so an index
 * into it keeps meaning the same voice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace eng {
namespace {

using VoiceState = SilentAudioBackend::VoiceState;
using test::TestClip;

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // Keeps a plain pointer before ownership moves to the system. The system is added before
        // any source exists, because the first source would otherwise bring one with the device
        // backend.
        silent = backend.get();
        system = &app.scene().AddSystem<AudioSystem>(std::move(backend));
    }

    AudioSource& MakeSource(const std::string& name, AudioClipPtr clip,
                            AudioBus bus = AudioBus::Effects) {
        auto& source = app.scene().CreateGameObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetOutputBus(bus);
        return source;
    }

    // Frames of 0.1 s.
    void Frames(int count) { app.RunFrames(count, 0.1f); }

    Application app;
    SilentAudioBackend* silent = nullptr;
    AudioSystem* system = nullptr;
    LogCapture log;
};

TEST_F(AudioSourceTest, BackendSeesPlayPauseResumeAndStop) {
    AudioSource& source = MakeSource("music", TestClip("theme", 5.0f), AudioBus::Music);
    source.SetLoop(true);
    source.Play();

    ASSERT_EQ(silent->voices().size(), 1u);
    const auto& voice = silent->voices()[0];
    EXPECT_EQ(voice.clipName, "theme");
    EXPECT_EQ(voice.sourceName, "music");
    EXPECT_EQ(voice.bus, AudioBus::Music);
    EXPECT_TRUE(voice.loop);
    EXPECT_FLOAT_EQ(voice.gain, 1.0f);
    EXPECT_EQ(voice.state, VoiceState::Playing);
    EXPECT_TRUE(source.isPlaying());

    Frames(3);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Paused);
    const float heldAt = source.time();
    // Half a second passes while paused, and the position must not move.
    Frames(5);
    EXPECT_FLOAT_EQ(source.time(), heldAt);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Playing);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
    // The history lists the calls in order, so it also shows that no voice was restarted on
    // resume.
    EXPECT_EQ(silent->history(), (std::vector<std::string>{"play theme", "pause theme",
                                                           "resume theme", "stop theme"}));
}

// The application's pause must remember which sources it stopped itself. Resuming everything that
// is paused would also start the one the game had paused before.
TEST_F(AudioSourceTest, ApplicationPauseHoldsPlayingSourcesOnlyAndResumeRestartsThem) {
    AudioSource& music = MakeSource("music", TestClip("theme", 5.0f), AudioBus::Music);
    music.SetLoop(true);
    music.Play();
    AudioSource& held = MakeSource("held", TestClip("held", 5.0f));
    held.Play();
    held.Pause();

    app.SetPaused(true);
    EXPECT_TRUE(music.isPaused());
    app.SetPaused(false);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(held.isPaused()) << "a source the game paused stays paused";
}

TEST_F(AudioSourceTest, NonLoopingClipEndsByItselfAfterItsLength) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 1.0f));
    source.Play();
    Frames(1);  // the frame of the play itself adds nothing
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Frames(5);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    // The counted frames reach 0.9 s here, still inside the one-second clip; the next one reaches
    // its length and ends it.
    Frames(4);
    EXPECT_NEAR(source.time(), 0.9f, 1e-4f);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeNotTheTimeScale) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 1.0f));
    source.Play();
    Time::SetTimeScale(0.0f);
    // One frame that does not count and ten of 0.1 s make up the full second, although scaled time
    // stands still.
    Frames(11);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndSwitchingItOffEndsAtTheEndOfThePass) {
    AudioSource& source = MakeSource("bed", TestClip("loop", 1.0f), AudioBus::Music);
    source.SetLoop(true);
    source.Play();
    // 25 counted frames are 2.5 s, two full passes and half of a third. Switching the loop off
    // then leaves 0.5 s to play: four frames reach 0.9 s of the pass and the fifth ends it.
    Frames(1 + 25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
    EXPECT_EQ(silent->StartCount("loop"), 1);  // one looping voice, not restarts

    source.SetLoop(false);
    Frames(4);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
}

// The voice was started without looping, so going on takes a second voice that does loop. Only one
// of the two may be playing, or the sound would be doubled.
TEST_F(AudioSourceTest, LoopSwitchedOnDuringAPassGoesOnLooping) {
    AudioSource& source = MakeSource("bed", TestClip("loop", 1.0f));
    source.Play();
    Frames(1 + 5);
    source.SetLoop(true);
    Frames(10);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(silent->StartCount("loop"), 2);
    EXPECT_TRUE(silent->LatestOf("loop")->loop);
    EXPECT_EQ(silent->Playing().size(), 1u);
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterTheDelay) {
    AudioSource& source = MakeSource("sfx", TestClip("late", 1.0f));
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.isPlaying());  // a scheduled source counts as playing
    EXPECT_TRUE(source.isDelayed());
    // Four counted frames bring the delay to 0.4 s of 0.5 s, and no voice exists yet; the next
    // frame starts it. The clip's own time begins after that frame, so it takes ten more to end.
    Frames(1 + 4);
    EXPECT_TRUE(silent->voices().empty());
    Frames(1);
    ASSERT_EQ(silent->voices().size(), 1u);
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Playing);
    EXPECT_FALSE(source.isDelayed());
    // The clip then plays its full length.
    Frames(9);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsADelayAndStopCancelsIt) {
    AudioSource& source = MakeSource("sfx", TestClip("late", 1.0f));
    source.PlayDelayed(0.3f);
    // Only one of the two frames counts, so 0.1 s of the 0.3 s delay is used up. The pause keeps
    // the remaining 0.2 s, which the two frames after UnPause complete.
    Frames(2);
    source.Pause();
    Frames(10);
    EXPECT_TRUE(silent->voices().empty());
    source.UnPause();
    Frames(2);
    EXPECT_EQ(silent->voices().size(), 1u);

    source.Stop();
    source.PlayDelayed(0.3f);
    source.Stop();
    Frames(10);
    // Still the one voice from the first part: the second delay was cancelled before it started
    // anything.
    EXPECT_EQ(silent->voices().size(), 1u);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 1.0f));
    source.Play();
    Frames(6);
    // Playing again replaces the running voice, so the old one is stopped and a new one is
    // recorded; the two do not overlap.
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    ASSERT_EQ(silent->voices().size(), 2u);
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
    EXPECT_EQ(silent->voices()[1].state, VoiceState::Playing);
}

// The factors multiply: volume 0.5 times the Effects group's 0.5 is 0.25, and Master at 0.5 brings
// it to 0.125. Muting sets the gain to 0 but keeps the voice running.
TEST_F(AudioSourceTest, GainIsVolumeTimesMuteTimesTheMixer) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 10.0f));
    source.SetVolume(0.5f);
    system->mixer().SetFloat("Sound", -6.0206f);
    source.Play();
    const auto& voice = silent->voices()[0];
    EXPECT_NEAR(voice.gain, 0.25f, 1e-5f);

    // Changes reach the playing voice at once.
    system->mixer().SetFloat("Master", -6.0206f);
    EXPECT_NEAR(silent->voices()[0].gain, 0.125f, 1e-5f);
    system->mixer().SetFloat("Music", -80.0f);  // another group: no effect
    EXPECT_NEAR(silent->voices()[0].gain, 0.125f, 1e-5f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(silent->voices()[0].gain, 0.0f);
    EXPECT_TRUE(source.isPlaying());  // muted, not stopped
    source.SetMute(false);
    // The Music group was silenced above, so moving the playing source to it must silence the
    // voice without a restart.
    source.SetOutputBus(AudioBus::Music);
    EXPECT_FLOAT_EQ(silent->voices()[0].gain, 0.0f);
    EXPECT_FLOAT_EQ(source.effectiveGain(), 0.0f);
}

// Out-of-range volumes are clamped and NaN becomes 0, so no invalid gain can come from the volume.
TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 1.0f));
    const std::pair<float, float> cases[] = {
        {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : cases) {
        source.SetVolume(given);
        EXPECT_FLOAT_EQ(source.volume(), kept) << given;
    }
}

TEST_F(AudioSourceTest, FadeMovesVolumeLinearlyAndCanStop) {
    AudioSource& source = MakeSource("music", TestClip("theme", 10.0f), AudioBus::Music);
    source.Play();
    // The last argument asks for a stop at the end of the fade. Without it the source would go on
    // playing at volume 0.
    source.FadeVolume(0.0f, 1.0f, true);
    Frames(1);  // the frame that asked adds nothing
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    Frames(5);
    // Half of the one-second fade from 1 to 0 has counted by now, and the voice's gain has
    // followed the volume.
    EXPECT_NEAR(source.volume(), 0.5f, 1e-4f);
    EXPECT_NEAR(silent->voices()[0].gain, 0.5f, 1e-4f);
    EXPECT_TRUE(source.isFading());
    Frames(5);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    EXPECT_FALSE(source.isFading());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
}

TEST_F(AudioSourceTest, FadeInFromSilenceAndSetVolumeCancelsAFade) {
    AudioSource& source = MakeSource("music", TestClip("theme", 10.0f), AudioBus::Music);
    source.SetVolume(0.0f);
    source.Play();
    source.FadeVolume(1.0f, 2.0f);
    Frames(1 + 10);
    EXPECT_NEAR(source.volume(), 0.5f, 1e-4f);
    // The fade is halfway from 0 to 1 over 2 s. Had it not been cancelled, the next ten frames
    // would carry the volume on to 1.
    source.SetVolume(0.8f);
    Frames(10);
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
    EXPECT_TRUE(source.isPlaying());

    source.FadeVolume(0.2f, 0.0f);  // a fade of no time sets the volume at once
    EXPECT_FLOAT_EQ(source.volume(), 0.2f);
}

// A one-shot's gain is the source's volume times its own scale: 0.5 * 0.5 for the first and 0.5 *
// 1 for the second. Each has its own end and leaves the main clip alone, but Stop ends them
// together with it.
TEST_F(AudioSourceTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource& source = MakeSource("sfx", TestClip("bed", 3.0f));
    source.SetVolume(0.5f);
    source.Play();
    AudioClipPtr blip = TestClip("blip", 0.5f);
    source.PlayOneShot(blip, 0.5f);
    Frames(1 + 2);
    source.PlayOneShot(blip);

    ASSERT_EQ(silent->StartCount("blip"), 2);
    EXPECT_EQ(silent->Playing().size(), 3u);
    EXPECT_NEAR(silent->voices()[1].gain, 0.25f, 1e-5f);
    EXPECT_NEAR(silent->voices()[2].gain, 0.5f, 1e-5f);
    // The first blip has now counted 0.5 s, its full length. The second was asked for after the
    // third frame, so it has counted only 0.2 s.
    Frames(3);
    EXPECT_EQ(silent->voices()[1].state, VoiceState::Stopped);
    EXPECT_EQ(silent->voices()[2].state, VoiceState::Playing);
    source.Stop();
    EXPECT_TRUE(silent->Playing().empty());
}

// A source without a clip of its own counts as playing as long as a one-shot sounds, and pausing
// it holds the one-shot too.
TEST_F(AudioSourceTest, OneShotKeepsASourceWithoutItsOwnClipPlaying) {
    AudioSource& source = MakeSource("sfx", nullptr);
    source.PlayOneShot(TestClip("blip", 0.3f));
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Paused);
    source.UnPause();
    Frames(1 + 3);
    EXPECT_FALSE(source.isPlaying());
}

// The copy shares the template's clip and takes its loop, volume, mute and bus settings, but it
// starts out silent even though the template is playing.
TEST_F(AudioSourceTest, CloneCopiesSettingsNotPlayback) {
    AudioSource& templateSource = MakeSource("template", TestClip("theme", 2.0f), AudioBus::Music);
    templateSource.SetLoop(true);
    templateSource.SetVolume(0.7f);
    templateSource.SetMute(true);
    templateSource.Play();

    auto& copy = app.scene().CreateGameObject("copy").AddComponent<AudioSource>();
    copy.CloneFrom(templateSource);
    EXPECT_EQ(copy.clip(), templateSource.clip());
    EXPECT_TRUE(copy.loop());
    EXPECT_FLOAT_EQ(copy.volume(), 0.7f);
    EXPECT_TRUE(copy.mute());
    EXPECT_EQ(copy.outputBus(), AudioBus::Music);
    EXPECT_FALSE(copy.isPlaying());
}

// Setting the clip that is already set must not interrupt it. The comparison is with the same clip
// object, which is why the test keeps it in a variable.
TEST_F(AudioSourceTest, NewClipStopsTheOldOneTheSameClipDoesNot) {
    AudioClipPtr first = TestClip("first", 2.0f);
    AudioSource& source = MakeSource("sfx", first);
    source.Play();
    source.SetClip(first);
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(TestClip("second", 2.0f));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
}

// Both ways of being disabled are covered: through the game object and through the component
// itself. Play then records no new voice, and neither does activating the object again.
TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 2.0f));
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);

    source.Play();
    EXPECT_EQ(silent->voices().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio source 'sfx' is disabled and cannot play"));

    source.gameObject().SetActive(true);
    source.SetEnabled(false);
    source.Play();
    EXPECT_EQ(silent->voices().size(), 1u);
}

// A missing clip is a warning and no error; the backend is never asked to play.
TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndPlaysNothing) {
    AudioSource& source = MakeSource("empty", nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(silent->voices().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio source 'empty' has no clip to play"));
}

TEST_F(AudioSourceTest, DestroyedSourceStopsAndLeavesTheSystem) {
    AudioSource& source = MakeSource("sfx", TestClip("ding", 2.0f));
    source.Play();
    ASSERT_EQ(system->sources().size(), 1u);
    app.scene().Destroy(source.gameObject());
    // Run before looking at the list, so that the destruction is finished. The source reference
    // must not be used after this; the record in the backend outlives it.
    Frames(1);
    EXPECT_TRUE(system->sources().empty());
    EXPECT_EQ(silent->voices()[0].state, VoiceState::Stopped);
}

// Works without the fixture, since the point is that no audio system has been added by hand. The
// new system must also list the source that caused it.
TEST(AudioSystemDefaultTest, FirstSourceBringsTheSystemWithTheDeviceBackend) {
    Application app;
    auto& source = app.scene().CreateGameObject("sfx").AddComponent<AudioSource>();
    AudioSystem* system = app.scene().GetSystem<AudioSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->backend().name(), "sdl2_mixer");
    EXPECT_EQ(system->sources(), (std::vector<AudioSource*>{&source}));
}

}  // namespace
}  // namespace eng
