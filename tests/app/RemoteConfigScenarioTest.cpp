#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/ILoadingPopup.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

constexpr const char* kAddressVariable = "MERGEJAR_REMOTE_CONFIG_ADDRESS";

// A loopback host serving one remote configuration document.
class RemoteConfigHost {
  public:
    explicit RemoteConfigHost(std::string body) : body_(std::move(body)) {
        server_.Get("/remote_config.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body_, "application/json");
            ++served;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~RemoteConfigHost() {
        server_.stop();
        thread_.join();
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json";
    }
    std::atomic<int> served{0};

  private:
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The real game, headless, with its remote configuration served by a loopback host (or by
// none). The game's time stands still while the answer travels (frames of no time), so
// the popup's own timer can never win the race however loaded the machine is.
class RemoteConfigScenarioTest : public test::AssembledGameTest {
  protected:
    RemoteConfigScenarioTest() : AssembledGameTest({2025, 6, 10, 8, 15, 0}) {}
    void TearDown() override {
        unsetenv(kAddressVariable);
        AssembledGameTest::TearDown();
    }

    void UseHost(const RemoteConfigHost* host) {
        if (host != nullptr) {
            setenv(kAddressVariable, host->Address().c_str(), 1);
        } else {
            unsetenv(kAddressVariable);
        }
    }

    // Starts the game and runs it until the board is built; counts the loading closes and
    // notes whether the remote answer came before the close.
    void Start(unsigned seed) {
        eng::Random::Seed(seed);
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        answered = false;
        closes = 0;
        gameFrames = 0;
        closeFrame = -1;
        kyv::EventDispatcher::Callback onAnswer = [this] { answered = true; };
        // Counted in frames of game time: the popup's own timer needs about 200.
        kyv::EventDispatcher::Callback onClose = [this] {
            ++closes;
            closeFrame = gameFrames;
        };
        kyv::EventDispatcher::RegisterListener(this, "Service.REMOTE_CONFIG_LOADED", onAnswer);
        kyv::EventDispatcher::RegisterListener(this, "Service.CLOSE_LOADING_SCREEN", onClose);
        app_->scene().GetOrAddSystem<eng::InputSystem>();
        app_->scene().GetOrAddSystem<eng::EventSystem>();
        AssembleGameScene(app_->scene());
        for (; gameFrames < 2; ++gameFrames) {
            app_->RunFrame(kFrame);
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!answered && std::chrono::steady_clock::now() < giveUp) {
            app_->RunFrame(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 900 && !(Level() && Level()->IsCreatedLevel()); ++i, ++gameFrames) {
            app_->RunFrame(kFrame);
        }
        app_->RunFrames(30, kFrame);
        kyv::EventDispatcher::UnregisterListener(this, "Service.REMOTE_CONFIG_LOADED", onAnswer);
        kyv::EventDispatcher::UnregisterListener(this, "Service.CLOSE_LOADING_SCREEN", onClose);
    }
    void Restart(unsigned seed) {
        const std::int64_t now = eng::Clock::UtcNowTicks();
        app_.reset();
        ResetAll();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::Freeze(now);
        Start(seed);
    }
    static bool LoadingShowing() {
        return kyv::ModuleProvider::Get<kyv::UIModule>()->LoadingPopup()->IsLoadingShowing();
    }

    bool answered = false;
    int gameFrames = 0;
    int closeFrame = -1;
    // The answer closed the popup: within its 0.2 s close animation after the answer.
    bool ClosedOnTheAnswer() const { return closeFrame >= 0 && closeFrame <= 2 + 20; }
    int closes = 0;
};

// The host turns on the second theme order (off by default): after the loading close the
// game runs with it, and the board is built with it. The value is cached, so the next
// launch, with no host at all, keeps it.
TEST_F(RemoteConfigScenarioTest, AServedFlagTurnsAFeatureOnAndOutlivesARestartWithoutTheHost) {
    {
        RemoteConfigHost host(R"({"ZPL_themeOrderV2": "True", "ZPL_timeDelayFullAds": 95})");
        UseHost(&host);
        Start(11);
        EXPECT_GE(host.served.load(), 1);
    }
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ClosedOnTheAnswer()) << "the answer, not the popup's timer, closed it";
    EXPECT_FALSE(LoadingShowing());
    EXPECT_TRUE(kyv::Pool::Get<kyv::Game>()->themeOrderV2);
    EXPECT_FLOAT_EQ(kyv::Pool::Get<kyv::Game>()->timeDelayFullAds, 95.0f);
    EXPECT_TRUE(logs.Contains("[ABRCT] Remote: [ZPL_themeOrderV2, True]"));
    EXPECT_TRUE(Level()->IsCreatedLevel());

    UseHost(nullptr);
    Restart(11);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(kyv::Pool::Get<kyv::Game>()->themeOrderV2) << "the cached value holds";
    EXPECT_FLOAT_EQ(kyv::Pool::Get<kyv::Game>()->timeDelayFullAds, 95.0f);
}

// Without a host, and with a host whose answer cannot be read, the loading popup still
// closes once, on the answer, and the in-app defaults hold.
TEST_F(RemoteConfigScenarioTest, NoHostOrAnUnreadableAnswerClosesLoadingWithTheDefaults) {
    std::string deep = R"({"ZPL_themeOrderV2": )";
    for (int i = 0; i < 5000; ++i) {
        deep += "[";
    }
    const std::string huge =
        R"({"ZPL_themeOrderV2": "True", "ZPL_pad": ")" + std::string(2 * 1024 * 1024, 'x') + "\"}";
    struct Case {
        const char* name;
        std::optional<std::string> body;
    };
    for (const Case& c : {Case{"no host", std::nullopt},
                          Case{"malformed", std::string(R"({"ZPL_themeOrderV2": "True")")},
                          Case{"deeply nested", deep}, Case{"huge", huge}}) {
        SCOPED_TRACE(c.name);
        std::optional<RemoteConfigHost> host;
        if (c.body) {
            host.emplace(*c.body);
        }
        UseHost(host ? &*host : nullptr);
        Start(5);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(ClosedOnTheAnswer());
        EXPECT_FALSE(LoadingShowing());
        EXPECT_FALSE(kyv::Pool::Get<kyv::Game>()->themeOrderV2) << "the default holds";
        EXPECT_FLOAT_EQ(kyv::Pool::Get<kyv::Game>()->timeDelayFullAds, 180.0f);
        EXPECT_TRUE(Level()->IsCreatedLevel());
        app_.reset();
        ResetAll();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
    }
}

}  // namespace
}  // namespace app
