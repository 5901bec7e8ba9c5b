#pragma once

#include <optional>
#include <string>

namespace KYV {

// What a support report is made of.
struct SupportReportSources {
    std::string operatingSystem;
    std::string ticketId;
    // The JSON of the player data, of the services record and of the run's log list.
    std::string playerData;
    std::string serviceData;
    std::string log;
};

// The two log files of a support request, as texts. The report (log.txt) carries the player
// data and the services record sealed to the support team's public key, so neither is ever
// written or sent in the clear; the readable copy (log_non_encr.txt) holds the same header
// and log without them. The log is cut to its newest part so that the report stays within
// `maxBytes`.
struct SupportReport {
    std::string sealedBody;
    std::string plainBody;
    int playerDataSize = 0;
    int serviceDataSize = 0;
    int logSize = 0;
    // Both dumps were sealed; without a usable key they are left out instead.
    bool sealed = false;
    std::string sealedPlayerData;
    std::string sealedServiceData;
};

class SupportReportBuilder {
  public:
    static constexpr int MB = 1048576;
    static constexpr int MAX_LOG_SIZE = 9 * MB;
    static constexpr const char* kLogSection = "\n\nLog:\n";
    // The mark of a dump sealed to the public key (what follows is Base64).
    static constexpr char kSealedMark = '2';

    // The header: the advertising and user identifier lines stay empty (a report carries no
    // identifier beyond its ticket), then the system, the ticket and the system again.
    static std::string Header(const SupportReportSources& sources);
    // The mark followed by the sealed text; nothing when the key cannot seal.
    static std::optional<std::string> SealDump(const std::string& text,
                                               const std::string& publicKey);
    static SupportReport Build(const SupportReportSources& sources, const std::string& publicKey,
                               int maxBytes = MAX_LOG_SIZE);
    // The ticket of a device: 12 hexadecimal digits of a hash of its identifier, the same
    // for every report of the device, from which the identifier cannot be read back.
    static std::string TicketId(const std::string& deviceId);
};

}  // namespace KYV
