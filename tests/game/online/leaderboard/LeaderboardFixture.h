#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/online/leaderboard/LeaderboardModule.h"
#include "tests/engine/net/LoopbackServer.h"

namespace KYV::test {

// One request as the loopback service saw it.
struct SeenRequest {
    std::string method;
    std::string target;  // path and raw query
    std::string body;
    std::string contentType;
    // Every "x-access-token" header the request carried, in order.
    std::vector<std::string> tokens;
};

// The component that runs the client's routines in the test scene.
class RoutineHost : public eng::Component {};

// A headless application, the engine's HTTP client on its dispatcher and a loopback
// service that records every request and answers from a script: login replies in turn
// (the last one repeats), every other request with {"statusCode":200,"data":{"ok":1}}.
class LeaderboardFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDeviceId = "device-1";
    static constexpr const char* kApplicationId = "com.test.app";

    void SetUp() override {
        LeaderboardModule::Reset();
        eng::Time::Reset();
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            SeenRequest seen{
                req.method, req.target, req.body, req.get_header_value("Content-Type"), {}};
            const auto [first, last] = req.headers.equal_range("x-access-token");
            for (auto it = first; it != last; ++it) {
                seen.tokens.push_back(it->second);
            }
            std::string reply = R"({"statusCode":200,"data":{"ok":1}})";
            {
                std::lock_guard guard(lock_);
                if (req.path == "/api/auth/login-custom") {
                    reply = loginReplies_.front();
                    if (loginReplies_.size() > 1) {
                        loginReplies_.pop_front();
                    }
                }
                seen_.push_back(std::move(seen));
            }
            res.set_content(reply, "application/json");
        };
        // One request per connection, so that no connection outlives a test.
        server_.Http().set_keep_alive_max_count(1);
        server_.Http().Get(".*", record);
        server_.Http().Post(".*", record);
        server_.Http().Put(".*", record);
        host_ = &app_.scene().CreateGameObject("Routines").AddComponent<RoutineHost>();
        LeaderboardModule::Bind(Binding(false));
    }

    void TearDown() override {
        LeaderboardModule::Reset();
        eng::Time::Reset();
    }

    LeaderboardBinding Binding(bool isAndroid) {
        LeaderboardBinding binding;
        binding.client = &client_;
        binding.host = eng::WeakRef<eng::Component>(host_);
        binding.serviceHost = server_.Url("");
        binding.deviceId = [] { return std::string(kDeviceId); };
        binding.applicationId = kApplicationId;
        binding.isAndroid = isAndroid;
        return binding;
    }

    static std::string LoginReply(const std::string& token, const char* country = "\"VN\"") {
        return std::string(R"({"statusCode":200,"data":{"accessToken":")") + token +
               R"(","userInfo":{"country":)" + country + R"(,"userId":"u-7"}}})";
    }
    static std::string FailedReply() { return R"({"statusCode":500,"data":null})"; }

    // Login replies in turn; the last one answers every later login.
    void ScriptLogins(std::vector<std::string> replies) {
        std::lock_guard guard(lock_);
        loginReplies_.assign(replies.begin(), replies.end());
    }

    std::vector<SeenRequest> Seen() {
        std::lock_guard guard(lock_);
        return seen_;
    }
    std::size_t SeenCount() {
        std::lock_guard guard(lock_);
        return seen_.size();
    }
    void ClearSeen() {
        std::lock_guard guard(lock_);
        seen_.clear();
    }

    // Frames that take no game time until `done` holds (bounded by real time, generous for
    // a loaded machine).
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            app_.RunFrame(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs an operation under the host; the returned slot fills when it completes.
    std::shared_ptr<std::optional<std::string>> Start(LeaderboardModule::Text task) {
        auto slot = std::make_shared<std::optional<std::string>>();
        host_->StartCoroutine(Capture(std::move(task), slot), true);
        return slot;
    }
    // Runs an operation to completion and returns its text.
    std::string Run(LeaderboardModule::Text task) {
        auto slot = Start(std::move(task));
        EXPECT_TRUE(RunUntil([&] { return slot->has_value(); }));
        return slot->value_or("<none>");
    }

    // Logs in with the scripted reply and waits for it.
    void LogIn(const std::string& token = "token-1") {
        ScriptLogins({LoginReply(token)});
        Run(LeaderboardModule::Login("player-1", "game-1"));
        ASSERT_TRUE(LeaderboardModule::IsLogin());
        ClearSeen();
    }

    static eng::Task<void> Capture(LeaderboardModule::Text task,
                                   std::shared_ptr<std::optional<std::string>> slot) {
        *slot = co_await task;
    }

    eng::Application app_;
    eng::MainThreadDispatcher& dispatcher_ = app_.dispatcher();
    eng::HttpClient client_{app_.dispatcher()};
    eng::test::LoopbackServer server_;
    RoutineHost* host_ = nullptr;

  private:
    std::mutex lock_;
    std::vector<SeenRequest> seen_;
    std::deque<std::string> loginReplies_{LoginReply("token-1")};
};

}  // namespace KYV::test
