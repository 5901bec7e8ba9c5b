/*
 * Plays the leaderboard and clan service against maps held in memory. Handle is the one public way
 * in: it cuts the path into segments, takes the lock, lets a login through, and otherwise turns
 * the token into a player before passing the request to Auth, Boards or Clans, which hands chat
 * requests on to ClanChats. Those methods change the player or clan by reference and wrap their
 * result with Success or Refusal. None of them locks, so they must run under the lock that Handle
 * holds. One counter numbers users, clans and chat entries alike.
 */
#include "tools/content_host/LeaderboardDesk.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <random>

namespace content_host {
namespace {

using ordered_json = nlohmann::ordered_json;
using Answer = LeaderboardDesk::Answer;

// The upper limit of both "size" and "pageSize". The refusal messages in Boards spell the number
// out, so they must change with it.
constexpr std::int32_t kLargestPage = 100;

// The status stands twice, in the answer for the HTTP reply and in the body for the game; both
// helpers keep the two equal.
Answer Success(ordered_json data) {
    ordered_json body;
    body["statusCode"] = 200;
    body["data"] = std::move(data);
    return {200, body.dump()};
}

Answer Refusal(int status, const std::string& message) {
    ordered_json body;
    body["statusCode"] = status;
    body["message"] = message;
    return {status, body.dump()};
}

// Gives 0 to 15, or -1 for a character that is no hex digit. 'F' is lowered to 'f' and gives 5 +
// 10 = 15. The cast to unsigned char matters because tolower is undefined for negative values.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path after "/api/" cut at "/", each segment percent-decoded; a segment that does not
// decode is kept as it came.
std::vector<std::string> SegmentsOf(const std::string& rawPath) {
    std::vector<std::string> segments;
    std::string rest = rawPath.substr(std::string(kLeaderboardPathPrefix).size());
    std::size_t start = 0;
    // Cutting comes before decoding, so an encoded slash stays inside its segment: "clans/a%2Fb/"
    // gives "clans", "a/b" and an empty last one. The "<=" lets an empty rest, or one ending in
    // "/", yield that last empty segment; the loop ends once start is one past the size.
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        const std::string raw = rest.substr(start, end - start);
        std::string decoded;
        bool ok = true;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // Both digits must lie within the segment. "%2F" becomes 2 * 16 + 15 = 47, which is
            // '/', while "%2" or "%zz" makes the whole segment fall back to its raw text.
            if (raw[i] == '%' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 &&
                HexValue(raw[i + 2]) >= 0) {
                decoded.push_back(
                    static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2])));
                i += 2;
            } else if (raw[i] == '%') {
                ok = false;
                break;
            } else {
                decoded.push_back(raw[i]);
            }
        }
        segments.push_back(ok ? decoded : raw);
        start = end + 1;
    }
    // Drops trailing slashes, so "clans/" and "clans" are the same path. Empty segments in the
    // middle stay and still count towards the path's size.
    while (!segments.empty() && segments.back().empty()) {
        segments.pop_back();
    }
    return segments;
}

// Takes the first parameter of that name when there are several. The pointer leads into the query,
// so it must not outlive it; null means absent, which callers can tell from an empty value.
const std::string* QueryValue(const LeaderboardDesk::Query& query, const char* name) {
    for (const auto& [key, value] : query) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// A whole number of the query within [low, high]; nothing otherwise.
std::optional<std::int32_t> QueryNumber(const LeaderboardDesk::Query& query, const char* name,
                                        std::int32_t low, std::int32_t high) {
    const std::string* text = QueryValue(query, name);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    // from_chars takes no leading space or plus sign, and the end check refuses leftovers such as
    // "20x". Empty and overflowing text set the error.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (error != std::errc() || end != text->data() + text->size() || number < low ||
        number > high) {
        return std::nullopt;
    }
    return number;
}

// Gives empty text for a missing member, one of another type, or a body that is no object, even a
// discarded one. Callers therefore treat missing and empty alike.
std::string TextOf(const nlohmann::json& body, const char* name) {
    if (!body.is_object()) {
        return {};
    }
    const auto member = body.find(name);
    return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Lowers both texts byte by byte, so "cat" is found in "BobCats". An empty part is found in every
// text.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

}  // namespace

// Makes 32 hex digits, each from its own draw of the random device.
std::string LeaderboardDesk::NewToken() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) {
        token.push_back(kDigits[random() % 16]);
    }
    return token;
}

Answer LeaderboardDesk::Handle(const std::string& method, const std::string& rawPath,
                               const Query& query, const std::string& token,
                               const std::string& body) {
    // Must come before SegmentsOf, which cuts off the prefix by its length without looking at it.
    if (rawPath.rfind(kLeaderboardPathPrefix, 0) != 0) {
        return Refusal(404, "unknown path");
    }
    const Segments path = SegmentsOf(rawPath);
    // Held until the answer is complete, so the references to players and clans used below see no
    // change from another request. The mutex is not recursive: a helper that locked it again would
    // hang or worse.
    std::lock_guard guard(lock_);
    // A login has no token yet, so it is answered before the token check. Every other path meets
    // that check first, which means an unknown one without a valid token gets 401 and not 404.
    if (method == "POST" && path == Segments{"auth", "login-custom"}) {
        return Login(body);
    }
    const auto user = tokens_.find(token);
    if (token.empty() || user == tokens_.end()) {
        return Refusal(401, "not logged in");
    }
    // The lookup cannot fail: Login stores only ids of existing players as token values, and no
    // player is ever removed.
    Player& player = players_.at(user->second);
    // An empty body counts as null, since parsing it would fail and turn away plain GET requests.
    // The methods below must therefore check for an object before they look for members.
    const nlohmann::json request =
        body.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(body, nullptr, false);
    if (request.is_discarded()) {
        return Refusal(400, "the body is not JSON");
    }
    if (path.empty()) {
        return Refusal(404, "unknown path");
    }
    if (path[0] == "auth") {
        return Auth(method, path, player, request);
    }
    if (path[0] == "leaderboards" || path[0] == "leaderboard-groups") {
        return Boards(method, path, query, player, request);
    }
    if (path[0] == "clans") {
        return Clans(method, path, query, player, request);
    }
    return Refusal(404, "unknown path");
}

// Finds or creates the player, then adds a new token. Tokens handed out earlier stay in the map,
// so a second login does not end the first.
Answer LeaderboardDesk::Login(const std::string& body) {
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    const std::string playerId = TextOf(request, "playerId");
    if (playerId.empty() || TextOf(request, "gameCode").empty()) {
        return Refusal(400, "a login names its player and game");
    }
    // The map is keyed by user id, so finding a player id takes a walk through all players. A
    // known player keeps the user id, scores and clan.
    auto known = std::find_if(players_.begin(), players_.end(),
                              [&](const auto& entry) { return entry.second.playerId == playerId; });
    if (known == players_.end()) {
        Player player;
        player.userId = "user-" + std::to_string(nextId_++);
        player.playerId = playerId;
        player.country = options_.country;
        known = players_.emplace(player.userId, player).first;
    }
    const std::string token = NewToken();
    tokens_[token] = known->second.userId;
    ordered_json data;
    data["accessToken"] = token;
    data["userInfo"] = {{"userId", known->second.userId}, {"country", known->second.country}};
    return Success(std::move(data));
}

Answer LeaderboardDesk::Auth(const std::string& method, const Segments& path, Player& player,
                             const nlohmann::json& body) {
    const std::string what = path.size() == 2 ? path[1] : std::string();
    if (what == "account" && method == "PUT") {
        const std::string playerId = TextOf(body, "playerId");
        if (playerId.empty()) {
            return Refusal(400, "an account names its player");
        }
        // Only the name that Login searches for changes. The user id, which is the key for tokens,
        // scores and clan membership, stays as it was.
        player.playerId = playerId;
        return Success({{"userId", player.userId}});
    }
    if (what == "profile" && (method == "GET" || method == "PUT")) {
        ordered_json data;
        data["userId"] = player.userId;
        data["country"] = player.country;
        // Set up front so that a player without scores gets an empty object and not null.
        data["scores"] = ordered_json::object();
        for (const auto& [key, value] : player.scores) {
            data["scores"][key] = value;
        }
        data["clanId"] =
            player.clanId.empty() ? ordered_json(nullptr) : ordered_json(player.clanId);
        return Success(std::move(data));
    }
    if (what == "my-clan" && method == "GET") {
        // A player without a clan has an empty clan id, which matches no key since they all start
        // with "clan-". The answer is then a success with null data, not a refusal.
        const auto clan = clans_.find(player.clanId);
        return Success(clan == clans_.end() ? ordered_json(nullptr) : ClanView(clan->second, true));
    }
    return Refusal(404, "unknown path");
}

// Builds the full ranking anew for each read; the callers cut their page or window out of it. Only
// players with a score under the key appear, and a null country means everyone.
ordered_json LeaderboardDesk::Board(const std::string& key, const std::string* country) const {
    std::vector<const Player*> ranked;
    for (const auto& [id, player] : players_) {
        if (player.scores.count(key) != 0 && (country == nullptr || player.country == *country)) {
            ranked.push_back(&player);
        }
    }
    // Highest score first. Equal scores keep the map's order, which sorts user ids as text, so
    // "user-10" comes before "user-2". They still get different ranks, because the rank is just
    // the position plus one.
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Player* a, const Player* b) {
        return a->scores.at(key) > b->scores.at(key);
    });
    ordered_json entries = ordered_json::array();
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        entries.push_back({{"rank", i + 1},
                           {"userId", ranked[i]->userId},
                           {"country", ranked[i]->country},
                           {"value", ranked[i]->scores.at(key)}});
    }
    return entries;
}

Answer LeaderboardDesk::Boards(const std::string& method, const Segments& path, const Query& query,
                               Player& player, const nlohmann::json& body) {
    if (path[0] == "leaderboard-groups") {
        const std::string* key = QueryValue(query, "keyName");
        const std::string* type = QueryValue(query, "type");
        if (method != "GET" || path.size() != 2 || path[1] != "join" || key == nullptr ||
            key->empty() || type == nullptr) {
            return Refusal(400, "a group join names its board and type");
        }
        // The group id is built from the request alone and nothing is stored: "weekly" and "gold"
        // always give "weekly:gold".
        return Success({{"groupId", *key + ":" + *type}, {"keyName", *key}, {"type", *type}});
    }
    if (method == "POST" && path == Segments{"leaderboards", "submit"}) {
        const std::string key = TextOf(body, "keyName");
        const auto value = body.is_object() ? body.find("value") : body.end();
        // A value such as 12.0 is refused, as JSON holds it as a floating-point number.
        if (key.empty() || value == body.end() || !value->is_number_integer()) {
            return Refusal(400, "a score names its board and a whole number");
        }
        // The first score is stored as it is, even a negative one; later ones can only raise it.
        // After 50, a 30 still answers 50, and an 80 then answers 80.
        auto [best, added] = player.scores.emplace(key, value->get<std::int64_t>());
        if (!added) {
            best->second = std::max(best->second, value->get<std::int64_t>());
        }
        return Success({{"keyName", key}, {"value", best->second}});
    }
    // The size check has to stay ahead of the reads of path[1].
    if (method != "GET" || path.size() < 2 || (path[1] != "global" && path[1] != "country")) {
        return Refusal(404, "unknown path");
    }
    const std::string* key = QueryValue(query, "keyName");
    if (key == nullptr || key->empty()) {
        return Refusal(400, "a board read names its board");
    }
    const std::string* queried = QueryValue(query, "country");
    // A missing or empty country means the player's own. It narrows the ranking only on the
    // "country" board.
    const std::string country = queried != nullptr && !queried->empty() ? *queried : player.country;
    const ordered_json entries = Board(*key, path[1] == "country" ? &country : nullptr);
    if (path.size() == 3 && path[2] == "around-me") {
        const auto size = QueryNumber(query, "size", 1, kLargestPage);
        if (!size) {
            return Refusal(400, "size must be 1 to 100");
        }
        // The number of entries serves as the mark for "not on this board": the rank is then null
        // and the list empty.
        std::size_t mine = entries.size();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]["userId"] == player.userId) {
                mine = i;
            }
        }
        ordered_json around = ordered_json::array();
        if (mine < entries.size()) {
            // Starts half a window above the player, but not before the top. With size 5 and the
            // player at index 7, half is 2 and indexes 5 to 9 are shown, ranks 6 to 10. At index 1
            // the window starts at 0 and still holds five. Near the bottom it is not moved up, so
            // fewer entries come back.
            const std::size_t half = static_cast<std::size_t>(*size) / 2;
            const std::size_t from = mine > half ? mine - half : 0;
            for (std::size_t i = from;
                 i < entries.size() && around.size() < static_cast<std::size_t>(*size); ++i) {
                around.push_back(entries[i]);
            }
        }
        return Success(
            {{"keyName", *key},
             {"rank", mine < entries.size() ? ordered_json(mine + 1) : ordered_json(nullptr)},
             {"entries", around}});
    }
    if (path.size() != 2) {
        return Refusal(404, "unknown path");
    }
    const auto page = QueryNumber(query, "page", 1, 1'000'000);
    const auto pageSize = QueryNumber(query, "pageSize", 1, kLargestPage);
    if (!page || !pageSize) {
        return Refusal(400, "page counts from 1; pageSize must be 1 to 100");
    }
    ordered_json shown = ordered_json::array();
    // Page 3 of 20 starts at index 2 * 20 = 40, which is rank 41. The limits on both numbers keep
    // the product under 100 million, and a page past the end gives an empty list while "total"
    // still tells the full count.
    const std::size_t from =
        static_cast<std::size_t>(*page - 1) * static_cast<std::size_t>(*pageSize);
    for (std::size_t i = from;
         i < entries.size() && shown.size() < static_cast<std::size_t>(*pageSize); ++i) {
        shown.push_back(entries[i]);
    }
    return Success({{"keyName", *key},
                    {"page", *page},
                    {"pageSize", *pageSize},
                    {"total", entries.size()},
                    {"entries", shown}});
}

// Merges the id, the stored record and the member count into one flat object, in that order. Join
// requests and chats are left out.
ordered_json LeaderboardDesk::ClanView(const Clan& clan, bool includeMembers) const {
    ordered_json view;
    view["id"] = clan.id;
    for (auto it = clan.record.begin(); it != clan.record.end(); ++it) {
        view[it.key()] = it.value();
    }
    view["memberCount"] = clan.members.size();
    if (includeMembers) {
        view["members"] = clan.members;
    }
    return view;
}

Answer LeaderboardDesk::Clans(const std::string& method, const Segments& path, const Query& query,
                              Player& player, const nlohmann::json& body) {
    // Keeps just these seven fields of the body. A missing or mistyped one becomes empty text or
    // 0, so a stored record has every field and later reads need no checks.
    auto record = [&body]() {
        ordered_json kept;
        for (const char* name : {"name", "description", "type", "scoreType", "badge"}) {
            kept[name] = TextOf(body, name);
        }
        for (const char* name : {"maxMembers", "requireLevel"}) {
            const auto member = body.is_object() ? body.find(name) : body.end();
            kept[name] = member != body.end() && member->is_number_integer()
                             ? member->get<std::int64_t>()
                             : 0;
        }
        return kept;
    };
    if (path.size() == 1) {
        if (method == "POST") {
            if (TextOf(body, "name").empty()) {
                return Refusal(400, "a clan has a name");
            }
            Clan clan;
            clan.id = "clan-" + std::to_string(nextId_++);
            clan.record = record();
            clan.members.push_back(player.userId);
            player.clanId = clan.id;
            // Copied before the move below, which leaves the clan's own id unspecified; the id is
            // needed again to read the stored clan.
            const std::string id = clan.id;
            clans_.emplace(id, std::move(clan));
            return Success(ClanView(clans_.at(id), true));
        }
        if (method == "GET") {
            const std::string* search = QueryValue(query, "search");
            const std::string* type = QueryValue(query, "type");
            ordered_json found = ordered_json::array();
            for (const auto& [id, clan] : clans_) {
                // Both filters must match. An absent or empty one lets every clan through, and the
                // type, unlike the name, is compared exactly.
                if ((search == nullptr ||
                     ContainsIgnoringCase(clan.record.value("name", std::string()), *search)) &&
                    (type == nullptr || type->empty() ||
                     clan.record.value("type", std::string()) == *type)) {
                    found.push_back(ClanView(clan, false));
                }
            }
            return Success({{"clans", found}});
        }
        return Refusal(404, "unknown path");
    }
    const auto found = clans_.find(path[1]);
    if (found == clans_.end()) {
        return Refusal(404, "no such clan");
    }
    Clan& clan = found->second;
    const std::string what = path.size() >= 3 ? path[2] : std::string();
    if (path.size() == 2 && method == "GET") {
        const std::string* include = QueryValue(query, "includeMembers");
        // The comparison is exact: "true" in lower case leaves the members out.
        return Success(ClanView(clan, include != nullptr && *include == "True"));
    }
    if (path.size() == 2 && method == "PUT") {
        // Replaces the whole record, so a field left out of the body is reset. Members, join
        // requests and chats stay.
        clan.record = record();
        return Success(ClanView(clan, false));
    }
    if (what == "leave" && method == "PUT" && path.size() == 3) {
        std::erase(clan.members, player.userId);
        // Cleared only when it names this clan, so leaving one clan does not drop the player's
        // link to another. For someone who is no member, the erase above changes nothing and the
        // answer is the same.
        if (player.clanId == clan.id) {
            player.clanId.clear();
        }
        return Success({{"clanId", clan.id}, {"left", true}});
    }
    if (what == "members" && method == "GET" && path.size() == 3) {
        return Success({{"clanId", clan.id}, {"members", clan.members}});
    }
    if (what == "join-request" && method == "POST" && path.size() == 3) {
        // Asking twice, or asking as a member, adds nothing and answers the list as it stands, so
        // a repeated request does no harm.
        if (!Contains(clan.joinRequests, player.userId) && !Contains(clan.members, player.userId)) {
            clan.joinRequests.push_back(player.userId);
        }
        return Success({{"clanId", clan.id}, {"joinRequests", clan.joinRequests}});
    }
    if (what == "chats") {
        return ClanChats(method, path, clan, player, body);
    }
    return Refusal(404, "unknown path");
}

Answer LeaderboardDesk::ClanChats(const std::string& method, const Segments& path, Clan& clan,
                                  Player& player, const nlohmann::json& body) {
    const std::string type = TextOf(body, "type");
    // The order of the checks matters: indexing a constant JSON value with a key it lacks is
    // undefined.
    const bool hasContent =
        body.is_object() && body.contains("content") && body["content"].is_object();
    if ((type != "string" && type != "request-live") || !hasContent) {
        return Refusal(400, "a chat entry has a type and a content");
    }
    if (method == "POST" && path.size() == 3) {
        ordered_json entry;
        entry["id"] = "chat-" + std::to_string(nextId_++);
        entry["userId"] = player.userId;
        entry["type"] = type;
        // The body and the entry use different JSON types, so the content passes between them as
        // text. The body's type sorts object keys, so the content comes out in that order and not
        // as it was sent.
        entry["content"] = ordered_json::parse(body["content"].dump());
        clan.chats.push_back(entry);
        return Success(entry);
    }
    if (method == "PUT" && path.size() == 4) {
        // Replaces the type and content in place. The id, the user id and the entry's position in
        // the list are kept.
        for (ordered_json& entry : clan.chats) {
            if (entry["id"] == path[3]) {
                entry["type"] = type;
                entry["content"] = ordered_json::parse(body["content"].dump());
                return Success(entry);
            }
        }
        return Refusal(404, "no such chat entry");
    }
    return Refusal(404, "unknown path");
}

}  // namespace content_host
