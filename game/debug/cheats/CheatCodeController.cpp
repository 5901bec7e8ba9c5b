/*
 * Fills the cheat page with the game's own test rows and, in development builds, maps three keys
 * to level cheats. Start takes the page from ModuleController::cheatCode, so that must be set
 * beforehand; it then registers the rows and two listeners, which OnDestroy removes. Row handlers
 * look up their level, player record or service at the moment of the press and skip the work on a
 * target that is absent. Several of them then raise a gameplay event to announce the change.
 */
#include "game/debug/cheats/CheatCodeController.h"

#include <string>

#include "engine/app/ApplicationInfo.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/board/level/LevelController.h"
#include "game/content/RemoteContentController.h"
#include "game/core/config/Game.h"
#include "game/core/config/GameFields.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/debug/diagnostics/DiagnosticRows.h"
#include "game/debug/fps/ShowFPS.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/ModuleController.h"
#include "game/persistence/import/FlutterAndroidPrefs.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ads/IAdvertisementHub.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/services/hub/ServiceData.h"
#include "game/ui/ingame/ScreenInGame.h"

namespace kyv {
namespace {

// The text in the row's first input, or an empty text for a row without inputs.
std::string Typed(const CheatCodeParam& row) {
    return row.inputParams.empty() ? std::string() : row.inputParams[0].value;
}

// Looked up again for each use, so handlers work on the level controller pooled at that moment.
// Callers must check for null.
LevelController* Level() {
    return Pool::Get<LevelController>();
}

// The fields of the pooled Game of this moment as object rows: a fresh Game pooled while
// the rows are on the page (an A/B test applied) is the one they edit. None without a Game.
CheatObjectFields PooledGameFields() {
    const std::shared_ptr<Game> game = Pool::Get<Game>();
    CheatObjectFields fields;
    if (!game) {
        return fields;
    }
    // The pointers collected below point into this Game, so its owner travels with them.
    fields.owner = game;
    for (const GameFields::Field& field : GameFields::All()) {
        // Each field holds one of several pointer-to-member types. The generic lambda is compiled
        // for each of them and yields the address of that member in this Game, so an edit through
        // a row changes the pooled object directly and not a copy.
        std::visit(
            [&](auto member) {
                fields.fields.push_back({field.name, &((*game).*member)});
            },
            field.member);
    }
    return fields;
}

}  // namespace

// The build type is read once, here; in other builds Update returns before it looks at a key.
CheatCodeController::CheatCodeController()
    : desktopKeys(eng::ApplicationInfo::IsDevelopmentBuild()) {}

void CheatCodeController::Start() {
    cheat_ = ModuleController::cheatCode;
    if (cheat_ == nullptr) {
        return;
    }
    // The weak reference is for Update and OnDestroy, which have to find out whether the page
    // still exists; the raw pointer cannot tell them.
    cheatRef_ = eng::WeakRef<CheatCode>(cheat_);
    cheat_->topOffset = 0.0f;
    ShowFPS::topOffset = 0.0f;
    RegisterRows(*cheat_);
    // The Game rows are added when the page opens, because a Game may not be pooled yet when Start
    // runs. PooledGameFields is passed as a function, not called here, so the fields can be
    // collected again later. The listener is filed under `this`, the key by which OnDestroy
    // removes it.
    cheat_->AddOnOpen(this, [this] {
        if (cheat_ == nullptr || !Pool::Get<Game>()) {
            return;
        }
        cheat_->AddCheatCodeFromObject("Game", CheatObjectSource(PooledGameFields), [] {
            KYV::EventController::RaiseEvent(EventList::GamePlay::APPLY_AB_TEST);
        });
    });
    // Reaching the password prompt and reaching the page are tracked as two separate events; other
    // states, such as Hide, send nothing.
    cheat_->AddOnStateChange(this, [](ShowCheatCodeState state) {
        if (state == ShowCheatCodeState::ShowCheatCode) {
            KYV::PushAnalyticEvent(KYV::TrackingEvent::UnlockCheat());
        } else if (state == ShowCheatCodeState::ShowPasswordInput) {
            KYV::PushAnalyticEvent(KYV::TrackingEvent::OpenCheat());
        }
    });
}

// The open listener captures `this`, so it must be taken off before this object goes away.
void CheatCodeController::OnDestroy() {
    // The registry may be gone first when the whole module object goes.
    if (CheatCode* cheat = cheatRef_.Get()) {
        cheat->RemoveListenersOf(this);
    }
    cheat_ = nullptr;
}

// Moves the player's level by `step` and starts a new game. Without a player record nothing
// changes and no event is raised.
void CheatCodeController::StepLevel(int step) {
    auto player = Pool::Get<PlayerSecret>();
    if (!player) {
        return;
    }
    const int level = player->level + step;
    // Keeps the level at 1 or above: stepping back from 1 gives 0, which is stored as 1, and
    // NEW_GAME is still raised.
    player->level = level < 2 ? 1 : level;
    KYV::EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
}

void CheatCodeController::Update() {
    // Keys typed into the code entry, or pressed while the page is up, are not cheats.
    const CheatCode* cheat = cheatRef_.Get();
    // The null test must stay ahead of the state call, which goes through the pointer.
    if (!desktopKeys || cheat == nullptr ||
        cheat->showCheatCodeState() != ShowCheatCodeState::Hide) {
        return;
    }
    // The else-if chain runs at most one cheat per frame; with both arrows pressed in the same
    // frame, the right one wins.
    if (eng::Input::GetKeyDown(eng::KeyCode::RightArrow)) {
        StepLevel(1);
    } else if (eng::Input::GetKeyDown(eng::KeyCode::LeftArrow)) {
        StepLevel(-1);
    } else if (eng::Input::GetKeyDown(eng::KeyCode::M)) {
        if (LevelController* level = Level()) {
            level->MergeAllPossible(true);
        }
    }
}

// Adds the rows one by one. Their handlers run long after this function has returned, so they must
// not capture its locals by reference; what they need is captured by value or looked up when they
// run.
void CheatCodeController::RegisterRows(CheatCode& cheat) {
    cheat.AddCheatCodeButtonWithInput("Spawn ThemeBox - Id",
                                      [](CheatCodeParam& row) {
                                          if (LevelController* level = Level()) {
                                              level->CheatSpawnThemeBox(Typed(row));
                                          }
                                      },
                                      {InputParam{{}, "airport"}});
    // Calls the same spawn function as the row above, but with a parsed number in place of the
    // typed text.
    cheat.AddCheatCodeButtonWithInput("Spawn ThemeBox - Number",
                                      [](CheatCodeParam& row) {
                                          const int number = ParseCheatInt(Typed(row));
                                          if (LevelController* level = Level()) {
                                              level->CheatSpawnThemeBox(number);
                                          }
                                      },
                                      {InputParam{{}, "69"}});
    cheat.AddCheatCodeButtonWithInput(
        "Download theme",
        [this](CheatCodeParam& row) {
            const int order = ParseCheatInt(Typed(row));
            if (auto* content = scene().FindObjectOfType<RemoteContentController>(true)) {
                content->CheatDownloadTheme(order);
            }
        },
        {InputParam{{}, "403"}});
    cheat.AddCheatCodeButtonWithInput("Spawn Special Item",
                                      [](CheatCodeParam& row) {
                                          if (LevelController* level = Level()) {
                                              level->SpawnSpecialItem(Typed(row), true);
                                          }
                                      },
                                      {InputParam{{}, "energy_1"}});
    cheat.AddCheatCodeButtonWithInput("Set DecoratedCollection",
                                      [](CheatCodeParam& row) {
                                          const int count = ParseCheatInt(Typed(row));
                                          if (auto player = Pool::Get<PlayerSecret>()) {
                                              // Only the count is written; unlike the level rows,
                                              // this one raises no event.
                                              player->decoratedCollectionCount = count;
                                          }
                                      },
                                      {InputParam{{}, "199"}});
    cheat.AddCheatCodeButton("Merge all possible", [](CheatCodeParam&) {
        if (LevelController* level = Level()) {
            level->MergeAllPossible(true);
        }
    });
    cheat.AddCheatCodeButton("Toggle Btn Cheat", [this](CheatCodeParam&) {
        if (auto* screen = scene().FindObjectOfType<ScreenInGame>(true)) {
            screen->ToggleBtnCheat();
        }
    });
    cheat.AddCheatCodeButton("Complete Theme", [](CheatCodeParam&) {
        if (LevelController* level = Level()) {
            level->CheatCompleteThemeBox();
        }
    });
    // The earlier app's store holds the player's own data: these rows log its keys and
    // whether they hold a value, never the values.
    cheat.AddCheatCodeButton("Log all flutter data", [](CheatCodeParam&) {
        KYV::FlutterAndroidPrefs prefs(eng::ApplicationInfo::dataDirectory());
        int count = 0;
        for (const auto& [key, value] : prefs.GetAll()) {
            eng::Log::InfoF("{}: ({} characters)", key, value.size());
            ++count;
        }
        // Written even when the store is empty, so a press always leaves a line with the total.
        eng::Log::ErrorF("Android store: {} keys listed", count);
    });
    // Capturing `cheat` by reference works because keyRow is only called inside this function. The
    // row's own handler captures nothing: `key` is just the starting text of the input, and the
    // handler checks whatever key is typed there when the button is pressed.
    const auto keyRow = [&cheat](const char* label, const char* key) {
        cheat.AddCheatCodeButtonWithInput(
            label,
            [](CheatCodeParam& row) {
                KYV::FlutterAndroidPrefs prefs(eng::ApplicationInfo::dataDirectory());
                const std::string key = Typed(row);
                eng::Log::ErrorF("Android {}: {}", key, prefs.Contains(key) ? "set" : "not set");
            },
            {InputParam{{}, key}});
    };
    // The three rows differ only in label and starting key; the same Contains check serves string,
    // bool and int values.
    keyRow("Log Saved String Shared", "collection_config");
    keyRow("Log Saved Bool Shared", "can_claim_daily_rewards");
    keyRow("Log Saved Int Shared", "burned_gem");
    // The reset rows exist only when the page's object carries DiagnosticRows at this point. They
    // hold it weakly, so a press after that component is gone does nothing.
    if (auto* diagnostics = cheat.GetComponent<DiagnosticRows>()) {
        const eng::WeakRef<DiagnosticRows> rows(diagnostics);
        cheat.AddCheatCodeButton("RESET Player Data!!!!!", [rows](CheatCodeParam&) {
            if (DiagnosticRows* target = rows.Get()) {
                target->ResetPlayerData();
            }
        });
        cheat.AddCheatCodeButton("RESET Player Data but same AB test", [rows](CheatCodeParam&) {
            if (DiagnosticRows* target = rows.Get()) {
                target->ResetPlayerDataWithoutChangeAb();
            }
        });
    }
    // Used only for the starting text of "Set Level": the level at registration, or 1 without a
    // player. The text is made once, and the handler fetches the record again when pressed.
    const auto player = Pool::Get<PlayerSecret>();
    cheat.AddCheatCodeButtonWithInput(
        "Set Level",
        [](CheatCodeParam& row) {
            const int level = ParseCheatInt(Typed(row));
            if (auto secret = Pool::Get<PlayerSecret>()) {
                secret->level = level;
            }
            // Raised even when no player record was found, unlike in StepLevel.
            KYV::EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
        },
        {InputParam{{}, std::to_string(player ? player->level : 1)}});
    cheat.AddCheatCodeButton("Set LEVEL_WIN", [](CheatCodeParam&) {
        if (LevelController* level = Level()) {
            // The state is set before the event goes out, so a listener that reads it finds Win.
            // The event is raised even without a level controller.
            level->SetState(LevelStates::Value::Win);
        }
        KYV::EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    });
    cheat.AddCheatCodeButton("Set LEVEL_LOSE", [](CheatCodeParam&) {
        // Raises the event alone; no level state is set here, in contrast to the win row.
        KYV::EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
    });
    cheat.AddCheatCodeButton("Toggle NoAds", [](CheatCodeParam& row) {
        auto data = Pool::Get<KYV::ServiceData>();
        KYV::IAdvertisementHub* ads = KYV::FindAdvertisementHub();
        // Both are needed: stopping here keeps the record, the advertisement side and the label in
        // step.
        if (!data || ads == nullptr) {
            return;
        }
        // The services' record keeps the flag; the advertisement operations keep a copy of it
        // and show or hide the bottom banner.
        data->isNoAds = !data->isNoAds;
        ads->ActiveNoAds(data->isNoAds);
        // The reward flag is set to the new value, not flipped, so both flags agree after a press
        // even if they differed before.
        data->isNoAdsReward = data->isNoAds;
        // The button reads "Toggle NoAds" until the first press and shows the current value from
        // then on.
        row.buttonText = std::string("NoAds: ") + CheatValueText(data->isNoAds);
    });
}

}  // namespace kyv
