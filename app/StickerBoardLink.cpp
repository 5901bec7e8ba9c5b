/*
 * Carries a theme box between the board and the sticker tab, which see it through different
 * interfaces. On the way out, a view component on the box's own object is handed to the tab; on
 * the way back, the completed box is traced through that object to its board side and passed to
 * the level controller. The tab and the level controller are fetched from the pool at each call,
 * and a missing one ends the call with a warning.
 */
#include "app/StickerBoardLink.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/sticker/tab/TabSticker.h"

namespace app {
namespace {

// The board's record of a box: the box itself, or a part of its object taking the role.
kyv::IBoardThemeBox* BoardBoxOf(kyv::IStickerThemeBox& box) {
    if (auto* board = dynamic_cast<kyv::IBoardThemeBox*>(&box)) {
        return board;
    }
    // A view made by SetupStickerTab fails the cast above, since it implements only the sticker
    // side, so the search moves on to the components beside it; the first one with the board role
    // wins.
    auto* component = dynamic_cast<eng::Component*>(&box);
    if (component == nullptr) {
        return nullptr;
    }
    for (eng::Component* part : component->gameObject().GetComponents<eng::Component>()) {
        if (auto* board = dynamic_cast<kyv::IBoardThemeBox*>(part)) {
            return board;
        }
    }
    return nullptr;
}

}  // namespace

// Looked up afresh at each call, and null when the object has no box; both data getters pass that
// null on.
kyv::ThemeBox* StickerThemeBoxView::Box() const {
    return gameObject().GetComponent<kyv::ThemeBox>();
}

std::shared_ptr<kyv::LevelDataSO> StickerThemeBoxView::StickerThemeData() const {
    kyv::ThemeBox* box = Box();
    return box != nullptr ? box->ThemeData() : nullptr;
}

std::shared_ptr<kyv::MergeDataSO> StickerThemeBoxView::StickerMergeData() const {
    kyv::ThemeBox* box = Box();
    return box != nullptr ? box->MergeData() : nullptr;
}

eng::Vec3 StickerThemeBoxView::StickerBoxWorldPosition() const {
    return transform().position();
}

void StickerBoardLink::LocateController() {
    KYV::Controllers::Add<StickerBoardLink>(this);
}

bool StickerBoardLink::SetupStickerTab(kyv::ThemeBox& box) {
    kyv::TabSticker* tab = kyv::Pool::Get<kyv::TabSticker>();
    if (tab == nullptr) {
        eng::Log::Warning("The scene has no sticker page to decorate the theme in");
        return false;
    }
    // An object keeps one view however often its box is opened, because a found one is reused.
    auto* view = box.gameObject().GetComponent<StickerThemeBoxView>();
    if (view == nullptr) {
        view = &box.gameObject().AddComponent<StickerThemeBoxView>();
    }
    tab->SetupTheme(*view);
    return true;
}

void StickerBoardLink::OnCompleteThemeBox(kyv::IStickerThemeBox& box) {
    kyv::IBoardThemeBox* boardBox = BoardBoxOf(box);
    kyv::LevelController* level = kyv::Pool::Get<kyv::LevelController>();
    if (boardBox == nullptr || level == nullptr) {
        eng::Log::Warning("A decorated theme's box is not on the board; nothing to finish");
        return;
    }
    level->OnCompleteThemeBox(*boardBox);
}

}  // namespace app
