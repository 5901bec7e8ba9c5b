#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
  public:
    explicit AudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            old_ = old;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::optional<std::string> old_;
};

TEST(SdlAudioBackendTest, OpensLazilyAndPlaysOnTheDevice) {
    AudioDriver driver("dummy");
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.deviceOpen());

    AudioClipPtr jingle = Synth().CoinJingle();
    VoiceRequest request;
    request.clip = jingle;
    request.gain = 0.5f;
    VoiceId first = backend.StartVoice(request);
    ASSERT_TRUE(backend.deviceOpen());
    request.loop = true;
    VoiceId second = backend.StartVoice(request);
    EXPECT_NE(first, second);
    EXPECT_EQ(backend.ActiveVoiceCount(), 2);

    backend.PauseVoice(first);
    backend.ResumeVoice(first);
    backend.SetVoiceGain(first, 2.0f);  // clamped on the device side
    backend.StopVoice(first);
    EXPECT_EQ(backend.ActiveVoiceCount(), 1);
    backend.StopVoice(first);  // twice: nothing
    backend.StopVoice(second);
    EXPECT_EQ(backend.ActiveVoiceCount(), 0);
}

TEST(SdlAudioBackendTest, ManyVoicesGrowTheChannelCount) {
    AudioDriver driver("dummy");
    SdlAudioBackend backend;
    AudioClipPtr bed = Synth().Pop();
    VoiceRequest request;
    request.clip = bed;
    request.loop = true;
    for (int i = 0; i < 40; ++i) {
        backend.StartVoice(request);
    }
    EXPECT_EQ(backend.ActiveVoiceCount(), 40);
}

TEST(SdlAudioBackendTest, NoDeviceWarnsOnceAndGoesOnSilently) {
    AudioDriver driver("no_such_driver");
    LogCapture log;
    SdlAudioBackend backend;
    VoiceRequest request;
    request.clip = Synth().Click();
    VoiceId a = backend.StartVoice(request);
    VoiceId b = backend.StartVoice(request);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend.silent());
    EXPECT_FALSE(backend.deviceOpen());
    backend.StopVoice(a);
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Messages(LogLevel::Warning)[0].rfind(
                  "Audio device could not be opened, sound is off: ", 0),
              0u);
}

// The whole road on the device backend: a source plays, and its clip ends by itself.
TEST(SdlAudioBackendTest, SourceOnTheDeviceEndsAfterItsClip) {
    AudioDriver driver("dummy");
    Application app;
    auto& system = app.scene().AddSystem<AudioSystem>(std::make_unique<SdlAudioBackend>());
    auto& source = app.scene().CreateGameObject("sfx").AddComponent<AudioSource>();
    source.SetClip(Synth().Whoosh());
    source.Play();
    auto* device = system.backendAs<SdlAudioBackend>();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->deviceOpen());
    EXPECT_EQ(device->ActiveVoiceCount(), 1);
    app.RunFrames(1 + 5, 0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

// With the device open, files go through SDL2_mixer's decoders (which read the format from
// the content) and arrive in the device's layout.
TEST(SdlAudioBackendTest, OpenDeviceDecodesFilesThroughTheMixer) {
    AudioDriver driver("dummy");
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.EnsureOpen());
    test::TempFolder folder;
    AudioClipPtr pop = Synth().Pop();
    ASSERT_TRUE(SaveAudioClipAsWav(*pop, folder / "pop.sound"));
    AudioClipPtr loaded = LoadAudioClip(folder / "pop.sound");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "pop");
    EXPECT_NEAR(loaded->length(), pop->length(), 0.01f);
    float peak = 0.0f;
    for (float s : loaded->data()) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, 0.7f, 0.02f);
}

}  // namespace
}  // namespace eng
