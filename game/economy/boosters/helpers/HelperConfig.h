#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/events/shared/HelperTypes.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// How a helper's button uses it: at once, or after a confirmation.
enum class HelperButtonType : int {
    InstantUse = 0,
    TargetUse = 1,
};

// One helper definition: its type and button kind, texts, the player level from which it
// is available, the coins one purchase costs and the helpers it brings; sprites by name.
struct HelperConfigData {
    HelperTypes helperType = HelperTypes::None;
    HelperButtonType helperButtonType = HelperButtonType::InstantUse;
    std::string helperName;
    std::string iconHelper;
    std::string helperDescription;
    int levelUnlock = 0;
    int price = 0;
    int countPerBuy = 0;
    int duration = 0;
    std::string txtTitle;
    std::string icon;
};

// The animation object of a helper type, by template name.
struct HelperAnimationPrefab {
    HelperTypes helperTypes = HelperTypes::None;
    std::string helperAnimationPrefab;
};

// The helper items' configuration: the definitions and their animations.
class HelperConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(HelperConfig, "_KYV.HelperConfig")

    std::vector<HelperConfigData> listHelperDatas;
    std::vector<HelperAnimationPrefab> listHelperPrefab;

    // The first entry of that type, or null.
    const HelperConfigData* GetHelperConfigData(HelperTypes type) const;
    // The first animation of that type, or null.
    const std::string* GetAnimationPrefab(HelperTypes type) const;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
