#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kyv {

// An HTTP request made ready but not sent: the caller hands it to the HTTP client, which
// sends it and, when `collectsResponse` is set, gathers the answer's body for it.
struct WebRequest {
    std::string method;
    std::string url;
    // In the order they are sent.
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
    bool collectsResponse = false;
    // Seconds before the request gives up; 0 for none.
    int timeoutSeconds = 0;

    // The first header of that name (compared exactly), or empty text.
    std::string GetHeader(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

}  // namespace kyv
