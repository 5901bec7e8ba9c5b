/*
 * Measures HTTP downloads through the engine's client from a content host started in the same
 * process. Each bench writes its file to a temporary folder, starts the host over it and builds
 * one authorised request, all outside the timed loop. Each iteration then sends that request and
 * drains the dispatcher on the bench's own thread until the callback has delivered the response.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/log/Log.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpClient.h"
#include "tests/support/TempFolder.h"
#include "tools/content_host/ContentHost.h"

namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// One GET of `url` through the engine client, drained as the frame loop would.
eng::HttpResponse Download(eng::HttpClient& client, eng::MainThreadDispatcher& dispatcher,
                           const eng::HttpRequest& request) {
    // Doubles as the completion flag. The callback holds it by reference, so this function must
    // not return before the callback has run.
    std::optional<eng::HttpResponse> response;
    client.Send(request, {nullptr, [&](eng::HttpResponse r) { response = std::move(r); }});
    while (!response) {
        dispatcher.Drain();
        // The sleep follows even the drain that delivers the response, so each download takes at
        // least 200 µs of wall time, which weighs most on the small request.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return *response;
}

// A pack of `state.range(0)` MiB from the loopback content host, with the access token:
// the cost of fetching one theme pack, without unpacking it.
void BM_DownloadPackFromContentHost(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    const eng::test::TempFolder folder("mj-net-bench");
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    std::string pack(bytes, '\0');
    for (std::size_t i = 0; i < pack.size(); ++i) {
        // Gives varied bytes that are the same on every run: i = 1 yields 0xBB, the low byte of
        // 2654435761 >> 13.
        pack[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    eng::test::WriteBytes(folder / "pack.zip", pack);
    content_host::ContentHost host({folder.Path(), kToken, 0});
    if (!host.Start()) {
        state.SkipWithError("the content host did not start");
        return;
    }
    // Declared before the client that refers to it, so it is destroyed after the client.
    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client(dispatcher);
    eng::HttpRequest request;
    request.url = host.Address() + "/pack.zip";
    request.headers = {{"Authorization", eng::BasicAuthorization("", kToken)}};
    for (auto _ : state) {
        const auto response = Download(client, dispatcher, request);
        // The size check keeps a short body from counting as a fast download. `break`, unlike
        // `return`, still reaches the line that turns the console log back on.
        if (!response.Ok() || response.body.size() != bytes) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DownloadPackFromContentHost)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A small request, to show the fixed cost of one exchange (worker hand-off, dispatcher).
void BM_SmallRequestRoundTrip(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    const eng::test::TempFolder folder("mj-net-bench");
    // The body is 13 bytes, so moving the data adds next to nothing to the exchange.
    eng::test::WriteBytes(folder / "catalogue.json", R"({"themes":[]})");
    content_host::ContentHost host({folder.Path(), kToken, 0});
    if (!host.Start()) {
        state.SkipWithError("the content host did not start");
        return;
    }
    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client(dispatcher);
    eng::HttpRequest request;
    request.url = host.Address() + "/catalogue.json";
    request.headers = {{"Authorization", eng::BasicAuthorization("", kToken)}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Download(client, dispatcher, request));
    }
    eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SmallRequestRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
