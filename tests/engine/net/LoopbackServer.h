#pragma once

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"

namespace eng::test {

// A cpp-httplib server on a free port of 127.0.0.1, listening on its own thread while the
// object lives. Register handlers on Http() before the first request.
class LoopbackServer {
  public:
    explicit LoopbackServer(const std::string& address = "127.0.0.1") : address_(address) {
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port(address_);
        if (port_ <= 0) {
            throw std::runtime_error("no free loopback port");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return server_; }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://" + address_ + ":" + std::to_string(port_) + path;
    }

  private:
    std::string address_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Drains the dispatcher until `done` holds or `limit` passes; true when it held.
template <typename Done>
bool DrainUntil(MainThreadDispatcher& dispatcher, Done done,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        dispatcher.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace eng::test
