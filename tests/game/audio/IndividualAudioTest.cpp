/*
 * Drives sounds that belong to one sender through the event bus and watches the sources the audio
 * module keeps for them. Each source is filed under a key made from the sender's instance id and
 * the sound id, so a replay replaces the sender's own source and leaves other senders alone.
 * Removal from the key table and destruction of the object happen at different moments, so many
 * checks come in pairs, one before and one after some frames.
 */
#include <gtest/gtest.h>

#include "tests/game/audio/AudioModuleFixture.h"

namespace kyv::test {
namespace {

using AudioEvents = EventList::Audio;

// The sound id is fixed to LEVEL_WIN in all three helpers, so keys differ by sender alone.
class IndividualAudioTest : public AudioModuleTest {
  protected:
    void SetUp() override {
        AudioModuleTest::SetUp();
        Started();
    }
    void Play(eng::GameObject& sender, bool loop, bool fade = false) {
        EventDispatcher::RaiseEvent(
            AudioEvents::PLAY_INDIVIDUAL_AUDIO,
            AudioEvents::PlayIndividualAudioData(AudioIds::LEVEL_WIN, &sender, loop, fade));
    }
    void Stop(eng::GameObject& sender, bool fade, float duration = 0.1f) {
        EventDispatcher::RaiseEvent(
            AudioEvents::STOP_INDIVIDUAL_AUDIO,
            AudioEvents::StopIndividualAudioData(AudioIds::LEVEL_WIN, &sender, fade, duration));
    }
    std::string Key(eng::GameObject& sender) {
        return AudioModule::GetUniqueId(&sender, AudioIds::LEVEL_WIN);
    }
};

TEST_F(IndividualAudioTest, KeyIsTheSendersInstanceIdAndTheSoundId) {
    eng::GameObject& sender = app.scene().CreateGameObject("Sender");
    EXPECT_EQ(Key(sender),
              "Audio_" + std::to_string(sender.InstanceId()) + "_" + AudioIds::LEVEL_WIN);
}

TEST_F(IndividualAudioTest, ReplayForTheSameSenderLeavesOneSourceTwoSendersGetTwo) {
    eng::GameObject& first = app.scene().CreateGameObject("First");
    eng::GameObject& second = app.scene().CreateGameObject("Second");
    Play(first, true);
    eng::AudioSource* old = AudioModule::IndividualSource(Key(first));
    ASSERT_NE(old, nullptr);
    // The object that carries the source is named after the key.
    EXPECT_EQ(old->gameObject().name(), Key(first));
    EXPECT_TRUE(old->loop());

    Play(first, true);
    eng::AudioSource* replay = AudioModule::IndividualSource(Key(first));
    ASSERT_NE(replay, nullptr);
    EXPECT_NE(replay, old);
    Play(second, false);
    EXPECT_EQ(AudioModule::IndividualCount(), 2u);
    Frames(1);
    // Two starts for the first sender and one for the second.
    EXPECT_EQ(silent->StartCount("level_win"), 3);
    EXPECT_EQ(module->transform().childCount(), 3)
        << "the music bed's source and two individual sources: the first is destroyed";
}

TEST_F(IndividualAudioTest, FadedReplayFadesTheOldSourceOverATenthThenDestroysIt) {
    eng::GameObject& sender = app.scene().CreateGameObject("Sender");
    Play(sender, true);
    // A weak reference turns false once the source is destroyed, which a raw pointer could not
    // show.
    const eng::WeakRef<eng::AudioSource> old(AudioModule::IndividualSource(Key(sender)));
    Play(sender, true, true);
    ASSERT_TRUE(old);
    // The key already leads to the replay while the old source is still fading out.
    EXPECT_NE(AudioModule::IndividualSource(Key(sender)), old.Get());
    Frames(1);
    ASSERT_TRUE(old);
    EXPECT_LT(old->volume(), 1.0f);
    Frames(4);
    EXPECT_FALSE(old) << "destroyed after the fade";
    EXPECT_NE(AudioModule::IndividualSource(Key(sender)), nullptr) << "the replay stays";
    EXPECT_EQ(AudioModule::IndividualCount(), 1u);
}

TEST_F(IndividualAudioTest, StoppingAFinishedSoundDestroysItsObjectAndFreesTheKey) {
    eng::GameObject& sender = app.scene().CreateGameObject("Sender");
    Play(sender, false);
    const eng::WeakRef<eng::AudioSource> source(AudioModule::IndividualSource(Key(sender)));
    RunUntil(eng::Time::time() + 2.0);  // the clip is 1.6 s long
    // A sound that has run to its end keeps its object until it is stopped.
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->isPlaying());
    // A fade is asked for, but nothing is playing, so the key must be free at once, before any
    // frame runs. The object itself is gone a frame later.
    Stop(sender, true);
    EXPECT_EQ(AudioModule::IndividualCount(), 0u);
    Frames(1);
    EXPECT_FALSE(source);
}

TEST_F(IndividualAudioTest, FadedStopWhoseSourceIsDestroyedEndsWithoutTouchingIt) {
    eng::GameObject& sender = app.scene().CreateGameObject("Sender");
    Play(sender, true);
    eng::AudioSource* source = AudioModule::IndividualSource(Key(sender));
    ASSERT_NE(source, nullptr);
    Stop(sender, true, 1.0f);
    Frames(2);
    // Two frames into a one second fade, the source disappears under the running fade. The 30
    // frames that follow let the fade meet the missing source, and the key must still be released.
    app.scene().DestroyImmediate(source->gameObject());
    Frames(30);
    EXPECT_EQ(AudioModule::IndividualCount(), 0u);
    // Another play for the same key starts afresh.
    Play(sender, false);
    EXPECT_NE(AudioModule::IndividualSource(Key(sender)), nullptr);
}

TEST_F(IndividualAudioTest, ZeroFadeDurationStopsAtOnceWithoutAnUndefinedVolume) {
    eng::GameObject& sender = app.scene().CreateGameObject("Sender");
    Play(sender, true);
    const eng::WeakRef<eng::AudioSource> source(AudioModule::IndividualSource(Key(sender)));
    // Dividing elapsed time by a zero duration could give NaN, which compares equal to nothing and
    // would fail the volume check below. The volume must be 0 straight away, while the object
    // still exists.
    Stop(sender, true, 0.0f);
    ASSERT_TRUE(source);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    Frames(2);
    EXPECT_FALSE(source);
    EXPECT_EQ(AudioModule::IndividualCount(), 0u);
}

}  // namespace
}  // namespace kyv::test
