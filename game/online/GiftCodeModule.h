#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"

namespace KYV {

// What a gift-code reward description grants besides the services flag and player fields.
struct OtherGiftCodeData {
    int energy = 0;
    int gem = 0;
    float speedUpHour = 0.0f;
    float noAdsHour = 0.0f;
    int levelUnlock = 0;

    // Reads the members it knows from `giftCodeData` (numbers, or strings that read as
    // numbers; anything else counts as 0, logged).
    static OtherGiftCodeData Read(const nlohmann::json& giftCodeData);
};

// Who redeems a code: the body of the redemption request.
struct GiftCodeRequester {
    // The pseudonymous analytics id; null when not known yet.
    std::optional<std::string> userId;
    std::string deviceId;
    std::string gameId;
};

// Redeems a gift code once at the gift-code service: PUT <base>/api/gift-codes/<code>/use
// with {userId, deviceId, gameId} through the JSON request helper. Completes with the compact
// JSON text of the reply's "rewards", the text null when the data holds none, or empty text
// when the request failed or the reply cannot be read as a reward description.
class GiftCodeModule {
  public:
    static constexpr const char* USE_GIFT_CODE = "/api/gift-codes/{0}/use";

    // The address of one redemption; empty when the base address is not https (or plain http
    // to a loopback host), so that codes and identifiers never travel in the clear.
    static std::string APIUrl(std::string_view baseAddress, std::string_view giftCode);
    // The request body, members in order.
    static nlohmann::ordered_json Body(const GiftCodeRequester& requester);

    static eng::HttpRequestHandle UseGiftCode(eng::HttpClient& client, std::string_view baseAddress,
                                              std::string_view giftCode,
                                              const GiftCodeRequester& requester,
                                              std::function<void(std::string)> done);

    // The rewards text of a successful reply's data text, or empty text when it is not a
    // readable description (logged).
    static std::string RewardsOf(const std::string& dataText);
};

}  // namespace KYV
