/*
 * Runs the remote-config service against a real HTTP server on the loopback address and checks
 * which values it serves after good and bad answers. The server answers on its own thread, while
 * the fetch's completion is taken from the dispatcher's queue on the test's thread. Each test sets
 * defaults, fetches once, and in the tests that look at values calls Activate() before reading
 * them.
 */
#include "game/services/remote_config/DesktopRemoteConfigService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"

namespace KYV::test {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// A loopback host that answers every GET of "/remote_config.json" with `body`.
class LoopbackHost {
  public:
    // The port is bound before the thread starts, so Address() is valid as soon as the constructor
    // returns. The handler and the thread capture this, so the host must stay where it was built.
    explicit LoopbackHost(std::string body, int status = 200) : body_(std::move(body)) {
        server_.Get("/remote_config.json",
                    [this, status](const httplib::Request& req, httplib::Response& res) {
                        authorization = req.get_header_value("Authorization");
                        res.status = status;
                        res.set_content(body_, "application/json");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs would be lost.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    // stop() makes the listening loop return, and join() waits for that before the members go.
    // Destroying a thread that is still joinable would end the program.
    ~LoopbackHost() {
        server_.stop();
        thread_.join();
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json";
    }
    std::string authorization;

  private:
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Fetches once and drains the queue until the answer has come (no wall-clock bound: the
// request's own time-out ends a fetch that never answers).
RemoteFetchStatus FetchOnce(DesktopRemoteConfigService& service,
                            eng::MainThreadDispatcher& dispatcher) {
    // The callback writes to this local by reference, so the function must not return before the
    // callback has run.
    bool done = false;
    service.SetDefaults({{"ZPL_flag", "False"}});
    service.SetFetchTimeout(std::chrono::milliseconds(20'000));
    service.Fetch([&] { done = true; });
    while (!done) {
        dispatcher.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return service.LastFetchStatus();
}

// A boolean becomes "True", a number its digits, a nested object compact JSON, and a text stays
// without quotes. The result comes sorted by key, unlike the document, and the fetched "True"
// replaces the default "False".
TEST(DesktopRemoteConfigServiceTest, ServesTheDocumentsValuesAsTexts) {
    LoopbackHost host(R"({"ZPL_flag": true, "ZPL_count": 12, "ZPL_text": "hi",
                          "ZPL_record": {"version": "AB_20250814_v2"}})");
    eng::MainThreadDispatcher dispatcher;
    DesktopRemoteConfigService service(dispatcher, host.Address(), "Basic abc");
    ASSERT_EQ(FetchOnce(service, dispatcher), RemoteFetchStatus::Success);
    EXPECT_EQ(host.authorization, "Basic abc");
    service.Activate();
    const Values values = service.Values();
    const Values expected = {{"ZPL_count", "12"},
                             {"ZPL_flag", "True"},
                             {"ZPL_record", R"({"version":"AB_20250814_v2"})"},
                             {"ZPL_text", "hi"}};
    EXPECT_EQ(values, expected);
}

// Whatever a host answers short of a readable JSON object, the fetch fails and the values
// stay the defaults.
TEST(DesktopRemoteConfigServiceTest, BadAnswersFailTheFetchAndKeepTheDefaults) {
    // 10,000 open brackets test the nesting limit: a parser that calls itself for each level could
    // run out of stack.
    std::string deep;
    for (int i = 0; i < 10'000; ++i) {
        deep += "[";
    }
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // The oversized text alone is kMaxBytes long, and its key, quotes and braces add 13 bytes. The
    // last body is readable and would set the flag to "True", so only status 500 can reject it.
    const std::vector<Case> cases = {
        {"not JSON", "{\"ZPL_flag\": tru", 200},
        {"not an object", "[\"ZPL_flag\", true]", 200},
        {"too deep", "{\"ZPL_flag\": " + deep, 200},
        {"too large",
         "{\"ZPL_x\": \"" + std::string(DesktopRemoteConfigService::kMaxBytes, 'a') + "\"}", 200},
        {"error status", R"({"ZPL_flag": "True"})", 500},
    };
    for (const Case& c : cases) {
        LoopbackHost host(c.body, c.status);
        eng::MainThreadDispatcher dispatcher;
        DesktopRemoteConfigService service(dispatcher, host.Address(), "");
        EXPECT_EQ(FetchOnce(service, dispatcher), RemoteFetchStatus::Failure) << c.name;
        EXPECT_EQ(service.LastFailureReason(), RemoteFailureReason::Error) << c.name;
        service.Activate();
        EXPECT_EQ(service.Values(), (Values{{"ZPL_flag", "False"}})) << c.name;
    }
}

TEST(DesktopRemoteConfigServiceTest, WithoutAnAddressOrAHostTheFetchFails) {
    eng::MainThreadDispatcher dispatcher;
    DesktopRemoteConfigService none(dispatcher, "", "");
    EXPECT_EQ(FetchOnce(none, dispatcher), RemoteFetchStatus::Failure);

    // Takes the address of a host that is gone when the block ends, so nothing listens on that
    // port any more.
    std::string closed;
    {
        LoopbackHost gone("{}");
        closed = gone.Address();
    }
    DesktopRemoteConfigService unreachable(dispatcher, closed, "");
    EXPECT_EQ(FetchOnce(unreachable, dispatcher), RemoteFetchStatus::Failure);
}

}  // namespace
}  // namespace KYV::test
