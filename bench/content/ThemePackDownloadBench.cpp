/*
 * Times the fetch of one theme pack over HTTP from a content host run in the same process. Each
 * pass builds a new cache folder and source, loads the catalogue with the clock stopped, then
 * times the download of the first listed pack. Host, client and dispatcher live across passes, and
 * a failed step ends the run with an error.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/content/RemoteContentSource.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/log/Log.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpClient.h"
#include "tests/support/TempFolder.h"
#include "tools/content_host/ContentHost.h"

namespace {

// The host is set up with this token and the request hook sends it, so both sides share one
// constant.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

template <typename T>
bool WaitFor(eng::MainThreadDispatcher& dispatcher, const eng::AsyncOperationHandle<T>& handle) {
    while (!handle.IsDone()) {
        // The waiting thread must drain the dispatcher itself for queued main-thread work to run.
        // The sleep below keeps the loop from spinning and sets the grain of the timing at about
        // 200 microseconds.
        dispatcher.Drain();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return handle.Status() == eng::AsyncOperationStatus::Succeeded;
}

// One generated theme pack from the loopback content host into an empty cache: download,
// hash check and unpacking, as the remote source does it for the game.
void BM_DownloadAndUnpackThemePack(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    content_host::ContentHost host({std::filesystem::path(MJ_CONTENT_DIR) / "remote", kToken, 0});
    if (!host.Start()) {
        state.SkipWithError("the content host did not start");
        return;
    }
    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client(dispatcher);
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<eng::test::TempFolder>("mj-pack-bench");
        eng::RemoteContentSource source(client, dispatcher, {host.Address(), cache->Path()});
        source.SetRequestHook([](eng::HttpRequest& request) {
            request.headers.push_back({"Authorization", eng::BasicAuthorization("", kToken)});
        });
        if (!WaitFor(dispatcher, source.EnsureCatalogue()) || source.packs().empty()) {
            state.SkipWithError("no catalogue");
            break;
        }
        const eng::RemotePack pack = source.packs().front();
        state.ResumeTiming();
        if (!WaitFor(dispatcher,
                     source.DownloadDependenciesAsync(pack.folder + "LevelData.json"))) {
            state.SkipWithError("the pack download failed");
            break;
        }
        bytes += pack.size;
        state.PauseTiming();
        // The folder is dropped with the clock stopped, which keeps its clean-up out of the
        // result.
        cache.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    eng::Log::SetConsoleEnabled(true);
}
// Wall-clock time is reported because the waiting thread sleeps while the transfer goes on, and
// its CPU time would miss that.
BENCHMARK(BM_DownloadAndUnpackThemePack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
