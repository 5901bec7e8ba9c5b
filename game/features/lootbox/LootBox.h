#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "game/board/items/BaseItem.h"
#include "game/board/level/IBoardLootBox.h"
#include "game/core/events/shared/TimeSpan.h"
#include "game/features/lootbox/LootBoxModuleConfig.h"

namespace eng {
class GameObject;
class Prefab;
class Sprite;
}  // namespace eng

namespace kyv {

class SpriteRendererFillRadial;

// A loot box among the pieces. It arrives locked in a bubble; a free start pops the bubble
// and starts its wait, shown on a clock; when the wait is over (or skipped) it is unlocked.
// The first three taps on an unlocked box each drop a level-1 energy pick-up, the fourth
// opens it: its rewards spill onto the board and it leaves. A tap on a locked or waiting
// box opens the in-game loot-box panel, a marker following the box meanwhile.
class LootBox : public BaseItem, public IBoardLootBox, public eng::IPointerClickHandler {
  public:
    static constexpr int ClickTime = 3;
    static constexpr float kMarkerScale = 0.75f;
    static constexpr float kPunch = 0.2f;
    static constexpr float kAdSkipSeconds = 300.0f;
    static constexpr const char* kBoardFullText = "Please free up board space!!!";

    std::shared_ptr<eng::Sprite> lockSprite;
    // The unlocked look when the row names no picture this build has.
    std::shared_ptr<eng::Sprite> unlockSprite;
    eng::GameObject* bubble = nullptr;
    eng::GameObject* clock = nullptr;
    SpriteRendererFillRadial* clockFill = nullptr;
    // The selection marker's template, taken from the pool on a tap.
    const eng::Prefab* markerPrefab = nullptr;
    std::string WaitTimeTxt = "...";
    // Raised after every state change.
    eng::UIEvent<LootBoxState> OnStateChange;

    // A pooled box made ready: the board object's drop, the level's row, and either a fresh
    // state (in its bubble, the row's whole wait) or the saved one, resumed as it was.
    void Setup(int level, const LootBoxConfig& row, const std::optional<LootBoxStateData>& state);
    void ChangeBoxState(LootBoxState state);
    void RegisterCountdown();
    void UnRegisterCountdown();
    void OnCountdown(TimeSpan remaining, bool done);
    // An advertisement's skip: five minutes off the wait (counted down only while waiting).
    void Skip5MWaitTime();
    void ShowSkipParticle();
    void OnPointerClick(eng::PointerEventData& data) override;
    // Spills the rewards onto the board and leaves it.
    void OpenLootBox();
    // Ends the countdown and the listeners, for a box handed back to the pool.
    void Discard();

    // IBoardLootBox.
    BaseItem& Item() override { return *this; }
    LootBoxStateData ToStateData() const override;

    const LootBoxConfig& BoxConfig() const { return _boxConfig; }
    LootBoxState CurrentState() const { return _currentState; }
    int Level() const { return _level; }
    float WaitTime() const { return _waitTime; }
    int Clicked() const { return _clicked; }
    std::shared_ptr<eng::Sprite> CurrentSprite() const;

  private:
    void ShowLook();
    void OnUnlockedTap();

    int _level = 1;
    LootBoxConfig _boxConfig;
    float _waitTime = 0.0f;
    int _clicked = 0;
    LootBoxState _currentState = LootBoxState::LockBubble;
    bool _countdownRegistered = false;
};

}  // namespace kyv
