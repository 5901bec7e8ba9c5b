// Serves a folder of content (the catalogue and its packs) on 127.0.0.1 to requests that
// carry the access token, until SIGINT or SIGTERM. See HostCommandLine.h for the options.
//
// Exit status: 0 after a signal, 2 for a command line, token or folder that does not fit,
// 3 when the port cannot be bound.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tools/content_host/ContentHost.h"
#include "tools/content_host/HostCommandLine.h"

namespace {

// Writes the port where a starting script waits for it: a temporary file renamed into
// place, so the reader never sees half a number.
bool WritePortFile(const std::filesystem::path& file, int port) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = content_host::HostCommandLine::Parse(args, error);
    if (!line) {
        std::cerr << "mergejar_content_host: " << error << "\n";
        return 2;
    }
    std::optional<std::string> token;
    if (line->tokenFile) {
        token = content_host::ReadTokenFile(*line->tokenFile);
        if (!token) {
            error = "no token in " + line->tokenFile->string();
        }
    } else {
        token = content_host::ReadTokenFromSettings(line->settingsFiles, line->tokenKey, error);
    }
    if (!token) {
        std::cerr << "mergejar_content_host: " << error << "\n";
        return 2;
    }

    // The server's threads inherit this mask, so the signals reach sigwait below only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::error_code folderError;
    if (!std::filesystem::is_directory(line->root, folderError)) {
        std::cerr << "mergejar_content_host: not a folder: " << line->root.string() << "\n";
        return 2;
    }
    content_host::ContentHost host({line->root, *token, line->port});
    if (line->remoteConfigFile) {
        host.ServeRemoteConfig(*line->remoteConfigFile);
    }
    if (line->giftCodesFile) {
        host.ServeGiftCodes(*line->giftCodesFile);
    }
    host.ServeLeaderboard(line->leaderboard);
    if (!host.Start()) {
        return 3;
    }
    if (line->portFile && !WritePortFile(*line->portFile, host.Port())) {
        eng::Log::ErrorF("Content host: cannot write the port file {}", line->portFile->string());
        return 2;
    }
    int received = 0;
    sigwait(&signals, &received);
    eng::Log::Info("Content host: stopping");
    host.Stop();
    return 0;
}
