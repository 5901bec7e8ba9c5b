#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KYV {

// What the support message states beside the report file.
struct SupportFeedbackFacts {
    std::string content;  // the player's text, "null" when there is none
    std::string gameId;
    std::string platform;
    std::string appVersion;
    std::string abVersion;
    std::string ticketId;
    int serviceDataSize = 0;
    int playerDataSize = 0;
    int logSize = 0;
    // The size of the report file.
    std::size_t fileBytes = 0;
};

// The support message: a JSON payload {content, embeds} and, when the report is small
// enough, the report file, as one multipart form.
class SupportFeedback {
  public:
    static constexpr const char* kColorValid = "5814783";
    static constexpr const char* kColorTooLarge = "15548997";

    // The payload's text (members in a fixed order). Identifier fields other than the
    // ticket are "null": the report carries no advertising, vendor, attribution or
    // analytics identifier.
    static std::string PayloadJson(const SupportFeedbackFacts& facts, std::size_t maxBytes);
    // The fields the player is shown, in payload order.
    static std::vector<std::pair<std::string, std::string>> Fields(
        const SupportFeedbackFacts& facts, std::size_t maxBytes);
    // A multipart/form-data body: "payload_json" (application/json) and, when given, the
    // file part "file" named "log.txt" (text/plain).
    static std::string MultipartBody(const std::string& boundary, const std::string& payloadJson,
                                     const std::optional<std::string>& file);
    // A boundary that appears in neither part.
    static std::string Boundary(const std::string& payloadJson, const std::string& file);
};

}  // namespace KYV
