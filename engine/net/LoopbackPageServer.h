#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Serves one HTML page to the desktop's browser on 127.0.0.1 (a free port) and carries the
// page's messages back: the page posts strings through its bridge (`window.gameBridge.call`),
// and the game calls the page's own functions, which the page fetches by polling. Every
// request must carry the run's token (made at Start from the system's random source) and
// come over loopback with a loopback Host header; anything else is refused with 403. Messages
// wait in the server's main-thread queue and reach the callbacks, in arrival order, when the
// main thread drains it (DrainMessages, once a frame); none runs after the server is gone.
class LoopbackPageServer {
  public:
    struct Callbacks {
        std::function<void(const std::string&)> onMessage;
        std::function<void(const std::string&)> onLoaded;
    };
    // What the served page is made of beside its bridge.
    struct PageSettings {
        // The page's own functions that the game may call; the page runs no other.
        std::vector<std::string> callableFunctions;
        // Script put beside the bridge, for page functions the game's page does not define
        // itself (it may use window.gameBridge).
        std::string pageScript;
        // The page served while the game shows none.
        std::string closedPage =
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n"
            "<title>Closed</title>\n</head>\n<body>\n<p>Nothing is shown here now.</p>\n"
            "</body>\n</html>\n";
        // How the log names the server.
        std::string logName = "Page server";
    };

    // The largest message body taken; longer ones are refused.
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

    explicit LoopbackPageServer(Callbacks callbacks);
    LoopbackPageServer(Callbacks callbacks, PageSettings settings);
    ~LoopbackPageServer();
    LoopbackPageServer(const LoopbackPageServer&) = delete;
    LoopbackPageServer& operator=(const LoopbackPageServer&) = delete;

    // Binds and starts serving; false (logged) when no port can be had.
    bool Start();
    void Stop();
    bool running() const;
    int port() const;
    // The page's address, token included: a secret of the run, never to be logged.
    std::string Address() const;
    // The address as a log may show it (no token).
    std::string AddressForLog() const;

    // Serves `html` from now on; a page already open in the browser reloads itself.
    void SetPage(const std::string& html);
    // Serves the closed page from now on; an open page switches to it.
    void ClosePage();
    bool HasPage() const;
    // Queues a call of the page's function `name` with text arguments; the page runs only the
    // settings' callable functions.
    void Call(const std::string& name, const std::vector<std::string>& args);
    // Whether a browser asked for the page's state within `window` (the page polls several
    // times a second while it is open).
    bool HasViewer(std::chrono::milliseconds window) const;
    // Runs the callbacks of the messages that arrived so far; main thread. Returns how many.
    int DrainMessages();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace eng
