/*
 * Decides which tutorial or unlock popup the player's level calls for and keeps the finished flags
 * in the save data. The show event of the in-game screen runs OnNewGame, which tries the tutorials
 * of levels 1 to 3; each checks the level itself, so at most one applies. FirstStepsGuide plays
 * level 1 and reports back through EndTutLevel1, while levels 2 and 3 are tracked here by flags
 * alone. The check methods for helpers and features work from the configured unlock levels.
 */
#include "game/features/tutorial/TutorialModule.h"

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/Settings.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/features/tutorial/FirstStepsGuide.h"
#include "game/features/tutorial/PopupUnlockFeature.h"
#include "game/features/tutorial/PopupUnlockHelper.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void TutorialModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    BaseModule::Init(config);
    // A configuration of another type leaves _config as it was. CheckShowUnlockFeature
    // dereferences _config, so a fitting one has to be set before that call.
    if (auto typed = std::dynamic_pointer_cast<TutorialModuleConfig>(config)) {
        _config = std::move(typed);
    }
}

void TutorialModule::InitSaveData() {
    BaseModule::InitSaveData();
    // The tutorial methods use _save without a null check, so this has to run before the first
    // in-game screen shows.
    _save = BaseModule::GetSaveData<TutorialSaveData>(TutorialSaveData::kKey);
    _save->Init();
}

void TutorialModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::UI::ON_SCREEN_INGAME_SHOW,
                                      {this, &TutorialModule::OnNewGame});
}

void TutorialModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_SCREEN_INGAME_SHOW,
                                        {this, &TutorialModule::OnNewGame});
}

int TutorialModule::PlayerLevel() {
    auto player = PlayerData();
    // Without a player record the player counts as level 1.
    return player ? player->level : 1;
}

const HelperConfigData* TutorialModule::HelperOfLevel(int level) {
    auto* helpers = ModuleProvider::Get<HelperModule>();
    if (helpers == nullptr) {
        return nullptr;
    }
    for (const HelperConfigData& data : helpers->Config().listHelperDatas) {
        // `None` names no helper: there is no button to lift and nothing to give.
        if (data.levelUnlock == level) {
            // The first entry for the level decides: if it is None, later entries for the same
            // level are not looked at. The pointer leads into the helper module's list, so callers
            // copy the data if they keep it.
            return data.helperType == HelperTypes::None ? nullptr : &data;
        }
    }
    return nullptr;
}

void TutorialModule::CheckAddInitialData() {
    const HelperConfigData* data = HelperOfLevel(PlayerLevel());
    auto* helpers = ModuleProvider::Get<HelperModule>();
    if (data == nullptr || helpers == nullptr) {
        return;
    }
    // The saved flag limits the gift to one per helper type, however often this runs while the
    // player stays on the level.
    if (!helpers->Save()->IsAddedHelperFirstTime(data->helperType)) {
        helpers->Save()->SetAddedHelperFirstTime(data->helperType);
        helpers->AddHelper(data->helperType, kInitialHelperGift);
    }
}

void TutorialModule::CheckShowTutHelperAndFeature() {
    CheckShowUnlockHelper();
    CheckShowUnlockFeature();
}

void TutorialModule::CheckShowUnlockHelper() {
    const HelperConfigData* data = HelperOfLevel(PlayerLevel());
    auto* helpers = ModuleProvider::Get<HelperModule>();
    UIModule* ui = UI();
    // A helper whose tutorial is recorded as completed is not announced again. PopupUnlockHelper
    // records it at the tap on the lifted button, not at Continue, so an unfinished lesson can
    // come back.
    if (data == nullptr || helpers == nullptr || ui == nullptr ||
        helpers->Save()->GetHelperCompletedTutorial(data->helperType)) {
        return;
    }
    ui->ShowPopup<PopupUnlockHelper>(true, ShowActions::None, *data, ScreenGroupTypes::Base);
}

void TutorialModule::CheckShowUnlockFeature() {
    const UnlockConfig* config = _config->GetUnlockConfig(PlayerLevel());
    UIModule* ui = UI();
    if (config == nullptr || ui == nullptr) {
        return;
    }
    ui->ShowPopup<PopupUnlockFeature>(true, ShowActions::None, *config, ScreenGroupTypes::Base);
}

void TutorialModule::OnNewGame() {
    ShowTutLevel1();
    ShowTutLevel2();
    ShowTutLevel3();
}

void TutorialModule::ShowTutLevel1() {
    // Comes before the level check, so the pointer is hidden on every level.
    if (eng::GameObject* hand = handPointer.Get()) {
        hand->SetActive(false);
    }
    if (PlayerLevel() != 1 || _save->hasFinishedTutLevel1) {
        return;
    }
    // A deployment (a kiosk, a demo, a test of the screens) may start past the first steps.
    if (Settings::GetInt(kFirstStepsSetting, 1) == 0) {
        return;
    }
    if (!_isInTutorialLevel1) {
        _isInTutorialLevel1 = true;
    }
    if (auto* guide = Pool::Get<FirstStepsGuide>()) {
        // Begin acts only on an idle guide, so showing the screen again does not restart steps
        // already under way.
        guide->Begin();
    }
}

void TutorialModule::EndTutLevel1() {
    // Makes a second call harmless: the flag is written and the save event raised once.
    if (_save->hasFinishedTutLevel1) {
        return;
    }
    _isInTutorialLevel1 = false;
    _save->hasFinishedTutLevel1 = true;
    // Raised after the flag is set, so that a save made in response includes it.
    EventDispatcher::RaiseEvent(this, EventList::SAVE_DATA);
}

void TutorialModule::ShowTutLevel2() {
    if (PlayerLevel() == 2 && !_save->hasFinishedTutLevel2) {
        ShowTutLevel2_Step1();
    }
}

void TutorialModule::ShowTutLevel2_Step1() {
    if (PlayerLevel() == 2 && !_save->hasFinishedTutLevel2) {
        _isInTutorialLevel2Step1 = true;
    }
}

eng::Task<void> TutorialModule::ShowTutLevel2_Step2() {
    if (PlayerLevel() != 2 || !_isInTutorialLevel2Step1 || _save->hasFinishedTutLevel2) {
        co_return;
    }
    // Cleared before the wait, so a second call during that frame returns at the check above. The
    // flag of step 2 follows one frame later, and until then EndTutLevel2 has no effect.
    _isInTutorialLevel2Step1 = false;
    co_await eng::NextFrame();
    _isInTutorialLevel2Step2 = true;
}

void TutorialModule::EndTutLevel2() {
    // Finishing needs step 2 to be active; a call during step 1 or on another level changes
    // nothing.
    if (PlayerLevel() == 2 && _isInTutorialLevel2Step2 && !_save->hasFinishedTutLevel2) {
        _isInTutorialLevel2Step2 = false;
        _save->hasFinishedTutLevel2 = true;
    }
}

void TutorialModule::ShowTutLevel3() {
    if (PlayerLevel() == 3 && !_save->hasFinishedTutLevel3) {
        _isInTutorialLevel3 = true;
    }
}

void TutorialModule::EndTutLevel3() {
    // Ends only a tutorial that ShowTutLevel3 has started, and only while the player is still on
    // level 3.
    if (PlayerLevel() == 3 && _isInTutorialLevel3 && !_save->hasFinishedTutLevel3) {
        _isInTutorialLevel3 = false;
        _save->hasFinishedTutLevel3 = true;
    }
}

}  // namespace kyv
