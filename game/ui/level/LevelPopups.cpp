/*
 * Runs the popups around a level: a timed difficulty banner, the win reward, a restart question, a
 * paid revive offer and the failed notice. Each one fills its widgets in BeforeShow from pooled
 * settings or player data, and its buttons are turned into events or ad requests. Widgets are held
 * as weak references and looked up again at each use. Steps that wait for an advertisement or a
 * payment continue in callbacks, and those that need the popup hold it weakly.
 */
#include "game/ui/level/LevelPopups.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/StarChestEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/AnalyticEvent.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/ingame/IngameLevel.h"
#include "game/ui/level/IFullAds.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

// Looked up on each call rather than kept, so a popup reads what the pooled object holds at that
// moment.
std::shared_ptr<LevelPopupSettings> Settings() {
    return Pool::Get<LevelPopupSettings>();
}

// Switches the button's whole game object, not just the component; an unset or expired reference
// is skipped.
void SetShown(const eng::WeakRef<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.Get()) {
        b->gameObject().SetActive(shown);
    }
}

void Vibrate(const char* id) {
    EventDispatcher::RaiseEvent(nullptr, EventList::Vibration::PLAY_VIBRATION,
                                EventList::Vibration::PlayVibrationData(id, 0, 0, 0));
}

}  // namespace

// With a provider registered, both callbacks are moved into it. Without one, onComplete runs
// before this function returns and onShow is not called, so the step behind a button still
// happens. Callers must therefore be ready for onComplete to run synchronously.
void ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow) {
    if (IFullAds* ads = ModuleProvider::GetByRole<IFullAds>()) {
        ads->ShowFullAds(std::move(onComplete), std::move(onShow));
        return;
    }
    if (onComplete) {
        onComplete();
    }
}

// ---- difficulty banner ----

void PopupLevelDifficulty::ForceInitAwake(const std::any& /*data*/) {
    // The show fades this image to zero alpha, so its starting colour is saved for BeforeShow to
    // put back. Until this has run the saved colour is plain white.
    if (eng::Image* background = imgDarkBG.Get()) {
        _originDarkBGColor = background->color();
    }
}

// Undoes what an earlier run left behind: grown skulls, faded parts and a faded background. A
// difficulty passed in data wins over the pooled one; the pointer form of any_cast gives null for
// empty or differently typed data, so those cases keep the pooled value.
void PopupLevelDifficulty::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    LevelDifficulties difficulty = Settings()->ingameLevelDifficulty;
    if (const auto* given = std::any_cast<LevelDifficulties>(&data)) {
        difficulty = *given;
    }
    // Normal matches neither comparison, so both groups are switched off.
    if (eng::GameObject* hard = groupHard.Get()) {
        hard->SetActive(difficulty == LevelDifficulties::Hard);
    }
    if (eng::GameObject* superHard = groupSuperHard.Get()) {
        superHard->SetActive(difficulty == LevelDifficulties::SuperHard);
    }
    for (const auto& skull : listImgSkulls) {
        if (eng::Image* image = skull.Get()) {
            image->transform().SetLocalScale({0, 0, 1});
        }
    }
    for (const auto& part : listCanvasGroups) {
        if (eng::CanvasGroup* group = part.Get()) {
            group->SetAlpha(1.0f);
        }
    }
    if (eng::Image* background = imgDarkBG.Get()) {
        background->SetColor(_originDarkBGColor);
    }
}

// Has to mirror the sequence AfterShow builds: same lists, same active test, same constants. Two
// active skulls and one active part give 2 * 0.6 + 0.5 + 0.2 = 1.9 seconds; three skulls give 2.5.
// It depends on the groups BeforeShow switched on, so a call before that measures the earlier
// choice.
float PopupLevelDifficulty::BannerSeconds() const {
    float seconds = 0.0f;
    for (const auto& skull : listImgSkulls) {
        if (eng::Image* image = skull.Get(); image && image->gameObject().activeInHierarchy()) {
            seconds += kSkullSeconds;
        }
    }
    for (const auto& part : listCanvasGroups) {
        if (eng::CanvasGroup* group = part.Get();
            group && group->gameObject().activeInHierarchy()) {
            seconds += kPartFadeSeconds;
        }
    }
    return seconds + kBackgroundFadeSeconds;
}

// Appends the steps in playing order and lets the end of the sequence close the popup. Objects
// that are not active are left out, because the lists hold the skulls and parts of both
// difficulties and the hidden ones would add empty waiting time.
void PopupLevelDifficulty::AfterShow() {
    BasePopupUI::AfterShow();
    auto& tweens = eng::TweenManager::Of(scene());
    _sequence = tweens.NewSequence();
    _sequence.SetEase(eng::Ease::Linear);
    for (const auto& skull : listImgSkulls) {
        if (eng::Image* image = skull.Get(); image && image->gameObject().activeInHierarchy()) {
            _sequence.Append(
                eng::ScaleTo(image->transform(), 1.0f, kSkullSeconds).SetEase(eng::Ease::OutBack));
        }
    }
    for (const auto& part : listCanvasGroups) {
        if (eng::CanvasGroup* group = part.Get();
            group && group->gameObject().activeInHierarchy()) {
            _sequence.Append(eng::FadeTo(*group, 0.0f, kPartFadeSeconds));
        }
    }
    if (eng::Image* background = imgDarkBG.Get()) {
        _sequence.Append(eng::FadeTo(*background, 0.0f, kBackgroundFadeSeconds));
    } else {
        // Keeps the length equal to BannerSeconds when there is no background image to fade.
        _sequence.AppendInterval(kBackgroundFadeSeconds);
    }
    // The weak reference makes this a no-op if the popup is destroyed before the sequence ends.
    _sequence.OnComplete([self = eng::WeakRef<PopupLevelDifficulty>(this)] {
        if (PopupLevelDifficulty* popup = self.Get()) {
            popup->SafeDismiss();
        }
    });
}

void PopupLevelDifficulty::DoGlowAnim() {
    for (const auto& part : listCanvasGroups) {
        eng::CanvasGroup* group = part.Get();
        if (group == nullptr || !group->gameObject().activeInHierarchy()) {
            continue;
        }
        group->SetAlpha(0.8f);
        _sequence.Join(eng::FadeTo(*group, 1.0f, 0.75f)
                           .SetEase(eng::Ease::OutBack)
                           .SetLoops(3, eng::LoopType::Yoyo));
    }
}

// A banner dismissed early may still have its sequence running; completing it stops the tweens
// from changing a hidden popup.
void PopupLevelDifficulty::AfterDismiss() {
    BasePopupUI::AfterDismiss();
    if (_sequence.IsActive()) {
        _sequence.Complete();
    }
}

// ---- win ----

void PopupLevelWin::InitAwake() {
    BasePopupUI::InitAwake();
    ReadReward();
}

// The popup wakes with the UI, before the game module has filled the level values from its
// configuration, so the reward is read again each time the popup shows.
void PopupLevelWin::ReadReward() {
    _rewardValue = Settings()->rewardWinLevel;
    // Stored so that the label and the later grant use the same number; the default reward of 20
    // gives 40.
    _rewardValueX2 = _rewardValue * 2;
    if (eng::Text* text = txtRewardValue.Get()) {
        text->SetText(fmt::format("x{}", _rewardValue));
    }
    if (eng::Text* text = txtRewardValueX2.Get()) {
        text->SetText(GetCoinString(_rewardValueX2));
    }
}

void PopupLevelWin::AddListeners() {
    BasePopupUI::AddListeners();
    // Both plain buttons share one handler, since BeforeShow shows only one of them at a time.
    SetBtnListener(btnContinue.Get(), [this] { OnClickNext(); });
    SetBtnListener(btnContinueNoBG.Get(), [this] { OnClickNext(); });
    SetBtnListener(btnNextX2.Get(), [this] { OnClickNextX2(); });
    EventDispatcher::RegisterListener<int>(this, EventList::StarChest::UPDATE_LEVEL_WIN_STARS,
                                           {this, &PopupLevelWin::UpdateStars});
}

void PopupLevelWin::RemoveListeners() {
    BasePopupUI::RemoveListeners();
    // Must name the same event, owner and method as the registration in AddListeners.
    EventDispatcher::UnregisterListener<int>(this, EventList::StarChest::UPDATE_LEVEL_WIN_STARS,
                                             {this, &PopupLevelWin::UpdateStars});
}

void PopupLevelWin::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    ReadReward();
    auto player = Pool::Get<PlayerSecret>();
    // Without a player record the doubled offer is withheld. With the default threshold of 5,
    // tracked level 4 gets the single continue button, while level 5 gets the doubled offer
    // together with the plain link.
    const bool offerX2 = player && player->levelTracking >= Settings()->levelShowX2Reward;
    SetShown(btnNextX2, offerX2);
    SetShown(btnContinueNoBG, offerX2);
    SetShown(btnContinue, !offerX2);
    SkeletalGraphicWrapper* stars = animStars.Get();
    if (stars == nullptr) {
        return;
    }
    auto game = Pool::Get<kyv::Game>();
    if (!game || !game->isHaveStarChest) {
        stars->gameObject().SetActive(false);
        return;
    }
    stars->gameObject().SetActive(true);
    stars->ClearAnimation();
    // The start animation comes first and its callback switches to the idle one, looking the
    // wrapper up again because it may be gone by then.
    stars->SetAnimation(animStart, false, {}, [this] {
        if (SkeletalGraphicWrapper* wrapper = animStars.Get()) {
            wrapper->SetAnimation(animIdle, true, {}, {}, true);
        }
    });
}

// The skin name is built from the count, so 2 selects "2 star" and the skeleton needs a skin of
// exactly that name. The slots are reset afterwards so that they take their parts from the new
// skin.
void PopupLevelWin::UpdateStars(const int& stars) {
    if (SkeletalGraphicWrapper* wrapper = animStars.Get()) {
        wrapper->SetSkin(std::to_string(stars) + " star");
        wrapper->SetSlotsToSetupPose();
    }
}

void PopupLevelWin::AfterShow() {
    BasePopupUI::AfterShow();
    if (eng::ParticleSystem* firework = vfxFirework.Get()) {
        firework->Play();
    }
    Vibrate(VibrationIds::LEVEL_WIN);
    EventDispatcher::RaiseEvent(this, EventList::Audio::PLAY_AUDIO,
                                EventList::Audio::PlayAudioData(AudioIds::LEVEL_WIN));
}

// Takes away all three buttons so that a second press cannot grant the reward again; the next
// BeforeShow restores the right ones.
void PopupLevelWin::HideButtons() {
    SetShown(btnContinue, false);
    SetShown(btnContinueNoBG, false);
    SetShown(btnNextX2, false);
}

// LEVEL_END is handed over as the coin flight's callback instead of being raised here, which ties
// leaving the level to that animation. The callback captures nothing, so it does not need the
// popup to exist.
void PopupLevelWin::GrantAndFly(int amount, const char* placement) {
    GrantCurrency(CurrencyPair{CurrencyTypes::Coin, amount, placement},
                  CurrencyFly{coinStartPos.Get(), eng::Delegate<void()>([] {
                                  EventDispatcher::RaiseEvent(nullptr,
                                                              EventList::GamePlay::LEVEL_END);
                              })});
}

// The buttons go before the ad is requested, because the grant waits for the completion callback
// and another press in between would queue a second one. A popup that has gone by then grants
// nothing.
void PopupLevelWin::OnClickNext() {
    HideButtons();
    ShowFullAds([self = eng::WeakRef<PopupLevelWin>(this)] {
        PopupLevelWin* popup = self.Get();
        if (popup == nullptr) {
            return;
        }
        KYV::PushAnalyticEvent(KYV::TrackingEvent::ClickBtnNext());
        popup->GrantAndFly(popup->_rewardValue, "level_win");
    });
}

// Unlike OnClickNext, the buttons stay until the reward callback runs, so a request that never
// gets there leaves both choices open.
void PopupLevelWin::OnClickNextX2() {
    kyv::ShowRewardAds("click_x2_popup_win",
                       [self = eng::WeakRef<PopupLevelWin>(this)] {
                           PopupLevelWin* popup = self.Get();
                           if (popup == nullptr) {
                               return;
                           }
                           popup->HideButtons();
                           KYV::PushAnalyticEvent(kyv::SRAPosition("get_x2_coin"));
                           KYV::PushAnalyticEvent(KYV::TrackingEvent::ClickBtnNextX2());
                           popup->GrantAndFly(popup->_rewardValueX2, "x2_level_win");
                       },
                       {});
}

void PopupLevelWin::AfterDismiss() {
    BasePopupUI::AfterDismiss();
    if (SkeletalGraphicWrapper* stars = animStars.Get()) {
        stars->gameObject().SetActive(false);
    }
}

// ---- retry ----

void PopupRetry::AddListeners() {
    BasePopupUI::AddListeners();
    SetBtnListener(btnRetry.Get(), [this] { Retry(); });
}

// Pauses the game on opening, so each way out has to deal with the pause: Close resumes, Retry
// restarts. The amount shown is the win reward the player gives up by restarting.
void PopupRetry::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::PAUSE_GAME);
    if (eng::Text* text = txtCoin.Get()) {
        text->SetText(fmt::format("x{}", Settings()->rewardWinLevel));
    }
}

// The running attempt is ended first, then the popup is asked to close, and the restart comes last
// so that it does not overtake either step.
void PopupRetry::Retry() {
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::LEVEL_QUIT);
    SafeDismiss();
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::LEVEL_RESTART);
}

void PopupRetry::Close() {
    SafeDismiss();
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::RESUME_GAME);
}

// ---- lose and failed ----

void PopupLevelLose::AddListeners() {
    BasePopupUI::AddListeners();
    SetBtnListener(btnRevive.Get(), [this] { OnBtnReviveClick(); });
}

void PopupLevelLose::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // Hard and SuperHard share one offer; exactly one of the two objects ends up active.
    const bool normal = Settings()->ingameLevelDifficulty == LevelDifficulties::Normal;
    if (eng::GameObject* offer = failOffer.Get()) {
        offer->SetActive(normal);
    }
    if (eng::GameObject* offer = hardOffer.Get()) {
        offer->SetActive(!normal);
    }
    // Copied once per show, so the price on the labels and the amount charged agree even if the
    // settings change while the popup is open.
    _continueCost = Settings()->reviveCost;
    for (const auto& label : listTxtReviveCost) {
        if (eng::Text* text = label.Get()) {
            text->SetText(GetCoinString(_continueCost));
        }
    }
}

void PopupLevelLose::AfterShow() {
    BasePopupUI::AfterShow();
    Vibrate(VibrationIds::LEVEL_LOSE);
}

// The payment result comes back through the delegate and goes to TryRevive, provided the popup
// still exists.
void PopupLevelLose::OnBtnReviveClick() {
    EventDispatcher::RaiseEvent(
        this, EventList::Currency::CONSUME_CURRENCY,
        EventList::Currency::ConsumeCurrencyData(
            CurrencyPair{CurrencyTypes::Coin, _continueCost, "lose_revive"},
            eng::Delegate<void(bool)>([self = eng::WeakRef<PopupLevelLose>(this)](bool paid) {
                if (PopupLevelLose* popup = self.Get()) {
                    popup->TryRevive(paid);
                }
            })));
}

// A refused payment asks for the in-game shop and does not dismiss this popup. On success
// BeforeResumeGame, an empty hook for subclasses, runs ahead of REVIVE_GAME.
void PopupLevelLose::TryRevive(bool canRevive) {
    if (!canRevive) {
        EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SHOP_IAP_INGAME);
        return;
    }
    BeforeResumeGame();
    ResumeGame();
}

void PopupLevelLose::ResumeGame() {
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::REVIVE_GAME);
    if (IIngameLevel* level = FindIngameLevel()) {
        level->ResumeGameplay();
    }
    SafeDismiss();
}

// Closing declines the revive: the attempt is ended as quit and the failed popup takes over.
// DismissCurrent is passed in place of a SafeDismiss call here.
void PopupLevelLose::Close() {
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::LEVEL_QUIT);
    if (UIModule* module = uiModule()) {
        module->ShowPopup<PopupLevelFailed>(true, ShowActions::DismissCurrent, {},
                                            ScreenGroupTypes::Base);
    }
}

void PopupLevelFailed::AddListeners() {
    BasePopupUI::AddListeners();
    SetBtnListener(btnRetry.Get(), [this] { OnClickRetry(); });
}

void PopupLevelFailed::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    auto player = Pool::Get<PlayerSecret>();
    if (eng::Text* text = txtLevel.Get()) {
        // Falls back to level 1 when there is no player record.
        text->SetText("Level " + std::to_string(player ? player->level : 1));
    }
}

// Lives are checked after the ad step, not at the press, so a change in between counts. A missing
// life module is treated like having no lives and leads home.
void PopupLevelFailed::OnClickRetry() {
    ShowFullAds([] {
        auto* lives = ModuleProvider::Get<LifeModule>();
        if (lives != nullptr && lives->CanPlayGame()) {
            EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::NEW_GAME);
        } else {
            EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_HOME);
        }
    });
}

void PopupLevelFailed::Close() {
    ShowFullAds([] { EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_HOME); });
}

}  // namespace kyv
