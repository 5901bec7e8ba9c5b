#pragma once

#include <string>
#include <vector>

namespace kyv {

// Wraps a text in rich-text tags: opening tags in the order they were added, then the text,
// then the closing tags from the last pushed to the first, so tags nest properly.
class FormattedStringBuilder {
  public:
    // A text converts to a builder around it, and a builder to its finished text.
    FormattedStringBuilder(std::string value = {}) : String(std::move(value)) {}  // NOLINT

    // The text to wrap.
    std::string String;

    // Adds an opening tag.
    FormattedStringBuilder& Append(const std::string& value);
    // Pushes a closing tag.
    FormattedStringBuilder& PushToEnd(const std::string& value);
    // `value` inside every tag.
    std::string Apply(const std::string& value) const;
    std::string ToString() const { return Apply(String); }
    operator std::string() const { return ToString(); }  // NOLINT

  private:
    std::string openingTags_;
    std::vector<std::string> closingTags_;
};

}  // namespace kyv
