/*
 * Serves a folder over HTTP on the local machine, with optional gift-code and leaderboard routes
 * beside it. Start checks the settings, builds a Server with its routes and binds the port, then
 * listens on a separate thread; ConnectionQueue gives connections their own threads under a limit.
 * A file request passes the token check, then Resolve turns its path into a file inside the root,
 * and the body is streamed in pieces. Handlers hold plain pointers into the Server, so Stop ends
 * the listening and joins its thread before freeing it.
 */
#include "tools/content_host/ContentHost.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/TextForLog.h"
#include "engine/net/BasicAuth.h"
#include "tools/content_host/GiftCodeDesk.h"
#include "tools/content_host/LeaderboardDesk.h"

namespace content_host {
namespace fs = std::filesystem;

namespace {

// The loopback address: other machines cannot connect. Address prints the same constant.
constexpr const char* kBindAddress = "127.0.0.1";

std::string ContentType(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") {
        return "application/json";
    }
    if (extension == ".zip") {
        return "application/zip";
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".txt") {
        return "text/plain";
    }
    return "application/octet-stream";
}

void Refuse(httplib::Response& res, int status) {
    res.status = status;
    res.set_content(status == 401   ? "authorization required"
                    : status == 403 ? "forbidden"
                    : status == 405 ? "method not allowed"
                                    : "not found",
                    "text/plain");
}

// Runs each connection on a thread of its own, at most `limit` at once; a connection past the
// limit waits for one to end. httplib's own pool hands connections to a fixed set of
// threads, which a few clients that open connections and stay silent can hold up. The
// threads share their state, so one that is still returning never outlives what it touches.
class ConnectionQueue : public httplib::TaskQueue {
  public:
    // A limit below one would leave connections queued with no thread ever started for them, so it
    // is raised to one.
    explicit ConnectionQueue(int limit) : state_(std::make_shared<State>()) {
        state_->limit = std::max(1, limit);
    }
    ~ConnectionQueue() override { shutdown(); }

    // Queues the job first, then starts a thread if the limit allows. With a limit of 32 and 32
    // threads busy, the next job stays in `waiting` until one of them finishes its current job and
    // takes it.
    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(std::move(fn));
        if (state_->active < state_->limit) {
            ++state_->active;
            std::thread(Serve, state_).detach();
        }
    }

    // Lets every connection taken so far run to its end.
    void shutdown() override {
        std::unique_lock lock(state_->mutex);
        // Waiting for `active` to reach zero also covers queued jobs, because a thread gives up
        // its place only after finding the queue empty.
        state_->idle.wait(lock, [this] { return state_->active == 0; });
    }

  private:
    // The mutex guards the queue and the counts. `active` is the number of threads that still have
    // a place, whether or not they are running a job at that moment.
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        std::deque<std::function<void()>> waiting;
        int limit = 1;
        int active = 0;
    };

    // One thread: serves waiting connections until there are none left.
    static void Serve(std::shared_ptr<State> state) {
        for (;;) {
            std::function<void()> job;
            {
                std::lock_guard lock(state->mutex);
                // The empty check and the decrement share one lock. A job is therefore either
                // queued in time for this thread to see it, or enqueue finds the lower count and
                // starts a new thread; none is stranded between the two.
                if (state->waiting.empty()) {
                    --state->active;
                    state->idle.notify_all();
                    return;
                }
                job = std::move(state->waiting.front());
                state->waiting.pop_front();
            }
            // Runs without the lock, so one slow connection does not block queueing or the other
            // threads.
            job();
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace

std::string ContentHost::EscapeForLog(std::string_view text) {
    return eng::TextForLog(text);
}

// What one run of the host needs, from Start to Stop. It stays at one heap address for its whole
// life, which the route handlers rely on.
struct ContentHost::Server {
    httplib::Server http;
    std::thread thread;
    fs::path root;
    std::string expectedAuthorization;
    fs::path remoteConfigFile;
    std::unique_ptr<GiftCodeDesk> giftCodes;
    std::unique_ptr<LeaderboardDesk> leaderboard;

    // Answers a GET for a file. It runs on several connection threads at once, so it is const and
    // keeps per-request state in locals.
    void Handle(const httplib::Request& req, httplib::Response& res) const {
        // Checked before the path is looked at, so a caller without the token gets 401 whether or
        // not the file exists.
        if (!eng::SameSecret(req.get_header_value("Authorization"), expectedAuthorization)) {
            res.set_header("WWW-Authenticate", "Basic realm=\"mergejar content\"");
            return Refuse(res, 401);
        }
        std::optional<fs::path> file;
        // When a configuration file is set, it takes this path over from any file of that name in
        // the root. If it is missing the answer is 404, with no fallback to the root.
        if (!remoteConfigFile.empty() && req.path == kRemoteConfigPath) {
            std::error_code error;
            if (fs::is_regular_file(remoteConfigFile, error)) {
                file = remoteConfigFile;
            }
        } else {
            file = Resolve(root, req.path);
        }
        if (!file) {
            return Refuse(res, 404);
        }
        std::error_code error;
        const auto size = fs::file_size(*file, error);
        auto stream = std::make_shared<std::ifstream>(*file, std::ios::binary);
        if (error || !*stream) {
            return Refuse(res, 404);
        }
        res.status = 200;
        // The size is announced up front and the body is then pulled piece by piece. The stream
        // sits in a shared_ptr because the callback must be copyable, and that also keeps the file
        // open until the response is done.
        res.set_content_provider(
            static_cast<size_t>(size), ContentType(*file),
            [stream](size_t offset, size_t length, httplib::DataSink& sink) {
                // Each call sends at most 64 KiB and is repeated from the next offset: 150,000
                // bytes go out as 65,536, 65,536 and 18,928.
                std::vector<char> buffer(std::min<size_t>(length, 64 * 1024));
                stream->seekg(static_cast<std::streamoff>(offset));
                stream->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                const auto got = stream->gcount();
                if (got <= 0) {
                    return false;  // the file shrank while it was served: hang up
                }
                return sink.write(buffer.data(), static_cast<size_t>(got));
            });
    }
};

ContentHost::ContentHost(ContentHostOptions options) : options_(std::move(options)) {}

ContentHost::~ContentHost() {
    Stop();
}

// Assembles the server in a local and stores it in `server_` as the last step, so a failed start
// leaves the host stopped and Start can be called again. When already running it returns true and
// changes nothing.
bool ContentHost::Start() {
    if (server_) {
        return true;
    }
    std::error_code error;
    // Resolve compares resolved paths with the root, so the root's own links must be resolved too.
    const fs::path root = fs::canonical(options_.root, error);
    if (error || !fs::is_directory(root)) {
        eng::Log::ErrorF("Content host: the content folder {} is not a folder",
                         options_.root.string());
        return false;
    }
    if (options_.token.empty()) {
        eng::Log::Error("Content host: no access token is set");
        return false;
    }
    auto server = std::make_unique<Server>();
    server->root = root;
    // The optional services are read here, so changing them later has no effect on a running
    // server.
    server->remoteConfigFile = remoteConfigFile_;
    if (!giftCodesFile_.empty()) {
        server->giftCodes = std::make_unique<GiftCodeDesk>(giftCodesFile_);
    }
    if (serveLeaderboard_) {
        server->leaderboard = std::make_unique<LeaderboardDesk>();
    }
    server->expectedAuthorization = eng::BasicAuthorization("", options_.token);
    // This pointer stays valid when ownership moves to `server_`: the unique_ptr moves, the Server
    // does not.
    const Server* self = server.get();
    auto serve = [self](const httplib::Request& req, httplib::Response& res) {
        self->Handle(req, res);
    };
    auto refuse = [](const httplib::Request&, httplib::Response& res) { Refuse(res, 405); };
    // Headers and body go out in separate writes; without this the body of a small file
    // waits for the client's delayed acknowledgement.
    server->http.set_tcp_nodelay(true);
    if (LeaderboardDesk* desk = server->leaderboard.get()) {
        // httplib uses the first route that matches, so these come before the catch-all ones. The
        // pattern must match the whole path: /api/clans and /api/clans/7 fit, /api/clansmen does
        // not.
        const std::string routes = R"(/api/(auth|leaderboards|leaderboard-groups|clans)(/.*)?)";
        auto answer = [desk](const httplib::Request& req, httplib::Response& res) {
            LeaderboardDesk::Query query(req.params.begin(), req.params.end());
            // Taken from the request target, before percent-decoding, so an encoded slash inside a
            // segment stays distinct from a separator. Without a '?' the whole target is used.
            const std::string rawPath = req.target.substr(0, req.target.find('?'));
            const LeaderboardDesk::Answer reply = desk->Handle(
                req.method, rawPath, query, req.get_header_value("x-access-token"), req.body);
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        server->http.Get(routes, answer);
        server->http.Post(routes, answer);
        server->http.Put(routes, answer);
    }
    // httplib sends HEAD requests through the GET routes, so this covers both.
    server->http.Get(R"(/.*)", serve);
    server->http.Post(R"(/.*)", refuse);
    if (GiftCodeDesk* desk = server->giftCodes.get()) {
        // Must precede the general PUT refusal below, which would otherwise match first. The group
        // captures one path segment as the code; it may be empty, and the desk then looks it up
        // like any other.
        server->http.Put(std::string(kGiftCodePathPrefix) + "([^/]*)" + kGiftCodePathSuffix,
                         [desk](const httplib::Request& req, httplib::Response& res) {
                             const GiftCodeDesk::Answer answer =
                                 desk->Redeem(req.matches[1].str(), req.body);
                             res.status = answer.status;
                             res.set_content(answer.body, "application/json");
                         });
    }
    server->http.Put(R"(/.*)", refuse);
    server->http.Patch(R"(/.*)", refuse);
    server->http.Delete(R"(/.*)", refuse);
    server->http.Options(R"(/.*)", refuse);
    // The path is logged without its query string and escaped; headers (the token) never
    // are.
    server->http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        eng::Log::InfoF("Content host: {} {} {}", EscapeForLog(req.method), EscapeForLog(req.path),
                        res.status);
    });
    const auto io = options_.ioTimeout;
    server->http.set_read_timeout(io);
    server->http.set_write_timeout(io);
    // This timeout takes whole seconds. 2,000 ms becomes 2, while 500 ms would round down to 0 and
    // is raised to 1.
    server->http.set_keep_alive_timeout(
        std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(io).count()));
    const int limit = options_.maxConnections;
    // httplib takes ownership of the queue returned here.
    server->http.new_task_queue = [limit] { return new ConnectionQueue(limit); };
    // Both branches yield the bound port or a value that is not positive. Port 0 lets the system
    // choose, so the real number is known only after binding.
    const int port =
        options_.port == 0
            ? server->http.bind_to_any_port(kBindAddress)
            : (server->http.bind_to_port(kBindAddress, options_.port) ? options_.port : -1);
    if (port <= 0) {
        eng::Log::ErrorF("Content host: cannot listen on {}:{}", kBindAddress, options_.port);
        return false;
    }
    port_ = port;
    server->thread = std::thread([http = &server->http] { http->listen_after_bind(); });
    // Returning once the server runs means callers can connect at once. It also matters to Stop:
    // httplib ignores a stop request before that point, and the join would then wait forever.
    while (!server->http.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_ = std::move(server);
    eng::Log::InfoF("Content host: serving {} on {}", root.string(), Address());
    return true;
}

// The order matters: stop ends the listening loop, which waits for open connections through
// ConnectionQueue::shutdown, and after the join no handler can still use the Server being freed.
void ContentHost::Stop() {
    if (!server_) {
        return;
    }
    server_->http.stop();
    server_->thread.join();
    server_.reset();
}

std::string ContentHost::Address() const {
    return std::string("http://") + kBindAddress + ":" + std::to_string(port_);
}

// Works in two stages: the text of the path is checked first, then the file system is asked where
// it really leads. Any doubt gives nothing, which Handle reports as 404.
std::optional<fs::path> ContentHost::Resolve(const fs::path& root, std::string_view requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') {
        return std::nullopt;
    }
    const std::string_view relative = requestPath.substr(1);
    // A second leading slash would make the rest an absolute path, and joining that would discard
    // the root. The explicit length 2 is needed for the search set to include the zero byte.
    if (relative.empty() || relative.front() == '/' ||
        relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    // No segment may climb; "." segments and empty ones are refused as well, so one file has
    // one address.
    size_t start = 0;
    // The `<=` lets a trailing slash produce a last, empty segment: "packs/" is refused, while
    // "packs" ends the loop after one segment.
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return std::nullopt;
        }
        start = end + 1;
    }
    std::error_code error;
    const fs::path candidate = fs::weakly_canonical(root / fs::path(relative), error);
    if (error) {
        return std::nullopt;
    }
    // Links are resolved by now: whatever they lead to must still be inside the root.
    const fs::path inside = candidate.lexically_relative(root);
    // The comparison goes by path elements, not by text prefix: with the root /srv/data,
    // /srv/data2/x becomes ../../data2/x or the like, starting with "..", and is refused.
    if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) {
        return std::nullopt;
    }
    if (!fs::is_regular_file(candidate, error)) {
        return std::nullopt;
    }
    return candidate;
}

}  // namespace content_host
