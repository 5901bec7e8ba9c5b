#pragma once

#include <vector>

#include "game/core/config/BaseConfig.h"

namespace KYV {

// The analytics event table: the levels and interstitial counts that have events of their
// own ("play_level_{0}", "play_level_first_time_{0}", "inter_" and the count).
class AttributionEventConfig : public kyv::BaseConfig {
  public:
    MJ_CONFIG_TYPE(AttributionEventConfig, "KYV.AttributionEventConfig")

    std::vector<int> listPlayLevel;
    std::vector<int> listPlayLevelFirstTime;
    std::vector<int> listInter;

    std::vector<int> GetListPlayLevel() const { return listPlayLevel; }
    std::vector<int> GetListPlayLevelFirstTime() const { return listPlayLevelFirstTime; }
    std::vector<int> GetListInter() const { return listInter; }

    void Read(const kyv::ConfigReader& reader) override;
};

}  // namespace KYV
