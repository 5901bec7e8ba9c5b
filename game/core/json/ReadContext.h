#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kyv::json {

// Where the reader is in the document ("$.gameStateData.stickerStateList[2]"), so that a
// value that does not fit can be reported with its place.
class ReadContext {
  public:
    void PushMember(std::string_view key);
    void PushIndex(std::size_t index);
    void Pop() { segments_.pop_back(); }

    std::string Path() const;
    // Throws JsonReadError for the current place.
    [[noreturn]] void Fail(const std::string& problem) const;

  private:
    std::vector<std::string> segments_;
};

// Pushes a place for the lifetime of the guard.
class ReadPlace {
  public:
    ReadPlace(ReadContext& context, std::string_view key) : context_(context) {
        context_.PushMember(key);
    }
    ReadPlace(ReadContext& context, std::size_t index) : context_(context) {
        context_.PushIndex(index);
    }
    ~ReadPlace() { context_.Pop(); }
    ReadPlace(const ReadPlace&) = delete;
    ReadPlace& operator=(const ReadPlace&) = delete;

  private:
    ReadContext& context_;
};

}  // namespace kyv::json
