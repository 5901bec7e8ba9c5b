#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Head, Post, Put, Patch, Delete };

std::string_view HttpMethodName(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
};

// One request. Only http and https addresses are accepted.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent as given. "Authorization" (and "Cookie") go only to the origin of `url`: they are
    // left out after a redirect to another scheme, host or port, and a request that would
    // carry them over plain http to a host that is not a loopback address is refused.
    std::vector<HttpHeader> headers;
    std::string body;
    // The whole exchange, redirects included.
    std::chrono::milliseconds timeout{30'000};
    std::chrono::milliseconds connectTimeout{10'000};
    // Each hop is given up as a time-out once it moves fewer than this many bytes a second
    // for `lowSpeedTime` (a host that trickles or stops answering); 0 turns it off.
    std::size_t lowSpeedBytesPerSecond = 0;
    std::chrono::seconds lowSpeedTime{0};
    // The largest body accepted; a longer one fails with HttpError::TooLarge.
    std::size_t maxBytes = 64u * 1024u * 1024u;
    // Redirects followed (to http or https only); one more fails with TooManyRedirects.
    int maxRedirects = 5;
};

enum class HttpError {
    None,
    InvalidUrl,
    InvalidHeader,
    UnsupportedScheme,
    InsecureCredentials,
    ConnectFailed,
    Timeout,
    ConnectionLost,
    TooLarge,
    TooManyRedirects,
    Tls,
    Transfer,
};

std::string_view HttpErrorName(HttpError error);

struct HttpResponse {
    // The final response's status; 0 when no response arrived.
    int status = 0;
    // The final response's headers, in arrival order.
    std::vector<HttpHeader> headers;
    std::string body;
    HttpError error = HttpError::None;
    // What went wrong, for logs; never holds header values.
    std::string errorMessage;
    // The address that answered last (after redirects).
    std::string finalUrl;

    // A response arrived whole and its status is 2xx.
    bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    // The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

struct HttpProgress {
    std::uint64_t received = 0;
    // 0 while the length is unknown.
    std::uint64_t total = 0;
};

// Both run on the main thread, from MainThreadDispatcher::Drain.
struct HttpCallbacks {
    std::function<void(const HttpProgress&)> onProgress;
    std::function<void(HttpResponse)> onComplete;
};

// Compares header names as HTTP does, without case.
bool HttpHeaderNameEquals(std::string_view a, std::string_view b);

}  // namespace eng
