#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "tests/game/persistence/SaveCycleSupport.h"
#include "tests/support/KillHarness.h"

namespace KYV::test {
namespace {

constexpr int kRounds = 10;
constexpr int kPieces = 150;
// Saves commit on the store's worker while the game goes on; every fourth generation waits
// for its commit, as the quit save does, before it is reported.
constexpr int kWaitEvery = 4;

// Generation `g` of the player's progress: every save of the stream writes one, spread over
// the module record, the player data's counters and its board.
void WriteGeneration(SaveCycleFixture& game, int generation) {
    game.counter->data->count = generation;
    kyv::PlayerSecret& player = game.player();
    player.mergedSticker = generation;
    player.gameStateData.stickerStateList.clear();
    for (int i = 0; i < kPieces; ++i) {
        kyv::StickerStateData piece;
        piece.collectionId = "theme_" + std::to_string(i % 40);
        piece.itemId = piece.collectionId + "_" + std::to_string(generation);
        piece.itemLevel = i % 3;
        player.gameStateData.stickerStateList.push_back(std::move(piece));
    }
}

// The child: launches the game over the store, continues the stream from the generation
// found there and reports each generation once its save has returned (and, every fourth,
// once it is committed). Runs until killed.
[[noreturn]] void RunSaveStream(SaveCycleFixture& game, int reportFd) {
    eng::Log::SetConsoleEnabled(false);
    game.Relaunch();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int generation = game.player().mergedSticker;
    while (std::chrono::steady_clock::now() < deadline) {
        ++generation;
        WriteGeneration(game, generation);
        game.controller->SaveData();
        if (generation % kWaitEvery == 0) {
            game.binding->WaitForSaves();
        }
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) {
            _exit(4);
        }
    }
    _exit(5);
}

TEST(SaveCrashTest, AKilledGameRestartsWithItsLastCompletedSaveNeverAMix) {
    SaveCycleFixture game;
    game.End();
    const unsigned seed = eng::test::KillRoundsSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (MJ_KILL_SEED)");
    std::mt19937 random(seed);

    int verified = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int lastReported = verified;
        // The last round waits for a save that waited for its commit, so that the stream has
        // surely reached the store once however slow the machine.
        const int drawn = std::uniform_int_distribution<int>(0, 5)(random);
        const int savesToWait = round + 1 < kRounds ? drawn : std::max(drawn, kWaitEvery);
        const std::chrono::microseconds delay(std::uniform_int_distribution<int>(0, 20000)(random));
        ASSERT_TRUE(eng::test::KillWriterAfterReports(
            [&game](int reportFd) { RunSaveStream(game, reportFd); }, savesToWait, delay,
            lastReported));

        // What the next launch finds: one whole save, never parts of two.
        eng::LogCapture log;
        DataServices store(game.folder / "preferences.sqlite", TestSecureSettings());
        EXPECT_FALSE(store.Store().RecoveredFromDamage());
        const StoredObject<kyv::PlayerSecret> player =
            store.DataSecure().ReadObject<kyv::PlayerSecret>("PlayerData");
        ASSERT_NE(player.state, StoredEntryState::Unreadable) << player.error;
        const int generation = player.value ? player.value->mergedSticker : 0;
        // Never behind a save known to be committed, never ahead of the saves handed over
        // (the one after the last report may have been handed over, not yet reported).
        const int committed = std::max(verified, lastReported - lastReported % kWaitEvery);
        ASSERT_GE(generation, committed);
        ASSERT_LE(generation, lastReported + 1);
        if (generation > 0) {
            EXPECT_EQ(
                store.DataSecure().GetString("_KYV.CounterModule", ""),
                R"({"count":)" + std::to_string(generation) + R"(,"Key":"_KYV.CounterModule"})");
            const auto& pieces = player.value->gameStateData.stickerStateList;
            ASSERT_EQ(pieces.size(), static_cast<std::size_t>(kPieces));
            EXPECT_EQ(pieces.back().itemId, "theme_29_" + std::to_string(generation));
            EXPECT_EQ(player.value->dictDatas->at("_KYV.CounterModule")["count"], generation);
        }
        EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());
        verified = generation;
    }
    EXPECT_GT(verified, 0);
    RecordProperty("final_generation", verified);
}

}  // namespace
}  // namespace KYV::test
