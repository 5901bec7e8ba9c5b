#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace content_host {

// Where a gift code is redeemed: PUT with the code as the one path segment between them.
inline constexpr const char* kGiftCodePathPrefix = "/api/gift-codes/";
inline constexpr const char* kGiftCodePathSuffix = "/use";

// Answers gift-code redemptions for a game played on this machine, from a JSON file that
// maps each code to the reward description it grants:
//
//   {"WELCOME": {"giftCodeData": {"gem": 50}}, "NOADS": {"isNoAds": true}}
//
// Each device redeems a code once (remembered while the host runs). The file is read at
// each redemption, so codes can be added while the game runs.
class GiftCodeDesk {
  public:
    explicit GiftCodeDesk(std::filesystem::path file) : file_(std::move(file)) {}

    struct Answer {
        int status = 200;
        // The reply envelope: {"statusCode": …, "data": {"rewards": …}} or a message.
        std::string body;
    };
    // The answer to one redemption of `code` whose request body is `requestBody`
    // ({"userId", "deviceId", "gameId"}).
    Answer Redeem(const std::string& code, const std::string& requestBody);

  private:
    std::filesystem::path file_;
    std::mutex lock_;
    std::set<std::pair<std::string, std::string>> redeemed_;
};

}  // namespace content_host
