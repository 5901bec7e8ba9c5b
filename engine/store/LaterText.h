#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace eng {

// A text made when it is first read, on whichever thread reads it first: the preference
// store keeps one in place of a string whose encoding is costly, so that the commit worker
// makes it off the frame. Concurrent readers wait for the one making it. When the maker
// throws, nothing is kept and the next read tries again. The maker (and whatever it holds)
// is released once the text is made.
class LaterText {
  public:
    using Maker = std::function<std::string()>;

    explicit LaterText(Maker make) : make_(std::move(make)) {}
    LaterText(const LaterText&) = delete;
    LaterText& operator=(const LaterText&) = delete;

    const std::string& Text() const {
        std::lock_guard lock(mutex_);
        if (make_) {
            text_ = make_();
            make_ = nullptr;
        }
        return text_;
    }

  private:
    mutable std::mutex mutex_;
    mutable Maker make_;
    mutable std::string text_;
};

}  // namespace eng
