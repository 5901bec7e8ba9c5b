/*
 * Runs one theme's box on the board: a tap takes a number from its queue and one energy and asks
 * the host to spawn the matching item, and items that reach the box raise its done count. Setup
 * comes first and fills the fields from a saved record or a fresh one. Changes of the done count
 * go through UpdateDoneSticker, CheckBoxState and ChangeBoxState, which choose the state and show
 * the containers that belong to it. OnClick then acts by that state. The host does the work on the
 * board, and ToStateData gathers the fields that the next Setup reads.
 */
#include "game/board/box/ThemeBox.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/box/IceGroup.h"
#include "game/board/box/ThemeBoxHost.h"
#include "game/board/box/UnFreezePanel.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/board/items/IDragHandle.h"
#include "game/board/items/Item.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/RandomUtils.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/popups/FreezeBoosterOffer.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/effects/FlyText.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/level/IFullAds.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/screens/ScreenType.h"

namespace kyv {

namespace {

constexpr int kPiecesPerSticker = 8;
constexpr const char* kCompletePopupName = "_KYV.PopupCompleteTheme";

std::shared_ptr<kyv::Game> Flags() {
    return Pool::Get<kyv::Game>();
}

void PlayAudio(const char* id) {
    EventDispatcher::RaiseEvent(EventList::Audio::PLAY_AUDIO, EventList::Audio::PlayAudioData(id));
}

const std::string& EmptyId() {
    // ThemeId returns a reference, so the string it falls back on has to outlive the call; a
    // static one does.
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- set-up ----

void ThemeBox::SetBoxHost(IThemeBoxHost* host) {
    _host = host;
    SetBoardHost(host);
}

void ThemeBox::InitAwake() {
    BaseItem::InitAwake();
    // A config assigned beforehand is kept; the asset is loaded only when there is none. If that
    // fails too, Setup works with -1 and a default duration.
    if (!freezeConfig) {
        if (auto assets = ConfigProvider::Assets()) {
            freezeConfig = assets->TryLoad<FreezeConfig>();
        }
    }
}

void ThemeBox::AddListeners() {
    EventDispatcher::RegisterListener(
        this, EventList::FreezeBooster::ON_FREEZE_SPEED_CHANGE,
        EventDispatcher::Callback{this, &ThemeBox::OnFreezeSpeedChange});
}

void ThemeBox::RemoveListeners() {
    EventDispatcher::UnregisterListener(
        this, EventList::FreezeBooster::ON_FREEZE_SPEED_CHANGE,
        EventDispatcher::Callback{this, &ThemeBox::OnFreezeSpeedChange});
}

void ThemeBox::Setup(int themeIndex, std::shared_ptr<LevelDataSO> themeData,
                     std::shared_ptr<MergeDataSO> mergeData,
                     const CollectionStateData* collectionStateData) {
    // Setup can come before the object has woken, and it reads freezeConfig further down, so the
    // waking step is run here first.
    if (!HasAwoken()) {
        InitAwake();
    }
    // Spawn replies carry the generation they were asked under. Raising it makes replies from
    // before this Setup stale, so they cannot put an old theme's number into the new queue.
    ++_setupGeneration;
    BaseItem::Setup();
    _mergeData = std::move(mergeData);

    CollectionStateData fresh;
    // Without a record the box starts as new and takes the next spawn index: with a highest of 4
    // the player's counter goes to 5 and so does the box. The counter has to move before
    // CheckBoxState compares the two. The local record is declared outside this block because the
    // pointer to it is used until the end of Setup.
    if (collectionStateData == nullptr) {
        fresh.id = themeData ? themeData->id : std::string();
        fresh.spawnData = _mergeData ? _mergeData->SpawnDataInGame() : std::vector<int>{};
        auto player = PlayerData();
        player->highestSpawnIndex += 1;
        fresh.spawnIndex = player->highestSpawnIndex;
        collectionStateData = &fresh;
    }
    const CollectionStateData& record = *collectionStateData;

    // The theme pointer is moved only now, because the fresh record above still needed its id.
    _themeData = std::move(themeData);
    _themeIndex = themeIndex;
    _stickerSpawnMakeFreeze =
        freezeConfig ? freezeConfig->GetStickerSpawnMakeFreeze(TotalSticker()) : -1;
    _isInteractable = true;
    _isFreeze = false;
    _freezeDiff = TimeSpan();

    _spawnData = record.spawnData;
    _coolDownCount = record.coolDownCount;
    _freezeCount = record.freezeCount;
    _freezeEndTime = record.freezeEndTimeTicks;
    _isFreezeBoosterActive = record.isFreezeBoosterActive;
    _spawnIndex = record.spawnIndex;
    _spawnedSticker = record.spawnedSticker;
    _spawnedBomb = record.spawnedBomb;
    // The freeze count picks the duration entry, so it has to be restored before this lookup.
    _freezeDurationConfig =
        freezeConfig ? freezeConfig->GetFreezeDuration(_freezeCount) : FreezeDuration{};
    _freezeDuration = static_cast<float>(_freezeDurationConfig.freezeDuration);
    // A freeze saved while the booster was on ran on the shortened length.
    if (_isFreezeBoosterActive) {
        _freezeDuration /= static_cast<float>(BoostFreezeSpeed());
    }

    UpdateThemeIcon();
    PlayBoxAnimation(openAnimation);
    ResetSlotsToSetupPose();
    SetShown(boxInfoContainer, false);

    // CheckBoxState never chooses Spawn, so starting from it makes the next change a real one.
    // Without this, a box set up again in the state it already had would return early and keep its
    // old containers. The spawn index and the freeze end time must be in place by now, as the
    // choice rests on them.
    currentState = BoxState::Spawn;
    UpdateDoneSticker(record.doneStickerCount, false);

    OnFreezeSpeedChange();

    auto game = Flags();
    _bombMaxCanSpawn =
        bombModuleConfig != nullptr ? bombModuleConfig->GetBombMax(TotalSticker()) : 0;
    // Every fifth theme is a bomb box: indexes 4, 9, 14 and so on, as long as bombs are switched
    // on. Such a box shows the bomb icon in place of the energy icon.
    _isBombBox = game != nullptr && game->isHaveBomb && (themeIndex + 1) % 5 == 0;
    if (energyIcon != nullptr) {
        energyIcon->gameObject().SetActive(!_isBombBox);
    }
    if (bombIcon != nullptr) {
        bombIcon->gameObject().SetActive(_isBombBox);
    }
    UpdateNextSpawnBomb();

    _isInteractable = true;
    SetAlpha(1.0f);
}

const std::string& ThemeBox::ThemeId() const {
    return _themeData ? _themeData->id : EmptyId();
}

int ThemeBox::TotalSticker() const {
    return _mergeData ? _mergeData->objectCount : 0;
}

std::shared_ptr<eng::Sprite> ThemeBox::ThemeIconSprite() const {
    return _mergeData ? _mergeData->GetCollectionAva() : nullptr;
}

int ThemeBox::RemovePriceFor(int themeTotalSticker) {
    // Each sticker adds 4.8 to the price before rounding: 10 stickers cost 48, 9 give 43.2 and
    // cost 43, and 12 give 57.6 and cost 58.
    const float price = 8.0f * static_cast<float>(themeTotalSticker) * 0.6f;
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(price));
}

int ThemeBox::RemovePrice() const {
    return RemovePriceFor(TotalSticker());
}

void ThemeBox::UpdateThemeIcon() {
    if (themeIcon == nullptr) {
        return;
    }
    auto ava = ThemeIconSprite();
    themeIcon->SetSprite(ava);
    if (!ava) {
        return;
    }
    float w = 1.0f;
    if (iconBounds != nullptr && iconBounds->sprite()) {
        w = iconBounds->sprite()->bounds().size().x * iconBounds->transform().localScale().x;
    }
    // The icon's height is fitted to the width of the bounds, with one factor for both axes so
    // that the picture keeps its proportions: bounds 2 wide and an icon 4 high give 0.5. A height
    // of zero would divide by zero, so it falls back to 1.
    const float h = ava->bounds().size().y;
    const float scale = h > 0.0f ? w / h : 1.0f;
    themeIcon->transform().SetLocalScale({scale, scale, 1.0f});
}

void ThemeBox::UpdateNextSpawnBomb() {
    // The number of bombs already spawned picks the next threshold; -1 stands for no further bomb,
    // and CheckBomb tests for it.
    _nextSpawnBomb =
        bombModuleConfig != nullptr ? bombModuleConfig->StickerSpawnOf(_spawnedBomb) : -1;
}

int ThemeBox::BoostFreezeSpeed() const {
    if (auto* booster = ModuleProvider::Get<FreezeBoosterModule>()) {
        // Setup divides the freeze length by this value, so it is held at 1 or more.
        return std::max(1, booster->ThisConfig().boostFreezeSpeed);
    }
    return 1;
}

// ---- states ----

void ThemeBox::UpdateDoneSticker(int count, bool isHaveAnim) {
    // The count is a new total, not a step, and setting it also decides the state again. The
    // freeze and spawn fields must therefore be current before the call.
    _doneStickerCount = count;
    if (completedCountTxt != nullptr) {
        completedCountTxt->SetText(fmt::format("{0}/{1}", count, TotalSticker()));
    }
    CheckBoxState(isHaveAnim);
}

void ThemeBox::CheckBoxState(bool isPlayAnim) {
    const int highest = PlayerData()->highestSpawnIndex;
    const bool full = _host != nullptr && _host->IsFullVisibleBox();
    BoxState state;
    // The order of the tests matters: a lock wins over everything, and a finished box is done even
    // if its freeze has time left. With a highest index of 5, a full board locks the box with
    // index 5, while a board with room locks only indexes above 5.
    if ((full && _spawnIndex >= highest) || (!full && _spawnIndex > highest)) {
        state = BoxState::Lock;
    } else if (_doneStickerCount >= TotalSticker()) {
        state = BoxState::Done;
    } else if (TimeUtils::NowTicks() < _freezeEndTime) {
        state = BoxState::Freeze;
    } else {
        state = BoxState::Open;
    }
    ChangeBoxState(state, isPlayAnim);
}

void ThemeBox::ChangeBoxState(BoxState state, bool isPlayAnim) {
    // Counts are updated often without a change of state. Returning here keeps the animations, the
    // completion records and the popup from being repeated each time.
    if (state == currentState) {
        return;
    }
    currentState = state;
    switch (state) {
        case BoxState::Open:
            // With _isFreeze still set, the state becomes Open but the containers and dragging
            // stay as they were. The flag has to be cleared before the change for the box to look
            // open.
            if (_isFreeze) {
                return;
            }
            _isInteractable = true;
            SetDraggable(true);
            SetShown(lockContainer, false);
            SetShown(openContainer, true);
            SetShown(freezeContainer, false);
            SetShown(doneContainer, false);
            // With an animation the info container appears when it ends, through
            // OnBoxAnimationEvent; without one there is no such moment, so it is shown here.
            if (isPlayAnim) {
                PlayBoxAnimation(openAnimation);
            } else {
                SetShown(boxInfoContainer, true);
            }
            break;
        case BoxState::Lock:
            _isInteractable = true;
            _isFreeze = false;
            SetDraggable(false);
            SetShown(lockContainer, true);
            SetShown(openContainer, false);
            SetShown(freezeContainer, false);
            SetShown(doneContainer, false);
            SetShown(boxInfoContainer, false);
            break;
        case BoxState::Freeze:
            _isInteractable = true;
            _isFreeze = true;
            ResetSlotsToSetupPose();
            SetDraggable(false);
            SetShown(lockContainer, false);
            SetShown(openContainer, true);
            SetShown(freezeContainer, true);
            SetShown(doneContainer, false);
            SetShown(boxInfoContainer, true);
            FreezeTick();
            break;
        case BoxState::Done: {
            bool wasCompletedBefore = false;
            // This runs before the popup is considered, because it reports whether the theme had
            // been completed earlier, and the popup is shown only if it had not.
            CompleteBookkeeping(wasCompletedBefore);
            _isInteractable = true;
            _isFreeze = false;
            SetDraggable(false);
            SetShown(lockContainer, false);
            SetShown(freezeContainer, false);
            if (isPlayAnim) {
                eng::WeakRef<ThemeBox> self(this);
                PlayBoxAnimation(completeAnimation, [self] {
                    // By the time the animation ends the box may be gone or set up for another
                    // theme, so the containers are swapped only if it still exists and is still
                    // done.
                    if (self && self->currentState == BoxState::Done) {
                        self->SetShown(self->openContainer, false);
                        self->SetShown(self->doneContainer, true);
                    }
                });
            } else {
                SetShown(boxInfoContainer, false);
                SetShown(openContainer, false);
                SetShown(doneContainer, true);
            }
            if (!wasCompletedBefore) {
                ShowCompletePopup();
            }
            break;
        }
        case BoxState::Loading:
            _isInteractable = true;
            SetShown(lockContainer, false);
            SetShown(openContainer, true);
            SetShown(freezeContainer, false);
            SetShown(doneContainer, false);
            SetShown(boxInfoContainer, false);
            break;
        case BoxState::Spawn:
            break;
    }
}

void ThemeBox::CompleteBookkeeping(bool& wasCompletedBefore) {
    auto player = PlayerData();
    const std::string& id = ThemeId();
    // The lookup has to come before the insertion below, or each recorded theme would look
    // completed already. The insertion leaves an existing entry alone, so the first completion
    // time stays.
    wasCompletedBefore = player->collectionCompleteTicksDict.contains(id);
    if (_themeIndex != 0) {
        player->collectionCompleteTicksDict.emplace(id, TimeUtils::NowTicks());
    }
    const int today = player->CountThemeCompleteToday();
    // The offer starts on even counts: at 2, 4 and 6 themes in a day, but not at 1, 3 or 5.
    if (today >= 2 && today % 2 == 0) {
        if (auto* offers = ModuleProvider::GetByRole<IThemeCompleteOffers>()) {
            offers->StartSuperPackOffer();
        }
    }
}

void ThemeBox::ShowCompletePopup() {
    auto* ui = UI();
    if (ui == nullptr) {
        return;
    }
    const ScreenType type =
        ui->ResolvePopupType(ScreenType{std::type_index(typeid(void)), kCompletePopupName});
    // The box goes as a component: the popup lives above the board and knows no theme box.
    ui->ShowPopup(type, true, ShowActions::PauseCurrent,
                  std::any(static_cast<eng::Component*>(this)), ScreenGroupTypes::Base, true);
}

void ThemeBox::OnBoxAnimationEvent() {
    // The state is read when the animation ends, not when it began, so a box that changed
    // meanwhile gets the info container of its present state. States other than these two leave it
    // alone.
    if (currentState == BoxState::Done) {
        SetShown(boxInfoContainer, false);
    } else if (currentState == BoxState::Open) {
        SetShown(boxInfoContainer, true);
    }
}

void ThemeBox::PlayBoxAnimation(const std::string& name, std::function<void()> onComplete) {
    ++animationsPlayed_[name];
    lastAnimation_ = name;
    eng::Transform* visual = boxVisual != nullptr ? boxVisual : nullptr;
    eng::WeakRef<ThemeBox> self(this);
    auto finish = [self, onComplete = std::move(onComplete)] {
        if (!self) {
            return;
        }
        self->OnBoxAnimationEvent();
        if (onComplete) {
            onComplete();
        }
    };
    // Without a visual, or while inactive, nothing is played but the ending still runs, so the
    // containers come out right. The callback can therefore run before this method returns, and
    // callers must be ready for that.
    if (visual == nullptr || !gameObject().activeInHierarchy()) {
        finish();
        return;
    }
    // A punch starts from the current scale. Stopping the last one and going back to 1 keeps quick
    // taps from building up a wrong size.
    eng::KillTweens(*visual, false);
    visual->SetLocalScale({1.0f, 1.0f, 1.0f});
    float strength = 0.08f;
    float duration = 0.25f;
    if (name == openAnimation) {
        strength = 0.12f;
        duration = 0.3f;
    } else if (name == completeAnimation) {
        strength = 0.25f;
        duration = 0.5f;
    }
    eng::PunchScale(*visual, {strength, strength, 0.0f}, duration, 6, 1.0f)
        .OnComplete(std::move(finish));
}

int ThemeBox::AnimationCount(const std::string& name) const {
    auto it = animationsPlayed_.find(name);
    return it == animationsPlayed_.end() ? 0 : it->second;
}

void ThemeBox::ResetSlotsToSetupPose() {
    if (boxVisual != nullptr) {
        boxVisual->SetLocalScale({1.0f, 1.0f, 1.0f});
        boxVisual->SetLocalRotationZ(0.0f);
    }
}

void ThemeBox::SetShown(eng::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void ThemeBox::SetDraggable(bool isDraggable) {
    _isDraggable = isDraggable;
    if (itemDragHandler != nullptr) {
        itemDragHandler->SetDraggble(isDraggable);
    }
}

void ThemeBox::SetAlpha(float a) {
    const auto tint = [a](eng::SpriteRenderer* renderer) {
        if (renderer != nullptr) {
            renderer->SetColor({1.0f, 1.0f, 1.0f, a});
        }
    };
    // The whole drawn look of the box (its generated pictures are all drawn white-tinted),
    // then the icons, which may sit outside it.
    if (boxVisual != nullptr) {
        for (eng::SpriteRenderer* renderer :
             boxVisual->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
            tint(renderer);
        }
    }
    tint(spriteRenderer);
    tint(themeIcon);
    tint(energyIcon);
    tint(bombIcon);
    for (eng::TextMesh* text : {completedCountTxt, lockTxt, freezeCountdownTxt}) {
        if (text != nullptr) {
            // Unlike the sprites, which are set to white, the texts keep their own colour and
            // change only in alpha.
            eng::Color color = text->color();
            color.a = a;
            text->SetColor(color);
        }
    }
}

// ---- taps ----

void ThemeBox::OnPointerDown(eng::PointerEventData& /*data*/) {}
void ThemeBox::OnPointerUp(eng::PointerEventData& /*data*/) {}

void ThemeBox::OnPointerClick(eng::PointerEventData& /*data*/) {
    OnClick();
}

void ThemeBox::OnClick() {
    // Dragging clears this flag, so letting go of a dragged box does not also count as a tap while
    // the drag lasts.
    if (!_isInteractable) {
        return;
    }
    if (_host != nullptr) {
        _host->OnIngameInteract(true);
    }
    PlayAudio(AudioIds::ON_CLICK);
    switch (currentState) {
        case BoxState::Open:
            EventDispatcher::RaiseEvent(EventList::Vibration::PLAY_VIBRATION,
                                        EventList::Vibration::PlayVibrationData(
                                            VibrationIds::CLICK_BOX_SPAWM_ITEM, 0, 0, 0));
            // Room on the board, then the queue, then energy are tested before anything is
            // dispensed, so a tap that fails one of them costs no energy and takes no number.
            if (_host != nullptr && _host->CheckIsFull()) {
                ShowFlyText(kOutOfSpaceText);
                break;
            }
            ShowFullAds({});
            // A tap on an empty queue only refills it; the next tap dispenses the first of the new
            // numbers.
            if (_spawnData.empty()) {
                CheckEmpty();
                break;
            }
            {
                auto* wallet = ModuleProvider::Get<CurrencyModule>();
                const int energy =
                    wallet != nullptr ? wallet->GetCurrency(CurrencyTypes::Energy) : 0;
                if (energy <= 0) {
                    if (auto* ui = UI()) {
                        ui->ShowPopup<PopupRefillEnergy>(true, ShowActions::None, {},
                                                         ScreenGroupTypes::Base);
                    }
                    break;
                }
            }
            DispenseOne();
            break;
        case BoxState::Lock:
            ShowFlyText(kLockedText);
            break;
        case BoxState::Freeze:
            OnTapFrozen();
            break;
        case BoxState::Done:
            EventDispatcher::RaiseEvent(EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                        EventList::UI::ShowScreenTabData(1));
            if (_host != nullptr) {
                _host->SetupStickerTab(*this);
            }
            break;
        case BoxState::Spawn:
        case BoxState::Loading:
            return;
    }
    // The state is read again because the tap itself may have changed it; a box that is no longer
    // open does not play the click animation.
    if (currentState == BoxState::Open) {
        PlayBoxAnimation(clickAnimation);
    }
}

void ThemeBox::DispenseOne() {
    EventDispatcher::RaiseEvent(EventList::Energy::REQUEST_MINUS_ENERGY,
                                EventList::Energy::RequestMinusEnergyData(1, false));
    // The queue must not be empty here, which OnClick has checked. Energy and number are taken
    // before the host is asked, so a second tap during a slow spawn cannot use the same number;
    // the reply undoes both if nothing was spawned.
    const int number = _spawnData.front();
    const std::string itemId = fmt::format("{0}_{1}", ThemeId(), number);
    _spawnData.erase(_spawnData.begin());
    _coolDownCount += 1;
    if (_host != nullptr) {
        eng::WeakRef<ThemeBox> self(this);
        const int generation = _setupGeneration;
        _host->SpawnItem(ThemeId(), itemId, 0, false, [self, generation, number](bool spawned) {
            if (spawned || !self || self->_setupGeneration != generation) {
                return;
            }
            // Nothing reached the jar: the energy goes back and the number heads the queue.
            EventDispatcher::RaiseEvent(EventList::Energy::REQUEST_MINUS_ENERGY,
                                        EventList::Energy::RequestMinusEnergyData(-1, false));
            self->_spawnData.insert(self->_spawnData.begin(), number);
            // The guard keeps the count from going below zero if it was lowered before the reply
            // came.
            if (self->_coolDownCount > 0) {
                self->_coolDownCount -= 1;
            }
        });
    }
    CheckFreeze();
    CheckBomb();
}

// Builds the numbers still to be dispensed. With 3, 3 and 5 on the board, 5 stickers in all and 1
// done, it queues six 3s and seven 5s to bring both to eight. Two stickers are then missing (5 - 2
// - 1), so 1 and 2 follow with eight each, 29 entries in total. A number with eight or more on the
// board gets none.
std::vector<int> ThemeBox::RefillQueue(const std::vector<int>& itemsOnBoard, int totalSticker,
                                       int doneStickerCount) {
    std::vector<int> order;
    std::unordered_map<int, int> counts;
    for (int number : itemsOnBoard) {
        // The map has no fixed order, so the numbers are also listed as they are first met, which
        // makes the result the same for the same input.
        if (counts[number]++ == 0) {
            order.push_back(number);
        }
    }
    std::vector<int> queue;
    for (int number : order) {
        for (int c = counts[number]; c < kPiecesPerSticker; ++c) {
            queue.push_back(number);
        }
    }
    int missing = totalSticker - static_cast<int>(order.size()) - doneStickerCount;
    // Finished stickers are known here only by their count, so the missing ones are filled with
    // the lowest numbers not on the board. A missing count of zero or less adds nothing.
    for (int number = 1; number <= totalSticker && missing > 0; ++number) {
        if (counts.count(number) != 0) {
            continue;
        }
        queue.insert(queue.end(), kPiecesPerSticker, number);
        --missing;
    }
    return queue;
}

void ThemeBox::CheckEmpty() {
    const std::vector<int> items =
        _host != nullptr ? _host->GetItemsOfTheme(ThemeId()) : std::vector<int>{};
    std::vector<int> queue = RefillQueue(items, TotalSticker(), _doneStickerCount);
    if (queue.empty()) {
        ShowFlyText(kEmptyText);
        return;
    }
    _spawnData = std::move(queue);
    // The queue is built in runs of equal numbers; shuffling it keeps the taps from giving the
    // same piece time after time.
    RandomUtils::Shuffle(_spawnData);
}

eng::Task<void> ThemeBox::SpawnFirstTen() {
    eng::Log::Error("SpawnFirstTen");
    // With fewer than ten numbers left, all of them are taken; the limit keeps the reads and the
    // erase inside the queue.
    const std::size_t count = std::min<std::size_t>(10, _spawnData.size());
    std::vector<std::string> ids;
    ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ids.push_back(fmt::format("{0}_{1}", ThemeId(), _spawnData[i]));
    }
    // The numbers leave the queue before the wait, so a tap made meanwhile cannot dispense them
    // again.
    _spawnData.erase(_spawnData.begin(), _spawnData.begin() + static_cast<std::ptrdiff_t>(count));
    if (_host != nullptr) {
        co_await _host->SpawnMultipleItem(ThemeId(), std::move(ids));
    }
}

eng::Vec3 ThemeBox::BoxPosition() const {
    return transform().position();
}

void ThemeBox::OnItemReach(Item& flyingItem) {
    PlayAudio(AudioIds::OBJECTIVE_TO_BOX);
    if (_host != nullptr) {
        _host->RemoveItem(flyingItem);
        const eng::Vec3 at = particlePos != nullptr ? particlePos->position() : BoxPosition();
        _host->TakeEffect(BoardEffect::Smoke, at, nullptr);
    }
    UpdateDoneSticker(_doneStickerCount + 1, true);
    // The new count may have completed or frozen the box. Playing the click animation then would
    // stop the completion animation and lose its ending.
    if (currentState == BoxState::Open) {
        PlayBoxAnimation(clickAnimation);
    }
    // The host is asked for a new box while at most two stickers remain: for a box of 10 that is
    // at 8, 9 and 10, so the request can come more than once. The box with index 0 never asks.
    if (TotalSticker() - _doneStickerCount <= 2 && _themeIndex != 0 && _host != nullptr) {
        _host->SpawnNewBox();
    }
    PlayerData()->completedSticker += 1;
}

void ThemeBox::ShowFlyText(const std::string& str) {
    ::FlyTextController::ShowUnderIngameScreen(str);
}

// ---- bombs ----

void ThemeBox::CheckBomb() {
    auto game = Flags();
    if (!_isBombBox || game == nullptr || !game->isHaveBomb) {
        return;
    }
    // These limits return before the count goes up, so items dispensed while no bomb may appear do
    // not bring the next one closer.
    if (_host == nullptr || _host->IsFullBomb() || _spawnedBomb >= _bombMaxCanSpawn) {
        return;
    }
    _spawnedSticker += 1;
    // The count is not reset after a bomb, so thresholds are totals since the box began: with 5
    // and then 12, the second bomb comes seven counted items after the first.
    if (_nextSpawnBomb >= 0 && _spawnedSticker >= _nextSpawnBomb) {
        _host->SpawnBomb(*this, _spawnedBomb);
        _spawnedBomb += 1;
        UpdateNextSpawnBomb();
    }
}

// ---- save record, cheat, removal ----

CollectionStateData ThemeBox::ToStateData() const {
    CollectionStateData data;
    data.id = ThemeId();
    data.spawnData = _spawnData;
    // Setup does not read the state back but works it out from the counts, the spawn index and the
    // freeze end time. A new field that must survive saving has to be added both here and there.
    data.boxState = currentState;
    data.doneStickerCount = _doneStickerCount;
    data.coolDownCount = _coolDownCount;
    data.freezeCount = _freezeCount;
    data.freezeEndTimeTicks = _freezeEndTime;
    data.isFreezeBoosterActive = _isFreezeBoosterActive;
    data.spawnIndex = _spawnIndex;
    data.spawnedSticker = _spawnedSticker;
    data.spawnedBomb = _spawnedBomb;
    return data;
}

void ThemeBox::CheatCompleteBox() {
    _spawnData.clear();
    // Going through the usual update gives the same records, animation and popup as a real
    // completion. A frozen box is completed too, but a locked one stays locked.
    UpdateDoneSticker(TotalSticker(), true);
}

void ThemeBox::OnBeginDrag() {
    // OnEndDrag has to follow, or the box stays half transparent and deaf to taps until something
    // else resets it.
    _isInteractable = false;
    SetAlpha(0.5f);
}

void ThemeBox::OnEndDrag() {
    _isInteractable = true;
    SetAlpha(1.0f);
}

void ThemeBox::Merge(bool /*isDebug*/) {}

bool ThemeBox::IsSameTypeItem(IMerge* /*checkingItem*/) {
    return false;
}

void ThemeBox::Remove(bool /*moveToTrash*/) {
    if (_host != nullptr) {
        _host->RemoveThemeBox(*this);
    }
}

void ThemeBox::RecybleBinRemove() {
    // The theme's data and id are still read after this call, so the host must not destroy the box
    // before it returns.
    if (_host != nullptr) {
        _host->CompleteThemeBoxByRecycleBin(*this);
    }
    auto player = PlayerData();
    // The counter goes up before the event is sent, so the event counts this deletion: after two
    // earlier ones it reports 3.
    player->deletedTime += 1;
    KYV::PushAnalyticEvent(KYV::TrackingEvent::DeleteTheme(
        player->deletedTime, _themeData ? _themeData->order : 0, ThemeId()));
}

std::shared_ptr<eng::Sprite> ThemeBox::CurrentSprite() const {
    return spriteRenderer != nullptr ? spriteRenderer->sprite() : nullptr;
}

eng::Vec3 ThemeBox::CurrentScale() const {
    return transform().localScale();
}

}  // namespace kyv
