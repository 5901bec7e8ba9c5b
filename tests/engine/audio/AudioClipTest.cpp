/*
 * Checks clips whose samples are made on demand by a function. Channels, rate and frame count are
 * given up front, so the length is known before the function runs, and the result is fitted to
 * that count afterwards.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/log/LogCapture.h"

namespace eng {
namespace {

// A clip made for later knows its length at once and makes its samples once, on the first
// read, whichever thread reads first.
TEST(AudioClipTest, ALaterClipMakesItsSamplesOnceWhenFirstRead) {
    // Atomic because the function may run on any of the reading threads.
    std::atomic<int> made{0};
    // 50 frames of 2 channels need 100 samples, and 50 frames at 100 per second last 0.5 s.
    AudioClipPtr clip = AudioClip::Later("tone", 2, 100, 50, [&made] {
        ++made;
        return std::vector<float>(100, 0.5f);
    });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 50u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(made.load(), 0) << "nothing reads the samples yet";

    // The renamed clip shares the samples of the original: both are read below, from five threads
    // in all, and the function still runs only once.
    AudioClipPtr renamed = AudioClip::Renamed(clip, "tone_2");
    EXPECT_EQ(renamed->name(), "tone_2");
    EXPECT_EQ(renamed->samples(), 50u);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] { EXPECT_FLOAT_EQ(renamed->Sample(49, 1), 0.5f); });
    }
    EXPECT_FLOAT_EQ(clip->Sample(10, 0), 0.5f);
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(made.load(), 1);
}

TEST(AudioClipTest, ALaterClipKeepsItsLengthWhateverItsMakerGives) {
    struct Case {
        const char* what;
        std::vector<float> made;
        std::vector<float> kept;
        const char* logged;
    };
    const Case cases[] = {
        {"too few samples: padded with silence",
         {0.25f, 2.0f},
         {0.25f, 1.0f, 0.0f, 0.0f},
         "Audio clip 'odd': 2 samples were made for 4 frames of 1 channels"},
        {"too many: cut",
         {0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
         {0.1f, 0.2f, 0.3f, 0.4f},
         "Audio clip 'odd': 5 samples were made for 4 frames of 1 channels"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        AudioClipPtr clip = AudioClip::Later("odd", 1, 10, 4, [&c] { return c.made; });
        EXPECT_EQ(clip->data(), c.kept) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    // Unusable arguments, here no channels or no function, are refused when the clip is created
    // and not at the first read.
    LogCapture log;
    EXPECT_EQ(AudioClip::Later("none", 0, 10, 4, [] { return std::vector<float>(); }), nullptr);
    EXPECT_EQ(AudioClip::Later("none", 1, 10, 4, nullptr), nullptr);
}

}  // namespace
}  // namespace eng
