#pragma once

#include <map>
#include <string>

#include "game/core/events/shared/HelperTypes.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The helper items' record: per helper type the count held, whether the first-time gift
// and the unlock tutorial are done, the uses in total and since the last level win, and
// the purchases. Each dictionary is saved as an object keyed by the type's name. Every
// change of a count is reported as "Helper.HELPER_UPDATED".
class HelperSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.HelperModule";

    std::map<HelperTypes, int> dictHelperCount;
    std::map<HelperTypes, bool> dictHelperAddedFirstTime;
    std::map<HelperTypes, bool> dictHelperShowedTutorial;
    std::map<HelperTypes, int> dictHelperUsedCountLifetime;
    std::map<HelperTypes, int> dictHelperUsedCountLevel;
    std::map<HelperTypes, int> dictHelperBuyCount;

    std::string Key() const override { return kKey; }
    // Adds a zero entry for every type that has none, and reports every count once.
    void Init() override;
    // Takes the dictionaries of saved JSON; entries of unknown type names are dropped.
    void SetValue(const std::string& json);

    int GetCount(HelperTypes type) const;
    void AddCount(HelperTypes type, int amount);
    void SetCount(HelperTypes type, int amount);
    // False, changing nothing, when fewer than `amount` are held.
    bool ConsumeHelper(HelperTypes type, int amount);

    int GetHelperUsedCountLifetime(HelperTypes type) const;
    int GetHelperUsedCountLevel(HelperTypes type) const;
    void ResetHelperUsedCountLevel();
    bool GetHelperCompletedTutorial(HelperTypes type) const;
    void SetCompletedTutorial(HelperTypes type);
    bool IsAddedHelperFirstTime(HelperTypes type) const;
    void SetAddedHelperFirstTime(HelperTypes type);
    int GetHelperBuyCount(HelperTypes type) const;

  protected:
    nlohmann::ordered_json FieldsToJson() const override;

  private:
    void RaiseUpdated(HelperTypes type, int oldValue, int newValue) const;
};

}  // namespace kyv
