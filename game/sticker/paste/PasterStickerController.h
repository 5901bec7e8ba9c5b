#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace kyv {

class CameraPanZoomClamp;
class ColorSticker;
class IStickerThemeBox;
class LevelDataSO;
class OutlineSticker;
class StickerGameplayGroup;
class TabSticker;
struct Sticker;

// The world-space paste mode: coloured stickers fly onto a world-space picture seen by the
// sticker cameras, and the win pulls the cameras back while the colour picture fills in. It
// drives the sticker tab's bar and buttons. Nothing in the game opens it.
class PasterStickerController : public BaseMono, public KYV::IGroup {
  public:
    static constexpr const char* kSaveKey = "StickSaveData";

    // Templates of the pooled outlines and colour stickers.
    eng::Prefab stickerPrb;
    eng::Prefab colorStickerPrb;
    std::vector<eng::WeakRef<OutlineSticker>> whiteStickerList;
    std::vector<eng::WeakRef<ColorSticker>> colorStickerList;
    std::shared_ptr<LevelDataSO> currentLevelData;

    // Tuning (the gameplay configuration's).
    float tolerance = 0.6f;
    float stickAnimationDuration = 0.5f;
    int gemEarnedAfterSticker = 5;

    // The parts it drives; found in the scene's registry when not set.
    eng::WeakRef<TabSticker> tabSticker;
    eng::WeakRef<StickerGameplayGroup> gameplayGroup;
    eng::WeakRef<CameraPanZoomClamp> cameraClamp;

    void LocateGroup() override;

    void SpawnLevel(IStickerThemeBox& box);
    void ClearStickers();
    void DoSpawnColorSticker(const Sticker& sticker, eng::Vec3 startPos, eng::Vec2 uiSize);
    void HideOutlineSticker(int id);
    void SetWin();
    void ClaimGemEndgame(std::function<void()> onComplete);
    bool CheckOverlapSticker(eng::Vec2 boundSize, eng::Vec3 currentPos, eng::Vec3 targetPos) const;
    void OnExitStickMode();
    bool IsActive() const;
    void UpdateProgress() {}
    IStickerThemeBox* CurrentThemeBox() const;

  protected:
    void AddListeners() override;

  private:
    void SetupNewPasteGameLevel();
    void CompleteThemeBox() {}
    TabSticker* Tab() const;
    StickerGameplayGroup* Group() const;
    CameraPanZoomClamp* Cameras() const;

    eng::WeakRef<eng::Component> currentThemeBox;
};

}  // namespace kyv
