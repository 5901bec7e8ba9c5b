/*
 * Checks how country codes map to regions and how a lookup fills the location record from a JSON
 * answer. The region tests read the table directly and need no network. The lookup tests serve a
 * changeable status and body from a loopback server, send a request and drain the dispatcher until
 * the callback has answered. A successful answer replaces the whole record, while a failed one
 * leaves the earlier record in place.
 */
#include "game/services/hub/UserLocationIP.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/services/hub/CountryRegionTable.h"
#include "tests/engine/net/LoopbackServer.h"

namespace KYV {
namespace {

using eng::test::DrainUntil;
using eng::test::LoopbackServer;

TEST(UserLocationRegionTest, CountryCodesMapToTheFirstRegionThatHoldsThem) {
    // Letter case does not matter: "DE" and "de" both give gdpr. An unknown or empty code gives an
    // empty region instead of an error.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DE", "gdpr"},
        {"de", "gdpr"},
        {"GB", "gdpr"},
        {"NO", "europe"},
        {"AM", "europe"},
        {"ge", "europe"},
        {"NA", "africa"},
        {"NR", "oceania"},
        {"GD", "north america"},
        {"US", "north america"},
        {"br", "south america"},
        {"AE", "middle east"},
        {"JP", "asia"},
        {"XX", ""},
        {"", ""},
    };
    for (const auto& [code, region] : cases) {
        EXPECT_EQ(UserLocationIP::RegionOf(code), region) << code;
    }
}

TEST(UserLocationRegionTest, TheTableHoldsEightRegionsInSearchOrder) {
    const auto& table = CountryRegionTable();
    std::vector<std::string> names;
    std::vector<std::size_t> sizes;
    for (const CountryRegion& region : table) {
        names.push_back(region.name);
        sizes.push_back(region.countries.size());
        // A new set for each region, so a code may not repeat within one region but may stand in
        // several.
        std::set<std::string> codes;
        for (const auto& [code, name] : region.countries) {
            EXPECT_EQ(code.size(), 2u) << code;
            EXPECT_TRUE(codes.insert(code).second) << region.name << " " << code;
        }
    }
    // The order decides the answer for a code held twice: gdpr comes before europe, so a code in
    // both counts as gdpr.
    EXPECT_EQ(names, (std::vector<std::string>{"gdpr", "europe", "oceania", "africa", "asia",
                                               "north america", "south america", "middle east"}));
    // Sizes follow the order of the names, from 29 for gdpr to 13 for middle east, so an entry
    // added or lost shows up here.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{29, 43, 15, 53, 37, 30, 15, 13}));
}

class UserLocationIPTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Status and body are read at each request, so a test changes the next answer by assigning
        // the members, without registering the route again.
        server_.Http().Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status_;
            res.set_content(body_, "application/json");
        });
    }

    // Waits for the callback and returns its answer. Without one the result stays empty, which
    // equals neither true nor false, so the caller's comparison fails too.
    std::optional<bool> Lookup() {
        std::optional<bool> answer;
        location_.RequestInfo([&](bool ok) { answer = ok; });
        EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return answer.has_value(); }));
        return answer;
    }

    std::string body_ = R"({"IPADDRESS":"203.0.113.5","countryCode":"DE","countryName":"Germany",
                           "region":"Berlin","extra":1})";
    int status_ = 200;
    // Declaration order matters: the client is built on the dispatcher, and the location on the
    // client and the server's address.
    LoopbackServer server_;
    eng::MainThreadDispatcher dispatcher_;
    eng::HttpClient client_{dispatcher_};
    UserLocationIP location_{&client_, server_.Url("/json")};
};

TEST_F(UserLocationIPTest, ALookupFillsTheRecordAndFailuresKeepIt) {
    EXPECT_EQ(location_.GetRegion(), "");
    EXPECT_FALSE(location_.IsRegionGDPR());
    EXPECT_FALSE(location_.IsHasInfo());

    EXPECT_EQ(Lookup(), true);
    EXPECT_TRUE(location_.IsHasInfo());
    EXPECT_EQ(location_.GetAddressInfo(), "203.0.113.5");
    EXPECT_EQ(location_.GetCountryCode(), "DE");
    EXPECT_EQ(location_.GetCountryName(), "Germany");
    EXPECT_EQ(location_.GetRegion(), "gdpr");
    EXPECT_TRUE(location_.IsRegionGDPR());

    // One body that does not parse and two that are valid JSON but no object. The status is still
    // 200, so the body alone makes these fail.
    for (const std::string body : {"not json", "[1,2]", "null"}) {
        body_ = body;
        EXPECT_EQ(Lookup(), false) << body;
    }
    status_ = 500;
    // A well-formed body under status 500: if the status were ignored, the country would turn into
    // US instead of staying DE.
    body_ = R"({"countryCode":"US"})";
    EXPECT_EQ(Lookup(), false);
    EXPECT_TRUE(location_.IsHasInfo());
    EXPECT_EQ(location_.GetCountryCode(), "DE");

    // Missing members are empty in the new record.
    status_ = 200;
    body_ = R"({"countryCode":"us"})";
    EXPECT_EQ(Lookup(), true);
    // The address from the first lookup is gone rather than carried over, because the new answer
    // did not name one.
    EXPECT_EQ(location_.GetAddressInfo(), "");
    EXPECT_EQ(location_.GetRegion(), "north america");
}

TEST(UserLocationAddressTest, PlainHttpToARemoteHostIsNeverAsked) {
    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client(dispatcher);
    UserLocationIP location(&client, "http://geo.example/json");
    std::optional<bool> answer;
    location.RequestInfo([&](bool ok) { answer = ok; });
    // The dispatcher is not drained here, so the refusal must call back inside RequestInfo;
    // otherwise the answer would still be empty, which does not equal false.
    EXPECT_EQ(answer, false);
}

}  // namespace
}  // namespace KYV
