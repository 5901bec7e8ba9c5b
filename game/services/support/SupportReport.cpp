/*
 * Assembles the two texts of a support report from the same header and log, one with the sealed
 * game data and one with a note in its place. Sealing comes first, because the size of the sealed
 * dumps decides how many bytes remain for the log. A dump that cannot be sealed never falls back
 * to readable text.
 */
#include "game/services/support/SupportReport.h"

#include "engine/crypto/SealedBox.h"
#include "engine/log/Log.h"
#include "game/core/utils/StringHelper.h"

namespace KYV {
namespace {

constexpr const char* kPlayerSection = "\n\nPlayerData:\n";
constexpr const char* kServiceSection = "\n\nServiceData:\n";
// What the readable copy shows in place of the sealed dumps.
constexpr const char* kSealedNote = "(sealed in log.txt)";
constexpr std::size_t kTicketDigits = 12;
constexpr std::size_t kTicketHashBytes = 16;

}  // namespace

std::string SupportReportBuilder::Header(const SupportReportSources& sources) {
    return "IDFA: \n\nOS Version: " + sources.operatingSystem +
           "\n\nUserId: \n\nTicketId: " + sources.ticketId + "\n\nOS Version:\n" +
           sources.operatingSystem;
}

std::optional<std::string> SupportReportBuilder::SealDump(const std::string& text,
                                                          const std::string& publicKey) {
    std::optional<std::string> sealed = eng::SealedBox::Seal(text, publicKey);
    if (!sealed) {
        return std::nullopt;
    }
    return kSealedMark + *sealed;
}

SupportReport SupportReportBuilder::Build(const SupportReportSources& sources,
                                          const std::string& publicKey, int maxBytes) {
    SupportReport report;
    // Sizes are taken from the source texts before sealing and trimming, so logSize can be larger
    // than the log that ends up in the report.
    report.playerDataSize = static_cast<int>(sources.playerData.size());
    report.serviceDataSize = static_cast<int>(sources.serviceData.size());
    report.logSize = static_cast<int>(sources.log.size());
    const std::optional<std::string> player = SealDump(sources.playerData, publicKey);
    const std::optional<std::string> service = SealDump(sources.serviceData, publicKey);
    // All or nothing: if either dump fails to seal, both sealed fields stay empty and the report
    // is still built with its header and log.
    report.sealed = player && service;
    if (report.sealed) {
        report.sealedPlayerData = *player;
        report.sealedServiceData = *service;
    } else {
        eng::Log::Error("Support key missing or unusable: game data left out of the report");
    }
    const std::string header = Header(sources);
    const std::string sealedHead = header + kPlayerSection + report.sealedPlayerData +
                                   kServiceSection + report.sealedServiceData;
    const std::string plainHead =
        header + kPlayerSection + kSealedNote + kServiceSection + kSealedNote;
    // Signed 64-bit arithmetic lets an oversized head give a negative budget instead of wrapping
    // round. With maxBytes 1000, a head of 700 and the 7-byte log title, 293 bytes remain for the
    // log; a head of 995 gives -2 and the log is left empty.
    const long long budget = static_cast<long long>(maxBytes) -
                             static_cast<long long>(sealedHead.size()) -
                             static_cast<long long>(std::char_traits<char>::length(kLogSection));
    const std::string log = budget <= 0 ? std::string()
                                        : kyv::StringHelper::TrimStringToMaxBytes(
                                              sources.log, static_cast<int>(budget));
    report.sealedBody = sealedHead + kLogSection + log;
    // The readable copy reuses the log cut for the sealed body, so both files show the same lines.
    report.plainBody = plainHead + kLogSection + log;
    return report;
}

std::string SupportReportBuilder::TicketId(const std::string& deviceId) {
    // Changing the number of digits kept would give a device a ticket that no longer equals the
    // one in its earlier reports.
    return eng::SealedBox::HashHex(deviceId, kTicketHashBytes).substr(0, kTicketDigits);
}

}  // namespace KYV
