/*
 * Splits a URL with libcurl's parser into the parts used to compare origins, recognise loopback
 * hosts and print an address in a log. Parse comes first: it lower-cases scheme and host, and
 * SameOrigin, IsLoopback and Redacted then use those strings as they are. RedactUrl and
 * IsSecureOrLoopbackUrl wrap it for raw text, answering an unparsable URL with a placeholder and
 * with false.
 */
#include "engine/net/HttpAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) {
        return std::nullopt;
    }
    // Copied first, because curl_free releases the buffer that curl_url_get allocated.
    std::string value(text);
    curl_free(text);
    return value;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url) {
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle) {
        return std::nullopt;
    }
    const std::string text(url);
    // c_str() ends at the first NUL, so without this check only the front of such a string would
    // be parsed and the rest ignored.
    if (text.find('\0') != std::string::npos ||
        curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = Part(handle.get(), CURLUPART_SCHEME);
    auto host = Part(handle.get(), CURLUPART_HOST);
    if (!scheme) {
        return std::nullopt;
    }
    HttpAddress address;
    address.scheme = Lower(*scheme);
    // A scheme such as file may come without a host, which is kept as an empty string.
    address.host = Lower(host.value_or(""));
    if (auto port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)) {
        address.port = std::atoi(port->c_str());
    }
    address.path = Part(handle.get(), CURLUPART_PATH).value_or("/");
    if (address.path.empty() || address.path.front() != '/') {
        address.path.insert(address.path.begin(), '/');
    }
    return address;
}

bool HttpAddress::SameOrigin(const HttpAddress& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
}

bool HttpAddress::IsLoopback() const {
    return IsLoopbackHost(host);
}

bool IsSecureOrLoopbackUrl(std::string_view url) {
    const std::optional<HttpAddress> address = HttpAddress::Parse(url);
    return address && address->IsSecureOrLoopback();
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") {
        return true;
    }
    constexpr std::string_view kMapped = "::ffff:";
    if (host.substr(0, kMapped.size()) == kMapped) {
        host.remove_prefix(kMapped.size());
    }
    const std::string text(host);
    in_addr v4{};
    // Parsing the whole text as an IPv4 address keeps out names that merely begin with 127.
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    return false;
}

std::string HttpAddress::Redacted() const {
    std::string text = scheme + "://" + host;
    // https with 443 prints no port, while https with 8443 prints :8443.
    const bool defaultPort =
        (scheme == "http" && port == 80) || (scheme == "https" && port == 443) || port == 0;
    if (!defaultPort) {
        text += ":" + std::to_string(port);
    }
    return text + path;
}

std::string RedactUrl(std::string_view url) {
    if (auto address = HttpAddress::Parse(url)) {
        return address->Redacted();
    }
    return "<invalid address>";
}

}  // namespace eng
