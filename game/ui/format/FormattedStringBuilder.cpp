/*
 * Keeps the opening tags as one joined string and the closing tags as a list, and puts them around
 * a text only when Apply runs.
 */
#include "game/ui/format/FormattedStringBuilder.h"

namespace kyv {

FormattedStringBuilder& FormattedStringBuilder::Append(const std::string& value) {
    openingTags_ += value;
    return *this;
}

FormattedStringBuilder& FormattedStringBuilder::PushToEnd(const std::string& value) {
    closingTags_.push_back(value);
    return *this;
}

std::string FormattedStringBuilder::Apply(const std::string& value) const {
    std::string text = openingTags_ + value;
    // Read backwards: pushing X and then Y ends the text with Y, then X.
    for (auto tag = closingTags_.rbegin(); tag != closingTags_.rend(); ++tag) {
        text += *tag;
    }
    return text;
}

}  // namespace kyv
