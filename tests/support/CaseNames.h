#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

namespace eng::test {

// Names of the cases of parameterised suites, so that a case reads the same in every run and
// in CTest's list (GoogleTest takes letters, digits and underscores only).

// The letters and digits of `text`, every other run of characters one underscore; "Empty"
// for a text with none.
inline std::string CaseName(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "Empty" : name;
}

// A number as a part of a name: "12", "1_5" for 1.5, "Minus2" for -2, "1e_05" for 0.00001.
inline std::string NamePart(double value) {
    std::ostringstream text;
    text << std::fabs(value);
    std::string part = value < 0 ? "Minus" : "";
    for (char c : text.str()) {
        part += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return part;
}

// The name generator of suites whose cases carry their own `name`.
struct NameMember {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace eng::test
