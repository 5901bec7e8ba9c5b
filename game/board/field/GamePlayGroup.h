#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "game/board/field/BoardPhysicsConfig.h"
#include "game/board/field/BoardResultState.h"
#include "game/board/field/GameFieldLayout.h"
#include "game/board/field/IngameScreenRects.h"
#include "game/board/field/RecycleBinView.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/ui/legacy/LegacyScreens.h"

namespace eng {
class BoxCollider2D;
class Camera;
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace kyv {

class SpriteRendererFade;

// The physical frame of the board: the jar's four boxes laid out from the in-game screen's
// rectangles, the board camera's size, the drop line and spawn band, the full-line test,
// the trash field with its tint, and the sideways camera slide of the in-game tabs.
// Registered in Pool, where every board object finds it.
class GamePlayGroup : public BaseMono, public KYV::IGroup {
  public:
    static constexpr float DefaultRatio = GameFieldLayout::DefaultRatio;

    eng::Camera* mainCamera = nullptr;
    eng::Camera* stickerCamera = nullptr;
    eng::Camera* tutorialCamera = nullptr;
    eng::BoxCollider2D* upperBox = nullptr;
    eng::BoxCollider2D* leftBox = nullptr;
    eng::BoxCollider2D* rightBox = nullptr;
    eng::BoxCollider2D* bottomBox = nullptr;
    // The body carrying the floor (kinematic, so a rising floor lifts the pile).
    eng::Rigidbody2D* groundRb = nullptr;
    SpriteRendererFade* trashFieldSprite = nullptr;
    // The bin animation's transform, placed at the trash field's centre.
    eng::Transform* recycleBin = nullptr;
    // The bin's animation, when the in-game screen provides one.
    IRecycleBinView* recycleBinView = nullptr;
    float defaultOrthoSize = 12.0f;
    bool isDoneSetupWall = false;

    // The jar's physics: read from its configuration asset when the assets hold one,
    // otherwise the defaults. Applied to the world and the walls at every layout; the board
    // applies it to each piece it makes.
    const BoardPhysicsConfig& physics() const { return *physics_; }
    void SetPhysics(std::shared_ptr<BoardPhysicsConfig> config) { physics_ = std::move(config); }

    // Where the in-game screen's rectangles come from; until they are given the layout
    // waits, as it does while the screen is hidden.
    void SetScreenRects(std::shared_ptr<IIngameScreenRects> rects) { rects_ = std::move(rects); }
    const std::shared_ptr<IIngameScreenRects>& screenRects() const { return rects_; }

    void SetNewLevel(int level);
    void SetupGameplayWall();
    // Where a new board object (given by its component) is placed on the drop line.
    eng::Vec3 GetSpawnPosition(eng::Component& item);
    // The height `item` drops from at `x`: the drop line, or just above the pieces under it
    // when the pile there has grown over the line.
    float DropHeightAt(eng::Component& item, float x) const;
    float GetFlyPosX() const;
    float SpawnPosY() const { return _spawnPosY; }
    void ResetSpawnPosY() { _spawnPosY = _defaultSpawnPosY; }
    void IncreaseSpawnPosY() {}
    float spawnPosXMin() const { return _spawnPosXMin; }
    float spawnPosXMax() const { return _spawnPosXMax; }

    bool CheckIsFull();
    const std::vector<bool>& fullResults() const { return _fullResultList; }

    void CheckInTrashField(eng::Vec2 pointerPos);
    void ToggleTrashField(bool isActive);
    bool IsTrashFieldActive() const { return _activeTrashField; }
    const WorldCorners& trashField() const { return _trashField; }
    const WorldCorners& fullField() const { return _fullField; }

    // A binned object was confirmed: the bin shows its picture going in.
    void RemoveItem(const std::shared_ptr<eng::Sprite>& currentSprite, eng::Vec3 currentScale);
    // The UI module's cameras (none without the module); with the board camera they take
    // the camera size at every layout.
    eng::Camera* UICamera() const;
    eng::Camera* CurrencyEffectCamera() const;

    void MoveCamera(eng::Camera& camera, MoveDirections moveDirection, bool moveToCenter,
                    eng::Ease ease, float duration);

    void SetFinishPlay();
    bool IsInGameplay() const;
    // The board's level is won (the level taking IBoardResultState in Pool).
    bool IsWin() const;
    // A screen of the older UI layer the group keeps for it; the board does not read it.
    KYV::ScreenUI* GameState() const { return _gameState.Get(); }
    void SetGameState(KYV::ScreenUI* screen) { _gameState = eng::WeakRef<KYV::ScreenUI>(screen); }

    void UpdateGameFieldOnNoAds();
    void UpdateGameFieldOnNoAds(const bool& state);
    void UpdateGameFieldOnNoAds(const EventList::Ads::NoAdsUpdatedData& data);

    void LocateGroup() override;

  protected:
    void InitAwake() override;
    // A window that changed size: the board camera takes the new frame and the field is
    // laid out again.
    void Update() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    eng::Task<void> SetupGameplayWallRoutine();
    eng::Task<void> RelayoutRoutine();
    // The board camera's viewport on the interface's frame and the cameras' size.
    void ApplyCameraSize();

    eng::WeakRef<KYV::ScreenUI> _gameState;
    std::shared_ptr<IIngameScreenRects> rects_;
    std::shared_ptr<BoardPhysicsConfig> physics_;
    WorldCorners _trashField{};
    WorldCorners _fullField{};
    std::vector<bool> _fullResultList;
    std::array<eng::Collider2D*, 20> _colliderChecks{};
    float _defaultSpawnPosY = 0.0f;
    float _spawnPosY = 0.0f;
    float _spawnPosXMin = 0.0f;
    float _spawnPosXMax = 0.0f;
    float _lastSpawnPosX = 0.0f;
    eng::WeakRef<eng::Component> _lastSpawnItem;
    bool _activeTrashField = false;
    // The screen size the cameras were last fitted to.
    int _fittedWidth = 0;
    int _fittedHeight = 0;
    eng::CoroutineHandle _layoutRoutine;
    eng::CoroutineHandle _relayoutRoutine;
};

}  // namespace kyv
