/*
 * Redeems gift codes against a JSON file of codes and rewards, remembering redemptions in memory.
 * The request is checked first, then the code is looked up, and the redemption is recorded last,
 * so a refused request uses nothing up.
 */
#include "tools/content_host/GiftCodeDesk.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace content_host {
namespace {

GiftCodeDesk::Answer Envelope(int status, const std::string& message) {
    nlohmann::json body{{"statusCode", status}, {"message", message}};
    return {status, body.dump()};
}

}  // namespace

GiftCodeDesk::Answer GiftCodeDesk::Redeem(const std::string& code, const std::string& requestBody) {
    // Parsing without exceptions yields a discarded value for bad JSON, which fails the object
    // check.
    const nlohmann::json request = nlohmann::json::parse(requestBody, nullptr, false);
    if (!request.is_object() || !request.contains("deviceId") || !request["deviceId"].is_string()) {
        return Envelope(400, "a redemption names its device");
    }
    // Read anew for each redemption, so edits apply without a restart. A missing file gives empty
    // text and ends as 500.
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json codes = nlohmann::json::parse(text.str(), nullptr, false);
    if (!codes.is_object()) {
        return Envelope(500, "the gift codes file is not readable");
    }
    const auto rewards = codes.find(code);
    if (rewards == codes.end()) {
        return Envelope(404, "unknown gift code");
    }
    {
        std::lock_guard guard(lock_);
        // One emplace both tests and records, so of two identical simultaneous requests just one
        // succeeds.
        if (!redeemed_.emplace(code, request["deviceId"].get<std::string>()).second) {
            return Envelope(409, "this gift code was used on this device");
        }
    }
    nlohmann::json body{{"statusCode", 200}, {"data", {{"rewards", *rewards}}}};
    return {200, body.dump()};
}

}  // namespace content_host
