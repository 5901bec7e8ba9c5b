#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "game/core/modules/BaseModule.h"
#include "game/features/tutorial/TutorialModuleConfig.h"
#include "game/features/tutorial/TutorialSaveData.h"
#include "game/ui/ingame/IngameScreenParts.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

struct HelperConfigData;

// Announces what the player's level brings when the in-game screen comes up: the helper
// that unlocks at exactly this level (with a first-time gift of two) and the board feature
// of this level. It also keeps the level tutorials: the first one walks a new player
// through a tap on a theme box and a first merge (FirstStepsGuide), and is saved once done.
class TutorialModule : public BaseModule, public ISaveableModule, public IIngameTutorial {
  public:
    static constexpr const char* kTypeName = "_KYV.TutorialModule";
    static constexpr int kInitialHelperGift = 2;
    // The setting that switches the first-level guide off (0); on by default.
    static constexpr const char* kFirstStepsSetting = "firstStepsTutorial";

    // Hidden on every in-game show.
    eng::WeakRef<eng::GameObject> handPointer;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<TutorialSaveData>& Save() const { return _save; }
    const TutorialModuleConfig& Config() const { return *_config; }

    // IIngameTutorial: before and one frame after each show of the in-game screen.
    void CheckAddInitialData() override;
    void CheckShowTutHelperAndFeature() override;
    void CheckShowUnlockHelper();
    void CheckShowUnlockFeature();

    // On every "UI.ON_SCREEN_INGAME_SHOW".
    void OnNewGame();
    void ShowTutLevel1();
    void ShowTutLevel2();
    void ShowTutLevel3();
    void ShowTutLevel2_Step1();
    // Leaves step 1, waits a frame and enters step 2.
    eng::Task<void> ShowTutLevel2_Step2();
    // The first-steps guide's end: saved, so it never runs again.
    void EndTutLevel1();
    void EndTutLevel2();
    void EndTutLevel3();

    bool IsInTutorialLevel1() const { return _isInTutorialLevel1; }
    bool IsInTutorialLevel2Step1() const { return _isInTutorialLevel2Step1; }
    bool IsInTutorialLevel2Step2() const { return _isInTutorialLevel2Step2; }
    bool IsInTutorialLevel3() const { return _isInTutorialLevel3; }

    // The first helper definition of exactly that level that names a real helper, or null.
    static const HelperConfigData* HelperOfLevel(int level);

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    int PlayerLevel();

    std::shared_ptr<TutorialModuleConfig> _config = std::make_shared<TutorialModuleConfig>();
    std::shared_ptr<TutorialSaveData> _save = std::make_shared<TutorialSaveData>();
    bool _isInTutorialLevel1 = false;
    bool _isInTutorialLevel2Step1 = false;
    bool _isInTutorialLevel2Step2 = false;
    bool _isInTutorialLevel3 = false;
};

}  // namespace kyv
