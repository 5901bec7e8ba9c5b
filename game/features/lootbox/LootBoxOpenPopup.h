#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Image;
}  // namespace eng

namespace kyv {

class LootBox;

// Plays a loot box's opening: its data is the box (a LootBox*). It shows the box, closes
// itself after a short while, and on closing (also when the player closes it earlier) the
// box opens onto the board.
class LootBoxOpenPopup : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.LootBoxOpenPopup";
    static constexpr float kShowSeconds = 1.8f;

    // The box's picture, shaken open.
    eng::WeakRef<eng::Image> lootBoxGraphic;

    ScreenType Type() const override { return ScreenType::Of<LootBoxOpenPopup>(); }
    LootBox* OpeningLootBox() const;

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void BeforeDismiss(const std::any& data) override;

  private:
    eng::Task<void> CloseLater(int show);

    eng::WeakRef<LootBox> _openingLootbox;
    int _showCount = 0;
};

}  // namespace kyv
