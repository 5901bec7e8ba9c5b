/*
 * Turns the program's arguments into a HostCommandLine and fetches the access token that Parse
 * itself only locates. Parse opens no file: it records paths, and the caller then picks one of the
 * two readers, ReadTokenFile or ReadTokenFromSettings. Parse and the settings reader explain a
 * failure through their error text, while the token file reader just returns nothing and leaves
 * the wording to its caller.
 */
#include "tools/content_host/HostCommandLine.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>

namespace content_host {

std::optional<HostCommandLine> HostCommandLine::Parse(const std::vector<std::string>& args,
                                                      std::string& error) {
    HostCommandLine line;
    bool haveRoot = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Caught ahead of the value handling, so the message points to the accepted ways and does
        // not repeat the argument that follows.
        if (name == "--token") {
            error = "the token is never given on the command line: use --token-file or --settings";
            return std::nullopt;
        }
        // A flag without a value, so it must be handled before the check below, which would refuse
        // it as the last argument.
        if (name == "--leaderboard") {
            line.leaderboard = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "missing value after " + name;
            return std::nullopt;
        }
        // Steps over the value, whatever it looks like: "--root --port" takes "--port" as the
        // folder. A repeated option keeps its last value, except --settings, which collects them
        // in order.
        const std::string& value = args[++i];
        if (name == "--root") {
            line.root = value;
            haveRoot = true;
        } else if (name == "--port") {
            int port = -1;
            auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), port);
            // The whole text must be digits in range: "80x" stops at the x, and a number too large
            // for an int sets the code. Port 0 is accepted.
            if (code != std::errc() || end != value.data() + value.size() || port < 0 ||
                port > 65535) {
                error = "not a port: " + value;
                return std::nullopt;
            }
            line.port = port;
        } else if (name == "--port-file") {
            line.portFile = value;
        } else if (name == "--token-file") {
            line.tokenFile = value;
        } else if (name == "--settings") {
            line.settingsFiles.emplace_back(value);
        } else if (name == "--remote-config") {
            line.remoteConfigFile = value;
        } else if (name == "--gift-codes") {
            line.giftCodesFile = value;
        } else if (name == "--token-key") {
            line.tokenKey = value;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (!haveRoot) {
        error = "--root is required";
        return std::nullopt;
    }
    if (!line.tokenFile && line.settingsFiles.empty()) {
        error = "no access token: give --token-file or --settings";
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> ReadTokenFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    // At least one character is kept here, so the length is never zero: "  ab\n" has first 2 and
    // last 3, which gives "ab".
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::string> ReadTokenFromSettings(const std::vector<std::filesystem::path>& files,
                                                 const std::string& key, std::string& error) {
    std::optional<std::string> token;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read the settings file " + file.string();
            return std::nullopt;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value.
        const auto settings = nlohmann::json::parse(in, nullptr, false);
        if (settings.is_discarded() || !settings.is_object()) {
            error = "the settings file " + file.string() + " is not a JSON object";
            return std::nullopt;
        }
        // A file without the key, or with a value that is not text, leaves the token of an earlier
        // file in place.
        if (auto found = settings.find(key); found != settings.end() && found->is_string()) {
            token = found->get<std::string>();
        }
    }
    // An empty text in a later file does replace an earlier token, and then ends here as if no
    // file had the key.
    if (!token || token->empty()) {
        error = "no settings file holds " + key;
        return std::nullopt;
    }
    return token;
}

}  // namespace content_host
