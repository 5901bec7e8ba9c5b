/*
 * Passes an address to one replaceable, process-wide handler and returns the handler's own answer.
 * With no handler set it returns false, and the log line leaves the address out.
 */
#include "engine/app/UrlOpener.h"

#include <utility>

#include "engine/log/Log.h"

namespace eng {
namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

}  // namespace

bool OpenUrl(const std::string& address) {
    auto& opener = Opener();
    if (!opener) {
        Log::Info("no URL opener on this platform; address not opened");
        return false;
    }
    return opener(address);
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace eng
