// Launch to the closed loading popup: the assembled game from an empty process, run frame
// after frame (1/60 s of game time each, as fast as the machine goes) until
// "Service.CLOSE_LOADING_SCREEN", with the remote configuration served by a loopback host,
// with no host configured, and with a host that never answers in time (the popup's own
// timer closes it).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "bench/game/SavedBoard.h"
#include "engine/app/Application.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/process/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

class Host {
  public:
    explicit Host(std::chrono::milliseconds delay) {
        server_.Get("/remote_config.json",
                    [delay](const httplib::Request&, httplib::Response& res) {
                        std::this_thread::sleep_for(delay);
                        res.set_content(R"({"ZPL_themeOrderV2": "True"})", "application/json");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~Host() {
        server_.stop();
        thread_.join();
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json";
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// range(0): 0 no host, 1 a loopback host, 2 a host slower than the popup's timer.
void BM_LaunchToClosedLoadingPopup(benchmark::State& state) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("mj-bench-loading-" + std::to_string(::getpid()));
    std::optional<Host> host;
    if (state.range(0) == 1) {
        host.emplace(std::chrono::milliseconds(0));
    } else if (state.range(0) == 2) {
        host.emplace(std::chrono::milliseconds(8000));
    }
    if (host) {
        setenv("MERGEJAR_REMOTE_CONFIG_ADDRESS", host->Address().c_str(), 1);
    } else {
        unsetenv("MERGEJAR_REMOTE_CONFIG_ADDRESS");
    }
    int frames = 0;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        const eng::ApplicationOptions options = mj_bench::HeadlessOptions(dataDir);
        {
            bool closed = false;
            kyv::EventDispatcher::Callback onClose = [&closed] { closed = true; };
            int owner = 0;
            kyv::EventDispatcher::RegisterListener(&owner, "Service.CLOSE_LOADING_SCREEN", onClose);
            mj_bench::HeadlessGame game(options);
            for (frames = 0; frames < 20000 && !closed; ++frames) {
                game.application.RunFrame(kFrame);
            }
            kyv::EventDispatcher::UnregisterListener(&owner, "Service.CLOSE_LOADING_SCREEN",
                                                     onClose);
            state.PauseTiming();
        }
        kyv::ResetProcessState();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * kFrame;
    unsetenv("MERGEJAR_REMOTE_CONFIG_ADDRESS");
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_LaunchToClosedLoadingPopup)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2);

}  // namespace

BENCHMARK_MAIN();
