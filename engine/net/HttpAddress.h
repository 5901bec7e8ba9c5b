#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The parts of an absolute address that decide where a request goes and what a log may
// show of it.
struct HttpAddress {
    // Lower case, e.g. "https".
    std::string scheme;
    // Lower case; IPv6 literals keep their brackets ("[::1]").
    std::string host;
    // The explicit port, else the scheme's default (0 when the scheme has none).
    int port = 0;
    // Starts with "/".
    std::string path;

    // Nothing for a relative or malformed address. Any scheme parses; callers decide which
    // they accept.
    static std::optional<HttpAddress> Parse(std::string_view url);

    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    // Scheme, host and port all equal.
    bool SameOrigin(const HttpAddress& other) const;
    // localhost, 127.0.0.0/8 or ::1.
    bool IsLoopback() const;
    // https, or plain http to a loopback host: an address that a request carrying codes,
    // identifiers or times may go to (plain http never leaves the machine).
    bool IsSecureOrLoopback() const {
        return scheme == "https" || (scheme == "http" && IsLoopback());
    }
    // scheme://host[:port]/path, without user name, password, query or fragment.
    std::string Redacted() const;
};

// Whether a host name or peer address is this machine: localhost, 127.0.0.0/8, ::1 (also
// bracketed) or an IPv4-mapped 127.0.0.0/8.
bool IsLoopbackHost(std::string_view host);

// Whether `url` parses and is https, or plain http to a loopback host: an address that a
// request carrying codes, identifiers or times may go to.
bool IsSecureOrLoopbackUrl(std::string_view url);

// An address as a log may show it: HttpAddress::Redacted, or "<invalid address>".
std::string RedactUrl(std::string_view url);

}  // namespace eng
