// The services hub's hand-offs to the player's platform: the support report (log files,
// mail, the confirmed upload), the review prompt, the privacy page and address escaping.
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/app/ApplicationInfo.h"
#include "engine/app/DeviceIdentity.h"
#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/TextFile.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/persistence/save/SaveLog.h"
#include "game/services/ServicesController.h"
#include "game/services/hub/PrivacyAddress.h"
#include "game/services/placeholders/DesktopReviewService.h"
#include "game/services/support/ISupportReportConfirmation.h"
#include "game/services/support/SupportFeedback.h"
#include "game/services/support/SupportReport.h"

namespace KYV {
namespace {

// The sealed body goes to this file, the only one PostFeedback reads for upload. The plain body
// goes to the second file, whose contents stay in the data folder.
constexpr const char* kLogFile = "log.txt";
constexpr const char* kLogFileNonEncr = "log_non_encr.txt";
// The longest answer text of the support host that reaches the log.
constexpr std::size_t kLoggedAnswerBytes = 512;

// The environment variable wins over the setting. A variable that is set but empty counts as
// absent, so the setting is used.
std::string SupportAddress() {
    const char* started = std::getenv(ServicesController::kSupportAddressVariable);
    return started != nullptr && *started != '\0'
               ? std::string(started)
               : kyv::Settings::GetString(ServicesController::kSupportAddressSetting);
}

}  // namespace

ISupportServices* FindSupportServices() {
    return Controllers::FindByRole<ISupportServices>();
}

// Worked out from the device identifier on first use and then kept, so the report, the mail
// subject and the upload all carry the same ticket.
const std::string& ServicesController::TicketId() {
    if (m_TicketId.empty()) {
        m_TicketId = SupportReportBuilder::TicketId(eng::DeviceIdentity::UniqueIdentifier());
    }
    return m_TicketId;
}

// Saving must come first: it sets the file paths, the sizes and the sealed flag that PostFeedback
// reads. Empty content is uploaded as the word "null", while the mail text keeps it empty.
void ServicesController::SendEmail(const std::string& email, const std::string& content) {
    SaveLogToFile();
    SendMail(content);
    PostFeedback(email, content.empty() ? "null" : content);
}

void ServicesController::SaveLogToFile() {
    Init();
    // Beside the preference store: the data folder of this run.
    const auto* binding = dynamic_cast<const DataServiceBinding*>(data_.get());
    const std::filesystem::path folder = binding != nullptr ? binding->StoreFile().parent_path()
                                                            : eng::ApplicationInfo::dataDirectory();
    m_LogFilePath = (folder / kLogFile).string();
    m_LogFileNonEncr = (folder / kLogFileNonEncr).string();
    // An exception from serialising or building the report ends in the same warning as a failed
    // write. It does not leave this method, so SendEmail still goes on to the mail and upload
    // steps.
    try {
        SupportReportSources sources;
        sources.operatingSystem = eng::ApplicationInfo::operatingSystem();
        sources.ticketId = TicketId();
        sources.log = Json().ToJson(SaveLog::GetLog());
        const auto player = kyv::Pool::Get<kyv::PlayerSecret>();
        // Without a player record the report carries the JSON word null in its place.
        sources.playerData = player ? Json().ToJson(*player) : std::string("null");
        sources.serviceData = Json().ToJson(Record());
        const SupportReport report = SupportReportBuilder::Build(
            sources, kyv::Settings::GetString(kSupportKeySetting), MAX_LOG_SIZE);
        // The report is local to this method; the sizes and the sealed flag are copied to members
        // because PostFeedback needs them for the form fields and the summary.
        m_PlayerDataSize = report.playerDataSize;
        m_ServiceDataSize = report.serviceDataSize;
        m_LogSize = report.logSize;
        m_ReportSealed = report.sealed;
        if (report.sealed) {
            eng::Log::Info("serviceDataEncrypt:\n" + report.sealedServiceData);
            eng::Log::Info("playerDataEncrypt:\n" + report.sealedPlayerData);
        }
        // The second write is tried only when the first succeeded, and a failure of either gives
        // one warning.
        if (!eng::WriteTextFile(m_LogFilePath, report.sealedBody) ||
            !eng::WriteTextFile(m_LogFileNonEncr, report.plainBody)) {
            eng::Log::Warning("Log file is in use");
        }
    } catch (const std::exception&) {
        eng::Log::Warning("Log file is in use");
    }
}

// Composes the subject and body and writes them to the log; nothing is sent from here.
void ServicesController::SendMail(const std::string& contentFeedback) {
    const std::string product = eng::ApplicationInfo::productName();
    // Only the exact lower-case "ios" gives iOS. Any other value, or no configuration, gives
    // Android; PostFeedback applies the same rule, so subject and upload agree.
    const std::string platform = config && config->platform == "ios" ? "iOS" : "Android";
    const std::string subject = product + " " + platform + " Ticket " + TicketId();
    const std::string body = product + " version: " + ApplicationVersion() + "\n" +
                             "UserId: " + "\n" + "Hello, " + "\n" + contentFeedback;
    eng::Log::Info("message SendEmail: " + body);
    // A desktop has no e-mail composer: the report goes through the confirmed upload.
    eng::Log::Info("Support mail: " + subject +
                   " (no mail composer; the report is offered for "
                   "upload)");
}

// Every check before the question ends the attempt quietly or with a warning, and no request is
// made until the player agrees. The e-mail argument plays no part in the upload.
void ServicesController::PostFeedback(const std::string& /*email*/,
                                      const std::string& contentFeedback) {
    if (m_LogFileNonEncr.empty() || !std::filesystem::exists(m_LogFileNonEncr)) {
        return;
    }
    const std::optional<std::string> file = eng::ReadTextFile(m_LogFilePath);
    if (!file) {
        return;
    }
    const std::string address = SupportAddress();
    const std::optional<eng::HttpAddress> parsed = eng::HttpAddress::Parse(address);
    // Tested before the parse result, so that a missing address gets its own message and not the
    // one about https.
    if (address.empty()) {
        eng::Log::Warning("No support address set: the report stays in the data folder");
        return;
    }
    if (!parsed || !parsed->IsSecureOrLoopback()) {
        eng::Log::Warning("The support address is not an https address: report not sent");
        return;
    }
    SupportFeedbackFacts facts;
    facts.content = contentFeedback;
    facts.gameId = eng::ApplicationInfo::identifier();
    facts.platform = config && config->platform == "ios" ? "iOS" : "Android";
    facts.appVersion = ApplicationVersion();
    facts.abVersion = Record().curAbTestDate.value_or("");
    facts.ticketId = TicketId();
    facts.serviceDataSize = m_ServiceDataSize;
    facts.playerDataSize = m_PlayerDataSize;
    facts.logSize = m_LogSize;
    facts.fileBytes = file->size();
    const auto maxBytes = static_cast<std::size_t>(MAX_LOG_SIZE);
    // A file of exactly MAX_LOG_SIZE bytes is still attached. One byte more and only the form
    // fields are offered, with the real size still stated in the facts and the summary.
    const bool hasFile = file->size() <= maxBytes;

    SupportReportSummary summary;
    // The summary gets the redacted form of the address; the request below uses the full one.
    summary.destination = parsed->Redacted();
    summary.ticketId = facts.ticketId;
    summary.fields = SupportFeedback::Fields(facts, maxBytes);
    summary.fileName = kLogFile;
    summary.fileBytes = file->size();
    summary.hasFile = hasFile;
    summary.dataSealed = m_ReportSealed;

    auto* confirmation = gameObject().scene().FindObjectOfType<ISupportReportConfirmation>(true);
    if (confirmation == nullptr) {
        eng::Log::Warning("Nobody to confirm the support report: not sent");
        return;
    }
    // Payload and file content are fixed before the question is asked. If the log files are
    // written again while the player decides, the upload still carries the report the summary
    // described.
    std::string payload = SupportFeedback::PayloadJson(facts, maxBytes);
    std::optional<std::string> part = hasFile ? file : std::nullopt;
    eng::WeakRef<ServicesController> self(this);
    // The answer may come much later, so the hub is held weakly and checked again. The address,
    // payload and file travel inside the callback.
    confirmation->AskToSend(summary, [self, address, payload = std::move(payload),
                                      part = std::move(part)](bool send) {
        ServicesController* hub = self.Get();
        if (hub == nullptr) {
            return;
        }
        if (!send) {
            eng::Log::Info("Support report not sent: the player declined");
            return;
        }
        // The header and the body must use this same boundary, or the receiver cannot split the
        // parts. With no file, an empty string stands in for it here, while MultipartBody is given
        // the empty optional.
        const std::string boundary = SupportFeedback::Boundary(payload, part.value_or(""));
        eng::HttpRequest request;
        request.method = eng::HttpMethod::Post;
        request.url = address;
        request.headers.push_back({"Content-Type", "multipart/form-data; boundary=" + boundary});
        request.body = SupportFeedback::MultipartBody(boundary, payload, part);
        eng::HttpCallbacks callbacks;
        // Captures nothing, so it can run whether or not the hub still exists.
        callbacks.onComplete = [](eng::HttpResponse response) {
            if (!response.Ok()) {
                // A transport failure is logged by its name; an answer with a bad status is logged
                // by its number, such as "HTTP 503".
                const std::string reason = response.error != eng::HttpError::None
                                               ? std::string(eng::HttpErrorName(response.error))
                                               : fmt::format("HTTP {}", response.status);
                eng::Log::Warning("Error While Sending: " + reason);
                return;
            }
            eng::Log::Info("Received: " + response.body.substr(0, kLoggedAnswerBytes));
        };
        eng::Log::Info("Support report sent to " + eng::RedactUrl(address));
        // The hub keeps what Send returns; a later report overwrites it.
        hub->m_FeedbackUpload = hub->Http().Send(std::move(request), std::move(callbacks));
    });
}

// Asks ahead of time, because RateUs can launch the prompt only with the information stored here.
// A review service that is already set is kept.
void ServicesController::RequestReviewInfo() {
    if (!m_ReviewService) {
        m_ReviewService = std::make_shared<DesktopReviewService>(mainThread_);
    }
    eng::WeakRef<ServicesController> self(this);
    m_ReviewService->RequestReviewFlow(
        [self](std::optional<ReviewInfo> info, const std::string& error) {
            ServicesController* hub = self.Get();
            if (hub == nullptr) {
                return;
            }
            if (!error.empty()) {
                eng::Log::Error("request review info error:" + error);
                return;
            }
            hub->m_ReviewInfo = std::move(info);
        });
}

// The result is true even when no review information has arrived or the launch fails; a caller
// cannot learn from it whether a prompt appeared.
bool ServicesController::RateUs() {
    eng::Log::Warning("rate us");
    if (m_ReviewInfo && m_ReviewService) {
        m_ReviewService->LaunchReviewFlow(*m_ReviewInfo, [](const std::string& error) {
            if (!error.empty()) {
                eng::Log::Error("launch review error:" + error);
            }
        });
    }
    return true;
}

void ServicesController::OpenPrivacyPolicyURL() {
    const std::string address = config ? config->privacyPolicyUrl : "";
    // A missing configuration, an empty address and one made only of white space all return
    // without a log line.
    if (address.find_first_not_of(" \t\r\n") == std::string::npos) {
        return;
    }
    // Only an https page with a host goes to the desktop's opener.
    if (!IsOpenablePrivacyAddress(address)) {
        eng::Log::Warning("privacy address is not an https address; not opened");
        return;
    }
    // A set openUrl takes the place of the engine's opener. The address check stands before both,
    // so neither gets an address it refused.
    if (openUrl) {
        openUrl(address);
    } else {
        eng::OpenUrl(address);
    }
}

// Escapes byte by byte, for one value inside an address and not a whole address, since ":", "/"
// and "?" are escaped too. "a b&c" becomes "a%20b%26c". The percent sign is also reserved, so text
// escaped twice changes again: "%20" becomes "%2520".
std::string ServicesController::MyEscapeURL(const std::string& url) {
    static constexpr std::string_view kReserved = "@&;:<>=?/\\!#%+$,{}|^[]\"'`";
    std::string escaped;
    escaped.reserve(url.size());
    for (const char c : url) {
        // Where char is signed, bytes from 128 up would be negative and format wrongly. As
        // unsigned, the two UTF-8 bytes of "é" give "%c3%a9".
        const auto byte = static_cast<unsigned char>(c);
        // The space needs its own branch: it is inside the printable range 32 to 126 and not in
        // kReserved, so the next test would let it through.
        if (byte == ' ') {
            escaped += "%20";
        } else if (byte < 32 || byte > 126 || kReserved.find(c) != std::string_view::npos) {
            escaped += fmt::format("%{:02x}", byte);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace KYV
