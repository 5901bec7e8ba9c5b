/*
 * Sends JSON requests through an HTTP client and turns each reply into one string for the caller.
 * Post, Get and Put log the request and go through Send, which sets headers and timeouts and has
 * ProcessResResult read the reply on completion. The string is the JSON text of the reply's data
 * member, or empty after a failure, so emptiness alone tells the two apart. Request and reply
 * bodies pass through Redacted before they are logged.
 */
#include "game/online/NetworkBase.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <regex>

#include "engine/log/Log.h"
#include "engine/net/FormEncoding.h"
#include "engine/net/HttpAddress.h"

namespace KYV {

namespace {

// Members whose values never appear in a log line.
constexpr std::array<std::string_view, 5> kSecretMembers = {"accessToken", "playerId", "deviceId",
                                                            "userId", "x-access-token"};

// Ignores case: "PlayerID" matches playerId, but "playerIds" does not. The size check also keeps
// std::equal from reading past the end of `name`, and the casts are needed because tolower is
// undefined for negative char values.
bool IsSecretName(std::string_view name) {
    return std::any_of(kSecretMembers.begin(), kSecretMembers.end(), [&](std::string_view secret) {
        return secret.size() == name.size() &&
               std::equal(secret.begin(), secret.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    });
}

// Works in place, down through nested objects and arrays. A secret member is replaced whole, even
// when it holds an object, and a null stays visible as null.
void Mask(nlohmann::ordered_json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (IsSecretName(it.key())) {
                if (!it.value().is_null()) {
                    it.value() = "***";
                }
            } else {
                Mask(it.value());
            }
        }
    } else if (node.is_array()) {
        for (auto& item : node) {
            Mask(item);
        }
    }
}

std::string NumberText(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        return value.dump();
    }
    // Invariant decimal text: the shortest form that reads back, without a trailing ".0".
    std::string text = value.dump();
    // 5.0 dumps as "5.0" and becomes "5", while 2.5 stays as it is.
    if (text.size() > 2 && text.ends_with(".0")) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace

std::string NetworkBase::PercentEncode(std::string_view text) {
    return eng::PercentEncode(text);
}

// Gives the query form of a value: strings lose their quotes, and null, objects and arrays become
// empty text.
std::string NetworkBase::ValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "True" : "False";
    }
    if (value.is_number()) {
        return NumberText(value);
    }
    return {};
}

std::string NetworkBase::WithQuery(const std::string& url, const Body& body) {
    if (!body || !body->is_object() || body->empty()) {
        return url;
    }
    // Expects a url without a query of its own. A body of {"a": 5.0, "b": true} appends
    // "?a=5&b=True".
    std::string out = url + "?";
    for (auto it = body->begin(); it != body->end(); ++it) {
        out += PercentEncode(it.key());
        out += '=';
        out += PercentEncode(ValueText(it.value()));
        out += '&';
    }
    // Drops the last "&". The check at the top rules out an empty body, so the "?" is not what
    // gets removed.
    out.pop_back();
    return out;
}

std::string NetworkBase::Redacted(std::string_view text) {
    // Parsing comes first because masking the tree reaches values of each type at any depth; the
    // pattern below serves text that is not JSON, such as a cut-off reply.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        Mask(parsed);
        return parsed.dump();
    }
    // Static, so the expression is compiled once. It repeats the names in kSecretMembers, and a
    // new name has to go in both places.
    static const std::regex kMember(
        R"re("(accessToken|playerId|deviceId|userId|x-access-token)"\s*:\s*"[^"]*")re",
        std::regex::icase);
    return std::regex_replace(std::string(text), kMember, "\"$1\":\"***\"");
}

std::string NetworkBase::ProcessResResult(const eng::HttpResponse& res) {
    // Statuses from 1 to 399 go on to the body check; 0 and below, or 400 and above, count as
    // failed.
    const bool transferred =
        res.error == eng::HttpError::None && res.status > 0 && res.status < 400;
    if (!transferred) {
        // A transport error is named first, by its message or else by its name. The status, as in
        // "HTTP 404", is used only when the transfer itself reported no error.
        const std::string why =
            res.error != eng::HttpError::None
                ? (res.errorMessage.empty() ? std::string(eng::HttpErrorName(res.error))
                                            : res.errorMessage)
                : "HTTP " + std::to_string(res.status);
        eng::Log::Error("<color=#ff0000ff>Failed</color>:" + why);
        return {};
    }
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(res.body, nullptr, false);
    if (reply.is_discarded()) {
        eng::Log::Error("Reply is not JSON: " + Redacted(res.body));
        return {};
    }
    bool success = false;
    if (reply.is_object()) {
        const auto status = reply.find("statusCode");
        // The body carries its own verdict: HTTP 200 with a statusCode of 500, or with the string
        // "200", still counts as failed.
        success = status != reply.end() && status->is_number() && *status == 200;
    }
    if (!success) {
        eng::Log::Error("<color=#ff0000ff>Failed</color>:" + Redacted(res.body));
        return {};
    }
    eng::Log::Info("<color=#00ff00ff>Success</color>:" + Redacted(res.body));
    const auto data = reply.find("data");
    // Success without data yields the text null, since empty text already means failure. A string
    // comes back with its JSON quotes, because dump writes JSON text.
    return data == reply.end() ? std::string("null") : data->dump();
}

eng::HttpRequestHandle NetworkBase::Send(eng::HttpClient& client, eng::HttpMethod method,
                                         const std::string& url, std::string body,
                                         const Headers* headers, Result done,
                                         const Options& options) {
    eng::HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = std::move(body);
    request.timeout = options.timeout;
    // Connecting may not take longer than the whole request, so a short total timeout lowers this
    // limit too.
    request.connectTimeout = std::min(request.connectTimeout, options.timeout);
    request.headers.push_back({"Content-Type", "application/json"});
    if (headers != nullptr) {
        for (const auto& [name, value] : *headers) {
            // Captured by name: clang 14 cannot capture a structured binding.
            auto same = std::find_if(request.headers.begin(), request.headers.end(),
                                     [&wanted = name](const eng::HttpHeader& header) {
                                         return eng::HttpHeaderNameEquals(header.name, wanted);
                                     });
            // A caller's header replaces an earlier one of the same name, Content-Type included,
            // instead of being sent twice.
            if (same != request.headers.end()) {
                same->value = value;
            } else {
                request.headers.push_back({name, value});
            }
        }
    }
    eng::HttpCallbacks callbacks;
    callbacks.onComplete = [done = std::move(done)](eng::HttpResponse response) {
        std::string result;
        // An exception while reading or logging the reply becomes an empty result, so the caller
        // still gets an answer. `done` runs outside the try, so its own exceptions are not taken
        // for a failed request.
        try {
            result = ProcessResResult(response);
        } catch (const std::exception& error) {
            eng::Log::Error(std::string("Request failed: ") + error.what());
            result.clear();
        }
        if (done) {
            done(std::move(result));
        }
    };
    return client.Send(std::move(request), std::move(callbacks));
}

eng::HttpRequestHandle NetworkBase::Post(eng::HttpClient& client, const std::string& url,
                                         const Body& body, const Headers* headers, Result done,
                                         const Options& options) {
    // Without a body Post sends the text null, while Put sends empty text.
    const std::string json = body ? body->dump() : std::string("null");
    eng::Log::Info("Post Request:\nUrl:" + eng::RedactUrl(url) + "\nBody:" + Redacted(json));
    return Send(client, eng::HttpMethod::Post, url, json, headers, std::move(done), options);
}

eng::HttpRequestHandle NetworkBase::Get(eng::HttpClient& client, const std::string& url,
                                        const Body& body, const Headers* headers, Result done,
                                        const Options& options) {
    // Logs the address before the query is added, so the body's values stay out of this line.
    eng::Log::Info("Get Request:\nUrl:" + eng::RedactUrl(url));
    return Send(client, eng::HttpMethod::Get, WithQuery(url, body), {}, headers, std::move(done),
                options);
}

eng::HttpRequestHandle NetworkBase::Put(eng::HttpClient& client, const std::string& url,
                                        const Body& body, const Headers* headers, Result done,
                                        const Options& options) {
    const std::string json = body ? body->dump() : std::string();
    eng::Log::Info("Put Request:\nUrl:" + eng::RedactUrl(url));
    // Logs the masked text, while the unmasked `json` is what goes to the server.
    eng::Log::Info("Put Request Body:" + Redacted(json));
    return Send(client, eng::HttpMethod::Put, url, json, headers, std::move(done), options);
}

}  // namespace KYV
