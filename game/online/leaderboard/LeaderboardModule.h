#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/online/NetworkBase.h"

namespace KYV {

// How a login ends when a newer Login call replaced it while it waited: the task that
// awaited it sees this error instead of a result.
class LoginCancelled : public std::runtime_error {
  public:
    LoginCancelled() : std::runtime_error("Login cancelled") {}
};

// Where the client's requests go and what runs its own routines.
struct LeaderboardBinding {
    // Carries the requests; its answers arrive when its dispatcher drains.
    eng::HttpClient* client = nullptr;
    // The component whose coroutines carry the fire-and-forget operations (they stop with
    // it).
    eng::WeakRef<eng::Component> host;
    // The service's scheme and host. Only https, or plain http to a loopback host, is
    // spoken to: the requests carry the player's id and the access token.
    std::string serviceHost;
    // What a login without a player id or game code sends instead (the device's identifier
    // is asked for only then).
    std::function<std::string()> deviceId;
    std::string applicationId;
    // "android" on Android, "ios" everywhere else.
    bool isAndroid = false;
};

// The client of the leaderboard and clan service, one per process. It logs the player in
// with a device-bound player id, keeps the access token the service answers in memory only
// (every run starts logged out), and sends each operation as one JSON request through
// NetworkBase with the token in the header "x-access-token". Every operation completes with
// the text of the reply's data, or empty text when the request failed or the login gate
// refused it; nothing but the login reply is read.
//
// A login retries every 5 s of scaled game time until it succeeds or a newer Login replaces
// it; at most one login request is in flight. Main thread only.
class LeaderboardModule {
  public:
    using Text = eng::Task<std::string>;
    static constexpr const char* kTokenHeader = "x-access-token";
    // Seconds of game time between two login attempts.
    static constexpr double kLoginRetrySeconds = 5.0;

    LeaderboardModule() = delete;

    static void Bind(LeaderboardBinding binding);
    static const LeaderboardBinding& Binding();
    // Back to the state of a fresh process: logged out, unbound, no header.
    static void Reset();

    // The service's base address (the bound host followed by "/api").
    static std::string BASE();

    // Starts a login (cancelling the routine of the previous call) and completes once one
    // has succeeded, with empty text; ends with LoginCancelled when a newer call replaced
    // it while it waited. A blank player id becomes the device's identifier, a blank game
    // code the application's.
    static Text Login(std::optional<std::string> platformId, std::optional<std::string> gameCode);
    // Whether a login has succeeded in this run; logs "Post Failed: Not login" when not.
    static bool IsLogin();
    // The same without the log line.
    static bool HasLoggedIn();
    // Whether a login request is in flight.
    static bool IsLoggingIn();

    static const std::optional<std::string>& CountryCode();
    static void SetCountryCode(std::optional<std::string> country);
    static const std::optional<std::string>& UserId();
    static void SetUserId(std::optional<std::string> userId);
    // The headers sent with every request: after a login, the one "x-access-token".
    static const NetworkBase::Headers& Header();

    // The request wrappers of every operation: refused (logged, empty text, nothing sent)
    // when `isNeedLogin` and no login has succeeded.
    static Text Post(std::string url, NetworkBase::Body body, bool isNeedLogin);
    static Text Get(std::string url, NetworkBase::Body body, bool isNeedLogin);
    static Text Put(std::string url, NetworkBase::Body body, bool isNeedLogin);

    // The account and profile.
    static void UpdatePlatformId(const std::string& newPlatformId);
    static Text GetProfile();
    static Text UpdateProfile();

    // Leaderboards.
    static void SubmitScore(const std::string& key, std::int32_t val);
    static Text GetGlobalLB(const std::string& key, std::int32_t page, std::int32_t pageSize);
    static Text GetCountryLB(const std::string& key, std::int32_t page, std::int32_t pageSize);
    static Text GetGlobalAroundMe(const std::string& key, std::int32_t pageSize);
    static Text GetCountryAroundMe(const std::string& key, std::int32_t pageSize);
    static Text JoinLeaderBoardGroup(const std::string& key, const std::string& typeLB);

    // Clans.
    static Text CreateClan(const std::string& clanName, const std::string& description,
                           const std::string& type, std::int32_t maxMembers,
                           std::int32_t requireLevel, const std::string& scoreType,
                           const std::string& badge);
    static Text SearchClan(const std::string& search, const std::string& type, std::int32_t page,
                           std::int32_t pageSize);
    static Text GetClan(const std::string& clanId, bool includeMembers);
    static Text GetCurrentClan();
    static Text UpdateClanInfo(const std::string& clanId, const std::string& clanName,
                               const std::string& description, const std::string& type,
                               const std::string& scoreType, const std::string& badge,
                               std::int32_t maxMembers, std::int32_t requireLevel);
    static Text LeaveClan(const std::string& clanId);
    static Text GetClanMember(const std::string& clanId);
    static Text RequestJoinMember(const std::string& clanId);
    static Text GetRequestJoinClan(const std::string& clanId);
    static Text CreateClanChat(const std::string& clanId, const std::string& message);
    static Text CreateRequestLive(const std::string& clanId, std::int32_t maxHelp);
    static Text UpdateRequestLive(const std::string& clanId, const std::string& chatId,
                                  std::int32_t helpCount, std::int32_t maxHelp);

    // Runs `task` on the bound host and drops its result (logged when there is no host).
    static void FireAndForget(Text task);

    // The cancellation of one Login call's routine.
    struct CancelSource {
        bool cancelled = false;
    };

  private:
    static Text RepeatLogin(std::shared_ptr<CancelSource> token,
                            std::optional<std::string> platformId,
                            std::optional<std::string> gameCode);
    static Text Send(eng::HttpMethod method, std::string url, NetworkBase::Body body,
                     bool isNeedLogin);
    // Stores what a successful login reply carries; false for a reply without a token.
    static bool StoreLogin(const std::string& data);
    // "/clans/<id>" with the id as one percent-encoded path segment.
    static std::string ClanPath(const std::string& clanId);
};

}  // namespace KYV
