/*
 * Turns the HTTP enums into fixed text and finds response headers by name without regard to case.
 * The returned views point at string literals, so they stay valid for the whole run. Header lookup
 * and the worker's check for credential headers share one comparison.
 */
#include "engine/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace eng {

std::string_view HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Head:
            return "HEAD";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Delete:
            return "DELETE";
    }
    // Reached when the value matches no enumerator, for example one cast from an integer.
    return "GET";
}

std::string_view HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "None";
        case HttpError::InvalidUrl:
            return "InvalidUrl";
        case HttpError::InvalidHeader:
            return "InvalidHeader";
        case HttpError::UnsupportedScheme:
            return "UnsupportedScheme";
        case HttpError::InsecureCredentials:
            return "InsecureCredentials";
        case HttpError::ConnectFailed:
            return "ConnectFailed";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::ConnectionLost:
            return "ConnectionLost";
        case HttpError::TooLarge:
            return "TooLarge";
        case HttpError::TooManyRedirects:
            return "TooManyRedirects";
        case HttpError::Tls:
            return "Tls";
        case HttpError::Transfer:
            return "Transfer";
    }
    return "Transfer";
}

bool HttpHeaderNameEquals(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads b for as many characters as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can
               // become.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // With duplicate names the earliest to arrive wins.
    for (const auto& header : headers) {
        if (HttpHeaderNameEquals(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

}  // namespace eng
