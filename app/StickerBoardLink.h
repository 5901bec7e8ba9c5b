#pragma once

#include "engine/scene/Component.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/sticker/tab/IStickerThemeBox.h"

namespace app {

// Joins the sticker book to the board: a claimed theme's box goes back to the level
// controller, which finishes the theme. A box that is not one of the board's is left alone.
class StickerBoardLink : public eng::Component,
                         public KYV::IController,
                         public kyv::IThemeBoxCompletion {
  public:
    void LocateController() override;
    void OnCompleteThemeBox(kyv::IStickerThemeBox& box) override;
};

}  // namespace app
