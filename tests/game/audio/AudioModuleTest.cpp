/*
 * Tests the audio module through its direct calls and through raised events, and reads the results
 * from the silent backend, the mixer and the track sources. Fades, pauses and stops run as jobs
 * kept by track id, and a new job replaces one that uses the same source. Many cases therefore
 * start a job, run a known number of frames, and check the volume and whether the job is still
 * there. Tracks and jobs are reached through static functions, while playing goes through the
 * module object.
 */
#include "game/audio/AudioModule.h"

#include <gtest/gtest.h>

#include "tests/game/audio/AudioModuleFixture.h"

namespace kyv::test {
namespace {

using AudioEvents = EventList::Audio;

TEST_F(AudioModuleTest, FirstRunTurnsMusicAndSoundOnAndLoopsTheMusicBed) {
    Create();
    // The settings are stored during Init(), before the first frame, while playback waits for that
    // frame.
    EXPECT_EQ(module->Save()->GetValue(), R"({"isInit":true,"musicOn":true,"soundOn":true})");
    EXPECT_TRUE(silent->voices().empty()) << "nothing plays before the module has started";

    Frames(1);
    EXPECT_FLOAT_EQ(MixerDb("Music"), 0.0f);
    EXPECT_FLOAT_EQ(MixerDb("Sound"), 0.0f);
    const auto* music = silent->LatestOf("music_bed");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->bus, eng::AudioBus::Music);
    EXPECT_EQ(music->state, VoiceState::Playing);
    EXPECT_TRUE(module->IsPlaying(AudioIds::BACKGROUND));
    // The source is a child of the module's object, named by the track.
    eng::AudioSource* source = TrackSource(AudioIds::BACKGROUND);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name(), AudioIds::BACKGROUND);
    EXPECT_EQ(source->transform().parent(), &module->transform());
}

TEST_F(AudioModuleTest, StoredMusicOffSilencesTheGroupWhileTheMusicBedStillPlays) {
    // Has to be stored before the module is made, so that it finds these flags instead of writing
    // the first-run defaults.
    dataSource->Store(AudioSaveData::kKey, R"({"isInit":true,"musicOn":false,"soundOn":true})");
    Started();
    EXPECT_FLOAT_EQ(MixerDb("Music"), -80.0f);
    EXPECT_FLOAT_EQ(MixerDb("Sound"), 0.0f);
    const auto* music = silent->LatestOf("music_bed");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->state, VoiceState::Playing);
    // As a plain factor, -80 dB would be 0.0001, but the gain is expected to be exactly 0: the
    // bottom of the range counts as silence. The voice keeps playing, so switching music on again
    // needs no restart.
    EXPECT_FLOAT_EQ(music->gain, 0.0f);
}

TEST_F(AudioModuleTest, TogglesFlipTheStoredFlagAndTheMixerAtOnce) {
    Started();
    // No frame runs between the event and the checks, so the handler must change both the saved
    // flag and the mixer inside the call.
    EventDispatcher::RaiseEvent(nullptr, AudioEvents::TOGGLE_MUSIC_SETTINGS);
    EXPECT_FALSE(module->Save()->musicOn);
    EXPECT_FLOAT_EQ(MixerDb("Music"), -80.0f);
    EventDispatcher::RaiseEvent(nullptr, AudioEvents::TOGGLE_SOUND_SETTINGS);
    EXPECT_EQ(module->Save()->GetValue(), R"({"isInit":true,"musicOn":false,"soundOn":false})");
    EXPECT_FLOAT_EQ(MixerDb("Sound"), -80.0f);

    EventDispatcher::RaiseEvent(nullptr, AudioEvents::TOGGLE_MUSIC_SETTINGS);
    EventDispatcher::RaiseEvent(nullptr, AudioEvents::TOGGLE_SOUND_SETTINGS);
    EXPECT_EQ(module->Save()->GetValue(), R"({"isInit":true,"musicOn":true,"soundOn":true})");
    EXPECT_FLOAT_EQ(MixerDb("Music"), 0.0f);
    EXPECT_FLOAT_EQ(MixerDb("Sound"), 0.0f);

    // Muting acts on the mixer alone, so the player's choice is still stored afterwards.
    module->MuteAll();
    EXPECT_FLOAT_EQ(MixerDb("Music"), -80.0f);
    EXPECT_TRUE(module->Save()->musicOn) << "muting keeps the settings";
}

TEST_F(AudioModuleTest, GameSoundsAreNotRestartedWhilePlayingButShortcutsRestartThem) {
    Started();
    EventDispatcher::RaiseEvent(AudioEvents::PLAY_AUDIO,
                                AudioEvents::PlayAudioData(AudioIds::MERGE_LV1));
    Frames(1);
    // Without the restart argument, a request for a track that is already playing is ignored, so
    // the count stays at the one start made by the event.
    module->PlayAudio(AudioIds::MERGE_LV1);
    EXPECT_EQ(silent->StartCount("merge_1"), 1);
    module->PlayAudio(AudioIds::MERGE_LV1, true);
    EXPECT_EQ(silent->StartCount("merge_1"), 2);
    EXPECT_EQ(silent->Playing().size(), 2u)
        << "the music bed and one merge: the replay restarted it";
}

TEST_F(AudioModuleTest, CooldownLimitsStartsAndIsSharedByTheTrack) {
    Started();
    RunUntil(10.0);
    // A start at 10 s with a cooldown of 2 s makes the track ready again at 12 s. The time is
    // stored on the track, so it applies to whichever caller asks next.
    module->PlayAudio(AudioIds::CLICK_BUTTON, true, 2.0f);
    EXPECT_EQ(silent->StartCount("click"), 1);
    EXPECT_NEAR(AudioModule::GetAudioTrack(AudioIds::CLICK_BUTTON)->readyTime, 12.0f, 0.01f);

    RunUntil(11.0);
    module->PlayAudio(AudioIds::CLICK_BUTTON, true, 2.0f);
    EXPECT_EQ(silent->StartCount("click"), 1) << "refused before the ready time";
    // A cooldown of zero skips the check, so this start goes through at 11 s although the track is
    // not ready until 12 s.
    module->PlayAudio(AudioIds::CLICK_BUTTON, true, 0.0f);
    EXPECT_EQ(silent->StartCount("click"), 2) << "a start without cooldown is never refused";

    // Slightly past 12 s, so that rounding cannot decide the result. It also shows that the start
    // at 11 s did not push the ready time back.
    RunUntil(12.05);
    module->PlayAudio(AudioIds::CLICK_BUTTON, true, 2.0f);
    EXPECT_EQ(silent->StartCount("click"), 3);
}

TEST_F(AudioModuleTest, UnfadedStartAfterAFadedStopPlaysAtFullVolume) {
    Started();
    module->PlayAudio(AudioIds::LEVEL_WIN);
    // The last argument asks for a fade, which takes one second. Waiting 1.2 s lets it finish and
    // leaves the source stopped with its volume at 0.
    module->StopAudio(AudioIds::LEVEL_WIN, 0, 0, true);
    RunUntil(eng::Time::time() + 1.2);
    eng::AudioSource* source = TrackSource(AudioIds::LEVEL_WIN);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);

    // Reuses the same source, so an unfaded start has to put the volume back to 1 itself. The
    // checks follow without a frame in between.
    module->PlayAudio(AudioIds::LEVEL_WIN);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "the faded stop must not leave the track silent";
    EXPECT_GT(silent->LatestOf("level_win")->gain, 0.0f);
}

TEST_F(AudioModuleTest, StartRefusedByTheCooldownChangesNothingNotEvenTheVolume) {
    Started();
    RunUntil(1.0);
    // Played at 1 s with a cooldown of 5 s, the track refuses further starts with a cooldown until
    // about 6 s.
    module->PlayAudio(AudioIds::LEVEL_WIN, true, 5.0f);
    module->StopAudio(AudioIds::LEVEL_WIN, 0, 0, true);
    RunUntil(2.5);
    eng::AudioSource* source = TrackSource(AudioIds::LEVEL_WIN);
    ASSERT_NE(source, nullptr);
    ASSERT_FLOAT_EQ(source->volume(), 0.0f);

    // This faded start comes at 2.5 s and is refused. The refusal must come before any job is
    // added or the volume is touched.
    module->PlayAudio(AudioIds::LEVEL_WIN, true, 5.0f, 0, true);
    EXPECT_FALSE(AudioModule::HasJob(AudioIds::LEVEL_WIN));
    // A quarter of a second would be enough for a wrongly started fade to raise the volume
    // visibly.
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_EQ(silent->StartCount("level_win"), 1);
}

TEST_F(AudioModuleTest, FadedStartRisesOverOneSecondAndANewJobFreezesItWhereItWas) {
    Started();
    module->PlayAudio(AudioIds::LEVEL_WIN, false, 0, 0, true);
    eng::AudioSource* source = TrackSource(AudioIds::LEVEL_WIN);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(AudioModule::HasJob(AudioIds::LEVEL_WIN));
    Frames(10);  // half a second
    const float halfway = source->volume();
    // The tolerance of 0.06 allows for one frame more or less, since a frame changes the volume by
    // 0.05.
    EXPECT_NEAR(halfway, 0.5f, 0.06f);

    // The pause takes the place of the fade job, so the volume stays at the value it had reached.
    // It completes within the call and leaves no job behind.
    module->PauseAudio(AudioIds::LEVEL_WIN);
    EXPECT_FALSE(AudioModule::HasJob(AudioIds::LEVEL_WIN)) << "the pause ends in its first step";
    Frames(10);
    EXPECT_FLOAT_EQ(source->volume(), halfway);
    EXPECT_TRUE(source->isPaused());

    // A paused source is not playing, so a stop adds no job.
    module->StopAudio(AudioIds::LEVEL_WIN, 0, 0, true);
    EXPECT_FALSE(AudioModule::HasJob(AudioIds::LEVEL_WIN));
    EXPECT_TRUE(source->isPaused());
}

TEST_F(AudioModuleTest, FadedStopEndsItsJobAfterOneSecond) {
    Started();
    EXPECT_TRUE(module->IsPlaying(AudioIds::BACKGROUND));
    module->StopAudio(AudioIds::BACKGROUND, 0, 0, true);
    // Halfway through the fade the source must still be playing, because it is stopped only when
    // the volume has come down.
    Frames(10);
    EXPECT_TRUE(module->IsPlaying(AudioIds::BACKGROUND)) << "the source keeps playing for the fade";
    EXPECT_NEAR(TrackSource(AudioIds::BACKGROUND)->volume(), 0.5f, 0.06f);
    // Together with the first ten this makes 1.1 s, just past the one-second fade.
    Frames(12);
    EXPECT_FALSE(module->IsPlaying(AudioIds::BACKGROUND));
    EXPECT_FALSE(AudioModule::HasJob(AudioIds::BACKGROUND));
}

TEST_F(AudioModuleTest, AJobCancelsTheRunningJobOfAnotherTrackOnTheSameSource) {
    auto config = DefaultConfig();
    // Both added tracks carry the same last field, "sticker", and so end up on one source, as the
    // pointer comparison below confirms.
    config->tracks.push_back({AudioIds::STICKER_HOLD, AudioType::Sound, "sticker_hold", "sticker"});
    config->tracks.push_back(
        {AudioIds::STICKER_RELEASE_COMPLETE, AudioType::Sound, "sticker_release", "sticker"});
    Started(config);
    eng::AudioSource* shared = TrackSource(AudioIds::STICKER_HOLD);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(TrackSource(AudioIds::STICKER_RELEASE_COMPLETE), shared);

    module->PlayAudio(AudioIds::STICKER_HOLD, false, 0, 0, true);
    module->PlayAudio(AudioIds::MERGE_LV1, false, 0, 0, true);
    // After 0.2 s both one-second fades are still running, so a missing job later can only come
    // from the new request.
    Frames(4);
    // The job table is keyed by track, but the conflict is about the source: the new track takes
    // over the shared source and its clip, so the job of the other track on it has to go.
    module->PlayAudio(AudioIds::STICKER_RELEASE_COMPLETE, true);
    EXPECT_FALSE(AudioModule::HasJob(AudioIds::STICKER_HOLD));
    EXPECT_TRUE(AudioModule::HasJob(AudioIds::MERGE_LV1)) << "another source's job goes on";
    EXPECT_EQ(shared->clip()->name(), "sticker_release");
}

TEST_F(AudioModuleTest, RequestsForIdsWithoutATrackDoNothing) {
    Started();
    // The music bed already has a voice, so the test compares counts instead of expecting none.
    const std::size_t before = silent->voices().size();
    module->PlayAudio("Audio.UNKNOWN");
    module->PlayExpandableAudio("Audio.UNKNOWN");
    eng::GameObject& sender = app.scene().CreateGameObject("Sender");
    EventDispatcher::RaiseEvent(
        AudioEvents::PLAY_INDIVIDUAL_AUDIO,
        AudioEvents::PlayIndividualAudioData("Audio.UNKNOWN", &sender, false));
    EXPECT_EQ(silent->voices().size(), before);
    EXPECT_FALSE(AudioModule::HasJob("Audio.UNKNOWN"));
    EXPECT_EQ(AudioModule::IndividualCount(), 0u);
}

TEST_F(AudioModuleTest, FirstTrackOfAnIdWinsAlsoOverALaterInstance) {
    auto config = DefaultConfig();
    config->tracks.push_back({AudioIds::MERGE_LV1, AudioType::Sound, "pop", ""});
    Started(config);
    EXPECT_EQ(AudioModule::GetAudioTrack(AudioIds::MERGE_LV1)->clip->name(), "merge_1");
    // Asking for the clip of one id with the track of another gives null, not the clip of the
    // track passed in.
    EXPECT_EQ(AudioModule::GetAudioClipFromAudioTrack(
                  AudioIds::CLICK_BUTTON, AudioModule::GetAudioTrack(AudioIds::MERGE_LV1)),
              nullptr);
}

TEST_F(AudioModuleTest, ExpandableVoicesOverlapAndAreReusedOnceFree) {
    Started();
    module->PlayExpandableAudio(AudioIds::BUBBLE_BREAK);
    // The first voice is still busy in the same frame, so a second one is made and the sounds
    // overlap instead of restarting.
    module->PlayExpandableAudio(AudioIds::BUBBLE_BREAK);
    EXPECT_EQ(AudioModule::ExpandableVoices().size(), 2u);
    EXPECT_EQ(silent->StartCount("pop"), 2);
    // Half a second is well past the end of both clips, so the next request finds a free voice.
    // The number of voices stays at two while the starts rise to three.
    Frames(10);  // the pop is 0.15 s long
    module->PlayExpandableAudio(AudioIds::BUBBLE_BREAK);
    EXPECT_EQ(AudioModule::ExpandableVoices().size(), 2u);
    EXPECT_EQ(silent->StartCount("pop"), 3);
}

TEST_F(AudioModuleTest, ExpandableVoiceCopiedFromAFadedOutSourceStillSounds) {
    Started();
    module->PlayAudio(AudioIds::LEVEL_WIN);
    module->StopAudio(AudioIds::LEVEL_WIN, 0, 0, true);
    RunUntil(eng::Time::time() + 1.2);
    ASSERT_FLOAT_EQ(TrackSource(AudioIds::LEVEL_WIN)->volume(), 0.0f);
    // The new voice is copied from a source whose volume is 0, so the volume has to be set to full
    // on the copy or the sound would be inaudible.
    module->PlayExpandableAudio(AudioIds::LEVEL_WIN);
    ASSERT_EQ(AudioModule::ExpandableVoices().size(), 1u);
    EXPECT_FLOAT_EQ(AudioModule::ExpandableVoices()[0]->volume(), 1.0f);
    EXPECT_GT(silent->LatestOf("level_win")->gain, 0.0f);
}

TEST_F(AudioModuleTest, DisposeStopsTheRunningJobs) {
    Started();
    module->PlayAudio(AudioIds::LEVEL_WIN, false, 0, 0, true);
    ASSERT_TRUE(AudioModule::HasJob(AudioIds::LEVEL_WIN));
    module->Dispose();
    EXPECT_FALSE(AudioModule::HasJob(AudioIds::LEVEL_WIN));
    // Runs on after the disposal, so a job that was still being stepped would show up here.
    Frames(2);
}

}  // namespace
}  // namespace kyv::test
