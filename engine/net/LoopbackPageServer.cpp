/*
 * Runs a small web server that hands one page to a browser and relays strings and calls between
 * that page and the game. Requests are checked by Admit on the server's threads; accepted messages
 * go into the inbox and reach the callbacks when DrainMessages runs. The other way, Call stores
 * numbered entries that the page's script fetches from /poll, and a raised version makes the
 * script reload. The page, version, calls and poll time are shared under the mutex; token, port,
 * settings and callbacks are written before the listening thread starts and read without it.
 */
#include "engine/net/LoopbackPageServer.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/log/TextForLog.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpAddress.h"
#include "engine/net/ListenerStart.h"

namespace eng {
namespace {

constexpr const char* kBindAddress = "127.0.0.1";
// Generous, for a loaded machine: the listening thread normally reports within a frame.
constexpr std::chrono::seconds kListenerStartDeadline{10};

std::string NewToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return {};
    }
    return HexLower(bytes, sizeof bytes);
}

// The page's side of the bridge, put into the served page's head: posts messages with the
// token, reports the load, and polls for the game's calls and for a new page.
std::string BridgeScript(const std::string& token, long long version,
                         const LoopbackPageServer::PageSettings& settings) {
    // An object rather than a list, so the script can test allowed[fn] === true; the strict test
    // also turns down inherited names such as toString.
    nlohmann::json allowed = nlohmann::json::object();
    for (const std::string& name : settings.callableFunctions) {
        allowed[name] = true;
    }
    // The settings' script stands inside the same function, after window.gameBridge is set, so it
    // can use the bridge at once. The next poll is scheduled when the last has been answered or
    // has failed, so polls of one page do not overlap: 250 ms after an answer, 1000 ms after a
    // failure.
    return "<script>\n(function () {\n"
           "  var token = '" +
           token +
           "';\n"
           "  var version = " +
           std::to_string(version) +
           ";\n"
           "  var after = 0;\n"
           "  function send(path, body) {\n"
           "    return fetch(path + '?token=' + token, {method: 'POST', body: String(body),\n"
           "      headers: {'Content-Type': 'text/plain;charset=UTF-8'}, keepalive: true});\n"
           "  }\n"
           "  window.gameBridge = {call: function (message) { send('/message', message); }};\n" +
           settings.pageScript + "  var allowed = " + allowed.dump() +
           ";\n"
           "  function poll() {\n"
           "    fetch('/poll?token=' + token + '&after=' + after)\n"
           "      .then(function (reply) { return reply.json(); })\n"
           "      .then(function (state) {\n"
           "        if (state.version !== version) { location.reload(); return; }\n"
           "        state.calls.forEach(function (call) {\n"
           "          if (allowed[call.fn] === true && typeof window[call.fn] === 'function') {\n"
           "            window[call.fn].apply(null, call.args);\n"
           "          }\n"
           "        });\n"
           "        after = state.next;\n"
           "        setTimeout(poll, 250);\n"
           "      })\n"
           "      .catch(function () { setTimeout(poll, 1000); });\n"
           "  }\n"
           "  window.addEventListener('load', function () {\n"
           "    send('/loaded', location.pathname);\n"
           "    poll();\n"
           "  });\n"
           "})();\n</script>\n";
}

}  // namespace

struct LoopbackPageServer::State {
    mutable std::mutex mutex;
    httplib::Server http;
    std::thread thread;
    std::string token;
    int port = 0;
    Callbacks callbacks;
    LoopbackPageServer::PageSettings settings;
    MainThreadDispatcher inbox;
    // Set by the listening thread when its listen call returns.
    std::atomic<bool> listenEnded{false};

    // Guarded by mutex.
    std::string html;
    bool hasPage = false;
    long long version = 1;
    // Starts at 1, so that after=0 from a fresh page means that it has seen no call.
    long long nextCall = 1;
    std::vector<std::pair<long long, nlohmann::json>> calls;
    std::chrono::steady_clock::time_point lastPoll{};
    bool polled = false;

    // Whether the request may be answered; refuses it (403) otherwise.
    bool Admit(const httplib::Request& req, httplib::Response& res) const {
        const std::string host = req.get_header_value("Host");
        const std::string portText = ":" + std::to_string(port);
        // Name and port must match exactly: with port 5000, localhost:5000 passes, while localhost
        // alone or another name for the same machine is refused.
        const bool loopbackHost =
            host == std::string(kBindAddress) + portText || host == "localhost" + portText;
        const char* reason = nullptr;
        if (!IsLoopbackHost(req.remote_addr)) {
            reason = "not a loopback peer";
        } else if (!loopbackHost) {
            reason = "not a loopback host";
        } else if (!SameSecret(req.get_param_value("token"), token)) {
            reason = "no valid token";
        }
        if (reason == nullptr) {
            return true;
        }
        // httplib keeps the query out of req.path, so the token does not reach the log.
        Log::WarningF("{}: refused {} {} ({})", settings.logName, req.method,
                      TextForLog(req.path, 200), reason);
        res.status = 403;
        res.set_content("forbidden", "text/plain");
        return false;
    }

    std::string Page() const {
        // Page text and version come from one locked section, so the script compares later polls
        // with the version its own page had.
        std::lock_guard lock(mutex);
        std::string page = hasPage ? html : settings.closedPage;
        const std::string bridge = BridgeScript(token, version, settings);
        const std::size_t head = page.find("</head>");
        page.insert(head == std::string::npos ? 0 : head, bridge);
        return page;
    }

    std::string Poll(long long after) {
        std::lock_guard lock(mutex);
        lastPoll = std::chrono::steady_clock::now();
        polled = true;
        nlohmann::json reply;
        reply["version"] = version;
        reply["calls"] = nlohmann::json::array();
        // Entries stay in the list after being sent, so a lost answer can be asked for again with
        // the same number. With calls 1 to 3 queued and after=1, calls 2 and 3 are sent and next
        // is 3.
        for (const auto& [number, call] : calls) {
            if (number > after) {
                reply["calls"].push_back(call);
            }
        }
        reply["next"] = nextCall - 1;
        return reply.dump();
    }

    void Deliver(bool loaded, std::string text) {
        // Runs on a server thread, so it just queues the text; the callback is picked and run in
        // Drain. The raw this holds because the queue is a member of the same state.
        inbox.Post([this, loaded, text = std::move(text)] {
            const auto& callback = loaded ? callbacks.onLoaded : callbacks.onMessage;
            if (callback) {
                callback(text);
            }
        });
    }
};

LoopbackPageServer::LoopbackPageServer(Callbacks callbacks)
    : LoopbackPageServer(std::move(callbacks), PageSettings{}) {}

LoopbackPageServer::LoopbackPageServer(Callbacks callbacks, PageSettings settings)
    : state_(std::make_shared<State>()) {
    state_->callbacks = std::move(callbacks);
    state_->settings = std::move(settings);
}

LoopbackPageServer::~LoopbackPageServer() {
    Stop();
}

bool LoopbackPageServer::Start() {
    // A second Start while serving keeps the token and port, so addresses already handed out go on
    // working.
    if (running()) {
        return true;
    }
    State& state = *state_;
    state.token = NewToken();
    if (state.token.empty()) {
        Log::ErrorF("{}: no random source for the page's token", state.settings.logName);
        return false;
    }
    state.http.set_payload_max_length(kMaxMessageBytes);
    state.http.set_read_timeout(5, 0);
    state.http.set_write_timeout(5, 0);
    // A raw pointer: a shared_ptr captured by handlers that the state itself stores would keep the
    // state alive forever.
    State* self = &state;
    state.http.Get("/", [self](const httplib::Request& req, httplib::Response& res) {
        if (self->Admit(req, res)) {
            // A stored copy would carry an old version number and reload itself again.
            res.set_header("Cache-Control", "no-store");
            res.set_content(self->Page(), "text/html; charset=utf-8");
        }
    });
    state.http.Get("/poll", [self](const httplib::Request& req, httplib::Response& res) {
        if (!self->Admit(req, res)) {
            return;
        }
        std::int64_t after = 0;
        if (!ParseWholeNumber(req.get_param_value("after"), after)) {
            after = 0;
        }
        res.set_header("Cache-Control", "no-store");
        res.set_content(self->Poll(after), "application/json");
    });
    // The page posts its messages; a plain form GET with the message in "m" does the same.
    auto message = [self](const httplib::Request& req, httplib::Response& res) {
        if (!self->Admit(req, res)) {
            return;
        }
        self->Deliver(false, req.method == "GET" ? req.get_param_value("m") : req.body);
        res.set_content("ok", "text/plain");
    };
    state.http.Post("/message", message);
    state.http.Get("/message", message);
    state.http.Post("/loaded", [self](const httplib::Request& req, httplib::Response& res) {
        if (self->Admit(req, res)) {
            self->Deliver(true, req.body);
            res.set_content("ok", "text/plain");
        }
    });
    // Binding comes before the thread starts because Admit compares the Host header with the port.
    const int port = state.http.bind_to_any_port(kBindAddress);
    if (port <= 0) {
        Log::ErrorF("{}: cannot listen on {}", state.settings.logName, kBindAddress);
        return false;
    }
    state.port = port;
    // Cleared before the thread starts, or the wait below could see the end of an earlier run.
    state.listenEnded = false;
    state.thread = std::thread([self] {
        self->http.listen_after_bind();
        self->listenEnded = true;
    });
    if (!WaitForListener([self] { return self->http.is_running(); }, state.listenEnded,
                         kListenerStartDeadline)) {
        state.http.stop();
        // Joining leaves the thread not joinable, which is how Stop and running tell that nothing
        // is served.
        state.thread.join();
        Log::ErrorF("{}: the listener on {} did not start", state.settings.logName, kBindAddress);
        return false;
    }
    Log::InfoF("{}: serving on {}", state.settings.logName, AddressForLog());
    return true;
}

void LoopbackPageServer::Stop() {
    State& state = *state_;
    if (!state.thread.joinable()) {
        return;
    }
    state.http.stop();
    state.thread.join();
}

bool LoopbackPageServer::running() const {
    return state_->thread.joinable() && state_->http.is_running();
}

int LoopbackPageServer::port() const {
    return state_->port;
}

std::string LoopbackPageServer::Address() const {
    return AddressForLog() + "?token=" + state_->token;
}

std::string LoopbackPageServer::AddressForLog() const {
    return std::string("http://") + kBindAddress + ":" + std::to_string(state_->port) + "/";
}

void LoopbackPageServer::SetPage(const std::string& html) {
    std::lock_guard lock(state_->mutex);
    state_->html = html;
    state_->hasPage = true;
    // The raised version makes an open page reload at its next poll, even when the text is the
    // same; calls meant for the old page are dropped.
    ++state_->version;
    state_->calls.clear();
}

void LoopbackPageServer::ClosePage() {
    std::lock_guard lock(state_->mutex);
    // Closing twice must not raise the version, or the closed page would reload for nothing.
    if (!state_->hasPage) {
        return;
    }
    state_->html.clear();
    state_->hasPage = false;
    ++state_->version;
    state_->calls.clear();
}

bool LoopbackPageServer::HasPage() const {
    std::lock_guard lock(state_->mutex);
    return state_->hasPage;
}

void LoopbackPageServer::Call(const std::string& name, const std::vector<std::string>& args) {
    std::lock_guard lock(state_->mutex);
    if (!state_->hasPage) {
        return;
    }
    // Numbers run on across pages: if the last page ended at 7, the next call is 8, and a fresh
    // page polling with 0 still gets it.
    state_->calls.emplace_back(state_->nextCall++, nlohmann::json{{"fn", name}, {"args", args}});
}

bool LoopbackPageServer::HasViewer(std::chrono::milliseconds window) const {
    std::lock_guard lock(state_->mutex);
    // With a window of 2000 ms, a poll 1500 ms ago counts and one 2001 ms ago does not.
    return state_->polled && std::chrono::steady_clock::now() - state_->lastPoll <= window;
}

int LoopbackPageServer::DrainMessages() {
    return state_->inbox.Drain();
}

}  // namespace eng
