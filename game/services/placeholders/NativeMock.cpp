/*
 * Replaces native dialogs and sharing with log lines. Calls that carry a title and a message go
 * through one helper, which writes the call name and the text as two entries. Confirm and alert
 * then run their callback before returning, so its effects are in place when the caller continues.
 */
#include "engine/log/Log.h"
#include "game/services/placeholders/IPlatformNative.h"

namespace KYV {
namespace {

void LogCall(const char* call, const std::string& title, const std::string& message) {
    eng::Log::Info(call);
    eng::Log::Info(title + " : " + message);
}

}  // namespace

void NativeMock::Share(const std::string& title, const std::string& message) {
    LogCall("Share", title, message);
}

// The image pointer is neither read nor logged, so null is accepted here.
void NativeMock::Share(const std::string& title, const std::string& message, const eng::Texture*) {
    LogCall("Share image", title, message);
}

void NativeMock::ShowPreloader() {
    eng::Log::Info("ShowPreloader");
}

void NativeMock::HidePreloader() {
    eng::Log::Info("HidePreloader");
}

void NativeMock::SendMail(const std::string& title, const std::string& message,
                          const std::string&) {
    LogCall("SendMail", title, message);
}

void NativeMock::ShowConfirm(const std::string& title, const std::string& message, Answer callback,
                             const std::string&, const std::string&) {
    // Logged before the callback runs, so anything the callback logs follows the dialog's own
    // lines.
    LogCall("ShowConfirm", title, message);
    if (callback) {
        callback(true);
    }
}

void NativeMock::ShowAlert(const std::string& title, const std::string& message, Answer callback,
                           const std::string&) {
    LogCall("ShowAlert", title, message);
    if (callback) {
        callback(true);
    }
}

}  // namespace KYV
