#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kyv::json {

// Where the reader is in the document ("$.gameStateData.stickerStateList[2]"), so that a
// value that does not fit can be reported with its place. Places are kept as views of the
// keys (which outlive the read) and indexes; the text is only made for an error.
class ReadContext {
  public:
    void PushMember(std::string_view key) { segments_.push_back({key, 0}); }
    void PushIndex(std::size_t index) { segments_.push_back({{}, index + 1}); }
    void Pop() { segments_.pop_back(); }

    std::string Path() const;
    // Throws JsonReadError for the current place.
    [[noreturn]] void Fail(const std::string& problem) const;

  private:
    struct Segment {
        std::string_view key;
        // One more than the index of an array element; 0 for a member.
        std::size_t indexPlusOne;
    };
    std::vector<Segment> segments_;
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
