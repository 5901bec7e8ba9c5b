#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/board/bombs/BombConfig.h"
#include "game/board/items/BaseItem.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/utils/TimeSpan.h"
#include "game/persistence/records/BombStateData.h"

namespace eng {
class GameObject;
class Prefab;
class TextMesh;
class Transform;
}  // namespace eng

namespace kyv {

class BombDefuser;
class BombModuleConfig;
class FollowWorldSpaceObject;
class IBombBoardHost;
class Item;

// A hazard among the pieces: its countdown starts with the next merge of numbered pieces,
// and that merge and every later one count towards defusing it. Defused, it fizzles out;
// when the time runs out first it explodes and burns pieces of each level by its row's
// quota (a missing level-2 piece made up by four level-0 pieces, a missing level-1 piece by
// two), which go back into their boxes' queues. Its defuser, a board object of its own,
// shows the defuse progress. The countdown runs on scaled frame time, only while the
// gameplay has the focus.
class Bomb : public BaseItem {
  public:
    // Remaining seconds at or below which the label starts pulsing.
    static constexpr float kNearlyExplodeSeconds = 4.0f;
    // The pulse: the label's scale and the length of each half-cycle.
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseHalfCycle = 0.25f;
    // Level-0 pieces that make up one missing piece of level 2 and of level 1.
    static constexpr int kLevel0PerLevel2 = 4;
    static constexpr int kLevel0PerLevel1 = 2;
    // Timings of defusing and removal, in scaled seconds.
    static constexpr float kDefuseWait = 1.0f;
    static constexpr float kDefuseRemoveDelay = 0.5f;
    static constexpr float kExplodeRemoveDelay = 0.5f;
    static constexpr float kShrinkDuration = 0.6f;

    // The shared bomb tables; the bomb module's when not set.
    std::shared_ptr<BombModuleConfig> bombModuleConfig;
    eng::TextMesh* countDownTxt = nullptr;
    // The fuse point the fire and the defuse smoke follow; the bomb itself when not set.
    eng::Transform* firePos = nullptr;
    // Templates: effects that follow a board object (fuse fire, defuse smoke), the blast,
    // and the defuser. The burn on the defuser is the board's burn effect.
    const eng::Prefab* fireParticle = nullptr;
    const eng::Prefab* defuseSmokeParticle = nullptr;
    const eng::Prefab* explosionParticle = nullptr;
    const eng::Prefab* bombDefuser = nullptr;

    // The board that holds the bomb: its pieces and its bomb list.
    void SetBombBoard(IBombBoardHost* host) { _bombBoard = host; }

    // Makes a pooled bomb ready: a new one from its row (or the tables' row of the index),
    // a restored one from its saved state. Either waits for the next merge.
    void Setup(int bombIndex, std::optional<BombConfig> bombConfig,
               std::optional<BombStateData> bombStateData);
    BombStateData ToStateData() const;

    void IsFocusGameplay(bool isFocus) { _isFocus = isFocus; }
    void OnMergeItemSuccess(const EventList::SpawnSpecialItem::ItemPositionData& data);

    void StartCountdown();
    void Defuse();
    void Explode();
    void Remove(float delayRemove, std::function<void()> onEndDelay);
    void IndicateNearlyExplode();
    // Ends everything the bomb runs (routines, listeners, the fire) and hands its defuser
    // back to the pool, for a board cleared at once.
    void Discard();

    // A countdown driven by the time service: done explodes it; otherwise the time left
    // becomes its whole seconds, shown on the label, pulsing from 3 s.
    void OnUpdateCountdownTime(TimeSpan remainingTime, bool isDone);
    TimeSpan GetRemainingTime() const { return TimeSpan::FromSeconds(_remainingTime); }

    const BombConfig& Config() const { return _config; }
    int BombIndex() const { return _bombIndex; }
    float RemainingTime() const { return _remainingTime; }
    int CurrentDefuse() const { return _currentDefuse; }
    bool IsStart() const { return _isStart; }
    bool IsDefuse() const { return _isDefuse; }
    bool IsExploded() const { return _isExploded; }
    bool IsNearlyExplode() const { return _nearlyExplode; }
    bool IsFocus() const { return _isFocus; }
    BombDefuser* Defuser() const { return _bombDefuser.Get(); }
    // Defusing or exploded: the bomb is on its way off the board and is no longer saved,
    // so a restart never brings it back to explode again.
    bool IsLeavingBoard() const { return _isDefuse || _isExploded; }

  protected:
    void InitAwake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowTime();
    void OnFocusGameplay(const bool& isFocus) { IsFocusGameplay(isFocus); }
    void AddBombListeners();
    void RemoveBombListeners();
    // Burns up to `quota` pieces of `level` that can still burn; the number burned.
    static int BurnLevel(const std::vector<Item*>& pieces, int level, int quota);
    FollowWorldSpaceObject* TakeFollower(const eng::Prefab* prefab, eng::Transform& target);
    eng::Transform& FirePoint();
    void ReturnOneShotEffects();
    eng::Task<void> DefuseRoutine();
    eng::Task<void> RemoveRoutine(float delayRemove, std::function<void()> onEndDelay);

    IBombBoardHost* _bombBoard = nullptr;
    BombConfig _config;
    int _bombIndex = 0;
    float _remainingTime = 0.0f;
    int _currentDefuse = 0;
    bool _isStart = false;
    bool _isDefuse = false;
    bool _isExploded = false;
    bool _nearlyExplode = false;
    bool _isFocus = true;
    bool _listening = false;
    bool _removing = false;
    eng::WeakRef<FollowWorldSpaceObject> _firePar;
    // The one-shot defuse smoke and blast, handed back to the pool once the bomb is gone.
    eng::WeakRef<eng::GameObject> _smoke;
    eng::WeakRef<eng::GameObject> _blast;
    eng::WeakRef<BombDefuser> _bombDefuser;
    eng::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};
};

}  // namespace kyv
