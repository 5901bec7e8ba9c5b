// The leaderboard operations of the client: a score submission and the board reads, each
// one request through the login gate.
#include "game/online/leaderboard/APIUrl.h"
#include "game/online/leaderboard/LeaderboardModule.h"

namespace KYV {

namespace {

// The player's country as the requests carry it: null while no login named one.
nlohmann::ordered_json Country() {
    // Read when a request is built, so a country that changes later does not affect it.
    const std::optional<std::string>& country = LeaderboardModule::CountryCode();
    // Both branches are spelled as JSON values to give the conditional one type. The country key
    // is thus sent with null instead of being left out.
    return country ? nlohmann::ordered_json(*country) : nlohmann::ordered_json(nullptr);
}

// The ordered JSON type keeps the members in the order they are assigned here. Page and size are
// passed on unchecked.
nlohmann::ordered_json PageQuery(const std::string& key, std::int32_t page, std::int32_t pageSize) {
    nlohmann::ordered_json query;
    query["keyName"] = key;
    query["country"] = Country();
    query["page"] = page;
    query["pageSize"] = pageSize;
    return query;
}

// The entry count is called "size" here, while the page queries call it "pageSize".
nlohmann::ordered_json AroundQuery(const std::string& key, std::int32_t size) {
    nlohmann::ordered_json query;
    query["keyName"] = key;
    query["country"] = Country();
    query["size"] = size;
    return query;
}

}  // namespace

// The body is built before the login gate is asked, so a refused submission costs only this work.
// The caller gets no result; failures show in the log.
void LeaderboardModule::SubmitScore(const std::string& key, std::int32_t val) {
    nlohmann::ordered_json body;
    body["keyName"] = key;
    body["value"] = val;
    body["country"] = Country();
    FireAndForget(Post(BASE() + APIUrl::SUBMIT_SCORE, std::move(body), true));
}

LeaderboardModule::Text LeaderboardModule::GetGlobalLB(const std::string& key, std::int32_t page,
                                                       std::int32_t pageSize) {
    return Get(BASE() + APIUrl::LB_GLOBAL, PageQuery(key, page, pageSize), true);
}

// Differs from the global read in the endpoint alone, since both queries carry the country.
LeaderboardModule::Text LeaderboardModule::GetCountryLB(const std::string& key, std::int32_t page,
                                                        std::int32_t pageSize) {
    return Get(BASE() + APIUrl::LB_COUNTRY, PageQuery(key, page, pageSize), true);
}

LeaderboardModule::Text LeaderboardModule::GetGlobalAroundMe(const std::string& key,
                                                             std::int32_t pageSize) {
    return Get(BASE() + APIUrl::LB_GLOBAL_AROUND, AroundQuery(key, pageSize), true);
}

LeaderboardModule::Text LeaderboardModule::GetCountryAroundMe(const std::string& key,
                                                              std::int32_t pageSize) {
    return Get(BASE() + APIUrl::LB_COUNTRY_AROUND, AroundQuery(key, pageSize), true);
}

// Sent as a GET whose query holds the key and the type but, unlike the other reads, no country.
LeaderboardModule::Text LeaderboardModule::JoinLeaderBoardGroup(const std::string& key,
                                                                const std::string& typeLB) {
    nlohmann::ordered_json query;
    query["keyName"] = key;
    query["type"] = typeLB;
    return Get(BASE() + APIUrl::LB_GROUP_JOIN, std::move(query), true);
}

}  // namespace KYV
