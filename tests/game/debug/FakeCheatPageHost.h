#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/debug/rows/ICheatPageHost.h"

namespace kyv::test {

// A page host that records what the menu shows and calls, and plays the page's messages.
class FakeCheatPageHost : public ICheatPageHost {
  public:
    struct Record {
        std::vector<std::string> shown;  // every page text shown, in order
        std::vector<std::pair<std::string, std::vector<std::string>>> calls;
        int hides = 0;
    };

    explicit FakeCheatPageHost(Record& record) : record_(record) {}

    void Show(const std::string& html, Callbacks callbacks) override {
        record_.shown.push_back(html);
        callbacks_ = std::move(callbacks);
        showing_ = true;
    }
    void Hide() override {
        showing_ = false;
        ++record_.hides;
    }
    bool IsShowing() const override { return showing_; }
    void Call(const std::string& function, const std::vector<std::string>& args) override {
        if (showing_) {
            record_.calls.emplace_back(function, args);
        }
    }
    // The page posts a message through its bridge.
    void Post(const std::string& message) { callbacks_.onMessage(message); }

  private:
    Record& record_;
    Callbacks callbacks_;
    bool showing_ = false;
};

}  // namespace kyv::test
