#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace content_host {

struct ContentHostOptions {
    // The folder served, read-only: the content catalogue and its packs.
    std::filesystem::path root;
    // The access token every request must carry as the password of HTTP Basic
    // authentication with an empty user name. Never logged.
    std::string token;
    // 0: any free port.
    int port = 0;
    // How long one read or write of a connection may wait; a client silent for longer is
    // dropped (so that clients which open a connection and send nothing free it soon).
    std::chrono::milliseconds ioTimeout{2'000};
    // Connections served at once, each on a thread of its own so that slow clients never
    // hold up the others; further connections wait until one ends.
    int maxConnections = 32;
};

// Where the remote configuration document is served.
inline constexpr const char* kRemoteConfigPath = "/remote_config.json";

// A small HTTP server on 127.0.0.1 that serves the files under its root to requests that
// carry the access token. It answers GET and HEAD only (and the gift-code redemptions when
// asked to), refuses every path that is not a
// regular file inside the root (".." segments, absolute paths, links that lead out), and
// logs each request without its query string, with every byte that is not plain printable
// text escaped (a request cannot forge a log line).
class ContentHost {
  public:
    explicit ContentHost(ContentHostOptions options);
    ~ContentHost();
    ContentHost(const ContentHost&) = delete;
    ContentHost& operator=(const ContentHost&) = delete;

    // Binds the port and starts serving on a thread of its own. False (logged) when the
    // root is not a folder, the token is empty or the port cannot be bound.
    bool Start();
    // Also serves `file` at kRemoteConfigPath (the game's remote configuration document).
    // Call before Start.
    void ServeRemoteConfig(std::filesystem::path file) { remoteConfigFile_ = std::move(file); }
    // Also answers gift-code redemptions (PUT kGiftCodePathPrefix<code>kGiftCodePathSuffix)
    // from `file` (see GiftCodeDesk). Like the game's gift-code service, that route asks for
    // no token. Call before Start.
    void ServeGiftCodes(std::filesystem::path file) { giftCodesFile_ = std::move(file); }
    // Also answers the leaderboard and clan service's requests (under kLeaderboardPathPrefix,
    // see LeaderboardDesk), from memory. Like that service, the routes ask for no content
    // token: a login hands out access tokens of their own. Call before Start.
    void ServeLeaderboard(bool serve = true) { serveLeaderboard_ = serve; }
    // Stops serving and joins the thread. Safe to call twice.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string Address() const;

    // The file a request path names: inside `root` (a canonical folder) and a regular file;
    // nothing otherwise. The path is the request's decoded path, starting with "/".
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view requestPath);
    // The text with backslashes and every byte outside printable ASCII written as \xHH.
    static std::string EscapeForLog(std::string_view text);

  private:
    struct Server;
    ContentHostOptions options_;
    std::unique_ptr<Server> server_;
    int port_ = 0;
    std::filesystem::path remoteConfigFile_;
    std::filesystem::path giftCodesFile_;
    bool serveLeaderboard_ = false;
};

}  // namespace content_host
