#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content_host {

// The content host program's command line:
//
//   mergejar_content_host --root DIR [--port N] [--port-file FILE]
//                         (--token-file FILE | --settings FILE [--settings FILE ...])
//                         [--token-key KEY] [--remote-config FILE] [--gift-codes FILE]
//                         [--leaderboard]
//
// With --remote-config the file is also served at "/remote_config.json" (the game's remote
// configuration document), whatever the root holds. With --gift-codes the host also answers
// the game's gift-code redemptions from the codes of that file. With --leaderboard it
// answers the leaderboard and clan service's requests from memory.
//
// The token is never an argument (other users see arguments in the process list): it comes
// from a file holding only the token, or from settings files (JSON objects, later ones
// replacing the values of earlier ones) under KEY, "testBucketAccessToken" by default.
struct HostCommandLine {
    std::filesystem::path root;
    int port = 0;
    std::optional<std::filesystem::path> portFile;
    std::optional<std::filesystem::path> tokenFile;
    std::vector<std::filesystem::path> settingsFiles;
    std::string tokenKey = "testBucketAccessToken";
    std::optional<std::filesystem::path> remoteConfigFile;
    std::optional<std::filesystem::path> giftCodesFile;
    bool leaderboard = false;

    // Nothing, with `error` set, for a command line that does not fit.
    static std::optional<HostCommandLine> Parse(const std::vector<std::string>& args,
                                                std::string& error);
};

// The token of a token file: its text without surrounding white space; nothing when the
// file cannot be read or holds no token.
std::optional<std::string> ReadTokenFile(const std::filesystem::path& file);

// The text under `key` in the last of the settings files that has one; nothing when a file
// cannot be read or is not a JSON object (`error` names the file, never its values), or no
// file has the key.
std::optional<std::string> ReadTokenFromSettings(const std::vector<std::filesystem::path>& files,
                                                 const std::string& key, std::string& error);

}  // namespace content_host
