#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "game/services/support/ISupportReportConfirmation.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace kyv {

// Shows the player what a support report would send (where to, the ticket, every field and
// the file) and sends it only on "Send"; "Cancel", the close button or the background
// decline. Every question is answered exactly once.
class PopupSupportReport : public BasePopupUI, public KYV::ISupportReportConfirmation {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupSupportReport";

    eng::WeakRef<eng::Text> txtSummary;
    eng::WeakRef<eng::Button> btnSend;
    eng::WeakRef<eng::Button> btnCancel;

    ScreenType Type() const override { return ScreenType::Of<PopupSupportReport>(); }

    void AskToSend(const KYV::SupportReportSummary& summary,
                   std::function<void(bool)> answer) override;
    // The text the popup shows for a report.
    static std::string SummaryText(const KYV::SupportReportSummary& summary);

    void OnClickSend();
    void OnClickCancel();
    bool IsAsking() const { return static_cast<bool>(answer_); }

  protected:
    void AddListeners() override;
    void BeforeDismiss(const std::any& data) override;

  private:
    void Answer(bool send);

    std::function<void(bool)> answer_;
};

}  // namespace kyv
