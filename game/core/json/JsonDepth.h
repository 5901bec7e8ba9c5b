#pragma once

#include <cstddef>
#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace kyv::json {

// How deep arrays and objects may nest in JSON read from outside the program (saved
// records, configuration, server replies). Every record the game writes stays far below
// it; a deeper text is refused before anything walks it, since building, copying, writing
// or destroying such a value recurses once per level and would overflow the stack.
inline constexpr std::size_t kMaxNestingDepth = 512;

// The reason a text nesting deeper than kMaxNestingDepth is refused.
std::string NestingTooDeepError();

// Whether arrays and objects in the text nest deeper than `limit`, counting brackets
// outside strings. Malformed text is measured as far as it goes; the parser refuses it.
bool NestsDeeperThan(std::string_view text, std::size_t limit = kMaxNestingDepth);

// Parses a document of the plain JSON type (configuration, settings) without exceptions,
// refusing text that nests too deep. Gives nothing and the reason when it cannot be read.
template <typename BasicJson>
std::optional<BasicJson> ParseBoundedDocument(std::string_view text, std::string& error) {
    if (NestsDeeperThan(text)) {
        error = NestingTooDeepError();
        return std::nullopt;
    }
    BasicJson parsed = BasicJson::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

// As above, for the whole rest of a stream.
template <typename BasicJson>
std::optional<BasicJson> ParseBoundedDocument(std::istream& in, std::string& error) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseBoundedDocument<BasicJson>(std::string_view(text), error);
}

}  // namespace kyv::json
