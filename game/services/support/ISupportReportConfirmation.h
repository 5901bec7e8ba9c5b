#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Scene;
}

namespace KYV {

// What a support report would send, as the player is shown it before anything leaves.
struct SupportReportSummary {
    // The support host, as a log may show it.
    std::string destination;
    std::string ticketId;
    // The fields of the message, in order (name, value).
    std::vector<std::pair<std::string, std::string>> fields;
    // The attached file and its size; no file when it is too large to send.
    std::string fileName;
    std::size_t fileBytes = 0;
    bool hasFile = false;
    // The game and services data in the file are sealed to the support team's key.
    bool dataSealed = false;
};

// Asks the player whether a support report may be sent; `answer` runs once, with true only
// when the player agreed. Found by role in the scene; without one nothing is ever sent.
class ISupportReportConfirmation {
  public:
    virtual ~ISupportReportConfirmation() = default;
    virtual void AskToSend(const SupportReportSummary& summary,
                           std::function<void(bool)> answer) = 0;
};

}  // namespace KYV
