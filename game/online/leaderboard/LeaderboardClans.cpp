// The clan operations of the client: clans, their members, join requests and chat entries,
// each one request through the login gate. Clan and chat ids stand in the path as one
// percent-encoded segment each, so a "/" or "?" in an id stays inside its segment.
#include "game/online/leaderboard/APIUrl.h"
#include "game/online/leaderboard/LeaderboardModule.h"

namespace KYV {

namespace {

// The clan record, members in the service's order (not the parameters').
nlohmann::ordered_json ClanRecord(const std::string& name, const std::string& description,
                                  const std::string& type, const std::string& scoreType,
                                  const std::string& badge, std::int32_t maxMembers,
                                  std::int32_t requireLevel) {
    // An ordered_json keeps members in the order they are added, so these lines set the order of
    // the sent text. A plain nlohmann::json would sort them by name and put "badge" first.
    nlohmann::ordered_json record;
    record["name"] = name;
    record["description"] = description;
    record["type"] = type;
    record["scoreType"] = scoreType;
    record["badge"] = badge;
    record["maxMembers"] = maxMembers;
    record["requireLevel"] = requireLevel;
    return record;
}

// Wraps content in the envelope shared by chat messages and help requests; the type text tells the
// two apart.
nlohmann::ordered_json ChatEntry(const char* type, nlohmann::ordered_json content) {
    nlohmann::ordered_json entry;
    entry["type"] = type;
    entry["content"] = std::move(content);
    return entry;
}

// A help request's content: no message, the help so far and the help wanted.
nlohmann::ordered_json HelpContent(std::int32_t current, std::int32_t max) {
    nlohmann::ordered_json content;
    content["msg"] = "";
    content["current"] = current;
    content["max"] = max;
    return content;
}

}  // namespace

std::string LeaderboardModule::ClanPath(const std::string& clanId) {
    // Encoding the id keeps it one segment: "a/b" gives "/clans/a%2Fb", where a raw slash would
    // address a different path. Callers add their own suffix, such as "/members", after the
    // encoded id.
    return BASE() + APIUrl::CLAN + "/" + NetworkBase::PercentEncode(clanId);
}

LeaderboardModule::Text LeaderboardModule::CreateClan(
    const std::string& clanName, const std::string& description, const std::string& type,
    std::int32_t maxMembers, std::int32_t requireLevel, const std::string& scoreType,
    const std::string& badge) {
    // CreateClan takes the two numbers before scoreType and badge, while ClanRecord takes them
    // last. Neighbouring parameters share a type, so two swapped names would still compile and
    // send wrong values.
    return Post(BASE() + APIUrl::CLAN,
                ClanRecord(clanName, description, type, scoreType, badge, maxMembers, requireLevel),
                true);
}

LeaderboardModule::Text LeaderboardModule::SearchClan(const std::string& search,
                                                      const std::string& type, std::int32_t page,
                                                      std::int32_t pageSize) {
    // These members become the query, and NetworkBase::WithQuery writes them in this order: page 2
    // with size 20 ends in "page=2&pageSize=20". The search text is passed raw because WithQuery
    // does the percent-encoding; encoding it here would encode it twice.
    nlohmann::ordered_json query;
    query["search"] = search;
    query["type"] = type;
    query["page"] = page;
    query["pageSize"] = pageSize;
    return Get(BASE() + APIUrl::CLAN, std::move(query), true);
}

LeaderboardModule::Text LeaderboardModule::GetClan(const std::string& clanId, bool includeMembers) {
    // The flag is written straight into the address and the body is left absent. True and False
    // are spelled as WithQuery spells booleans, so both ways of building a query look the same to
    // the service.
    return Get(ClanPath(clanId) + "?includeMembers=" + (includeMembers ? "True" : "False"),
               std::nullopt, true);
}

LeaderboardModule::Text LeaderboardModule::GetCurrentClan() {
    return Get(BASE() + APIUrl::CURRENT_CLAN, std::nullopt, true);
}

LeaderboardModule::Text LeaderboardModule::UpdateClanInfo(
    const std::string& clanId, const std::string& clanName, const std::string& description,
    const std::string& type, const std::string& scoreType, const std::string& badge,
    std::int32_t maxMembers, std::int32_t requireLevel) {
    // Sends the full record, not just the changes, so the caller must supply the current value of
    // each field that should stay the same.
    return Put(ClanPath(clanId),
               ClanRecord(clanName, description, type, scoreType, badge, maxMembers, requireLevel),
               true);
}

LeaderboardModule::Text LeaderboardModule::LeaveClan(const std::string& clanId) {
    return Put(ClanPath(clanId) + "/leave", std::nullopt, true);
}

LeaderboardModule::Text LeaderboardModule::GetClanMember(const std::string& clanId) {
    return Get(ClanPath(clanId) + "/members", std::nullopt, true);
}

LeaderboardModule::Text LeaderboardModule::RequestJoinMember(const std::string& clanId) {
    return Post(ClanPath(clanId) + "/join-request", std::nullopt, true);
}

LeaderboardModule::Text LeaderboardModule::GetRequestJoinClan(const std::string& clanId) {
    // Sends the same POST as RequestJoinMember, so a call files a join request and is not a plain
    // read.
    return RequestJoinMember(clanId);
}

LeaderboardModule::Text LeaderboardModule::CreateClanChat(const std::string& clanId,
                                                          const std::string& message) {
    // The message goes in as a JSON string value, so quotes and line breaks in it are escaped when
    // the body is written.
    nlohmann::ordered_json content;
    content["msg"] = message;
    return Post(ClanPath(clanId) + "/chats", ChatEntry("string", std::move(content)), true);
}

LeaderboardModule::Text LeaderboardModule::CreateRequestLive(const std::string& clanId,
                                                             std::int32_t maxHelp) {
    // A new request starts with no help given: a maxHelp of 5 sends the content "msg" empty,
    // "current" 0 and "max" 5.
    return Post(ClanPath(clanId) + "/chats", ChatEntry("request-live", HelpContent(0, maxHelp)),
                true);
}

LeaderboardModule::Text LeaderboardModule::UpdateRequestLive(const std::string& clanId,
                                                             const std::string& chatId,
                                                             std::int32_t helpCount,
                                                             std::int32_t maxHelp) {
    // The chat id picks the entry to change and is encoded like the clan id. The content is sent
    // whole, so maxHelp has to be given again. helpCount goes out unchanged as "current", the
    // running total and not an increment: after a second helper, pass 2 and not 1. It is not
    // compared with maxHelp here.
    return Put(ClanPath(clanId) + "/chats/" + NetworkBase::PercentEncode(chatId),
               ChatEntry("request-live", HelpContent(helpCount, maxHelp)), true);
}

}  // namespace KYV
