/*
 * Runs the level flow by events: the handlers that AddListeners registers turn play requests,
 * wins, losses and screen changes into further events, save requests and analytics. NEW_GAME is
 * the hub, raised by several handlers and answered by OnNewGame, which reports the level, has the
 * board built and marks a game as showing. Wins and losses meet in OnGameOver, which takes the
 * result from the level controller before it advances the player. The handlers share the player
 * data, _config and _save, so Init and InitSaveData belong before the first NEW_GAME.
 */
#include "game/board/module/GameModule.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/level/LevelController.h"
#include "game/board/level/LevelData.h"
#include "game/board/module/LevelConfig.h"
#include "game/board/module/LevelPopupValues.h"
#include "game/board/module/PlayLevelRules.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/popups/PopupRefillLife.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesController.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

// The switch has no default case, so a compiler can warn when a difficulty is added without a
// name. A value that matches no case still leaves the switch and yields "normal".
std::string DifficultyName(LevelDifficulties difficulty) {
    switch (difficulty) {
        case LevelDifficulties::Hard:
            return "hard";
        case LevelDifficulties::SuperHard:
            return "superhard";
        case LevelDifficulties::Normal:
            break;
    }
    return "normal";
}

void PushNamedEvent(const std::string& name) {
    KYV::PushAnalyticEvent(name);
}

}  // namespace

void GameModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    BaseModule::Init(config);
    // A null config or one of another type leaves the default-constructed _config in place. The
    // pointer is therefore never null, which the handlers rely on when they dereference it
    // unchecked.
    if (auto typed = std::dynamic_pointer_cast<GameModuleConfig>(config)) {
        _config = std::move(typed);
    }
    // The popups get copies of the values, so this must follow the assignment above; run earlier,
    // it would hand them the defaults.
    FillLevelPopupSettings(*_config);
}

void GameModule::InitSaveData() {
    // Replaces the default record the module was constructed with. Init then changes only a record
    // not yet marked as initialised, so a loaded one keeps its values.
    _save = BaseModule::GetSaveData<GameSaveData>(GameSaveData::kKey);
    _save->Init();
}

void GameModule::InitStart() {
    BaseModule::InitStart();
    const auto* hub = Services();
    // Without the hub, its config or the event table the three lists stay empty. Contains then
    // finds nothing, and numbered level events come from the decimal rule alone.
    if (hub != nullptr && hub->config && hub->config->attributionEventConfig) {
        const auto& table = *hub->config->attributionEventConfig;
        m_ListLevelAttribution = table.GetListPlayLevel();
        m_ListLevelFirstTimeAttribution = table.GetListPlayLevelFirstTime();
        ListEventInterAttribution = table.GetListInter();
    }
}

void GameModule::OnApplyAbAndRemoteConfig() {
    std::shared_ptr<CollectionConfig> collection = _config->collectionConfig;
    // A collection already set on the config takes precedence; the provider is asked only as a
    // fallback, and the cast gives null for any other type.
    if (!collection) {
        collection = std::dynamic_pointer_cast<CollectionConfig>(
            ConfigProvider::Get(typeid(CollectionConfig)));
    }
    if (collection) {
        // The theme order has to be in place before NEW_GAME is raised below, because that event
        // leads to OnNewGame and the building of a board.
        collection->InitRuntimeList(Game()->themeOrderV2);
    }
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
}

// The record describes the previous run only until OnNewGame sets the flag and a pause or quit
// stamps the ticks, so callers interested in that run have to ask before then.
LastSessionState GameModule::LastSession() const {
    return {_save->isInGameLastSession, _save->lastPauseAppTicks};
}

// Every registration here needs its counterpart in RemoveListeners with the same event and method.
// PUSH_SHOW_INTER carries an EventParam, so both places name that payload type.
void GameModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::TOGGLE_HINT_SETTINGS,
                                      {this, &GameModule::OnToggleHintSettings});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::TRY_PLAY_NEW_GAME,
                                      {this, &GameModule::OnTryPlayNewGame});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::NEW_GAME,
                                      {this, &GameModule::OnNewGame});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                      {this, &GameModule::OnLevelWin});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_END,
                                      {this, &GameModule::OnLevelEnd});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_LOSE,
                                      {this, &GameModule::OnLevelLose});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_SKIP,
                                      {this, &GameModule::OnLevelSkip});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_RESTART,
                                      {this, &GameModule::OnLevelRestart});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_QUIT,
                                      {this, &GameModule::OnLevelQuit});
    EventDispatcher::RegisterListener<KYV::EventParam>(this, EventList::Service::PUSH_SHOW_INTER,
                                                       {this, &GameModule::OnPushShowInter});
    EventDispatcher::RegisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                      {this, &GameModule::OnScreenHomeShow});
    EventDispatcher::RegisterListener(this, EventList::APPLICATION_PAUSE,
                                      {this, &GameModule::OnApplicationPauseEvent});
    EventDispatcher::RegisterListener(this, EventList::APPLICATION_QUIT,
                                      {this, &GameModule::OnApplicationQuitEvent});
}

void GameModule::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::TOGGLE_HINT_SETTINGS,
                                        {this, &GameModule::OnToggleHintSettings});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::TRY_PLAY_NEW_GAME,
                                        {this, &GameModule::OnTryPlayNewGame});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::NEW_GAME,
                                        {this, &GameModule::OnNewGame});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                        {this, &GameModule::OnLevelWin});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_END,
                                        {this, &GameModule::OnLevelEnd});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_LOSE,
                                        {this, &GameModule::OnLevelLose});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_SKIP,
                                        {this, &GameModule::OnLevelSkip});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_RESTART,
                                        {this, &GameModule::OnLevelRestart});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_QUIT,
                                        {this, &GameModule::OnLevelQuit});
    EventDispatcher::UnregisterListener<KYV::EventParam>(this, EventList::Service::PUSH_SHOW_INTER,
                                                         {this, &GameModule::OnPushShowInter});
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                        {this, &GameModule::OnScreenHomeShow});
    EventDispatcher::UnregisterListener(this, EventList::APPLICATION_PAUSE,
                                        {this, &GameModule::OnApplicationPauseEvent});
    EventDispatcher::UnregisterListener(this, EventList::APPLICATION_QUIT,
                                        {this, &GameModule::OnApplicationQuitEvent});
    BaseModule::RemoveListeners();
}

void GameModule::OnToggleHintSettings() {
    auto player = PlayerData();
    player->hintHandOn = !player->hintHandOn;
}

void GameModule::OnTryPlayNewGame() {
    // When the life module refuses, NEW_GAME is not raised, so no play is counted and the current
    // board stays; the player gets the refill popup instead.
    if (CanPlayGame()) {
        EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
        return;
    }
    if (UIModule* ui = UI()) {
        ui->ShowPopup<PopupRefillLife>(true, ShowActions::DismissCurrent, {},
                                       ScreenGroupTypes::Base);
    }
}

void GameModule::OnNewGame() {
    auto player = PlayerData();
    Game()->SetTimeStartLevel();
    // Comes before the level look-up, so the play is counted and levelTracking is set even if that
    // look-up throws.
    PushPlayLevelEvent();
    if (GamePlayGroup* field = GamePlay()) {
        // The field receives the player's own level, not the looped one. With LevelConfig's
        // defaults, level 31 is passed here as 31 while GetLevelData returns the entry of level 1.
        field->SetNewLevel(player->level);
    }
    // A level the list has no entry for is an invalid configuration: the look-up throws to
    // the raiser and no board is built.
    std::shared_ptr<LevelData> levelData = _config->levelConfig
                                               ? _config->levelConfig->GetLevelData(player->level)
                                               : std::make_shared<LevelData>();
    // An entry of the level list can itself be null; the popups then keep the difficulty set
    // before.
    if (levelData) {
        SetLevelPopupDifficulty(static_cast<int>(levelData->difficulty));
    }
    if (kyv::LevelController* level = LevelController()) {
        level->CreateLevel(levelData);
    }
    _save->SetLevelPlayCount(player->level, _save->levelPlayCount.Item2);
    // Reached only after the board step has returned, so a look-up that throws leaves the flag as
    // it was. The save request follows the change so that a run ending during play can be
    // recognised through LastSession.
    _save->SetInGameLastSession(true);
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

void GameModule::PushPlayLevelEvent() {
    auto player = PlayerData();
    player->countPlayLevel += 1;
    // Keeps the level this game started with, since OnGameOver may advance player->level before it
    // reports the result.
    player->levelTracking = player->level;
    const int level = player->levelTracking;
    // True on the first play of a level since another one was played. With levelFirstTime 6 and
    // level 7 the count restarts at 1; a second try at 7 skips this block and the increment above
    // makes it 2.
    if (player->levelTracking != player->levelFirstTime) {
        player->levelFirstTime = player->levelTracking;
        player->countPlayLevel = 1;
        player->sessionStartLevel = player->session;
        // Pushed after the count and the start session are reset, so the player data already
        // describes the new level when the event is made.
        KYV::PushAnalyticEvent(KYV::TrackingEvent::PlayLevelFirstTime());
        if (Contains(m_ListLevelFirstTimeAttribution, level)) {
            PushNamedEvent(fmt::format("play_level_first_time_{0}", level));
        }
        KYV::SetAnalyticsUserProperty("Level", std::to_string(level));
    }
    KYV::PushAnalyticEvent(KYV::TrackingEvent::PlayLevel());
    // One condition covers both rules, so a level that meets both sends a single event. Level 20
    // passes by the decimal rule, while 25 needs an entry in the list.
    if (IsDecimalMilestoneLevel(level) || Contains(m_ListLevelAttribution, level)) {
        PushNamedEvent(fmt::format("play_level_{0}", level));
    }
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

void GameModule::OnLevelWin() {
    OnGameOver();
    _save->SetInGameLastSession(false);
}

// The in-game flag stays set after a loss; returning to the home screen, quitting the level or a
// later win clears it.
void GameModule::OnLevelLose() {
    OnGameOver();
}

// Shared end of a game for wins and losses. The level controller's state decides the result, not
// the event that led here, so the controller has to be in its final state before either event is
// raised.
void GameModule::OnGameOver() {
    auto player = PlayerData();
    auto game = Game();
    game->SetTimeEndLevel();
    const bool isWon = IsWin();
    if (isWon) {
        // Must precede the save request below, so that the record written for it can hold the new
        // level.
        player->AddLevel();
    }
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
    KYV::PushAnalyticEvent(KYV::TrackingEvent::GameOver());
    // Uses the result taken before AddLevel, so advancing the player cannot alter what is
    // reported.
    KYV::PushAnalyticEvent(kyv::PlayLevelDetail(isWon));
}

std::string GameModule::LevelTypeName(int level) const {
    // A missing level list and a null entry also fall through to the normal difficulty. Catching
    // the exception here lets callers ask about any level, unlike OnNewGame, which lets it pass to
    // the raiser.
    if (_config && _config->levelConfig) {
        try {
            if (auto data = _config->levelConfig->GetLevelData(level)) {
                return DifficultyName(data->difficulty);
            }
        } catch (const std::out_of_range&) {
            // An unlisted level reports the normal difficulty.
        }
    }
    return DifficultyName(LevelDifficulties::Normal);
}

void GameModule::OnLevelEnd() {
    // The setting is the last level that leads straight into the next game. With a value of 5, a
    // player on level 5 gets NEW_GAME and one on level 6 goes home; the default 0 sends every
    // level from 1 up to the home screen.
    if (_config->levelEnableBackToHome < PlayerData()->level) {
        EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME);
    } else {
        EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
    }
}

void GameModule::OnLevelSkip() {
    if (GamePlayGroup* field = GamePlay()) {
        field->SetFinishPlay();
    }
}

void GameModule::OnLevelRestart() {
    // Unlike OnTryPlayNewGame, a refusal here leads to the home screen rather than to the refill
    // popup.
    if (CanPlayGame()) {
        EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
    } else {
        EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME);
    }
}

void GameModule::OnLevelQuit() {
    _save->SetInGameLastSession(false);
}

void GameModule::OnPushShowInter(const KYV::EventParam& param) {
    // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
    // holds another type. The match is exact: a plain int is ignored, so raisers have to pass a
    // std::int64_t.
    const auto* count = std::any_cast<std::int64_t>(&param.p0);
    if (count == nullptr) {
        return;
    }
    const int shown = static_cast<int>(*count);
    // Only listed counts send an event: with 5 in the list, the count 5 sends "inter_5" and the
    // count 6 sends nothing.
    if (Contains(ListEventInterAttribution, shown)) {
        PushNamedEvent(fmt::format("inter_{0}", *count));
    }
}

void GameModule::OnScreenHomeShow() {
    // Reaching the home screen ends play however the game finished, including after a loss, which
    // leaves the flag set.
    _save->SetInGameLastSession(false);
}

void GameModule::OnApplicationPauseEvent() {
    _save->SetLastPauseAppTicks(TimeUtils::NowTicks());
}

void GameModule::OnApplicationQuitEvent() {
    // Stamped on quit as well as on pause, so the record holds whichever came last.
    _save->SetLastPauseAppTicks(TimeUtils::NowTicks());
}

bool GameModule::CanPlayGame() const {
    const LifeModule* lives = Module<LifeModule>();
    // Without a life module nothing limits play, so the answer is yes.
    return lives == nullptr || lives->CanPlayGame();
}

bool GameModule::IsWin() const {
    const kyv::LevelController* level = LevelController();
    // Without a level controller the game counts as not won, and OnGameOver leaves the player's
    // level alone.
    return level != nullptr && level->CurrentState() == LevelStates::Value::Win;
}

}  // namespace kyv
