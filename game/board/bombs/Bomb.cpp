/*
 * Runs a pooled bomb from Setup to its return to the pool. A merge event starts the countdown and
 * adds to the defuse count; Update then takes time off until either the count is full (Defuse) or
 * the time is gone (Explode). The two exclude each other through _isDefuse and _isExploded, and
 * both end in Remove, whose routine shrinks the bomb and its defuser, unlists the bomb and gives
 * the borrowed objects back. Those objects are held by weak references, so each use checks that
 * they still exist. Setup must reset all of this state, because the same object is used again.
 */
#include "game/board/bombs/Bomb.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Time.h"
#include "engine/async/Waits.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/bombs/BombBoardHost.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/bombs/BombModuleConfig.h"
#include "game/board/bombs/BombPool.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/items/Item.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/RandomUtils.h"

namespace kyv {

namespace {

using MergeData = EventList::SpawnSpecialItem::ItemPositionData;

// Whole seconds of a time left, as the label shows them.
std::string WholeSeconds(float seconds) {
    // Cuts the fraction instead of rounding: 3.9 shows as "3", and a negative time shows as "0".
    return std::to_string(static_cast<int>(std::trunc(std::max(0.0f, seconds))));
}

}  // namespace

void Bomb::InitAwake() {
    BaseItem::InitAwake();
    // Kept for Setup, since removal shrinks the transform to zero and the next use needs the full
    // size back.
    _defaultScale = transform().localScale();
}

void Bomb::Setup(int bombIndex, std::optional<BombConfig> bombConfig,
                 std::optional<BombStateData> bombStateData) {
    BaseItem::Setup();
    if (!bombModuleConfig) {
        if (auto* module = ModuleProvider::Get<BombModule>()) {
            bombModuleConfig = module->ThisConfig();
        }
    }
    // The row is settled before the state below, because a new bomb takes its time from it. A row
    // passed in wins over the tables; with neither, a default row is used.
    if (bombConfig) {
        _config = *bombConfig;
    } else if (bombModuleConfig) {
        _config = bombModuleConfig->GetBombConfig(bombIndex);
    } else {
        _config = {};
    }
    // At least one merge is needed, so a row with 0 is defused by the first merge, the same one
    // that starts the countdown.
    _config.mergeDefuse = std::max(1, _config.mergeDefuse);
    if (!bombStateData) {
        BombStateData fresh;
        fresh.bombIndex = bombIndex;
        fresh.remaningTime = static_cast<float>(_config.time);
        fresh.currentDefuse = 0;
        bombStateData = fresh;
    }
    _bombIndex = bombStateData->bombIndex;
    _remainingTime = bombStateData->remaningTime;
    _currentDefuse = bombStateData->currentDefuse;

    // A restored bomb also starts from these values: its time and defuse count come back, but the
    // countdown stays still until a merge.
    _isStart = false;
    _isDefuse = false;
    _isExploded = false;
    _nearlyExplode = false;
    _isFocus = true;
    _removing = false;

    // Tweens are killed before the scales are reset; a pulse or shrink left from the last use
    // would otherwise overwrite them.
    eng::KillTweens(*this);
    transform().SetLocalScale(_defaultScale);
    if (countDownTxt != nullptr) {
        countDownTxt->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    ShowTime();

    AddBombListeners();

    // The bomb works without a defuser: when the pool gives none, merges are still counted and
    // only the display is absent.
    if (eng::GameObject* object = BombPool::Take(gameObject().scene(), bombDefuser)) {
        if (auto* defuser = object->GetComponent<BombDefuser>()) {
            defuser->SetBoardHost(boardHost());
            defuser->Setup(*this, _currentDefuse, _config.mergeDefuse);
            _bombDefuser = eng::WeakRef<BombDefuser>(defuser);
        }
    }
}

BombStateData Bomb::ToStateData() const {
    BombStateData state;
    state.bombIndex = _bombIndex;
    state.remaningTime = _remainingTime;
    state.currentDefuse = _currentDefuse;
    return state;
}

void Bomb::AddBombListeners() {
    // The flag keeps registration and removal paired, so Setup may run again on a listening bomb,
    // and Discard, RemoveRoutine and OnDestroy may each remove the listeners.
    if (_listening) {
        return;
    }
    _listening = true;
    EventDispatcher::RegisterListener<bool>(this, EventList::UI::IS_FOCUS_GAMEPLAY,
                                            {this, &Bomb::OnFocusGameplay});
    EventDispatcher::RegisterListener<MergeData>(this,
                                                 EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                                 {this, &Bomb::OnMergeItemSuccess});
}

void Bomb::RemoveBombListeners() {
    if (!_listening) {
        return;
    }
    _listening = false;
    EventDispatcher::UnregisterListener<bool>(this, EventList::UI::IS_FOCUS_GAMEPLAY,
                                              {this, &Bomb::OnFocusGameplay});
    EventDispatcher::UnregisterListener<MergeData>(
        this, EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
        {this, &Bomb::OnMergeItemSuccess});
}

void Bomb::OnDestroy() {
    RemoveBombListeners();
    BaseItem::OnDestroy();
}

void Bomb::ShowTime() {
    if (countDownTxt != nullptr) {
        countDownTxt->SetText(WholeSeconds(_remainingTime));
    }
}

eng::Transform& Bomb::FirePoint() {
    return firePos != nullptr ? *firePos : transform();
}

FollowWorldSpaceObject* Bomb::TakeFollower(const eng::Prefab* prefab, eng::Transform& target) {
    eng::GameObject* object = BombPool::Take(gameObject().scene(), prefab);
    if (object == nullptr) {
        return nullptr;
    }
    // Placed at the target before following and playing, so the effect does not begin where the
    // pooled object was last used.
    object->transform().SetPosition(target.position());
    auto* follower = object->GetComponent<FollowWorldSpaceObject>();
    if (follower != nullptr) {
        follower->StartFollow(target);
    }
    if (auto* particle = object->GetComponent<eng::ParticleSystem>()) {
        particle->Play();
    }
    return follower;
}

// ---- merges and the countdown ----

void Bomb::OnMergeItemSuccess(const MergeData& /*data*/) {
    // Merges go on arriving after the outcome is settled, until RemoveRoutine drops the listeners,
    // and must not count.
    if (_isDefuse || _isExploded) {
        return;
    }
    StartCountdown();
    // With mergeDefuse at 3, the first two merges give 1 and 2 and play the defuser's particle;
    // the third gives 3 and defuses. The cap also holds for a restored count that is already full.
    _currentDefuse = std::min(_currentDefuse + 1, _config.mergeDefuse);
    BombDefuser* defuser = _bombDefuser.Get();
    if (defuser != nullptr) {
        defuser->UpdateDefuseProcess(_currentDefuse, _config.mergeDefuse);
    }
    if (_currentDefuse < _config.mergeDefuse) {
        if (defuser != nullptr) {
            defuser->PlayParticle();
        }
    } else {
        Defuse();
    }
}

void Bomb::StartCountdown() {
    if (_isStart) {
        return;
    }
    _isStart = true;
    _firePar = eng::WeakRef<FollowWorldSpaceObject>(TakeFollower(fireParticle, FirePoint()));
}

void Bomb::Update() {
    // Losing focus pauses the countdown without resetting it, as the time left is only changed
    // below this check.
    if (!_isFocus || !_isStart || _isDefuse || _isExploded) {
        return;
    }
    _remainingTime -= eng::Time::deltaTime();
    // Exactly 0 does not explode yet; the label shows "0" and the next frame with time passing
    // sets it off.
    if (_remainingTime < 0.0f) {
        _remainingTime = 0.0f;
        Explode();
        return;
    }
    ShowTime();
    if (_remainingTime <= kNearlyExplodeSeconds) {
        IndicateNearlyExplode();
    }
}

// Starts the label's pulse once per use; Update calls this on every frame of the last seconds, and
// without the flag the tweens would pile up.
void Bomb::IndicateNearlyExplode() {
    if (_nearlyExplode) {
        return;
    }
    _nearlyExplode = true;
    if (countDownTxt == nullptr) {
        return;
    }
    // Goes from 1 to 1.2 and back, 0.25 s each way, without end. The bomb is the tween's target,
    // not the label, so that KillTweens on the bomb in Setup or Discard stops it.
    eng::ScaleTo(countDownTxt->transform(), kPulseScale, kPulseHalfCycle)
        .SetEase(eng::Ease::InOutQuad)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(static_cast<const eng::Object*>(this));
}

void Bomb::OnUpdateCountdownTime(TimeSpan remainingTime, bool isDone) {
    if (isDone) {
        Explode();
        return;
    }
    // The time is floored before the test, so 3.9 s left becomes 3 and already pulses. This path
    // looks at neither focus nor whether a merge has started the countdown.
    _remainingTime = static_cast<float>(std::floor(remainingTime.TotalSeconds()));
    ShowTime();
    if (_remainingTime <= 3.0f) {
        IndicateNearlyExplode();
    }
}

// ---- defusing ----

void Bomb::Defuse() {
    if (_isDefuse || _isExploded) {
        return;
    }
    // Set before the routine starts, which stops Update from counting down and exploding the bomb
    // while it fizzles out.
    _isDefuse = true;
    StartCoroutine(DefuseRoutine(), true);
}

// Puts out the fuse, lets the smoke play for a second, then starts the removal. With the delay and
// the shrink, the bomb leaves about 2.1 s after the last merge.
eng::Task<void> Bomb::DefuseRoutine() {
    if (FollowWorldSpaceObject* fire = _firePar.Get()) {
        if (auto* particle = fire->GetComponent<eng::ParticleSystem>()) {
            particle->Stop();
        }
    }
    if (FollowWorldSpaceObject* smoke = TakeFollower(defuseSmokeParticle, FirePoint())) {
        _smoke = eng::WeakRef<eng::GameObject>(smoke->gameObject());
    }
    co_await eng::WaitForSeconds(kDefuseWait);
    Remove(kDefuseRemoveDelay, {});
}

// ---- the explosion ----

int Bomb::BurnLevel(const std::vector<Item*>& pieces, int level, int quota) {
    // Takes the first matching pieces in list order, so the caller's shuffle is what makes the
    // choice random. Fewer than the quota may burn, and Explode uses the returned number to work
    // out the shortfall.
    int burned = 0;
    for (Item* piece : pieces) {
        if (burned >= quota) {
            break;
        }
        // A piece already burning, merging away or flying to its box is not caught again.
        if (piece == nullptr || piece->ItemLevel() != level || !piece->isMergeableNow() ||
            piece->IsFlyingToBox() || !piece->gameObject().activeInHierarchy()) {
            continue;
        }
        piece->Burn();
        burned += 1;
    }
    return burned;
}

void Bomb::Explode() {
    if (_isExploded || _isDefuse) {
        return;
    }
    // Set first, so that nothing triggered by the sound or the burning can explode or defuse this
    // bomb again.
    _isExploded = true;
    EventDispatcher::RaiseEvent(EventList::Audio::PLAY_AUDIO,
                                EventList::Audio::PlayAudioData(AudioIds::BOMB_EXPLOSION));

    // NumberedPieces returns its own copy, so shuffling leaves the board's list in order and the
    // loops are not disturbed if burning changes that list.
    std::vector<Item*> pieces =
        _bombBoard != nullptr ? _bombBoard->NumberedPieces() : std::vector<Item*>{};
    RandomUtils::Shuffle(pieces);
    // Levels 2 and 1 burn before level 0, whose quota depends on what they missed. With quotas of
    // 2, 3 and 1 for levels 2, 1 and 0, and one piece burned at each of the upper levels, level 0
    // gets 1 + 4 * 1 + 2 * 2 = 9.
    const int burned2 = BurnLevel(pieces, 2, _config.stickerLv2);
    const int burned1 = BurnLevel(pieces, 1, _config.stickerLv1);
    const int quota0 = _config.stickerLv0 +
                       kLevel0PerLevel2 * std::max(0, _config.stickerLv2 - burned2) +
                       kLevel0PerLevel1 * std::max(0, _config.stickerLv1 - burned1);
    BurnLevel(pieces, 0, quota0);

    const eng::Vec3 at = transform().position();
    if (eng::GameObject* blast = BombPool::Take(gameObject().scene(), explosionParticle)) {
        blast->transform().SetPosition(at);
        _blast = eng::WeakRef<eng::GameObject>(*blast);
        if (auto* particle = blast->GetComponent<eng::ParticleSystem>()) {
            particle->Play();
        }
    }
    eng::WeakRef<FollowWorldSpaceObject> burn;
    BombDefuser* defuser = _bombDefuser.Get();
    if (defuser != nullptr && boardHost() != nullptr) {
        if (eng::GameObject* effect = boardHost()->TakeEffect(
                BoardEffect::Burn, defuser->transform().position(), nullptr)) {
            if (auto* follower = effect->GetComponent<FollowWorldSpaceObject>()) {
                follower->StartFollow(defuser->transform());
                burn = eng::WeakRef<FollowWorldSpaceObject>(follower);
            }
        }
    }
    // Hides the bomb at once; the blast and the defuser are objects of their own and are not
    // hidden with it.
    gameObject().SetActive(false);
    // The weak reference is captured by value because the callback runs after this method has
    // returned. It frees the burn effect from the defuser before the defuser shrinks.
    Remove(kExplodeRemoveDelay, [burn] {
        if (FollowWorldSpaceObject* follower = burn.Get()) {
            follower->StopFollow();
        }
    });
}

// ---- removal ----

void Bomb::Discard() {
    // Routines stop first, so a removal under way cannot resume and return the same objects again.
    // The caller still has to unlist the bomb, as BoardBombs::Clear does.
    StopAllCoroutines();
    eng::KillTweens(*this);
    RemoveBombListeners();
    if (FollowWorldSpaceObject* fire = _firePar.Get()) {
        fire->StopFollow();
        BombPool::Return(fire->gameObject());
    }
    _firePar = {};
    if (BombDefuser* defuser = _bombDefuser.Get()) {
        BombPool::Return(defuser->gameObject());
    }
    _bombDefuser = {};
    ReturnOneShotEffects();
    // Blocks a later Remove until Setup clears the flag for the next use.
    _removing = true;
}

void Bomb::Remove(float delayRemove, std::function<void()> onEndDelay) {
    if (_removing) {
        return;
    }
    _removing = true;
    StartCoroutine(RemoveRoutine(delayRemove, std::move(onEndDelay)), true);
}

// Removal in order: a frame later the listeners and fire go, then the delay and callback, the
// shrink, and last the returns to the pool. An explosion takes about 1.1 s this way, 0.5 s of
// delay and 0.6 s of shrinking.
eng::Task<void> Bomb::RemoveRoutine(float delayRemove, std::function<void()> onEndDelay) {
    co_await eng::NextFrame();
    RemoveBombListeners();
    if (FollowWorldSpaceObject* fire = _firePar.Get()) {
        fire->StopFollow();
        BombPool::Return(fire->gameObject());
    }
    _firePar = {};
    co_await eng::WaitForSeconds(delayRemove);
    if (onEndDelay) {
        onEndDelay();
    }
    eng::ScaleTo(transform(), 0.0f, kShrinkDuration)
        .SetEase(eng::Ease::InBack)
        .SetTarget(static_cast<const eng::Object*>(this));
    if (BombDefuser* defuser = _bombDefuser.Get()) {
        eng::ScaleTo(defuser->transform(), 0.0f, kShrinkDuration)
            .SetEase(eng::Ease::InBack)
            .SetTarget(static_cast<const eng::Object*>(this));
    }
    // Waits as long as the tweens above run, so both objects reach zero before they are returned.
    co_await eng::WaitForSeconds(kShrinkDuration);
    // The defuser is read and the member cleared before RemoveBomb, which puts this bomb back in
    // the pool.
    BombDefuser* defuser = _bombDefuser.Get();
    _bombDefuser = {};
    if (_bombBoard != nullptr) {
        _bombBoard->RemoveBomb(*this);
    }
    if (defuser != nullptr) {
        BombPool::Return(defuser->gameObject());
    }
    ReturnOneShotEffects();
}

// Returns the smoke and blast and clears both references, so a second call finds nothing to
// return. Following is stopped first, or a pooled effect would keep tracking its old target.
void Bomb::ReturnOneShotEffects() {
    for (eng::WeakRef<eng::GameObject>* effect : {&_smoke, &_blast}) {
        if (eng::GameObject* object = effect->Get()) {
            if (auto* follower = object->GetComponent<FollowWorldSpaceObject>()) {
                follower->StopFollow();
            }
            BombPool::Return(*object);
        }
        *effect = {};
    }
}

}  // namespace kyv
