#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"

namespace KYV {

// The one JSON request of the game's own web services: send a JSON body (or a query built
// from it), read the reply envelope {"statusCode", "data"} and complete with the compact JSON
// text of "data" when "statusCode" is the number 200, or with empty text on any failure (no
// connection, the time-out, an HTTP status of 400 or more, a refused envelope, a reply that
// is not JSON). Failures are never told apart and never retried.
//
// Every verb is static and shares nothing with the others; the result arrives on the main
// thread, when the client's dispatcher drains. Cancelling the returned handle (or destroying
// the client) means the callback never runs. Logged bodies and replies carry no credential:
// the values of members named like a token or an identifier are masked.
// How long a request of the helper may take, the whole exchange.
struct NetworkOptions {
    std::chrono::milliseconds timeout{std::chrono::seconds(10)};
};

class NetworkBase {
  public:
    // The whole-request time-out in seconds.
    static constexpr int TIMEOUT = 10;

    // Header name and value, set in this order after the default "Content-Type".
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // A request record; absent: no body.
    using Body = std::optional<nlohmann::ordered_json>;
    using Result = std::function<void(std::string)>;

    using Options = NetworkOptions;

    // POST `url`; an absent body is sent as the text null.
    static eng::HttpRequestHandle Post(eng::HttpClient& client, const std::string& url,
                                       const Body& body, const Headers* headers, Result done,
                                       const Options& options = {});
    // GET `url` with the body's top-level members as the query, in order.
    static eng::HttpRequestHandle Get(eng::HttpClient& client, const std::string& url,
                                      const Body& body, const Headers* headers, Result done,
                                      const Options& options = {});
    // PUT `url`; an absent body sends an empty body.
    static eng::HttpRequestHandle Put(eng::HttpClient& client, const std::string& url,
                                      const Body& body, const Headers* headers, Result done,
                                      const Options& options = {});

    // The envelope check of a finished request: the "data" text, or empty text.
    static std::string ProcessResResult(const eng::HttpResponse& res);

    // `url` with "?name=value&..." for the members of `body` (strings unquoted, numbers in
    // invariant text, booleans True/False, null/objects/arrays empty), percent-encoded.
    static std::string WithQuery(const std::string& url, const Body& body);
    // RFC 3986 component encoding of UTF-8 text: unreserved characters stay as they are.
    static std::string PercentEncode(std::string_view text);
    // A member's value as query or field text.
    static std::string ValueText(const nlohmann::ordered_json& value);
    // JSON text with every credential or identifier value masked; text that is not JSON has
    // such members masked where they appear as "name":"value".
    static std::string Redacted(std::string_view text);

  private:
    static eng::HttpRequestHandle Send(eng::HttpClient& client, eng::HttpMethod method,
                                       const std::string& url, std::string body,
                                       const Headers* headers, Result done, const Options& options);
};

}  // namespace KYV
