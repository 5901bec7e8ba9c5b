/*
 * Turns the facts of a support request into the text that is sent and the list the player sees.
 * Both come from the same table of entries, so what is shown matches the embeds in the payload by
 * name, value and order. The payload has to be final before a boundary is drawn, because the
 * boundary is checked against it and the file; the multipart body then joins the three.
 */
#include "game/services/support/SupportFeedback.h"

#include <nlohmann/json.hpp>

#include <random>

#include "game/core/utils/StringHelper.h"

namespace KYV {
namespace {

using Json = nlohmann::ordered_json;

// The result is the four-letter text "null", which goes out as a JSON string and not as a JSON
// null.
std::string OrNull(const std::string& value) {
    return value.empty() ? "null" : value;
}

// The payload's four entries as (color, fields).
std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> Entries(
    const SupportFeedbackFacts& facts, std::size_t maxBytes) {
    // A file of exactly maxBytes still counts as valid. The test uses the whole report file and
    // not logSize, and its result sets both the last entry's color and its "Log Size Valid" text,
    // so the two cannot disagree.
    const bool valid = facts.fileBytes <= maxBytes;
    return {
        {SupportFeedback::kColorValid,
         {{"Game Id", facts.gameId},
          {"Platform", facts.platform},
          {"App Version", facts.appVersion},
          {"AB Version", OrNull(facts.abVersion)}}},
        {SupportFeedback::kColorValid,
         {{"IDFA", "null"},
          {"IDFV", "null"},
          {"Attribution ID", "null"},
          {"Pseudo UID", "null"},
          {"Ticket ID", facts.ticketId}}},
        {SupportFeedback::kColorValid,
         {{"Network", "null"}, {"Campaign", "null"}, {"Creative", "null"}}},
        {valid ? SupportFeedback::kColorValid : SupportFeedback::kColorTooLarge,
         {{"Service Data Size", kyv::StringHelper::GetFileSizeStr(facts.serviceDataSize)},
          {"Player Data Size", kyv::StringHelper::GetFileSizeStr(facts.playerDataSize)},
          {"Log Size", kyv::StringHelper::GetFileSizeStr(facts.logSize)},
          {"Log Size Valid", valid ? "true" : "false"}}},
    };
}

}  // namespace

std::string SupportFeedback::PayloadJson(const SupportFeedbackFacts& facts, std::size_t maxBytes) {
    Json embeds = Json::array();
    for (const auto& [color, fields] : Entries(facts, maxBytes)) {
        Json list = Json::array();
        for (const auto& [name, value] : fields) {
            // The JSON library reads a braced list of pairs that each start with a string as an
            // object, so this appends one object with three members and not nested arrays.
            list.push_back({{"name", name}, {"value", value}, {"inline", true}});
        }
        embeds.push_back({{"color", color}, {"fields", std::move(list)}});
    }
    const Json payload = {{"content", facts.content}, {"embeds", std::move(embeds)}};
    // The strings must be valid UTF-8, since dump() with its default settings throws on other
    // bytes.
    return payload.dump();
}

std::vector<std::pair<std::string, std::string>> SupportFeedback::Fields(
    const SupportFeedbackFacts& facts, std::size_t maxBytes) {
    std::vector<std::pair<std::string, std::string>> all;
    for (auto& entry : Entries(facts, maxBytes)) {
        // Colors are dropped and the groups joined end to end: 4 + 5 + 3 + 4 gives 16 pairs.
        all.insert(all.end(), entry.second.begin(), entry.second.end());
    }
    return all;
}

std::string SupportFeedback::MultipartBody(const std::string& boundary,
                                           const std::string& payloadJson,
                                           const std::optional<std::string>& file) {
    // Multipart needs CRLF line ends and an empty line between a part's headers and its content;
    // the CRLF after the content belongs to the next delimiter.
    std::string body = "--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"payload_json\"\r\n"
                       "Content-Type: application/json\r\n\r\n" +
                       payloadJson + "\r\n";
    if (file) {
        body += "--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"log.txt\"\r\n"
                "Content-Type: text/plain\r\n\r\n" +
                *file + "\r\n";
    }
    // The two extra dashes after the boundary mark the end of the form, with or without a file
    // part.
    return body + "--" + boundary + "--\r\n";
}

std::string SupportFeedback::Boundary(const std::string& payloadJson, const std::string& file) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Not the game's random source: a report must not change the game's draws.
    std::random_device device;
    // Both ends are included, so 0 to 15 covers the sixteen digits and never reaches the array's
    // closing zero.
    std::uniform_int_distribution<int> digit(0, 15);
    while (true) {
        std::string boundary = "mergejar-";
        for (int i = 0; i < 24; ++i) {
            boundary += kDigits[digit(device)];
        }
        // A boundary found inside a part would end that part early, so a clash draws a new one.
        // The 9-character prefix and 24 digits make 33 characters, within the 70 that multipart
        // allows.
        if (payloadJson.find(boundary) == std::string::npos &&
            file.find(boundary) == std::string::npos) {
            return boundary;
        }
    }
}

}  // namespace KYV
