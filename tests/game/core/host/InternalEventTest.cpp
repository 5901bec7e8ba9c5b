/*
 * Pushes events through the static InternalEvent and checks the prepared post: its address, the
 * order of its JSON keys and its values. The context and the clock are shared by the whole
 * process, so the test sets both first and puts both back.
 */
#include "game/core/host/InternalEvent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"

namespace KYV {
namespace {

TEST(InternalEventTest, PushReplacesParametersInOrderAndPreparesThePost) {
    InternalEvent::SetContext({[] { return std::string("app.id"); },
                               [] { return std::string("1.2.3"); },
                               [] { return std::string("pseudo-7"); }, "https://events.test"});
    // Five seconds past the Unix epoch gives the timestamp 5000 expected below, in milliseconds.
    eng::Clock::Freeze(eng::kUnixEpochTicks + 5 * eng::kTicksPerSecond);
    std::vector<std::pair<std::string, std::any>> params = {
        {"level", 3}, {"name", std::string("x")}, {"ok", true}};
    // The same three parameters are pushed twice; a body that appended them would hold six after
    // the second push.
    InternalEvent::Push("first", &params);
    InternalEvent::PreparedPost post = InternalEvent::Push("second", &params);
    // Released before the checks, so a failing ASSERT, which leaves the test early, can't keep the
    // clock frozen.
    eng::Clock::Unfreeze();

    EXPECT_EQ(post.url, "https://events.test/api/events");
    // ordered_json keeps the keys as they stand in the text; plain json would sort them and hide a
    // wrong order.
    const auto body = nlohmann::ordered_json::parse(post.body);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"eventName", "eventParameters", "sessionId", "appId",
                                              "timestamp", "userId", "appVersion"}));
    EXPECT_EQ(body["eventName"], "second");
    ASSERT_EQ(body["eventParameters"].size(), 3u);  // replaced, not appended
    EXPECT_EQ(body["eventParameters"][0]["key"], "level");
    EXPECT_EQ(body["eventParameters"][0]["value"], 3);
    EXPECT_EQ(body["eventParameters"][2]["value"], true);
    EXPECT_EQ(body["userId"], "pseudo-7");
    EXPECT_EQ(body["timestamp"], 5000);

    // A null pointer means no parameters and must also clear those left by the push before.
    InternalEvent::Push("bare", nullptr);
    EXPECT_TRUE(InternalEvent::Body().eventParameters.empty());
    InternalEvent::SetContext({});
}

}  // namespace
}  // namespace KYV
