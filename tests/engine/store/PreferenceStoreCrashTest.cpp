#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/KillHarness.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

constexpr int kBatchKeys = 200;
constexpr int kRounds = 12;
// In background saves, every fourth generation waits for its commit before it is reported.
constexpr int kWaitEvery = 4;

enum class SaveMode { Waiting, InBackground };

std::string BatchKey(int index) {
    return "k" + std::to_string(index);
}

// About 1 KB per key, so a save is a few hundred kilobytes and a kill often lands inside it.
std::string BatchValue(int generation, int index) {
    std::string value =
        "generation " + std::to_string(generation) + " key " + std::to_string(index) + " ";
    value.append(1000, static_cast<char>('a' + (generation + index) % 26));
    return value;
}

// The child: continues the stream from the generation in the file, reporting each
// generation on the pipe once its save has returned (in background saves: handed over, and
// every fourth committed). Runs until killed (or, should the parent be gone, until the pipe
// breaks or a time limit passes).
[[noreturn]] void RunSaveStream(const std::filesystem::path& file, SaveMode mode, int reportFd) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    PreferenceStore store(file);
    int generation = store.GetInt("generation", 0);
    while (std::chrono::steady_clock::now() < deadline) {
        ++generation;
        for (int i = 0; i < kBatchKeys; ++i) {
            store.SetString(BatchKey(i), BatchValue(generation, i));
        }
        store.SetInt("generation", generation);
        const bool saved = mode == SaveMode::Waiting ? store.Save() : store.SaveInBackground();
        if (!saved || (mode == SaveMode::InBackground && generation % kWaitEvery == 0 &&
                       !store.WaitForSaves())) {
            _exit(3);
        }
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) {
            _exit(4);
        }
    }
    _exit(5);
}

// Kills the saving child again and again; each time the file must hold one whole generation,
// never behind the last one known to be committed.
void KillDuringSaves(SaveMode mode) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "preferences.sqlite";
    const unsigned seed = test::KillRoundsSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (MJ_KILL_SEED)");
    std::mt19937 random(seed);

    int verified = 0;     // generation found in the file after the previous round
    int roundsAhead = 0;  // rounds whose kill came between a commit and its report
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Let a random number of saves complete (none at all in some rounds, so kills also
        // land while the child opens and loads), then kill at a random moment. The last round
        // waits for a save known to be committed (in background saves, one that waited for
        // its commit), so that the stream has surely reached the file once however slow the
        // machine: a kill may otherwise come before every commit in every round.
        int lastReported = verified;
        const int drawn = std::uniform_int_distribution<int>(0, 6)(random);
        const int savesToWait = round + 1 < kRounds
                                    ? drawn
                                    : std::max(drawn, mode == SaveMode::Waiting ? 1 : kWaitEvery);
        const std::chrono::microseconds delay(std::uniform_int_distribution<int>(0, 30000)(random));
        ASSERT_TRUE(test::KillWriterAfterReports(
            [&file, mode](int reportFd) { RunSaveStream(file, mode, reportFd); }, savesToWait,
            delay, lastReported));

        LogCapture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.RecoveredFromDamage());
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
        // No "generation" yet means no save completed: generation 0.
        const int generation = store.GetInt("generation", 0);
        // Every committed save is there; at most one more, handed over but not yet reported.
        const int committed = mode == SaveMode::Waiting
                                  ? lastReported
                                  : std::max(verified, lastReported - lastReported % kWaitEvery);
        ASSERT_GE(generation, committed);
        ASSERT_LE(generation, lastReported + 1);
        if (generation > 0) {
            for (int i = 0; i < kBatchKeys; ++i) {
                ASSERT_EQ(store.GetString(BatchKey(i)), BatchValue(generation, i))
                    << "key " << i << " is not of generation " << generation;
            }
        } else {
            EXPECT_FALSE(store.HasKey("generation"));
            EXPECT_FALSE(store.HasKey(BatchKey(0)));
        }
        roundsAhead += generation == lastReported + 1 ? 1 : 0;
        verified = generation;
    }
    EXPECT_GT(verified, 0);
    ::testing::Test::RecordProperty("final_generation", verified);
    ::testing::Test::RecordProperty("rounds_with_unreported_commit", roundsAhead);
}

TEST(PreferenceStoreCrashTest, KillDuringSavesLeavesExactlyALastCompletedSave) {
    KillDuringSaves(SaveMode::Waiting);
}

// The commit worker keeps the guarantee: a kill while the main thread encodes the next save
// and the worker commits an earlier one leaves one whole save.
TEST(PreferenceStoreCrashTest, KillDuringBackgroundSavesLeavesOneWholeSave) {
    KillDuringSaves(SaveMode::InBackground);
}

}  // namespace
}  // namespace eng
