/*
 * Puts the summary of a support report before the player and hands the decision back through a
 * callback. AskToSend stores the callback, fills in the text and shows the popup; the buttons and
 * the dismissal all end in Answer. Answer empties the stored callback before it calls it, so the
 * first decision counts and later ones do nothing.
 */
#include "game/ui/popups/settings/PopupSupportReport.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/StringHelper.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void PopupSupportReport::AddListeners() {
    BasePopupUI::AddListeners();
    SetBtnListener(btnSend.Get(), [this] { OnClickSend(); });
    SetBtnListener(btnCancel.Get(), [this] { OnClickCancel(); });
}

std::string PopupSupportReport::SummaryText(const KYV::SupportReportSummary& summary) {
    std::string text = "To: " + summary.destination + "\nTicket: " + summary.ticketId + "\n";
    for (const auto& [name, value] : summary.fields) {
        text += name + ": " + value + "\n";
    }
    if (summary.hasFile) {
        text +=
            fmt::format("File: {} ({})\n", summary.fileName,
                        StringHelper::GetFileSizeStr(static_cast<std::int64_t>(summary.fileBytes)));
    } else {
        text += "No file: the log is too large to send\n";
    }
    text += summary.dataSealed ? "Your game data is sealed: only the support team can read it."
                               : "Your game data is left out.";
    return text;
}

void PopupSupportReport::AskToSend(const KYV::SupportReportSummary& summary,
                                   std::function<void(bool)> answer) {
    // A question still open is declined first: each gets exactly one answer.
    Answer(false);
    answer_ = std::move(answer);
    if (eng::Text* text = txtSummary.Get()) {
        text->SetText(SummaryText(summary));
    }
    auto* ui = ModuleProvider::Get<UIModule>();
    if (ui == nullptr) {
        // With no UI module nothing can be shown, so the question is declined at once instead of
        // waiting forever.
        Answer(false);
        return;
    }
    ui->ShowPopup<PopupSupportReport>(true, ShowActions::None, {}, ScreenGroupTypes::Global);
}

void PopupSupportReport::OnClickSend() {
    // The answer has to come before the dismissal: BeforeDismiss declines whatever is still open,
    // which would turn Send into a refusal.
    Answer(true);
    SafeDismiss();
}

void PopupSupportReport::OnClickCancel() {
    Answer(false);
    SafeDismiss();
}

void PopupSupportReport::BeforeDismiss(const std::any& data) {
    BasePopupUI::BeforeDismiss(data);
    Answer(false);
}

void PopupSupportReport::Answer(bool send) {
    if (answer_) {
        // Moved out and cleared before the call, so a callback that dismisses the popup finds
        // nothing to answer, and one that asks again does not have its new question wiped.
        std::function<void(bool)> answer = std::move(answer_);
        answer_ = nullptr;
        answer(send);
    }
}

}  // namespace kyv
