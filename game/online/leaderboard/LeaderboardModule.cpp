/*
 * Keeps one login session for the process and sends HTTP requests with its token. Bind supplies
 * the HTTP client, the host address and the component that runs routines, and has to come before
 * any request. Login hands over to RepeatLogin, which posts attempts until StoreLogin accepts a
 * reply and puts the token into the shared header; Send copies that header into each later
 * request. Routines suspend while they wait, so cancel tokens and the generation counter tell a
 * resumed routine whether the state it started from is still current.
 */
#include "game/online/leaderboard/LeaderboardModule.h"

#include <functional>
#include <utility>

#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "game/online/leaderboard/APIUrl.h"

namespace KYV {

namespace {

// The client's process-wide state, made when the client is first used. `generation` moves
// on at each reset, so a routine of an earlier run of the state cannot touch the new one.
struct ClientState {
    // Requests do not read this field: StoreLogin copies the token into header, and that is what
    // Send passes on.
    std::string accessToken;
    bool isLoggedIn = false;
    bool isLoggingIn = false;
    std::optional<std::string> countryCode;
    std::optional<std::string> userId;
    NetworkBase::Headers header;
    // Belongs to the newest Login call; each call cancels and replaces it.
    std::shared_ptr<LeaderboardModule::CancelSource> loginCancelToken =
        std::make_shared<LeaderboardModule::CancelSource>();
    LeaderboardBinding binding;
    std::uint64_t generation = 0;
};

// The reference stays valid across Reset, which assigns a new value to this same object instead of
// replacing it. Nothing here locks.
ClientState& State() {
    static ClientState state;
    return state;
}

bool IsBlank(const std::optional<std::string>& text) {
    return !text || eng::IsBlank(*text);
}

// Gives nothing for a missing member, a member of another type, or a value that is no object at
// all. The last case covers a reply that failed to parse, so StoreLogin needs no separate test for
// it.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

// Clears the in-flight mark of a login attempt when the attempt ends, however it ends (its
// routine may be destroyed with its owner while the request is out): a mark left set would
// stop every later login.
class LoggingInMark {
  public:
    LoggingInMark() : generation_(State().generation) { State().isLoggingIn = true; }
    ~LoggingInMark() {
        // After a Reset the mark may belong to a login of the new state; clearing it here would
        // let a second request start beside that one.
        if (State().generation == generation_) {
            State().isLoggingIn = false;
        }
    }
    // A copy would clear the mark at its own end, while the attempt is still running.
    LoggingInMark(const LoggingInMark&) = delete;
    LoggingInMark& operator=(const LoggingInMark&) = delete;

  private:
    std::uint64_t generation_;
};

// One request on its way: its answer, and the request to stop when the routine waiting for
// it goes first.
struct PendingReply {
    // Shared between the waiting routine and the completion callback, so a callback that arrives
    // after the routine's end still writes to live memory.
    bool done = false;
    std::string result;
    eng::HttpRequestHandle request;
};

// Runs when the routine's frame is destroyed, whether it finished or was dropped while suspended.
struct CancelOnExit {
    std::shared_ptr<PendingReply> pending;
    ~CancelOnExit() { pending->request.Cancel(); }
};

// Takes the task by value so that this routine's frame owns it until it ends, and turns a text
// task into the void task that StartCoroutine is given elsewhere too.
eng::Task<void> Drop(LeaderboardModule::Text task) {
    co_await task;
}

}  // namespace

// Replaces the whole binding and nothing else: the token, the header and the login flags survive,
// even when an empty binding is passed.
void LeaderboardModule::Bind(LeaderboardBinding binding) {
    State().binding = std::move(binding);
}

const LeaderboardBinding& LeaderboardModule::Binding() {
    return State().binding;
}

void LeaderboardModule::Reset() {
    ClientState& state = State();
    const std::uint64_t next = state.generation + 1;
    // Done before the assignment below drops this reference to the token. A login routine holds
    // its own share of it and finds the flag set when it next looks.
    state.loginCancelToken->cancelled = true;
    state = ClientState{};
    // Carried over by hand because a fresh ClientState starts at 0. Going from 0 to 1, for
    // example, makes a login begun under 0 discard its reply.
    state.generation = next;
}

std::string LeaderboardModule::BASE() {
    return APIUrl::BaseOf(State().binding.serviceHost);
}

bool LeaderboardModule::IsLogin() {
    if (!State().isLoggedIn) {
        eng::Log::Info("<color=#ff0000ff>Post Failed</color>: Not login");
    }
    return State().isLoggedIn;
}

bool LeaderboardModule::HasLoggedIn() {
    return State().isLoggedIn;
}

bool LeaderboardModule::IsLoggingIn() {
    return State().isLoggingIn;
}

const std::optional<std::string>& LeaderboardModule::CountryCode() {
    return State().countryCode;
}

void LeaderboardModule::SetCountryCode(std::optional<std::string> country) {
    State().countryCode = std::move(country);
}

const std::optional<std::string>& LeaderboardModule::UserId() {
    return State().userId;
}

void LeaderboardModule::SetUserId(std::optional<std::string> userId) {
    State().userId = std::move(userId);
}

const NetworkBase::Headers& LeaderboardModule::Header() {
    return State().header;
}

LeaderboardModule::Text LeaderboardModule::Post(std::string url, NetworkBase::Body body,
                                                bool isNeedLogin) {
    return Send(eng::HttpMethod::Post, std::move(url), std::move(body), isNeedLogin);
}

LeaderboardModule::Text LeaderboardModule::Get(std::string url, NetworkBase::Body body,
                                               bool isNeedLogin) {
    return Send(eng::HttpMethod::Get, std::move(url), std::move(body), isNeedLogin);
}

LeaderboardModule::Text LeaderboardModule::Put(std::string url, NetworkBase::Body body,
                                               bool isNeedLogin) {
    return Send(eng::HttpMethod::Put, std::move(url), std::move(body), isNeedLogin);
}

// The single way out for all requests. The checks run in the order login, client, address, so a
// caller who is not logged in gets that message even when no address is bound. Each refusal yields
// an empty text, which callers cannot tell from a failed request.
LeaderboardModule::Text LeaderboardModule::Send(eng::HttpMethod method, std::string url,
                                                NetworkBase::Body body, bool isNeedLogin) {
    if (isNeedLogin && !IsLogin()) {
        eng::Log::Error("Not logged in");
        co_return std::string();
    }
    eng::HttpClient* client = State().binding.client;
    if (client == nullptr) {
        eng::Log::Error("Leaderboard service not reachable: no HTTP client");
        co_return std::string();
    }
    const auto address = eng::HttpAddress::Parse(url);
    if (!address || !address->IsSecureOrLoopback()) {
        eng::Log::Error("Leaderboard service address refused: " + eng::RedactUrl(url));
        co_return std::string();
    }
    auto pending = std::make_shared<PendingReply>();
    // Made before the request starts and holding the shared record, not the handle, so it cancels
    // whichever handle the switch below stores.
    const CancelOnExit stopWithRoutine{pending};
    auto done = [pending](std::string result) {
        // The text is stored before done is set, because done is what releases the waiting
        // routine.
        pending->result = std::move(result);
        pending->done = true;
    };
    // A copy: a login that finishes meanwhile replaces the header of later requests only.
    const NetworkBase::Headers headers = State().header;
    switch (method) {
        case eng::HttpMethod::Post:
            pending->request = NetworkBase::Post(*client, url, body, &headers, done);
            break;
        case eng::HttpMethod::Put:
            pending->request = NetworkBase::Put(*client, url, body, &headers, done);
            break;
        default:
            pending->request = NetworkBase::Get(*client, url, body, &headers, done);
            break;
    }
    // Named, not temporaries of the co_await expression: g++ 12 may destroy such
    // temporaries twice.
    std::function<bool()> answered = [pending] { return pending->done; };
    auto reply = eng::WaitUntil(std::move(answered));
    co_await reply;
    co_return std::move(pending->result);
}

// The task moves into a routine of the host. With no host it is destroyed on return, and the
// caller learns of it through the log alone.
void LeaderboardModule::FireAndForget(Text task) {
    eng::Component* host = State().binding.host.Get();
    if (host == nullptr) {
        eng::Log::Error("Leaderboard request dropped: no host runs the client's routines");
        return;
    }
    host->StartCoroutine(Drop(std::move(task)), true);
}

// A plain function, not a coroutine: the previous login is cancelled at the call itself, not when
// the returned task is awaited.
LeaderboardModule::Text LeaderboardModule::Login(std::optional<std::string> platformId,
                                                 std::optional<std::string> gameCode) {
    ClientState& state = State();
    state.loginCancelToken->cancelled = true;
    state.loginCancelToken = std::make_shared<CancelSource>();
    return RepeatLogin(state.loginCancelToken, std::move(platformId), std::move(gameCode));
}

// The parameters are taken by value because the routine outlives the call and needs its own copies
// across suspensions.
LeaderboardModule::Text LeaderboardModule::RepeatLogin(std::shared_ptr<CancelSource> token,
                                                       std::optional<std::string> platformId,
                                                       std::optional<std::string> gameCode) {
    const std::uint64_t generation = State().generation;
    for (;;) {
        if (State().generation != generation) {
            throw LoginCancelled();
        }
        // The wait below throws on a cancelled token, so this can hold on the first turn only: a
        // newer login has already succeeded and nothing is left to do.
        if (State().isLoggedIn && token->cancelled) {
            co_return std::string();
        }
        // When another attempt is in flight, this turn sends nothing and goes straight to the
        // wait.
        if (!State().isLoggingIn) {
            // Lives to the end of this block, so the mark is cleared before the retry wait and
            // another login may send meanwhile.
            const LoggingInMark attempt;
            // The substitutes stay for the later attempts of this routine.
            if (IsBlank(platformId)) {
                const auto& deviceId = State().binding.deviceId;
                platformId = deviceId ? deviceId() : std::string();
            }
            if (IsBlank(gameCode)) {
                gameCode = State().binding.applicationId;
            }
            nlohmann::ordered_json body;
            body["playerId"] = *platformId;
            body["gameCode"] = *gameCode;
            body["platform"] = State().binding.isAndroid ? "android" : "ios";
            // Passed without the login requirement, since the gate would otherwise refuse the very
            // request that opens it.
            Text request = Post(BASE() + APIUrl::LOGIN_CUSTOM, std::move(body), false);
            const std::string result = co_await request;
            // The generation is compared before StoreLogin runs, so a reply from before a Reset
            // never logs the new state in. The cancel token is not consulted: a replaced login
            // whose reply is good still stores it and completes normally.
            if (!result.empty() && State().generation == generation && StoreLogin(result)) {
                co_return std::string();
            }
        }
        // Scaled time, so a time scale of 0 holds the wait; a newer login ends it at once.
        const double until = eng::Time::time() + kLoginRetrySeconds;
        std::function<bool()> waited = [token, until] {
            return token->cancelled || eng::Time::time() >= until;
        };
        auto retry = eng::WaitUntil(std::move(waited));
        co_await retry;
        if (token->cancelled) {
            throw LoginCancelled();
        }
    }
}

// Parses without exceptions and changes no state until a token is found, so a bad reply to a
// repeated login leaves the earlier session in place.
bool LeaderboardModule::StoreLogin(const std::string& data) {
    const nlohmann::json reply = nlohmann::json::parse(data, nullptr, false);
    const std::optional<std::string> token = TextMember(reply, "accessToken");
    if (!token || token->empty()) {
        // Logging in with no token would refuse nothing and send an empty header: the
        // attempt counts as failed and is tried again.
        eng::Log::Error("Login reply without an access token");
        return false;
    }
    // The membership test is required: indexing a const JSON object with a missing key is
    // undefined. A null userInfo makes both lookups below give nothing, which also clears values
    // of an earlier login.
    const nlohmann::json userInfo =
        reply.contains("userInfo") ? reply["userInfo"] : nlohmann::json(nullptr);
    ClientState& state = State();
    state.isLoggedIn = true;
    state.accessToken = *token;
    state.countryCode = TextMember(userInfo, "country");
    state.userId = TextMember(userInfo, "userId");
    // The old token header goes first, or a second login would leave two of them in every later
    // request.
    std::erase_if(state.header, [](const auto& entry) {
        return eng::HttpHeaderNameEquals(entry.first, kTokenHeader);
    });
    state.header.emplace_back(kTokenHeader, state.accessToken);
    return true;
}

// Needs a login. The reply is dropped and the stored user id is left alone.
void LeaderboardModule::UpdatePlatformId(const std::string& newPlatformId) {
    nlohmann::ordered_json body;
    body["playerId"] = newPlatformId;
    FireAndForget(Put(BASE() + APIUrl::UPDATE_PLATFORM_ID, std::move(body), true));
}

LeaderboardModule::Text LeaderboardModule::GetProfile() {
    return Get(BASE() + APIUrl::PROFILE, std::nullopt, true);
}

LeaderboardModule::Text LeaderboardModule::UpdateProfile() {
    return Put(BASE() + APIUrl::PROFILE, std::nullopt, true);
}

}  // namespace KYV
