#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/sticker/tab/IStickerThemeBox.h"

namespace kyv {
class ThemeBox;
}  // namespace kyv

namespace app {

// How a board theme box shows itself to the sticker book: its theme, its sticker set and its
// place. Added to the box's object the first time the box opens the sticker tab.
class StickerThemeBoxView : public eng::Component, public kyv::IStickerThemeBox {
  public:
    std::shared_ptr<kyv::LevelDataSO> StickerThemeData() const override;
    std::shared_ptr<kyv::MergeDataSO> StickerMergeData() const override;
    eng::Vec3 StickerBoxWorldPosition() const override;
    kyv::ThemeBox* Box() const;
};

// Joins the sticker book to the board: a Done box's tap lays its theme out in the sticker
// tab, and a claimed theme's box goes back to the level controller, which finishes the
// theme. A box the board does not hold is left alone.
class StickerBoardLink : public eng::Component,
                         public KYV::IController,
                         public kyv::IThemeBoxCompletion {
  public:
    void LocateController() override;
    void OnCompleteThemeBox(kyv::IStickerThemeBox& box) override;

    // The board's answer to a tap on a Done box (the tab switch is raised by the box).
    // False when the scene has no sticker page.
    static bool SetupStickerTab(kyv::ThemeBox& box);
};

}  // namespace app
