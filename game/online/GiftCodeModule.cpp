/*
 * Redeems a gift code with a PUT request and reduces the reply to the JSON text of its rewards.
 * UseGiftCode builds the address and body, passes them to NetworkBase, and runs the returned data
 * through RewardsOf before calling back. OtherGiftCodeData::Read is a separate step that turns a
 * JSON object into numeric fields.
 */
#include "game/online/GiftCodeModule.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "game/online/NetworkBase.h"

namespace KYV {

namespace {

// A number, or a string that reads as one; nothing otherwise.
std::optional<double> NumberOf(const nlohmann::json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    double number = 0.0;
    if (value.is_string() && eng::ParseDecimalNumber(value.get_ref<const std::string&>(), number)) {
        return number;
    }
    return std::nullopt;
}

// Sets one field by its JSON name. A missing member leaves the field as it was, while an
// unreadable one, null included, resets it to zero.
template <typename T>
void ReadField(const nlohmann::json& data, const char* name, T& field) {
    const auto member = data.find(name);
    if (member == data.end()) {
        return;
    }
    const std::optional<double> number = NumberOf(*member);
    // lowest() and not min(): for float, min() is the smallest positive value and would turn away
    // zero and negatives.
    const double low = static_cast<double>(std::numeric_limits<T>::lowest());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    // Checked before the cast, because converting an out-of-range double to int is undefined, and
    // NaN would slip past both comparisons. For an int field, 3000000000 is refused and gives 0,
    // while 2.9 passes and becomes 2.
    if (!number || !std::isfinite(*number) || *number < low || *number > high) {
        eng::Log::Error(std::string("Failed to set value for field '") + name +
                        "': not a number in range");
        field = T{};
        return;
    }
    field = static_cast<T>(*number);
}

}  // namespace

OtherGiftCodeData OtherGiftCodeData::Read(const nlohmann::json& giftCodeData) {
    OtherGiftCodeData data;
    if (!giftCodeData.is_object()) {
        return data;
    }
    ReadField(giftCodeData, "energy", data.energy);
    ReadField(giftCodeData, "gem", data.gem);
    ReadField(giftCodeData, "speedUpHour", data.speedUpHour);
    ReadField(giftCodeData, "noAdsHour", data.noAdsHour);
    ReadField(giftCodeData, "levelUnlock", data.levelUnlock);
    return data;
}

std::string GiftCodeModule::APIUrl(std::string_view baseAddress, std::string_view giftCode) {
    if (!eng::IsSecureOrLoopbackUrl(baseAddress)) {
        return {};
    }
    std::string base(baseAddress);
    // The path brings its own leading slash, so slashes at the end of the base would be doubled.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    std::string path = USE_GIFT_CODE;
    // The placeholder must stay in USE_GIFT_CODE: without it find returns npos and replace throws.
    // Encoding keeps a character such as a slash in the code from changing the path.
    path.replace(path.find("{0}"), 3, NetworkBase::PercentEncode(eng::Trim(giftCode)));
    return base + path;
}

nlohmann::ordered_json GiftCodeModule::Body(const GiftCodeRequester& requester) {
    nlohmann::ordered_json body;
    // An unknown id is sent as an explicit null, so the member is present either way.
    body["userId"] = requester.userId ? nlohmann::ordered_json(*requester.userId)
                                      : nlohmann::ordered_json(nullptr);
    body["deviceId"] = requester.deviceId;
    body["gameId"] = requester.gameId;
    return body;
}

std::string GiftCodeModule::RewardsOf(const std::string& dataText) {
    // Blank text means that NetworkBase has already logged a failure, so nothing is logged again.
    if (eng::IsBlank(dataText)) {
        return {};
    }
    const nlohmann::json data = nlohmann::json::parse(dataText, nullptr, false);
    // A reply without data arrives as the text null, which parses but is no object, and so ends
    // here as empty text.
    if (data.is_discarded() || !data.is_object()) {
        eng::Log::Error("Gift code reply without a reward description");
        return {};
    }
    const auto rewards = data.find("rewards");
    if (rewards == data.end() || rewards->is_null()) {
        // Not empty text, so the caller can tell a redeemed code without rewards from a failure.
        return "null";
    }
    if (!rewards->is_object()) {
        eng::Log::Error("Gift code reply with unreadable rewards");
        return {};
    }
    return rewards->dump();
}

eng::HttpRequestHandle GiftCodeModule::UseGiftCode(eng::HttpClient& client,
                                                   std::string_view baseAddress,
                                                   std::string_view giftCode,
                                                   const GiftCodeRequester& requester,
                                                   std::function<void(std::string)> done) {
    const std::string url = APIUrl(baseAddress, giftCode);
    if (url.empty()) {
        eng::Log::Error("Gift code service address refused: " + eng::RedactUrl(baseAddress));
        // Answered through the client's queue like every failure, never inside the call;
        // nothing is sent.
        client.dispatcher().Post([done = std::move(done)] {
            if (done) {
                done({});
            }
        });
        return {};
    }
    return NetworkBase::Put(client, url, Body(requester), nullptr,
                            [done = std::move(done)](std::string data) {
                                if (done) {
                                    done(RewardsOf(data));
                                }
                            });
}

}  // namespace KYV
