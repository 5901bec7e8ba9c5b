#include "app/StickerBoardLink.h"

#include "engine/log/Log.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"

namespace app {

void StickerBoardLink::LocateController() {
    KYV::Controllers::Add<StickerBoardLink>(this);
}

void StickerBoardLink::OnCompleteThemeBox(kyv::IStickerThemeBox& box) {
    auto* boardBox = dynamic_cast<kyv::IBoardThemeBox*>(&box);
    kyv::LevelController* level = kyv::Pool::Get<kyv::LevelController>();
    if (boardBox == nullptr || level == nullptr) {
        eng::Log::Warning("A decorated theme's box is not on the board; nothing to finish");
        return;
    }
    level->OnCompleteThemeBox(*boardBox);
}

}  // namespace app
