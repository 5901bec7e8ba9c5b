/*
 * Redeems gift codes against a loopback HTTP server and checks both the request that arrives and
 * the text handed back. Redeem starts the request and drains the dispatcher until the callback has
 * delivered its text. The server's handler records path and body on another thread, so tests read
 * them under lock_.
 */
#include "game/online/GiftCodeModule.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/net/LoopbackServer.h"

namespace KYV {
namespace {

using eng::test::DrainUntil;
using eng::test::LoopbackServer;

class GiftCodeModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.Http().Put(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock_);
            path_ = req.target;
            body_ = req.body;
            res.set_content(reply_, "application/json");
        });
    }

    std::string Redeem(const std::string& code, const std::string& base) {
        std::optional<std::string> result;
        GiftCodeModule::UseGiftCode(client_, base, code, requester_,
                                    [&](std::string text) { result = std::move(text); });
        EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return result.has_value(); }));
        return result.value_or("<none>");
    }
    std::string Redeem(const std::string& code) { return Redeem(code, server_.Url("")); }

    // Declared ahead of server_, and so destroyed after it, because the server's handler uses
    // these members.
    std::mutex lock_;
    std::string path_;
    std::string body_;
    std::string reply_ = R"({"statusCode":200,"data":{"rewards":{"giftCodeData":{"gem":50}}}})";
    GiftCodeRequester requester_{std::nullopt, "device-1", "com.mergejar.game"};
    LoopbackServer server_;
    eng::MainThreadDispatcher dispatcher_;
    eng::HttpClient client_{dispatcher_};
};

TEST_F(GiftCodeModuleTest, SendsTheTrimmedCodeAsOnePathSegmentWithTheRequester) {
    // Outer blanks and the line break are trimmed, while the inner space becomes %20 and the slash
    // %2F, so a code cannot add a path segment of its own.
    EXPECT_EQ(Redeem("  WELCOME 50/x \n"), R"({"giftCodeData":{"gem":50}})");
    {
        std::lock_guard guard(lock_);
        EXPECT_EQ(path_, "/api/gift-codes/WELCOME%2050%2Fx/use");
        EXPECT_EQ(body_, R"({"userId":null,"deviceId":"device-1","gameId":"com.mergejar.game"})");
    }
    requester_.userId = "pseudo-9";
    // An empty code is still sent and leaves an empty segment. The user id, null in the first
    // request, is now a string.
    Redeem("");
    std::lock_guard guard(lock_);
    EXPECT_EQ(path_, "/api/gift-codes//use");
    EXPECT_EQ(body_, R"({"userId":"pseudo-9","deviceId":"device-1","gameId":"com.mergejar.game"})");
}

TEST_F(GiftCodeModuleTest, RepliesGiveTheRewardsNullOrAFailure) {
    struct Case {
        std::string reply;
        std::string result;
    };
    // The HTTP status stays 200 throughout, so the JSON alone decides. A data object without
    // rewards gives the text "null", whereas absent or null data, rewards that are no object, or
    // another statusCode give empty text.
    const std::vector<Case> cases = {
        {R"({"statusCode":200,"data":{"rewards":{"isNoAds":true}}})", R"({"isNoAds":true})"},
        {R"({"statusCode":200,"data":{}})", "null"},
        {R"({"statusCode":200,"data":null})", ""},
        {R"({"statusCode":200})", ""},
        {R"({"statusCode":200,"data":{"rewards":[1]}})", ""},
        {R"({"statusCode":404,"data":{"rewards":{}}})", ""},
    };
    for (const Case& c : cases) {
        reply_ = c.reply;
        EXPECT_EQ(Redeem("CODE"), c.result) << c.reply;
    }
}

TEST_F(GiftCodeModuleTest, OnlyHttpsOrLoopbackBaseAddressesAreUsed) {
    // The slash that ends the base is not doubled in the result.
    EXPECT_EQ(GiftCodeModule::APIUrl("https://gifts.example/", "A"),
              "https://gifts.example/api/gift-codes/A/use");
    EXPECT_EQ(GiftCodeModule::APIUrl("http://gifts.example", "A"), "");
    EXPECT_EQ(GiftCodeModule::APIUrl("", "A"), "");
    // A refused base still completes the call, with the same empty text as a failure.
    EXPECT_EQ(Redeem("CODE", "http://gifts.example"), "");
    std::lock_guard guard(lock_);
    EXPECT_EQ(path_, "");
}

TEST(OtherGiftCodeData, ReadsNumbersAndNumericStringsOnly) {
    // "12" is converted to 12, while "x" and 1e12, which is too large for a 32-bit int, both read
    // as 0.
    const auto read = OtherGiftCodeData::Read(nlohmann::json::parse(
        R"({"energy":"12","gem":50,"speedUpHour":0.5,"noAdsHour":"x","levelUnlock":1e12})"));
    EXPECT_EQ(read.energy, 12);
    EXPECT_EQ(read.gem, 50);
    EXPECT_FLOAT_EQ(read.speedUpHour, 0.5f);
    EXPECT_FLOAT_EQ(read.noAdsHour, 0.0f);
    EXPECT_EQ(read.levelUnlock, 0);
    // An array in place of the object gives the defaults instead of an error.
    const auto none = OtherGiftCodeData::Read(nlohmann::json::parse("[]"));
    EXPECT_EQ(none.gem, 0);
}

}  // namespace
}  // namespace KYV
