#pragma once

#include <string>
#include <string_view>

namespace kyv {

// The full type names of the module classes, as module configurations give them, and the
// formatters that make constant names from them (for tooling).
struct ModuleNames {
    static constexpr const char* IAP_MODULE = "_KYV.IAPModule";
    static constexpr const char* GAME_MODULE = "_KYV.GameModule";
    static constexpr const char* TIME_MODULE = "_KYV.TimeModule";
    static constexpr const char* UI_MODULE = "_KYV.UIModule";
    static constexpr const char* SAVE_MODULE = "_KYV.SaveModule";
    static constexpr const char* AUDIO_MODULE = "_KYV.AudioModule";
    static constexpr const char* VIBRATION_MODULE = "_KYV.VibrationModule";
    static constexpr const char* ADS_MODULE = "_KYV.AdsModule";
    static constexpr const char* CURRENCY_MODULE = "_KYV.CurrencyModule";
    static constexpr const char* HELPER_MODULE = "_KYV.HelperModule";
    static constexpr const char* LIFE_MODULE = "_KYV.LifeModule";
    static constexpr const char* ENERGY_MODULE = "_KYV.EnergyModule";
    static constexpr const char* FREEZE_BOOSTER_MODULE = "_KYV.FreezeBoosterModule";
    static constexpr const char* LOOT_BOX_MODULE = "_KYV.LootBoxModule";
    static constexpr const char* LEVEL_CHEST_MODULE = "_KYV.LevelChestModule";
    static constexpr const char* TUTORIAL_MODULE = "_KYV.TutorialModule";
    static constexpr const char* PIGGY_BANK_MODULE = "_KYV.PiggyBankModule";
    static constexpr const char* STAR_CHEST_MODULE = "_KYV.StarChestModule";
    static constexpr const char* LEVEL_CHESTV2_MODULE = "_KYV.LevelChestV2Module";
    static constexpr const char* GAME_PASS_MODULE = "_KYV.GamePassModule";
    static constexpr const char* SHOP_DAILY_REWARD_MODULE = "_KYV.ShopDailyRewardModule";
    static constexpr const char* RATING_MODULE = "_KYV.RatingModule";
    static constexpr const char* BOMB_MODULE = "_KYV.BombModule";
    static constexpr const char* TRASH_BIN_MODULE = "_KYV.TrashBinModule";

    // "_KYV.FreezeBoosterModule" gives "FREEZE_BOOSTER_MODULE": the part after the first
    // point (the whole name when there is none), without "Module", with "_" before every
    // upper-case letter followed by a lower-case one (not at the start), in upper case,
    // followed by "_MODULE".
    static std::string FormatModuleNameWithNamespace(std::string_view name);
    // "LevelChestV2" gives "LEVEL_CHESTV2_MODULE": "_MODULE" appended first, then the same
    // underscores and upper case.
    static std::string FormatModuleName(std::string_view name);
};

}  // namespace kyv
