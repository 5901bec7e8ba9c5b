#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/persistence/services/DataServices.h"
#include "tests/game/persistence/PersistenceTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kPieces = 150;
constexpr int kThemes = 40;

// A late-game player: a full board of 150 pieces, 40 theme boxes with their queues, 40 theme
// states with completion times, and the module record copies a save carries.
kyv::PlayerSecret LargePlayerData() {
    kyv::PlayerSecret data;
    data.session = 321;
    data.lastVersion = "2.4.1";
    data.gameStateData.collectionStateList.emplace();
    for (int t = 0; t < kThemes; ++t) {
        const std::string theme = "theme_" + std::to_string(1000 + t);
        kyv::CollectionStateData box;
        box.id = theme;
        for (int i = 0; i < 120; ++i) {
            box.spawnData.push_back(1 + (i * 7 + t) % 30);
        }
        box.boxState = static_cast<kyv::BoxState>(t % 4);
        box.doneStickerCount = t % 30;
        box.freezeEndTimeTicks = 638'700'000'000'000'000 + t;
        box.spawnIndex = t;
        data.gameStateData.collectionStateList->push_back(std::move(box));
        data.collectionStateDict[theme] = static_cast<kyv::CollectionState>(t % 4);
        data.collectionCompleteTicksDict[theme] = 638'700'000'000'000'000 + t * 1'000'000;
        data.gameStateData.recentThemeList.push_back(theme);
    }
    for (int p = 0; p < kPieces; ++p) {
        kyv::StickerStateData piece;
        const int theme = 1000 + p % kThemes;
        piece.collectionId = "theme_" + std::to_string(theme);
        piece.itemId = piece.collectionId + "_" + std::to_string(1 + p % 30);
        piece.itemLevel = p % 3;
        if (p % 25 == 0) {
            piece = {};
            piece.specialItem = "energy_bubble_" + std::to_string(1 + p % 3);
        }
        data.gameStateData.stickerStateList.push_back(std::move(piece));
    }
    data.dictDatas.emplace();
    for (int m = 0; m < 16; ++m) {
        const std::string key = "_KYV.Module" + std::to_string(m);
        (*data.dictDatas)[key] = kyv::json::Json::parse(
            R"({"Key":")" + key + R"(","value":12345,"flag":true,"time":638700000000000000})");
    }
    return data;
}

void QuietLog() {
    eng::Log::SetConsoleEnabled(false);
}

// Serialising the large player data to JSON text.
void BM_SerialisePlayerData(benchmark::State& state) {
    KYV::JsonModule json;
    const kyv::PlayerSecret data = LargePlayerData();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = json.ToJson(data);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["json_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SerialisePlayerData)->Unit(benchmark::kMicrosecond);

// The whole save of "PlayerData": serialise, check digest, encrypt, Base64, store, commit.
void BM_SavePlayerData(benchmark::State& state) {
    QuietLog();
    const eng::test::TempFolder folder("mj-persist-bench");
    KYV::DataServices services(folder / "preferences.sqlite", KYV::test::TestSecureSettings());
    kyv::PlayerSecret data = LargePlayerData();
    for (auto _ : state) {
        data.session += 1;
        services.DataSecure().SetObject("PlayerData", data);
        services.DataSecure().Save();
        services.Store().WaitForSaves();
    }
    const std::string stored =
        services.Store().GetString(services.Secure().EntryName("PlayerData"));
    state.counters["json_bytes"] =
        static_cast<double>(services.DataSecure().GetString("PlayerData", "").size());
    state.counters["stored_bytes"] = static_cast<double>(stored.size());
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder / "preferences.sqlite"));
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMillisecond);

// The same without the commit: what a save costs the frame before the disk is reached.
void BM_EncodePlayerDataEntry(benchmark::State& state) {
    QuietLog();
    const eng::test::TempFolder folder("mj-persist-bench");
    KYV::DataServices services(folder / "preferences.sqlite", KYV::test::TestSecureSettings());
    const kyv::PlayerSecret data = LargePlayerData();
    for (auto _ : state) {
        services.DataSecure().SetObject("PlayerData", data);
    }
}
BENCHMARK(BM_EncodePlayerDataEntry)->Unit(benchmark::kMicrosecond);

constexpr int kModuleRecords = 16;

// A store with a large player's data, and everything one save of the game writes, as the
// data controller writes it: every module's record under its own key, the player data (with
// the full board and the records' copies), and the services hub's two records.
struct FullSaveBench {
    FullSaveBench() { QuietLog(); }

    void Write() {
        ++generation;
        KYV::IDataService& secure = services.DataSecure();
        for (int m = 0; m < kModuleRecords; ++m) {
            const std::string key = "_KYV.Module" + std::to_string(m);
            secure.SetString(key, R"({"Key":")" + key + R"(","value":)" +
                                      std::to_string(generation) +
                                      R"(,"flag":true,"time":638700000000000000})");
        }
        data.session = generation;
        secure.SetObject("PlayerData", data);
        secure.SetString("ServiceData", R"({"sessions":)" + std::to_string(generation) + "}");
        secure.SetString("AnalyticEventData", R"({"events":[1,2,3]})");
    }
    void Save() { services.DataSecure().Save(); }
    void WaitForSaves() { services.Store().WaitForSaves(); }

    const eng::test::TempFolder folder{"mj-persist-bench"};
    KYV::DataServices services{folder / "preferences.sqlite", KYV::test::TestSecureSettings()};
    kyv::PlayerSecret data = LargePlayerData();
    int generation = 0;
};

// A full save as the frame sees it: the encode, then the flush through the secure data
// service (the frame's whole cost when the commit runs elsewhere). Saves come seconds apart
// in the game, so the worker's commit finishes outside the timed part.
void BM_FullSaveOnTheFrame(benchmark::State& state) {
    FullSaveBench bench;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.Write();
        bench.Save();
        const std::chrono::duration<double> onTheFrame = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(onTheFrame.count());
        bench.WaitForSaves();
    }
}
BENCHMARK(BM_FullSaveOnTheFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Saves back to back, faster than the disk takes them: the worker folds waiting saves
// together, and the frame still does not wait for the disk.
void BM_FullSaveOnTheFrameBackToBack(benchmark::State& state) {
    FullSaveBench bench;
    for (auto _ : state) {
        bench.Write();
        bench.Save();
    }
    bench.WaitForSaves();
}
BENCHMARK(BM_FullSaveOnTheFrameBackToBack)->Unit(benchmark::kMicrosecond);

// The same save waiting for its commit on the frame, as every save did before the commit
// moved to the store's worker (and as the quit save still does).
void BM_FullSaveCommittedOnTheFrame(benchmark::State& state) {
    FullSaveBench bench;
    for (auto _ : state) {
        bench.Write();
        bench.Save();
        bench.WaitForSaves();
    }
}
BENCHMARK(BM_FullSaveCommittedOnTheFrame)->Unit(benchmark::kMicrosecond);

// The encode alone (no save): the floor of a save's cost on the frame.
void BM_FullSaveEncodeOnly(benchmark::State& state) {
    FullSaveBench bench;
    for (auto _ : state) {
        bench.Write();
    }
}
BENCHMARK(BM_FullSaveEncodeOnly)->Unit(benchmark::kMicrosecond);

// The load path at start: read the entry, check it, decrypt, parse and read the record.
void BM_LoadPlayerData(benchmark::State& state) {
    QuietLog();
    const eng::test::TempFolder folder("mj-persist-bench");
    {
        KYV::DataServices services(folder / "preferences.sqlite", KYV::test::TestSecureSettings());
        services.DataSecure().SetObject("PlayerData", LargePlayerData());
        services.DataSecure().Save();
    }
    KYV::DataServices services(folder / "preferences.sqlite", KYV::test::TestSecureSettings());
    for (auto _ : state) {
        kyv::PlayerSecret data = services.DataSecure().GetObject("PlayerData", kyv::PlayerSecret{});
        benchmark::DoNotOptimize(data.session);
        if (data.gameStateData.stickerStateList.size() != kPieces) {
            state.SkipWithError("player data did not read back");
            break;
        }
    }
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond);

// Opening the store and deriving the secure store's keys, as the first load of a launch.
void BM_OpenAndFirstLoad(benchmark::State& state) {
    QuietLog();
    const eng::test::TempFolder folder("mj-persist-bench");
    {
        KYV::DataServices services(folder / "preferences.sqlite", KYV::test::TestSecureSettings());
        services.DataSecure().SetObject("PlayerData", LargePlayerData());
        services.DataSecure().Save();
    }
    for (auto _ : state) {
        KYV::DataServices services(folder / "preferences.sqlite", KYV::test::TestSecureSettings());
        kyv::PlayerSecret data = services.DataSecure().GetObject("PlayerData", kyv::PlayerSecret{});
        benchmark::DoNotOptimize(data.session);
    }
}
BENCHMARK(BM_OpenAndFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
