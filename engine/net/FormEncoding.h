#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// RFC 3986 component encoding of UTF-8 text: the unreserved characters (letters, digits,
// "-", ".", "_", "~") stay as they are, every other byte becomes "%" and two upper-case
// hex digits.
std::string PercentEncode(std::string_view text);

// An application/x-www-form-urlencoded body: "name=value" pairs joined by "&", in the order
// given, names and values percent-encoded, so no value can add or change a field.
std::string UrlEncodedForm(const std::vector<std::pair<std::string, std::string>>& fields);

// The content type of such a body.
inline constexpr const char* kUrlEncodedFormType = "application/x-www-form-urlencoded";

}  // namespace eng
