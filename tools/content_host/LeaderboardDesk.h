#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_host {

// Where the leaderboard and clan service's requests start.
inline constexpr const char* kLeaderboardPathPrefix = "/api/";

// Answers the leaderboard and clan service's requests for a game played on this machine,
// from memory (everything is forgotten when the host stops). A login
// (POST /api/auth/login-custom with {"playerId", "gameCode", "platform"}) answers a fresh
// access token, the player's user id and the country of the options; every other request
// must carry a token it gave out in the header "x-access-token", else it is refused with
// 401. Answers come in the envelope {"statusCode", "data"}; refusals carry a "message".
//
// Served: the account and profile (/auth/account, /auth/profile, /auth/my-clan), scores and
// boards (/leaderboards/submit, /leaderboards/{global,country}[/around-me]), groups
// (/leaderboard-groups/join) and clans (/clans, /clans/{id}[/leave|/members|/join-request|
// /chats[/{chatId}]]).
class LeaderboardDesk {
  public:
    struct Options {
        // The country every player is given.
        std::string country = "VN";
    };
    explicit LeaderboardDesk(Options options) : options_(std::move(options)) {}
    LeaderboardDesk() : LeaderboardDesk(Options{}) {}

    struct Answer {
        int status = 200;
        std::string body;
    };
    using Query = std::vector<std::pair<std::string, std::string>>;

    // One request: its method, its raw path (segments still percent-encoded), its decoded
    // query parameters, the access token it carried (empty: none) and its body.
    Answer Handle(const std::string& method, const std::string& rawPath, const Query& query,
                  const std::string& token, const std::string& body);

  private:
    struct Player {
        std::string userId;
        std::string playerId;
        std::string country;
        std::map<std::string, std::int64_t> scores;
        std::string clanId;
    };
    struct Clan {
        std::string id;
        nlohmann::ordered_json record;
        std::vector<std::string> members;
        std::vector<std::string> joinRequests;
        std::vector<nlohmann::ordered_json> chats;
    };
    using Segments = std::vector<std::string>;

    Answer Login(const std::string& body);
    Answer Auth(const std::string& method, const Segments& path, Player& player,
                const nlohmann::json& body);
    Answer Boards(const std::string& method, const Segments& path, const Query& query,
                  Player& player, const nlohmann::json& body);
    Answer Clans(const std::string& method, const Segments& path, const Query& query,
                 Player& player, const nlohmann::json& body);
    Answer ClanChats(const std::string& method, const Segments& path, Clan& clan, Player& player,
                     const nlohmann::json& body);
    nlohmann::ordered_json Board(const std::string& key, const std::string* country) const;
    nlohmann::ordered_json ClanView(const Clan& clan, bool includeMembers) const;
    std::string NewToken();

    Options options_;
    std::mutex lock_;
    std::uint64_t nextId_ = 1;
    std::map<std::string, Player> players_;      // by user id
    std::map<std::string, std::string> tokens_;  // access token -> user id
    std::map<std::string, Clan> clans_;          // by clan id
};

}  // namespace content_host
