#pragma once

#include <memory>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The rating prompt's configuration: nothing of its own.
class RatingModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(RatingModuleConfig, "_KYV.RatingModuleConfig")
};

// Whether the prompt has been shown since the local date last changed.
class RatingSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.RatingModule";

    bool isInit = false;
    bool hasShowedFirstTimeToday = false;

    std::string Key() const override { return kKey; }
    void Init() override { isInit = true; }
    void SetHasShowedFirstTimeToday(bool shown) { hasShowedFirstTimeToday = shown; }
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, hasShowedFirstTimeToday)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

// Asks at most once per local day, after a claimed theme, whether the player likes the game.
class RatingModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.RatingModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<RatingSaveData>& Save() const { return _save; }

    // On "Gameplay.CLICK_FINISHED_BOX".
    void ShowPopupRating();
    // The time service's day change.
    void OnNewDay();

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    std::shared_ptr<RatingModuleConfig> _config = std::make_shared<RatingModuleConfig>();
    std::shared_ptr<RatingSaveData> _save = std::make_shared<RatingSaveData>();
};

}  // namespace kyv
